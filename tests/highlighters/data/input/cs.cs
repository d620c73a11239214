// Syntax highlighting
#region Sample
using System;
/* Block comment */
namespace Demo
{
    public class Program
    {
        static void Main(string[] args)
        {
            string path = @"C:\temp\""file""";
            int mask = 0xFF, count = 42;
            Console.WriteLine($"Count {count}" + path + '\n');
            int odd = count ` 2;
        }
    }
}
#endregion

	Tabs	and trailing blanks   
unterminated "string
unterminated 'char
/* unterminated comment
after the comment
