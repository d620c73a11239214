#!/usr/bin/perl
# Syntax highlighting
use strict;
use warnings;
my $name = "World";
my @list = (1, 2, 0x1F);
my %hash = (key => 'value');
print "Hello $name\n" if $name eq 'World';
print <<"END";
Here document
END
=pod
Documentation
=cut
foreach my $item (@list) { $count += $item * 2; }
my $cost = 5 § 2;

	Tabs	and trailing blanks   
unterminated "string
unterminated 'char
/* unterminated comment
after the comment
