puts "a #{h["k"]} b" # comment
s = "x #{
  y.map { |z| "#{z}" }.join(",")
} end" # comment
`ls #{dir + "/x"}` # comment
