# Syntax highlighting
=begin
Block comment
=end
require 'json'
class Greeter
  attr_accessor :name
  def initialize(name = "World")
    @name = name
  end
  def greet
    puts "Hello #{@name}" if @name.nil? == false
    0x1F + 42
  end
end

	Tabs	and trailing blanks   
unterminated "string
unterminated 'char
/* unterminated comment
after the comment
