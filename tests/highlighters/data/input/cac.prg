// Syntax highlighting
* a star comment line
#include "inkey.ch"
FUNCTION Main()
   LOCAL nCount := 42, cText := "Hello"
   /* Block comment */
   IF nCount > 10 .AND. .T.
      ? cText + 'world' && trailing comment
   ENDIF
RETURN NIL

	Tabs	and trailing blanks   
unterminated "string
unterminated 'char
/* unterminated comment
after the comment
