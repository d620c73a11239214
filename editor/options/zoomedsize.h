#pragma once

// An editor font size at a zoom position: base × (position ÷ 100) in double precision, the
// division first, rounded to the nearest integer with ties to even (base 10 at 125 gives 12).
int ZoomedSize(int base, int position);
