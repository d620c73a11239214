$path =~ s,([?\#]), URI::Escape::escape_char($1),eg;
my @w = qw,a b # c,;
$x =~ m:^#:; $y = q!#!;
$s =~ s{a#}
       {b}gx; # comment
$t =~ tr[a-z][A-Z]; # comment
my %h = (s => 1, y => 2); $o->s(1); # comment
my $v = $h{q}; # comment
