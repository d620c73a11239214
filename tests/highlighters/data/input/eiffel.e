-- Syntax highlighting
class
    HELLO
create
    make
feature
    make
        local
            count: INTEGER
        do
            count := 42
            print ("Hello %N")
            Result := Current
        end
end
-- The Lace file of the system:
system hello root HELLO default assertion (all) end

	Tabs	and trailing blanks   
unterminated "string
unterminated 'char
/* unterminated comment
after the comment
