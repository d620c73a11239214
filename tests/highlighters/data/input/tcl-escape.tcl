set i [$w search -back \" $i $lim]
puts "a \"quoted\" word" ;# comment
set x \{ ; # comment
proc f {} { return 1 }
