#pragma once
// Kind 0 of the tile effect lists: a group of points fixed to a tile, each
// queued as a small glowing element whose level animates on its own (the
// first point's mode picks bounce, pulse or steady for the group). The
// group keeps no effect object; its levels, steps and phases hang off the
// tile's kindData words 0, 1 and 2, which ReleasePoolTile frees.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::object_pool {

struct BlinkPoint {
  be_i32 index;  // into kBlinkSlotTable
  be_i32 mode;   // the first point's: 1 bounce, 2 pulse, else steady
  be_f32 position[3];
  be_f32 drawParams[6];  // the element's width and height first
  be_f32 phase;          // the bounce's delay or the pulse's offset
};
KORVEND_RECORD_SIZE(BlinkPoint, 48);

inline constexpr int32_t kBlinkBounce = 1;
inline constexpr int32_t kBlinkPulse = 2;
inline constexpr uint32_t kBlinkSlotCount = 8;
// The effect manager's built-in entries the points are drawn with.
extern ImageConstant<std::array<be_i32, kBlinkSlotCount>> kBlinkSlotTable;
// The starting step of a bounce and the pulse's scale (S), the factor a
// bounce's step takes at either bound (F), and the pulse's length (P).
extern ImageConstant<be_f32> kBlinkStep;
extern ImageConstant<be_f32> kBlinkBounceFactor;
extern ImageConstant<be_f32> kBlinkPulseLength;
// The sprite-batch layer the points are queued in.
inline constexpr uint32_t kBlinkDrawLayer = 15;

// Three blocks of n floats (levels, phases, steps, in that order): levels
// R, phases the points' own, steps S. Answers -1 (made, no object).
uint32_t CreateBlinkPointGroup(uint32_t n, uint32_t points, uint32_t matrix, uint32_t kind_data, uint32_t layer,
                               float value);
void UpdateBlinkPointGroup(uint32_t handle, uint32_t n, uint32_t points, uint32_t matrix, uint32_t kind_data,
                           uint32_t layer, float value, float time);
// One element per point at its place under the view and the tile matrix,
// its alpha the level times the tile's rowValueA; nothing before the group
// is made or after it is freed.
void DrawBlinkPointGroup(uint32_t n, uint32_t points, uint32_t matrix, uint32_t kind_data, uint32_t layer,
                         float row_value_a, float time);

}  // namespace korvend::object_pool
