#pragma once
// The selection scene 'MSEL': its 228-byte work area and the flags and
// phases its update steps through.

#include "game/scene/scene_object_records.h"
#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::score {

inline constexpr uint32_t kMselClosingDone = 0x1;
inline constexpr uint32_t kMselChoiceInput = 0x2;
inline constexpr uint32_t kMselSelectionChanged = 0x4;  // the model is rebuilt
inline constexpr uint32_t kMselStarted = 0x8;
inline constexpr uint32_t kMselVariantChanged = 0x10;  // the model is rebuilt

inline constexpr int32_t kMselOpening = 0;
inline constexpr int32_t kMselChoosing = 1;
inline constexpr int32_t kMselClosing = 2;

inline constexpr int32_t kMselTypeCount = 3;
inline constexpr int32_t kMselVariantCount = 4;

struct MselItem {
  scene::SceneObjectHandle object;
  be_i32 state;
};
KORVEND_RECORD_SIZE(MselItem, 8);

struct MselWork {
  be_u32 flags;
  be_i32 phase;
  be_i32 model_phase;  // 0 wait, 1 enter, 2 idle, 3 switch out, 4 confirmed
  be_u32 model_instance;
  be_f32 model_position[3];  // also the shadow's target
  be_f32 model_angles[3];
  be_f32 model_matrix[16];  // row-major
  be_f32 motion_phases[4];
  be_i32 timer;      // updates left for the choice
  be_i32 selection;  // 0..2, 1 at the start
  be_i32 shown_type;
  be_i32 side;  // the last move's direction: 1 right, 0 left
  be_i32 variant;
  be_i32 counter;      // updates of the current model phase
  MselItem items[4];   // main figure, backdrop, side figure, backdrop
  uint8_t unused[52];  // the area's tail, zeroed with it
};
KORVEND_RECORD_SIZE(MselWork, 228);
KORVEND_FIELD_AT(MselWork, model_matrix, 40);
KORVEND_FIELD_AT(MselWork, timer, 120);
KORVEND_FIELD_AT(MselWork, items, 144);

}  // namespace korvend::score
