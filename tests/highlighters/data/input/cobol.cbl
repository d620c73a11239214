000100 IDENTIFICATION DIVISION.                                         SAMPLE01
000200 PROGRAM-ID. HELLO.
000300* Syntax highlighting
000400 DATA DIVISION.
000500 WORKING-STORAGE SECTION.
000600 01  WS-COUNT        PIC 9(4) VALUE 42.
000700 01  WS-FLAG         PIC X VALUE "Y".
000800 PROCEDURE DIVISION.
000900 MAIN-PARA.
001000     DISPLAY 'HELLO, WORLD' WS-COUNT.
001100D    DISPLAY "DEBUG LINE".
001200     MOVE 3.5 TO WS-COUNT *> inline comment
001300     COPY SAMPLE.
001400     IF WS-FLAG = TRUE STOP RUN.

	Tabs	and trailing blanks   
unterminated "string
unterminated 'char
/* unterminated comment
after the comment
