#pragma once
// Reading results back from the top of the current matrix stack, and the
// operations that rebuild the top from what it holds. Same conventions as
// matrix_stack.h: row-major, column vectors, translation in m3, m7, m11.
// The transforms read all their inputs before writing out[2], out[1], out[0],
// so the output may be the input vector.

#include "game/math/matrix_stack.h"

namespace korvend::math {

// out = top x (x, y, z, 1). Row sums: m2 z, m1 y, m0 x; m5 y, m4 x, m6 z;
// m9 y, m8 x, m10 z; the first product rounds, the others are fused on, the
// translation is added last.
void MatrixTransformPoint(Vec3Ptr out, Vec3Ptr in);
// The same point summed m1 y, m2 z, m0 x; m4 x, m6 z, m5 y; m8 x, m10 z,
// m9 y: it can differ from MatrixTransformPoint in the last bit.
void MatrixTransformPointAlt(Vec3Ptr out, Vec3Ptr in);
// Upper 3x3 only, in MatrixTransformPoint's order.
void MatrixTransformVector(Vec3Ptr out, Vec3Ptr in);
// out[i] = (m[i][0] + m[i][1]) x zero - m[i][2]: the local -Z direction.
void MatrixGetForward(Vec3Ptr out);
void MatrixGetTranslation(Vec3Ptr out);
void MatrixSetTranslation(Vec3Ptr in);
// Identity with the old translation kept; the bottom row becomes 0, 0, 0, 1.
void MatrixClearRotation();
// Transposes the upper 3x3 and sets the translation to -R^T t; row 3 is kept.
// It takes the top as rotation plus translation: with scale it is no inverse.
void MatrixInvertRigid();
// Lengths of columns 0..2 of the upper 3x3, each summed e4², + e0², + e8²
// (column-wise), the first square rounded and the others fused on.
void MatrixGetScale(Vec3Ptr out);
// The same of m, or of a copy of the top when m is null.
void GetTopMatrixAxisLengths(GuestPtr<be_f32> out, MatrixPtr m);
// Angles (ax, ay, az) with upper 3x3 = Rz(az) Ry(ay) Rx(ax), of m or of the
// top when m is null; the two degenerate cases write quarter turns.
void MatrixGetEulerAngles(MatrixPtr m, Vec3Ptr out);
// Turns the top so that its local +Z points at target, keeping its position
// and column lengths; a target within the epsilon on every axis does nothing.
void MatrixAimAt(Vec3Ptr target);

}  // namespace korvend::math
