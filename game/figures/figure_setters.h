#pragma once
// What the scene layer sets on a figure every frame and what its timelines
// start: the figure's step and shown bits, alpha, placement and motion.
//
// Built only as far as the scene layer needs: the figure module does not
// exist yet. The bits the figure record keeps in its first word are set on
// the word at the handle; everything else is recorded (in the sprite-rig
// calls, with its float or its matrix) and nothing animates.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvend::figures {

inline constexpr uint32_t kFigureStepping = 0x40000000;
inline constexpr uint32_t kFigureShown = 0x02000000;
inline constexpr uint32_t kFigureRootMotion = 0x08000000;
inline constexpr uint32_t kFigureGroupHidden = 0x4000;

void RequestSpriteRigStep(uint32_t figure, uint32_t on);
void RequestSpriteRigShow(uint32_t figure, uint32_t on);
// Kept clamped to 0..1 (a negative or unordered value is 0).
void SetSpriteRigOpacity(uint32_t figure, float value);
// 16 floats at `matrix`; a null matrix takes the matrix-stack top.
void SetSpriteRigPlacement(uint32_t figure, GuestPtr<const be_f32> matrix);
void SetSpriteRigAnimation(uint32_t figure, int32_t motion);
void SetSpriteRigAnimStart(uint32_t figure, float frame);
void SetSpriteRigAnimEnd(uint32_t figure, float frame);
void SetSpriteRigPlaySpeed(uint32_t figure, float rate);
void SetSpriteRigRootMotion(uint32_t figure, uint32_t on);
// Selector 0 or 1 of the figure; others are ignored (recorded all the same).
void SetSpriteRigVariant(uint32_t figure, int32_t selector, int32_t value);

struct FigureSetterCall {
  std::string name;  // the routine
  uint32_t figure = 0;
  int32_t value = 0;
  float number = 0.0f;
  std::array<float, 16> matrix{};
};
struct FigureSetterLog {
  std::vector<FigureSetterCall> calls;
};
FigureSetterLog& GetFigureSetterLog();

}  // namespace korvend::figures
