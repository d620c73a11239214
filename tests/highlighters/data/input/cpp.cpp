// Syntax highlighting
#include <stdio.h>
/* A block comment
   over two lines */
int main(int argc, char *argv[])
{
    const char *text = "Hello, world\n";
    char letter = 'A';
    unsigned mask = 0xFF, mode = 0755;
    double ratio = 3.14e-2;
    for (int i = 0; i < argc; ++i)
        printf("%s %d\n", argv[i], i);
    __asm { mov eax, 1 }
    return @0;
}

	Tabs	and trailing blanks   
unterminated "string
unterminated 'char
/* unterminated comment
after the comment
