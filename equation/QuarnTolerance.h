// Tolerances shared by the root finders.
#pragma once

// Passed to every CKelMath comparison of the solvers; CKelMath includes the boundary
// (|x| <= 1e-6 is zero), so a difference of exactly 1e-6 counts as equal.
const double QUARN_TOLERANCE = 1e-6;
