#pragma once
// Task 54: one timed on-screen message at a time, an animated model with a
// line of text (up to three lines), its sounds and, for some effects, a
// music cue. The starts, queries and switches are in overlay_effect_calls.h.

#include "game/scene/scene_object_records.h"
#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::camera {

inline constexpr uint32_t kOverlayEffectTaskId = 54;

// OverlayFlags bits.
inline constexpr uint32_t kOverlayStartRequested = 1u << 30;
inline constexpr uint32_t kOverlayNormalStart = 1u << 29;
inline constexpr uint32_t kOverlayHasMusic = 1u << 28;
inline constexpr uint32_t kOverlayFloatsSet = 1u << 27;
inline constexpr uint32_t kOverlayShowModel = 1u << 26;
inline constexpr uint32_t kOverlayPlaySound = 1u << 25;
inline constexpr uint32_t kOverlayStartBits = 0x7E000000u;  // bits 25..30

// Phases.
inline constexpr int32_t kOverlayIdle = 0;
inline constexpr int32_t kOverlayStart = 10;
inline constexpr int32_t kOverlayOpening = 11;
inline constexpr int32_t kOverlayShowing = 20;
inline constexpr int32_t kOverlayClose = 30;
inline constexpr int32_t kOverlayClosing = 31;
inline constexpr int32_t kOverlayMusicOnly = 40;

struct OverlayEffectWork {
  be_u32 flags;
  uint8_t pad_04[4];
  be_i32 phase;
  be_i32 duration;  // -1 after a normal start
  be_i32 phase_timer;
  be_u32 text_variant;
  be_i32 countdown;
  be_i32 priority;
  be_f32 param_a;  // pen move while kOverlayFloatsSet
  be_f32 param_b;
  be_f32 text_move_x;
  be_f32 text_move_y;
  be_f32 scale;  // the model's scale and the text's vertical scale
  be_i32 effect_index;
  be_i32 effect_id;
  be_i32 line_breaks;  // at most 2
  scene::SceneObjectHandle object;
};
KORVEND_RECORD_SIZE(OverlayEffectWork, 68);
KORVEND_FIELD_AT(OverlayEffectWork, flags, 0);
KORVEND_FIELD_AT(OverlayEffectWork, phase, 8);
KORVEND_FIELD_AT(OverlayEffectWork, duration, 12);
KORVEND_FIELD_AT(OverlayEffectWork, phase_timer, 16);
KORVEND_FIELD_AT(OverlayEffectWork, text_variant, 20);
KORVEND_FIELD_AT(OverlayEffectWork, countdown, 24);
KORVEND_FIELD_AT(OverlayEffectWork, priority, 28);
KORVEND_FIELD_AT(OverlayEffectWork, param_a, 32);
KORVEND_FIELD_AT(OverlayEffectWork, param_b, 36);
KORVEND_FIELD_AT(OverlayEffectWork, text_move_x, 40);
KORVEND_FIELD_AT(OverlayEffectWork, text_move_y, 44);
KORVEND_FIELD_AT(OverlayEffectWork, scale, 48);
KORVEND_FIELD_AT(OverlayEffectWork, effect_index, 52);
KORVEND_FIELD_AT(OverlayEffectWork, effect_id, 56);
KORVEND_FIELD_AT(OverlayEffectWork, line_breaks, 60);
KORVEND_FIELD_AT(OverlayEffectWork, object, 64);

// 0x8219F520: task 54 with 68 zeroed bytes in group 6; the option bits are
// applied when non-zero. 1 when made, 0 (logged) when refused.
uint32_t CreateOverlayEffectTask(uint32_t options);
void OverlayEffectInit(uint32_t work);
void OverlayEffectUpdate(uint32_t work);
void OverlayEffectDraw(uint32_t work);
void OverlayEffectExit(uint32_t work);

// Task 54's work area, or null without the task.
OverlayEffectWork* FindOverlayEffectWork();
// The position of `id` in the effect id list, -1 when it is not listed.
int32_t FindOverlayEffectIndex(int32_t id);
// The guest address of the effect's text in the table of the work's text
// variant; 0 for an unlisted effect (logged once per id).
uint32_t OverlayEffectText(const OverlayEffectWork& work);

}  // namespace korvend::camera
