local $" = ", "; $| = 1; # comment
my @l = qw (a b
            c); # comment
$num |= (1<<index($flags, $_)) for split //, $on; # comment
print $fh <<EOF;
it's text
EOF
return if $new / 10 == $this->last / 10; # comment
if ($help =~ /^
              (<?         # markup
               [\s\S]*?)
             /mx) { 1 }

=head3 Method

Don't stop here.

=cut

my $after = 1;
