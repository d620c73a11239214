' Syntax highlighting
#If DEBUG Then
Option Explicit
Private Sub Form_Load()
    Dim Count As Integer
    Count = 42 + &HFF
    Rem a remark
    MsgBox "Hello, ""world"" " & Count
End Sub
#End If

	Tabs	and trailing blanks   
unterminated "string
unterminated 'char
/* unterminated comment
after the comment
