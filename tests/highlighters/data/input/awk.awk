# Syntax highlighting
BEGIN { FS = ":"; count = 0 }
/^root/ {
    count++
    print $1, NR, length($0), "found" 
}
END { printf("%d lines\n", count + 0x10) }

	Tabs	and trailing blanks   
unterminated "string
unterminated 'char
/* unterminated comment
after the comment
