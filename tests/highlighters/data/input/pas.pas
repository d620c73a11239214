{ Syntax highlighting }
{$R+}
procedure TForm1.Button1Click(Sender: TObject);
var
  Number, I, X: Integer;
begin
  Number := 123456;
  Caption := 'The number is ' + IntToStr(Number) + #65;
  for I := 0 to Number do
  begin
    Inc(X, $FF);
    Dec(X, 3.14159);
  end;
  asm
    MOV AX,1234H
    MOV Number,AX
  end;
  {$R-}
end;

	Tabs	and trailing blanks   
unterminated "string
unterminated 'char
/* unterminated comment
after the comment
