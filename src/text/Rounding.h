#pragma once

// One helper per rounding rule, named for what it does. All work in extended precision;
// scaling by a power of ten is exact for doubles (53 + 7 bits fit the 64-bit mantissa), so a
// value is only treated as a tie when its binary value really is one.

namespace qvjx {

// Round to `decimals` decimals (negative: to tens, hundreds...), halves to even. This is the
// default "round" of the program.
long double RoundHalfEven(long double value, int decimals = 0);

// Round to `decimals` decimals, halves away from zero.
long double RoundHalfAway(long double value, int decimals = 0);

// Rounds to the nearest integer, halves to the even neighbour, for device units.
// Values outside the int range are clamped.
int Nearest(long double value);

} // namespace qvjx
