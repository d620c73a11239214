' Syntax highlighting
Option Explicit
Dim count, text
count = 42 + &HFF
text = "Hello, ""world"""
Rem a remark
If count > 10 Then MsgBox text

	Tabs	and trailing blanks   
unterminated "string
unterminated 'char
/* unterminated comment
after the comment
