@echo off
rem Syntax highlighting
:: another comment
set NAME=World
if exist %NAME%.txt goto found
for %%f in (*.txt) do echo %%f
:found
echo Hello %NAME% %1 > out.log
exit /b 1

	Tabs	and trailing blanks   
unterminated "string
unterminated 'char
/* unterminated comment
after the comment
