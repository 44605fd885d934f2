/*
 * Applies the scene layer's settings to a figure: the step, shown and root-motion setters change
 * one bit in its first word, and the setters all write to one shared log. On a null handle the bit
 * setters and SetSpriteRigPlacement still log the call, while the others return without an entry.
 */
#include "game/figures/figure_setters.h"

#include "game/math/matrix_stack.h"
#include "generated/default/guest_string.h"

namespace korvend::figures {
namespace {

void Record(const char* routine, uint32_t figure, int32_t value, float number = 0.0f) {
  GetFigureSetterLog().calls.push_back({routine, figure, value, number, {}});
}

// Other bits are kept: 0x42000000 with kFigureShown turned off becomes 0x40000000.
void SetWordBit(uint32_t figure, uint32_t bit, uint32_t on) {
  if (figure == 0u) return;
  be_u32& word = *GuestRecord<be_u32>(figure);
  word = on != 0u ? word | bit : word & ~bit;
}

}  // namespace

FigureSetterLog& GetFigureSetterLog() {
  static FigureSetterLog log;
  return log;
}

void RequestSpriteRigStep(uint32_t figure, uint32_t on) {
  SetWordBit(figure, kFigureStepping, on);
  Record("RequestSpriteRigStep", figure, on != 0u ? 1 : 0);
}

void RequestSpriteRigShow(uint32_t figure, uint32_t on) {
  SetWordBit(figure, kFigureShown, on);
  Record("RequestSpriteRigShow", figure, on != 0u ? 1 : 0);
}

void SetSpriteRigOpacity(uint32_t figure, float value) {
  if (figure == 0u) return;
  // The negated test also catches NaN, since NaN >= 0 is false; value < 0 would let it through.
  const float kept = !(value >= 0.0f) ? 0.0f : (value >= 1.0f ? 1.0f : value);
  Record("SetSpriteRigOpacity", figure, 0, kept);
}

void SetSpriteRigPlacement(uint32_t figure, GuestPtr<const be_f32> matrix) {
  FigureSetterCall call{"SetSpriteRigPlacement", figure, 0, 0.0f, {}};
  // The 16 floats are copied now, so later changes to the stack top do not reach the entry.
  const be_f32* source = matrix ? matrix.get() : math::MatrixTop();
  for (int i = 0; i < 16; ++i) call.matrix[static_cast<size_t>(i)] = source[i];
  GetFigureSetterLog().calls.push_back(call);
}

void SetSpriteRigAnimation(uint32_t figure, int32_t motion) {
  if (figure != 0u) Record("SetSpriteRigAnimation", figure, motion);
}
void SetSpriteRigAnimStart(uint32_t figure, float frame) {
  if (figure != 0u) Record("SetSpriteRigAnimStart", figure, 0, frame);
}
void SetSpriteRigAnimEnd(uint32_t figure, float frame) {
  if (figure != 0u) Record("SetSpriteRigAnimEnd", figure, 0, frame);
}
void SetSpriteRigPlaySpeed(uint32_t figure, float rate) {
  if (figure != 0u) Record("SetSpriteRigPlaySpeed", figure, 0, rate);
}

void SetSpriteRigRootMotion(uint32_t figure, uint32_t on) {
  SetWordBit(figure, kFigureRootMotion, on);
  Record("SetSpriteRigRootMotion", figure, on != 0u ? 1 : 0);
}

void SetSpriteRigVariant(uint32_t figure, int32_t selector, int32_t value) {
  if (figure == 0u) return;
  // The selector goes in the float field: selector 1 with value 3 is logged as value 3, number
  // 1.0.
  Record("SetSpriteRigVariant", figure, value, static_cast<float>(selector));
}

}  // namespace korvend::figures
