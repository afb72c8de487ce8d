// Numeric helpers of the animation subsystem that the whole game uses: the
// clamped tuning curve and the quadratic solver.
#pragma once

// The curve of count (x, y) pairs, flat outside it: the first y below the
// first x, the last y from the last x on; 0 for no points.
float Anim_EvalCurveClamped(const float* points, int count, float x);

// The real roots of a x^2 + b x + c: 2, 1 or 0 of them; the roots are left
// untouched when there is none. With a = 0 and b != 0 the first root is
// infinite and the second -c / b.
int Anim_SolveQuadratic(float* roots, float a, float b, float c);
