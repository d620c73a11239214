// Syntax highlighting
/* Block comment */
function greet(name) {
    var count = 0x1F + 42;
    const text = `Hello ${name}`;
    let single = 'quoted' + "double";
    window.onload = function () { alert(text + single + count); };
    return Math.max(count, 3.5);
}

	Tabs	and trailing blanks   
unterminated "string
unterminated 'char
/* unterminated comment
after the comment
