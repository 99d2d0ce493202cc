// The product of a scalar and a point, on a curve over a prime field.
#pragma once

#include "curves/curves.h"

namespace Toolkit {

// Writes 4, x and y; the coordinates are all zeros for the point at infinity, as they may be in `point`.
// The output may not overlap the input. Answers 0, a MethodResult or an MPStatus.
//
// `table` is null, or precomputed multiples of the point, which spare all the doublings:
//
//   one byte, 2^w, for a window width w of 2, 4, 5 or 6;
//   for each position i below P = ceil(fieldBits / w), the points v * 2^(w i) * G for the first 2, 5, 11 or
//   21 values v of 1, 3, 4, 5, 7, 9, 11, 12, 13, 15, 16, 17, 19, 20, 21, 23, 25, 27, 28, 29, 31; and last
//   2^(w P) * G.
//
// Each point is x and then y, big-endian and in Montgomery form. A table is passed over if it has another
// header, begins with another point, or is too short for a scalar of more than fieldBits bits.
int ECMultiplyPoint(Bytes scalar, Bytes point, const uint8_t* table, Output out, const ECCurveRecord& curve);

}  // namespace Toolkit
