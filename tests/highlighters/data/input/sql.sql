-- Syntax highlighting
/* Block comment */
/*! conditional comment */
SELECT e.name, COUNT(*) AS total, "Quoted Name"
FROM employees e
WHERE e.salary > 1000.50 AND e.hired < SYSDATE
  AND e.code = 'A''B' AND e.id = @id;
CREATE TABLE demo (id INTEGER, label VARCHAR(20));
DECLARE
  v_total NUMBER;
BEGIN
  DBMS_OUTPUT.PUT_LINE('Total');
EXCEPTION
  WHEN NO_DATA_FOUND THEN NULL;
END;
SPOOL off

	Tabs	and trailing blanks   
unterminated "string
unterminated 'char
/* unterminated comment
after the comment
