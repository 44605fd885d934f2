#pragma once
// Task 4's records: the two twin slots of its work area, each with its two
// launchers and their stock, and the launcher kinds' entries of the title
// image. Every field is big-endian guest data.

#include "game/scene/scene_object_records.h"
#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::stage {

inline constexpr int32_t kTwinSlotCount = 2;
inline constexpr int32_t kLaunchersPerSlot = 2;
inline constexpr int32_t kLauncherKindCount = 3;

// One launcher kind: its cap (a cap of kFreeStockCap means shots are free),
// refill delay, shot interval, the parameter each shot is given, the firing
// handler and the actor kind of its shots.
struct LauncherKindParamsEntry {
  be_i32 cap;
  be_i32 refill_delay;
  be_f32 shot_interval;
  be_f32 shot_param;
  be_i32 handler_index;
  be_i32 actor_kind;
};
KORVEND_RECORD_SIZE(LauncherKindParamsEntry, 24);

// Sound ids are negative for none.
struct LauncherKindSoundsEntry {
  be_i32 auto_refill;
  be_i32 fire_sound;
  be_i32 refill_sound;
};
KORVEND_RECORD_SIZE(LauncherKindSoundsEntry, 12);

// The stock row: spacings, where it starts, the two icon sprites and the
// flash model (each -1 for none).
struct LauncherKindDisplayEntry {
  be_f32 unit_spacing;
  be_f32 ten_spacing;
  be_f32 origin_x;
  be_f32 row_y;
  be_i32 unit_sprite;
  be_i32 ten_sprite;
  be_i32 flash_model;
};
KORVEND_RECORD_SIZE(LauncherKindDisplayEntry, 28);

struct LauncherStock {
  be_u32 kind_params;  // LauncherKindParamsEntry
  be_u32 kind_sounds;  // LauncherKindSoundsEntry
  be_i32 kind;
  be_i32 count;
  be_i32 handler_index;
  be_i32 side_toggle;  // -1 or 1
};
KORVEND_RECORD_SIZE(LauncherStock, 24);
KORVEND_FIELD_AT(LauncherStock, kind, 8);
KORVEND_FIELD_AT(LauncherStock, count, 12);
KORVEND_FIELD_AT(LauncherStock, handler_index, 16);
KORVEND_FIELD_AT(LauncherStock, side_toggle, 20);

inline constexpr uint32_t kLauncherReleaseLatch = 0x40000000;
inline constexpr uint32_t kLauncherRefilled = 0x80000000;

struct SlotLauncher {
  be_i32 owner_id;
  be_i32 launcher_index;
  be_i32 fire_flag;
  be_f32 cooldown;
  be_u32 input_flags;
  LauncherStock stock;
  be_i32 refill_delay;
  be_i32 auto_refill_timer;
  be_u32 change_flags;
  be_u32 display_entry;  // LauncherKindDisplayEntry
  scene::SceneObjectHandle flash_object;
  scene::SceneObjectHandle marker_object;
  be_i32 last_target_id;
  uint8_t unused_72[160];
  be_i32 multi_fire;
  be_i32 fire_loop_sound;
  be_i32 overlay_timer;
  uint8_t unused_244[108];
};
KORVEND_RECORD_SIZE(SlotLauncher, 352);
KORVEND_FIELD_AT(SlotLauncher, cooldown, 12);
KORVEND_FIELD_AT(SlotLauncher, input_flags, 16);
KORVEND_FIELD_AT(SlotLauncher, stock, 20);
KORVEND_FIELD_AT(SlotLauncher, refill_delay, 44);
KORVEND_FIELD_AT(SlotLauncher, auto_refill_timer, 48);
KORVEND_FIELD_AT(SlotLauncher, change_flags, 52);
KORVEND_FIELD_AT(SlotLauncher, display_entry, 56);
KORVEND_FIELD_AT(SlotLauncher, flash_object, 60);
KORVEND_FIELD_AT(SlotLauncher, marker_object, 64);
KORVEND_FIELD_AT(SlotLauncher, last_target_id, 68);
KORVEND_FIELD_AT(SlotLauncher, multi_fire, 232);
KORVEND_FIELD_AT(SlotLauncher, fire_loop_sound, 236);
KORVEND_FIELD_AT(SlotLauncher, overlay_timer, 240);

struct TwinSlot {
  be_i32 in_use;
  uint8_t unused_4[20];
  SlotLauncher launchers[kLaunchersPerSlot];
};
KORVEND_RECORD_SIZE(TwinSlot, 728);
KORVEND_FIELD_AT(TwinSlot, launchers, 24);
static_assert(offsetof(TwinSlot, launchers) + sizeof(SlotLauncher) + offsetof(SlotLauncher, multi_fire) == 608);

inline constexpr int32_t kTwinSlotWorkSize = kTwinSlotCount * static_cast<int32_t>(sizeof(TwinSlot));

}  // namespace korvend::stage
