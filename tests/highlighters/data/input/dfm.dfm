object Form1: TForm1
  Left = 192
  Top = 107
  Caption = 'Sample'#13#10'form'
  Color = $00FFFFFF
  { Syntax highlighting }
  object Button1: TButton
    Caption = 'OK'
    Default = True
  end
end

	Tabs	and trailing blanks   
unterminated "string
unterminated 'char
/* unterminated comment
after the comment
