auto s = u8R"--(a"b)--"; int x;
auto t = R"x(first
second)" still)x"; int y;
auto u = LR"(plain)"; int z;
// a comment that goes on \
   onto this line
int after;
