# Syntax highlighting
set name "World"
set count 42
proc greet {who} {
    puts "Hello, $who"
}
button .frame.hello -text "Hello" -command {greet $name}
pack .frame -side left
tixComboBox .combo
greet $name

	Tabs	and trailing blanks   
unterminated "string
unterminated 'char
/* unterminated comment
after the comment
