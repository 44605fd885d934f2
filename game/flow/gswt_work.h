#pragma once
// The loading screen's presentation task 'GSWT': its work area with the two
// figures, and the path records the figures travel along (filled once per
// run, shared by every 'GSWT' task).

#include "game/flow/sequence_object_slot.h"
#include "game/scene/model_instance.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::flow {

inline constexpr uint32_t kGswtTag = 0x54575347;  // 'GSWT', first character in the low byte
inline constexpr int32_t kGswtSlotCount = 14;
inline constexpr int32_t kGswtFigureCount = 2;
inline constexpr uint32_t kGswtHoldFlag = 0x80000000;  // GswtFigure::flags
inline constexpr int32_t kGswtSwayChannels = 4;

// A figure's path: start and end point and its angles about X, Y and Z (in
// the units the angle scale turns into radians).
struct GswtPath {
  be_f32 start[3];
  be_f32 end[3];
  be_f32 angles[3];
};
KORVEND_RECORD_SIZE(GswtPath, 36);
KORVEND_FIELD_AT(GswtPath, start, 0);
KORVEND_FIELD_AT(GswtPath, end, 12);
KORVEND_FIELD_AT(GswtPath, angles, 24);

inline constexpr int32_t kGswtPathCount = 5;
struct GswtPathRecords {
  GswtPath paths[kGswtPathCount];
};
KORVEND_RECORD_SIZE(GswtPathRecords, 180);
KORVEND_FIELD_AT(GswtPathRecords, paths, 0);

// One sway channel of the arrived figure.
struct GswtSway {
  be_f32 amplitude;
  be_f32 period;  // never zero: the phase wrap relies on a positive step
};
KORVEND_RECORD_SIZE(GswtSway, 8);
KORVEND_FIELD_AT(GswtSway, period, 4);

inline constexpr uint32_t kGswtPathsFilled = 0x1;  // gGswtPathFlags

struct GswtFigure {
  uint8_t shown;   // the model instance exists while this is set
  uint8_t hidden;  // the draw skips the figure
  uint8_t path_warned;  // +2: a shown figure without a path was logged
  uint8_t pad_03;
  GuestPtr<scene::ModelInstance> model;  // +4: 0 for none
  be_f32 progress;       // +8: travel, zero to one
  GuestPtr<GswtPath> path;  // +12
  be_f32 matrix[16];     // +16: world matrix, row-major
  be_f32 sway_phase[kGswtSwayChannels];  // +80
  be_u32 flags;          // +96: kGswtHoldFlag
  be_u32 effect_a;       // +100
  be_u32 effect_b;       // +104
  be_f32 effect_ramp;    // +108
  be_f32 hold_time;      // +112: frames since the hold flag came on
  be_u32 marker_image;   // +116: the hold marker's sprite parameters
  be_f32 marker_scale;   // +120
  be_f32 marker_ramp;    // +124
  be_u32 marker_flags;   // +128
  be_u32 light_entry;    // +132: 0x13..0x1B
};
KORVEND_RECORD_SIZE(GswtFigure, 136);
KORVEND_FIELD_AT(GswtFigure, shown, 0);
KORVEND_FIELD_AT(GswtFigure, hidden, 1);
KORVEND_FIELD_AT(GswtFigure, model, 4);
KORVEND_FIELD_AT(GswtFigure, progress, 8);
KORVEND_FIELD_AT(GswtFigure, path, 12);
KORVEND_FIELD_AT(GswtFigure, matrix, 16);
KORVEND_FIELD_AT(GswtFigure, sway_phase, 80);
KORVEND_FIELD_AT(GswtFigure, flags, 96);
KORVEND_FIELD_AT(GswtFigure, effect_a, 100);
KORVEND_FIELD_AT(GswtFigure, effect_b, 104);
KORVEND_FIELD_AT(GswtFigure, effect_ramp, 108);
KORVEND_FIELD_AT(GswtFigure, hold_time, 112);
KORVEND_FIELD_AT(GswtFigure, marker_image, 116);
KORVEND_FIELD_AT(GswtFigure, marker_scale, 120);
KORVEND_FIELD_AT(GswtFigure, marker_ramp, 124);
KORVEND_FIELD_AT(GswtFigure, marker_flags, 128);
KORVEND_FIELD_AT(GswtFigure, light_entry, 132);

// Slots with a fixed role.
inline constexpr int32_t kGswtMenuSlot = 10;
inline constexpr int32_t kGswtChoiceSlot = 11;
inline constexpr int32_t kGswtHoldSlot = 12;

struct GswtWork {
  be_u32 frame_count;
  SequenceObjectSlot slots[kGswtSlotCount];  // +4
  be_u32 choice;             // +284: 0 or 1
  uint8_t roster_play;       // +288: IsGameFlag23 at set-up
  uint8_t roster_flag_8;     // +289
  uint8_t roster_flag_20;    // +290
  uint8_t pad_291;
  be_u32 music_state;        // +292
  be_i32 music_countdown;    // +296
  be_u32 model_id;           // +300
  be_u32 other_table;        // +304: the other player's node table, 0 outside roster play
  be_f32 pad_axis;           // +308
  be_i32 end_countdown;      // +312: 0 while not armed
  GswtFigure figures[kGswtFigureCount];  // +316, +452
  uint8_t setup_done;        // +588
  uint8_t menu_pending;      // +589
  uint8_t pad_590[2];
};
KORVEND_RECORD_SIZE(GswtWork, 592);
KORVEND_FIELD_AT(GswtWork, frame_count, 0);
KORVEND_FIELD_AT(GswtWork, slots, 4);
KORVEND_FIELD_AT(GswtWork, choice, 284);
KORVEND_FIELD_AT(GswtWork, roster_play, 288);
KORVEND_FIELD_AT(GswtWork, roster_flag_8, 289);
KORVEND_FIELD_AT(GswtWork, roster_flag_20, 290);
KORVEND_FIELD_AT(GswtWork, music_state, 292);
KORVEND_FIELD_AT(GswtWork, music_countdown, 296);
KORVEND_FIELD_AT(GswtWork, model_id, 300);
KORVEND_FIELD_AT(GswtWork, other_table, 304);
KORVEND_FIELD_AT(GswtWork, pad_axis, 308);
KORVEND_FIELD_AT(GswtWork, end_countdown, 312);
KORVEND_FIELD_AT(GswtWork, figures, 316);
KORVEND_FIELD_AT(GswtWork, setup_done, 588);
KORVEND_FIELD_AT(GswtWork, menu_pending, 589);
static_assert(offsetof(GswtWork, figures) + sizeof(GswtFigure) == 452, "figure 1 at +452");
static_assert(offsetof(GswtWork, slots) + kGswtChoiceSlot * sizeof(SequenceObjectSlot) == 224, "choice at +224");

using GswtWorkPtr = GuestPtr<GswtWork>;

extern GuestGlobal<GswtPathRecords> gGswtPathRecords;  // 0x847673E8
extern GuestGlobal<be_u32> gGswtPathFlags;             // 0x8476749C

}  // namespace korvend::flow
