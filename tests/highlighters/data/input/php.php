<html>
<body class="page">
<?php
// Syntax highlighting
/* Block comment */
$name = "World";
$count = 0x1F + 42;
function greet($who) {
    return 'Hello ' . $who;
}
echo greet($name), $count;
$text = <<<EOT
Here document
EOT;
?>
<p>Plain &amp; text</p>
</body>
</html>

	Tabs	and trailing blanks   
unterminated "string
unterminated 'char
/* unterminated comment
after the comment
