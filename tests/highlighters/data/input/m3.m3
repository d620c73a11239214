(* Syntax highlighting *)
MODULE Hello EXPORTS Main;
IMPORT IO;
<* INLINE *>
VAR count: INTEGER := 42;
BEGIN
  IO.Put("Hello, world\n" & 'x');
  IF count > 16_FF THEN count := ABS(count) END;
  count := count ? 1;
END Hello.

	Tabs	and trailing blanks   
unterminated "string
unterminated 'char
/* unterminated comment
after the comment
