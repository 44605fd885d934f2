#pragma once
// The two tables the element timelines fill in the layer's work record:
// eight screen fades and 32 timed scene records, and their accessors.

#include "game/stage/scene_layer/scene_layer_work.h"

namespace korvend::stage {

struct ScreenFadeSlot {
  be_i32 in_use;  // non-zero while the fade runs
  be_i32 mode;    // 1..8, see DrawScreenFadeSlots
  be_f32 progress;
  be_f32 duration;
  be_u32 colours[4];
};
KORVEND_RECORD_SIZE(ScreenFadeSlot, 32);
KORVEND_FIELD_AT(ScreenFadeSlot, progress, 8);
KORVEND_FIELD_AT(ScreenFadeSlot, duration, 12);

struct TimedSceneRecord {
  be_u32 in_use;
  be_i32 kind;  // 0, 1 or 2
  be_i32 value_a;
  be_i32 value_b;
  be_f32 progress;
  be_f32 duration;
  be_i32 words[6];
};
KORVEND_RECORD_SIZE(TimedSceneRecord, 48);
KORVEND_FIELD_AT(TimedSceneRecord, progress, 16);
KORVEND_FIELD_AT(TimedSceneRecord, words, 24);

inline ScreenFadeSlot* FadeSlotAt(LayerWorkPtr work, int32_t i) {
  return reinterpret_cast<ScreenFadeSlot*>(work->fade_slots[i]);
}
inline TimedSceneRecord* TimedRecordAt(LayerWorkPtr work, int32_t i) {
  return reinterpret_cast<TimedSceneRecord*>(work->timed_records[i]);
}

}  // namespace korvend::stage
