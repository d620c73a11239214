// Greeting <tool> & "friends"
#include <stdio.h>

int main(void)
{
	const char *s = "café {\\} €";
    /* two
       lines */
    return 0x1F + 42;
}
