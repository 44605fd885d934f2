#pragma once
// The scene layer's (task 39) work record as the mode handlers and the stage
// routines see it, and the small accessors they call. The scene-layer task
// itself does not exist yet: tests make task 39 with a work record of this
// size and fill what they need.

#include "game/play/scene_layer_flag.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::play {

// Flag bits of SceneLayerWork::flags.
inline constexpr uint32_t kSceneLayerActive = 0x1;
inline constexpr uint32_t kSceneLayerSkipAllowed = 0x20;
inline constexpr uint32_t kSceneLayerUpdatesSuspended = 0x80;
inline constexpr uint32_t kSceneLayerExitRun = 0x1000;
inline constexpr uint32_t kSceneLayerButtonSkipBlocked = 0x8000;
inline constexpr uint32_t kSceneLayerFirstUpdateSuppressed = 0x20000;
inline constexpr uint32_t kSceneLayerFirstUpdate = 0x20000000;

// An element's flags: 0x1 enabled.
inline constexpr uint32_t kSceneEntryEnabled = 0x1;
// An element object's flags: 0x10000 shown with its value.
inline constexpr uint32_t kSceneItemShown = 0x10000;
// The bit of a kind-2 element's figure word that HideSceneFigureElement clears.
inline constexpr uint32_t kSceneFigureShown = 0x02000000;
inline constexpr uint32_t kSceneEntryKindFigure = 2;

struct SceneLayerItem {
  be_u32 flags;
  uint8_t pad_4[8];
  be_u32 object;  // a ModelInstance for model items, a figure word for kind 2
  be_u32 value;
};
KORVEND_RECORD_SIZE(SceneLayerItem, 20);
KORVEND_FIELD_AT(SceneLayerItem, flags, 0);
KORVEND_FIELD_AT(SceneLayerItem, object, 12);
KORVEND_FIELD_AT(SceneLayerItem, value, 16);

struct SceneLayerEntry {
  be_u32 flags;
  uint8_t pad_4[4];
  be_u32 kind;  // 1, 2, 8, 11
  be_u32 item;  // a SceneLayerItem or 0
  uint8_t pad_16[16];
};
KORVEND_RECORD_SIZE(SceneLayerEntry, 32);
KORVEND_FIELD_AT(SceneLayerEntry, kind, 8);
KORVEND_FIELD_AT(SceneLayerEntry, item, 12);

struct SceneLayerWork {
  be_u32 flags;
  uint8_t pad_4[4];
  be_f32 key_time;
  uint8_t pad_12[4];
  be_f32 time;
  uint8_t pad_20[44];
  be_u32 start_handler;
  be_u32 update_handler;
  be_u32 exit_handler;
  be_u32 draw_handler;
  be_u32 event_handler;
  uint8_t pad_84[4];
  be_f32 matrix[16];
  be_u32 buffer;   // the running mode's block
  be_u32 view_id;
  be_i32 mode_id;
  uint8_t pad_164[28];
  be_u32 descriptor;  // halfword +2: the mode's options
  uint8_t pad_196[20];
  be_u32 camera_item;
  uint8_t pad_220[272];
  be_f32 camera_values[8];
  uint8_t pad_524[60];
  uint8_t marker;
  uint8_t pad_585[4871];
  be_i32 entry_count;
  be_u32 entries;  // SceneLayerEntry[entry_count]
  uint8_t pad_5464[272];
  be_i32 confirm_state;
  be_i32 choice_number;
  uint8_t choice_seen;
  uint8_t pad_5745[3];
  uint8_t matched_window[20];
  uint8_t pad_5768[96];
};
KORVEND_RECORD_SIZE(SceneLayerWork, 5864);
KORVEND_FIELD_AT(SceneLayerWork, key_time, 8);
KORVEND_FIELD_AT(SceneLayerWork, time, 16);
KORVEND_FIELD_AT(SceneLayerWork, start_handler, 64);
KORVEND_FIELD_AT(SceneLayerWork, event_handler, 80);
KORVEND_FIELD_AT(SceneLayerWork, matrix, 88);
KORVEND_FIELD_AT(SceneLayerWork, buffer, 152);
KORVEND_FIELD_AT(SceneLayerWork, view_id, 156);
KORVEND_FIELD_AT(SceneLayerWork, mode_id, 160);
KORVEND_FIELD_AT(SceneLayerWork, descriptor, 192);
KORVEND_FIELD_AT(SceneLayerWork, camera_item, 216);
KORVEND_FIELD_AT(SceneLayerWork, camera_values, 492);
KORVEND_FIELD_AT(SceneLayerWork, marker, 584);
KORVEND_FIELD_AT(SceneLayerWork, entry_count, 5456);
KORVEND_FIELD_AT(SceneLayerWork, entries, 5460);
KORVEND_FIELD_AT(SceneLayerWork, confirm_state, 5736);
KORVEND_FIELD_AT(SceneLayerWork, choice_number, 5740);
KORVEND_FIELD_AT(SceneLayerWork, choice_seen, 5744);
KORVEND_FIELD_AT(SceneLayerWork, matched_window, 5748);

// Task 39's work record, 0 without the task.
GuestPtr<SceneLayerWork> FindSceneLayerWork();

// Task-based.
// The layer time while the layer is active, else the image's no-layer time.
float GetSceneLayerTime();
// The layer's view id; 0 without the task.
uint32_t GetSceneLayerWord();

// Record-based; a null work record reads 0 and changes nothing.
// A new zeroed block of `size` bytes from the game heap in the buffer word.
// The block a previous mode left there is freed first, so a repeated mode
// does not leak it. Size 0 leaves the word alone. Answers the buffer word.
uint32_t AttachSceneLayerBuffer(GuestPtr<SceneLayerWork> work, uint32_t size);
uint32_t GetSceneLayerBuffer(GuestPtr<SceneLayerWork> work);
// Word +12 of element i's object; 0 for an element outside the count or
// without an object.
uint32_t GetSceneLayerEntryWord(GuestPtr<SceneLayerWork> work, int32_t i);
// `on` non-zero: sets the object's shown flag and stores value; 0: clears the
// flag. Elements at or above the count, and those without object, are left
// alone.
void SetSceneElementObjectFlag(GuestPtr<SceneLayerWork> work, int32_t i, uint8_t on, uint32_t value);
// For 0 <= i < count: `disable` non-zero clears the element's flag 0x1, 0 sets
// it. Answers the element's address, or the work record's for an i out of
// range.
uint32_t SetSceneElementDisabled(GuestPtr<SceneLayerWork> work, int32_t i, uint8_t disable);
// For an enabled kind-2 element i below the count whose object word is set:
// clears kSceneFigureShown of the word that object word addresses.
void HideSceneFigureElement(GuestPtr<SceneLayerWork> work, int32_t i);

}  // namespace korvend::play
