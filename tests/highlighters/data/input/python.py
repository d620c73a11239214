"""Module documentation."""
# Syntax highlighting
## print("commented out code")
import os

class Sample(object):
    def method(self, value=0x1F):
        '''Method documentation.'''
        text = r"raw\path" + 'single'
        block = """first line
second line"""
        numbers = [1, 2.5, 0o17, 0xFF]
        if __name__ == "__main__":
            print(len(numbers), value, text, block)
        return $value)

	Tabs	and trailing blanks   
unterminated "string
unterminated 'char
/* unterminated comment
after the comment
