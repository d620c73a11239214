/** Documentation for the class. */
package demo;

import java.util.List;

// Syntax highlighting
@SuppressWarnings("unchecked")
public class Sample {
    private static final int MASK = 0xFF;
    public static void main(String[] args) {
        char c = 'x';
        double d = 1.5e3;
        System.out.println("Hello " + args.length + c + d + MASK);
        int bad = 1 # 2;
    }
}

	Tabs	and trailing blanks   
unterminated "string
unterminated 'char
/* unterminated comment
after the comment
