#!/bin/sh
# Syntax highlighting
NAME="World"
for f in *.txt; do
    echo "Hello $NAME ${f}" 'single $quoted'
    count=$((count + 1))
done
cat <<EOF
Here document $NAME
EOF
if [ $? -eq 0 ]; then exit 1; fi

	Tabs	and trailing blanks   
unterminated "string
unterminated 'char
/* unterminated comment
after the comment
