; Syntax highlighting
.model small
.data
message db "Hello, world$", 0
count   dw 42
.code
start:
    mov ax, 0FFh
    mov bx, 0x10
    int 21h
    ret
end start

	Tabs	and trailing blanks   
unterminated "string
unterminated 'char
/* unterminated comment
after the comment
