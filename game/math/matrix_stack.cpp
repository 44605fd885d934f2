/*
 * Keeps a stack of 4x4 matrices in guest memory and lets callers edit its top slot. Depth and the
 * top address move together: a push duplicates the top into the next slot, so later products build
 * on the parent, and a pop only steps back. Loads, products and rotations find their slot through
 * the stack's top address at the time of the call. The combined translate, rotate and scale push
 * skips the duplicate, reading the parent slot and writing the new one directly.
 */
#include "game/math/matrix_stack.h"

#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/matrix_steps.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/matrix_multiply.h"

#include <cstring>

namespace korvend::math {

// It ends where the app-mode record begins.
constexpr uint32_t kMatrixStackAddress = 0x8477FDE8;

GuestGlobal<MatrixStack> gMatrixStack{"MatrixStack", PinnedAt{kMatrixStackAddress}};
ImageConstant<GuestPtr<MatrixStack>> gCurrentMatrixStack{"CurrentMatrixStack", GuestPtr<MatrixStack>(kMatrixStackAddress)};

namespace {

constexpr size_t kMatrixBytes = 16 * sizeof(be_f32);

// A pointer argument read as given: 0 or an unmapped address faults in guest
// memory and names the address.
be_f32* FloatsAt(GuestPtr<be_f32> p) { return GuestRecord<be_f32>(p.address()); }

MatrixStack& Current() { return *GuestRecord<MatrixStack>(gCurrentMatrixStack->address()); }

// The bytes move as stored, with no conversion to host floats, so the bits are kept exactly.
// memmove lets a caller pass the top itself or an overlapping range.
void CopyMatrix(be_f32* destination, const be_f32* source) {
  std::memmove(static_cast<void*>(destination), static_cast<const void*>(source), kMatrixBytes);
}

const be_f32* Identity() { return IdentityMatrix->data(); }

// Slot addresses are guest arithmetic, wrapping like the console's: a depth
// that was overwritten with garbage lands in guest memory (and faults there
// when unmapped), never outside the host record.
GuestPtr<be_f32> SlotOf(uint32_t stack, int32_t slot) {
  return GuestPtr<be_f32>(stack + static_cast<uint32_t>(slot) * static_cast<uint32_t>(kMatrixBytes));
}

// A push's step without the copy: depth and top one slot up, or false on a
// full stack.
bool RaiseTop(MatrixStack& s, uint32_t stack) {
  // The sum is unsigned so that a depth at the integer limit wraps instead of overflowing. With a
  // capacity of 128, depth 126 may rise to 127, while 127 is refused and the record stays
  // unchanged.
  const int32_t next = static_cast<int32_t>(static_cast<uint32_t>(s.depth.get()) + 1u);
  if (next >= s.capacity.get()) return false;
  s.depth = next;
  s.top = SlotOf(stack, next);
  return true;
}

// The sine/cosine forms build their operand in a local identity with four
// elements written, then take the general product.
void MultiplyTopByLocal(const be_f32* local) {
  be_f32* top = MatrixTop();
  // The top is both left operand and destination, so this relies on the multiply accepting that
  // overlap.
  render::MultiplyMatrix4x4(top, top, local);
}

}  // namespace

// The pointer names the slot that is on top now; after a push or pop a kept copy still names the
// old slot.
be_f32* MatrixTop() { return FloatsAt(Current().top); }

void MatrixStackInit(GuestPtr<MatrixStack> stack) {
  MatrixStack& s = *GuestRecord<MatrixStack>(stack.address());
  std::memset(static_cast<void*>(s.matrices), 0, sizeof(s.matrices));
  s.depth = 0;
  s.top = GuestPtrTo(&s.matrices[0][0]);
  s.capacity = kMatrixStackCapacity;
  // Depth 0 already counts as one matrix, so the stack is never empty and the top is usable
  // straight after this.
  CopyMatrix(s.matrices[0], Identity());
}

void ConstructMatrixStack() { MatrixStackInit(GuestPtrTo(gMatrixStack.get())); }

uint32_t MatrixPushCore(GuestPtr<MatrixStack> stack) {
  MatrixStack& s = *GuestRecord<MatrixStack>(stack.address());
  // Taken before RaiseTop, which replaces s.top with the new slot.
  const GuestPtr<be_f32> from = s.top;
  if (!RaiseTop(s, stack.address())) return 0;
  CopyMatrix(FloatsAt(s.top), FloatsAt(from));
  return 1;
}

// After a refused push a matching pop would drop the parent's slot, so callers that must stay
// balanced need the result.
uint32_t MatrixPush() { return MatrixPushCore(*gCurrentMatrixStack); }

void MatrixPop() {
  MatrixStack& s = Current();
  const int32_t depth = s.depth.get();
  // The bottom slot cannot be popped: at depth 0 the call does nothing, and at depth 1 it returns
  // to slot 0. The slot left behind keeps its contents until a push overwrites it.
  if (depth <= 0) return;
  s.depth = depth - 1;
  s.top = SlotOf(gCurrentMatrixStack->address(), depth - 1);
}

void MatrixLoadIdentity() { CopyMatrix(MatrixTop(), Identity()); }

void MatrixLoad(MatrixPtr source) {
  if (source) MatrixLoadUnchecked(source);
}

void MatrixLoadUnchecked(MatrixPtr source) { CopyMatrix(MatrixTop(), FloatsAt(source)); }

void MatrixStore(MatrixPtr destination) {
  if (destination) CopyMatrix(FloatsAt(destination), MatrixTop());
}

void MatrixPushIdentity() {
  MatrixPush();
  MatrixLoadIdentity();
}

void MatrixPushLoad(MatrixPtr source) {
  MatrixPush();
  // A null source skips only the load. The push has still happened, leaving a duplicate of the
  // parent that needs its pop; MatrixPushMultiply behaves the same way.
  MatrixLoad(source);
}

void MatrixPushLoadUnchecked(MatrixPtr source) {
  MatrixPush();
  MatrixLoadUnchecked(source);
}

void MatrixSetIdentity(MatrixPtr destination) {
  if (destination) CopyMatrix(FloatsAt(destination), Identity());
}

void MatrixCopy(MatrixPtr destination, MatrixPtr source) {
  // Equal pointers return before memory is touched, so two nulls do nothing, while a single null
  // faults.
  if (destination == source) return;
  CopyMatrix(FloatsAt(destination), FloatsAt(source));
}

void MatrixMultiply(MatrixPtr m) {
  if (m) MatrixMultiplyUnchecked(m);
}

void MatrixMultiplyUnchecked(MatrixPtr m) {
  be_f32* top = MatrixTop();
  render::MultiplyMatrix4x4(top, top, FloatsAt(m));
}

void MatrixPushMultiply(MatrixPtr m) {
  MatrixPush();
  MatrixMultiply(m);
}

void MatrixTranslate(float x, float y, float z) { TranslateMatrix(MatrixTop(), x, y, z); }

void MatrixTranslateVec(Vec3Ptr v) {
  if (v) ApplyTranslation(Current().top, v);
}

void MatrixTranslateVecUnchecked(Vec3Ptr v) {
  const be_f32* p = FloatsAt(v);
  TranslateMatrix(MatrixTop(), p[0], p[1], p[2]);
}

void MatrixTranslateVecNeg(Vec3Ptr v) {
  if (!v) return;
  const be_f32* p = FloatsAt(v);
  TranslateMatrix(MatrixTop(), -p[0].get(), -p[1].get(), -p[2].get());
}

void MatrixScale(float x, float y, float z) { matrix_steps::Scale(MatrixTop(), x, y, z); }

void MatrixScaleVec(Vec3Ptr v) {
  if (v) MatrixScaleVecUnchecked(v);
}

void MatrixScaleVecUnchecked(Vec3Ptr v) {
  const be_f32* p = FloatsAt(v);
  MatrixScale(p[0], p[1], p[2]);
}

void MatrixRotateX(float angle) { ApplyRotationX(Current().top, angle); }
void MatrixRotateY(float angle) { ApplyRotationY(Current().top, angle); }
void MatrixRotateZ(float angle) { ApplyRotationZ(Current().top, angle); }

// Post-multiplying reverses the reading order: Z is multiplied in first, yet a point is turned
// about X first, then Y, then Z.
void MatrixRotateZYX(float ax, float ay, float az) {
  MatrixRotateZ(az);
  MatrixRotateY(ay);
  MatrixRotateX(ax);
}

void MatrixRotateZYXVec(Vec3Ptr angles) {
  const be_f32* a = FloatsAt(angles);
  // Each angle is read just before its own turn, so the vector must not lie in the top matrix,
  // which the earlier turns change.
  MatrixRotateZ(a[2]);
  MatrixRotateY(a[1]);
  MatrixRotateX(a[0]);
}

namespace {

// Translation and scale may be null and travel on as nullptr; the angles get no such check and are
// read as given.
const be_f32* VecOrNull(Vec3Ptr v) { return v ? FloatsAt(v) : nullptr; }

// The top transformed from `from`, the top's value before a push.
void TranslateRotateScaleFrom(const be_f32* from, Vec3Ptr translation, Vec3Ptr angles, Vec3Ptr scale) {
  TranslateRotateScaleMatrix(MatrixTop(), from, VecOrNull(translation), FloatsAt(angles), VecOrNull(scale));
}

}  // namespace

void MatrixTranslateRotateScaleVec(Vec3Ptr translation, Vec3Ptr angles, Vec3Ptr scale) {
  TranslateRotateScaleFrom(MatrixTop(), translation, angles, scale);
}

void MatrixPushTranslateRotateScaleVec(Vec3Ptr translation, Vec3Ptr angles, Vec3Ptr scale) {
  MatrixStack& s = Current();
  // The parent's address has to be kept before the top moves. On a full stack RaiseTop changes
  // nothing, so source and destination are the same slot and the transform happens in place.
  const be_f32* from = FloatsAt(s.top);
  RaiseTop(s, gCurrentMatrixStack->address());  // the copy is the transform's
  TranslateRotateScaleFrom(from, translation, angles, scale);
}

void MatrixRotateYSinCos(float s, float c) {
  be_f32 local[16];
  // The identity fills the elements the rotation does not set. With s = 1 and c = 0, +Z is carried
  // to +X.
  CopyMatrix(local, Identity());
  local[0] = c;
  local[2] = s;
  local[8] = -s;
  local[10] = c;
  MultiplyTopByLocal(local);
}

void MatrixRotateZSinCos(float s, float c) {
  be_f32 local[16];
  CopyMatrix(local, Identity());
  local[0] = c;
  // The minus sign sits above the diagonal here, so s = 1 and c = 0 carry +X to +Y.
  local[1] = -s;
  local[4] = s;
  local[5] = c;
  MultiplyTopByLocal(local);
}

void MatrixSubmitTop() { render::LoadTransposedMatrix(MatrixTop()); }

}  // namespace korvend::math
