#pragma once
// The game's own stack of 4x4 float matrices, separate from the renderer's GL
// stacks. Matrices are row-major (element of row r and column c at 4r + c),
// points are column vectors (p' = M p, translation in column 3), and every
// operation that multiplies post-multiplies the top: top = top x M.
//
// Pointer arguments are guest addresses of float arrays (a matrix: 16 floats,
// a vec3: 3 floats). The checked forms do nothing for a null pointer; the
// Unchecked forms, MatrixCopy and MatrixRotateZYXVec read through their
// pointers as given, so a null or unmapped one ends in the guest memory fault.
// Every operation but MatrixStackInit and MatrixPushCore works on the stack
// that CurrentMatrixStack names, read on each call. No lock: the stack belongs
// to the game's main thread.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::math {

constexpr int32_t kMatrixStackCapacity = 128;

struct MatrixStack {
  be_f32 matrices[kMatrixStackCapacity][16];  // slot 0 is the bottom
  GuestPtr<be_f32> top;                       // always slot depth
  be_i32 depth;                               // 0 .. capacity - 1
  be_i32 capacity;                            // 128 once built
};
KORVEND_RECORD_SIZE(MatrixStack, 8204);
KORVEND_FIELD_AT(MatrixStack, matrices, 0);
KORVEND_FIELD_AT(MatrixStack, top, 8192);
KORVEND_FIELD_AT(MatrixStack, depth, 8196);
KORVEND_FIELD_AT(MatrixStack, capacity, 8200);

using MatrixPtr = GuestPtr<be_f32>;
using Vec3Ptr = GuestPtr<be_f32>;

// The program's one stack, and the pointer every operation reads. The pointer
// holds the stack's address from image load on.
extern GuestGlobal<MatrixStack> gMatrixStack;
extern ImageConstant<GuestPtr<MatrixStack>> gCurrentMatrixStack;

// The top matrix of the current stack.
be_f32* MatrixTop();

// Construction, push and pop.
void MatrixStackInit(GuestPtr<MatrixStack> stack);
// 1 when the top was copied into the next slot; 0 on a full stack.
uint32_t MatrixPushCore(GuestPtr<MatrixStack> stack);
uint32_t MatrixPush();
void MatrixPop();
// Builds gMatrixStack; an entry of the initialiser table.
void ConstructMatrixStack();

// Replacing the top. A refused push still loads, into slot 127 in place.
void MatrixLoadIdentity();
void MatrixLoad(MatrixPtr source);
void MatrixLoadUnchecked(MatrixPtr source);
void MatrixStore(MatrixPtr destination);
void MatrixPushIdentity();
void MatrixPushLoad(MatrixPtr source);
void MatrixPushLoadUnchecked(MatrixPtr source);
// These two leave the stack alone.
void MatrixSetIdentity(MatrixPtr destination);
void MatrixCopy(MatrixPtr destination, MatrixPtr source);

// Post-multiplying the top.
void MatrixMultiply(MatrixPtr m);
void MatrixMultiplyUnchecked(MatrixPtr m);
void MatrixPushMultiply(MatrixPtr m);
void MatrixTranslate(float x, float y, float z);
void MatrixTranslateVec(Vec3Ptr v);
void MatrixTranslateVecUnchecked(Vec3Ptr v);
void MatrixTranslateVecNeg(Vec3Ptr v);
// Scales columns 0..2 of rows 0..2 only: row 3 and column 3 are kept.
void MatrixScale(float x, float y, float z);
void MatrixScaleVec(Vec3Ptr v);
void MatrixScaleVecUnchecked(Vec3Ptr v);
void MatrixRotateX(float angle);
void MatrixRotateY(float angle);
void MatrixRotateZ(float angle);
// top = top x Rz(az) x Ry(ay) x Rx(ax).
void MatrixRotateZYX(float ax, float ay, float az);
void MatrixRotateZYXVec(Vec3Ptr angles);
// MatrixTranslateVec(translation), MatrixRotateZYXVec(angles) and
// MatrixScaleVec(scale) in one pass over the top, with the same bits; the
// Push form does MatrixPush first. The vectors must not lie in the stack.
void MatrixTranslateRotateScaleVec(Vec3Ptr translation, Vec3Ptr angles, Vec3Ptr scale);
void MatrixPushTranslateRotateScaleVec(Vec3Ptr translation, Vec3Ptr angles, Vec3Ptr scale);
// The pair is used as given, without normalising.
void MatrixRotateYSinCos(float s, float c);
void MatrixRotateZSinCos(float s, float c);

// Loads the top, transposed to column-major, as the current GL matrix.
void MatrixSubmitTop();

}  // namespace korvend::math
