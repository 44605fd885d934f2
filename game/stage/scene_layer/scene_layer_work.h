/*
 * Lays out the memory the scene layer's routines share, as fixed-size records whose offsets are
 * checked field by field. SceneLayerWork is the hub: the mode start fills its mode and state
 * words, the clock words then drive the path point, the screen fades and the timed records, and
 * the element array hangs off it by address. Links between records are 32-bit addresses held in
 * plain words, with 0 for none where a field says so. A field that is added, removed or resized
 * shifts what lies behind it, so padding has to absorb the change.
 */
#pragma once
// Task 39's work record, the scene layer: the clock and its state machine,
// the handler words of the running mode, the camera block, the effect, fade
// and timed records, the element array built from the scene's data file and
// the file's load request. Also the small records the layer hands out: the
// elements, their kind objects, the model tree nodes and the mode entries.

#include "game/data/load_request.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::stage {

// Serves both as the id given to CreateTask and as the value FindSceneLayerWork compares with the
// record's key1, which is how it spots a record that now belongs to another task.
inline constexpr uint32_t kSceneLayerTaskId = 39;
inline constexpr int32_t kSceneLayerTaskGroup = 6;

// Flag bits of SceneLayerWork::flags.
inline constexpr uint32_t kLayerActive = 0x1;
// While this is set, UpdateScenePathPoint does not copy the current path position into
// path_previous.
inline constexpr uint32_t kLayerFirstRun = 0x2;
inline constexpr uint32_t kLayerEndReached = 0x4;
inline constexpr uint32_t kLayerEdge = 0x8;
inline constexpr uint32_t kLayerHoldAtEnd = 0x10;
inline constexpr uint32_t kLayerAnimateObject = 0x20;
// Lets SetSceneLayerMode replace an active scene whatever state it is in.
inline constexpr uint32_t kLayerStopRequest = 0x40;
inline constexpr uint32_t kLayerHalted = 0x80;
inline constexpr uint32_t kLayerLevelFade = 0x200;
inline constexpr uint32_t kLayerFadeUp = 0x400;
inline constexpr uint32_t kLayerEndHandlerCalled = 0x1000;
inline constexpr uint32_t kLayerOneUpdate = 0x8000;
inline constexpr uint32_t kLayerInterruptSkips = 0x10000;
inline constexpr uint32_t kLayerChained = 0x20000;
inline constexpr uint32_t kLayerChainAtEnd = 0x80000;
inline constexpr uint32_t kLayerOption8 = 0x400000;
// Records the app mode at the moment the mode was set; SetSceneLayerMode is where it is added to
// the start flags.
inline constexpr uint32_t kLayerStartedInMode7 = 0x800000;
inline constexpr uint32_t kLayerSkipToEnd = 0x01000000;
inline constexpr uint32_t kLayerStepMark = 0x02000000;
inline constexpr uint32_t kLayerHasSpriteTable = 0x10000000;
inline constexpr uint32_t kLayerObjectNotAnimated = 0x20000000;
inline constexpr uint32_t kLayerClockLeftAlone = 0x40000000;
inline constexpr uint32_t kLayerFinishedAtEnd = 0x80000000;
// The flags a mode starts with: active, first run, animate, level fade.
inline constexpr uint32_t kLayerStartFlags = 0x223;

// States of SceneLayerWork::state.
enum SceneLayerState : int32_t {
  // Has to stay 0, since the init handler reaches this state only by zeroing the work record.
  kLayerIdle = 0,
  // Written by SetSceneLayerMode as the entry into the state machine; it is the state in which
  // PrepareSceneLayerStep answers 1.
  kLayerModeSelected = 1,
  kLayerRestart = 2,
  kLayerLoad = 3,
  kLayerLoaded = 4,
  kLayerRunning = 5,
  // Together with kLayerStop this counts as ending, so a new mode may take over from here without
  // a stop request.
  kLayerHolding = 6,
  kLayerChainNext = 7,
  kLayerChainAlternate = 8,
  kLayerStop = 9,
};

// Camera flag bits (the first word of the camera block).
inline constexpr uint32_t kCameraForcedCut = 0x80000000;
inline constexpr uint32_t kCameraCut = 0x40000000;

// Sizes the camera address array: 16 words from offset 220 end at 284, where camera_count lies.
inline constexpr int32_t kLayerCameraSlots = 16;
// 64 records of 48 bytes take 3072 bytes, from offset 592 up to the fade slots at 3664.
inline constexpr int32_t kSceneEffectRecords = 64;
// 8 slots of 32 bytes take 256 bytes, from offset 3664 up to the timed records at 3920.
inline constexpr int32_t kScreenFadeSlots = 8;
// 32 records of 48 bytes take 1536 bytes, from offset 3920 up to element_count at 5456.
inline constexpr int32_t kTimedSceneRecords = 32;

// Twelve floats without padding: the two points fill bytes 0 to 23 and the six single values
// follow, which gives the 48 bytes that previous_eye in the work record depends on for its place.
struct LayerCameraState {
  be_f32 eye[3];
  be_f32 target[3];
  be_f32 fov;
  be_f32 roll;
  be_f32 near_a;
  be_f32 far_a;
  be_f32 near_b;
  be_f32 far_b;
};
KORVEND_RECORD_SIZE(LayerCameraState, 48);
KORVEND_FIELD_AT(LayerCameraState, fov, 24);
KORVEND_FIELD_AT(LayerCameraState, roll, 28);
KORVEND_FIELD_AT(LayerCameraState, near_b, 40);

// Five words and four handles fill 36 bytes; the padding brings the record to 48, the stride of
// the effects array.
struct SceneEffectRecord {
  be_u32 in_use;
  be_i32 kind;
  be_i32 point;
  be_f32 timer;
  be_f32 duration;
  be_u32 handles[4];  // A, then B, C, D
  uint8_t pad_36[12];
};
KORVEND_RECORD_SIZE(SceneEffectRecord, 48);
KORVEND_FIELD_AT(SceneEffectRecord, handles, 20);

// The manager provides this block at the size CreateSceneLayerTask asks for, and SceneLayerInit
// zeroes it. Each pad carries its own byte offset in its name, such as pad_5562 right after
// request_byte at 5561, which helps when a field is placed into one.
struct SceneLayerWork {
  be_u32 flags;
  be_u32 pending_flags;
  // The time at which the path point's curves are evaluated.
  be_f32 channel_time;
  be_f32 duration;
  be_f32 time;
  be_f32 previous_time;
  be_f32 end_frame;
  // The amount each update adds to the progress of the screen fades and the timed records, so
  // their durations are in the same unit.
  be_f32 frame_step;
  be_f32 mode_parameter;
  be_i32 frame_counter;
  be_f32 step;
  be_f32 rate;
  be_i32 step_count;
  be_i32 update_count;
  be_i32 state;
  be_u32 draw_word;
  be_u32 start_handler;
  be_u32 frame_handler;
  be_u32 end_handler;
  be_u32 draw_hook;
  be_u32 event_hook;
  be_i32 repeat_count;
  // Identity when a mode starts. UpdateTimedSceneRecords loads it as the current matrix before it
  // transforms any point.
  be_f32 base_matrix[16];
  be_u32 buffer;
  // The view opened by the init handler, or 255 when none was free; 255 must never be passed on to
  // CloseView.
  be_i32 view_id;
  // The scene's mode number, never 0 from SetSceneLayerMode, which ignores that value. The path
  // point also branches on it, with mode 1 handled apart.
  be_i32 mode_id;
  be_i32 next_mode;
  be_i32 alternate_mode;
  be_i32 alias_index;
  be_i32 last_mode;
  be_f32 letterbox_level;
  be_u32 mode_entry;
  uint8_t pad_188[4];
  be_u32 requested_entry;
  be_u32 file_entry;
  be_u32 alias_record;
  be_u32 data_file;
  be_u32 model_tag_list;
  // The camera block.
  be_u32 camera_flags;
  be_u32 current_camera;
  be_u32 cameras[kLayerCameraSlots];
  be_i32 camera_count;
  be_u32 camera_switch;
  be_f32 view_matrix_a[16];
  be_f32 view_matrix_b[16];
  be_f32 projection_copy[16];
  uint8_t pad_484[4];
  be_i32 secondary_camera;
  LayerCameraState camera_state;
  be_f32 previous_eye[3];
  be_f32 previous_target[3];
  be_f32 previous_roll;
  be_f32 clamped_pair[2];
  be_i32 preferred_camera;
  // Behind the camera block.
  be_i32 secondary_request;
  uint8_t use_clamped_pair;
  uint8_t pad_585[3];
  be_u32 hide_group_mask;
  SceneEffectRecord effects[kSceneEffectRecords];
  // Held as raw bytes and read as ScreenFadeSlot through FadeSlotAt, so that type has to keep to
  // 32 bytes.
  uint8_t fade_slots[kScreenFadeSlots][32];
  // Raw bytes as well, read as TimedSceneRecord through TimedRecordAt with a stride of 48.
  uint8_t timed_records[kTimedSceneRecords][48];
  // Bounds the array behind elements; SceneElementAt answers null for an index outside it, so its
  // result needs a test.
  be_i32 element_count;
  be_u32 elements;
  be_i32 sprite_count;
  be_u32 sprite_table;
  // Address of six curves laid out kChannelSize apart, three for the position and then three for
  // the angles; 0 means the scene has no path point.
  be_u32 path_channels;
  be_f32 path_position[3];
  be_f32 path_angles[3];
  // The position before the latest curve evaluation; path_step is the difference from it.
  be_f32 path_previous[3];
  be_f32 path_step[3];
  be_u32 speed_element;
  be_f32 speed_a;
  be_f32 speed_b;
  be_f32 speed_c;
  be_i32 node_matrix_count;
  be_u32 node_matrices;
  be_i32 hold_countdown;
  be_u32 layer_object;
  be_i32 roster_flags;
  uint8_t companion_byte;
  // Any value but 0 makes UpdateScreenFadeSlots post the layer's screen effect on every update
  // until it is cleared.
  uint8_t request_byte;
  uint8_t pad_5562[174];
  // The mode module's skip test.
  be_i32 confirm_state;
  be_i32 choice_number;
  uint8_t choice_seen;
  uint8_t pad_5745[3];
  // Five words kept as bytes. Words 3 and 4, at bytes 12 and 16, go into the posted screen-effect
  // request.
  uint8_t screen_effect_cue[20];
  be_i32 special_model_count;
  uint8_t pad_5772[4];
  // Needs InitLoadRequest after the record is zeroed; zero bytes alone are not its prepared state.
  data::LoadRequest load_request;
};
KORVEND_RECORD_SIZE(SceneLayerWork, 5864);
KORVEND_FIELD_AT(SceneLayerWork, channel_time, 8);
KORVEND_FIELD_AT(SceneLayerWork, time, 16);
KORVEND_FIELD_AT(SceneLayerWork, end_frame, 24);
KORVEND_FIELD_AT(SceneLayerWork, state, 56);
KORVEND_FIELD_AT(SceneLayerWork, start_handler, 64);
KORVEND_FIELD_AT(SceneLayerWork, event_hook, 80);
KORVEND_FIELD_AT(SceneLayerWork, base_matrix, 88);
KORVEND_FIELD_AT(SceneLayerWork, buffer, 152);
KORVEND_FIELD_AT(SceneLayerWork, view_id, 156);
KORVEND_FIELD_AT(SceneLayerWork, mode_id, 160);
KORVEND_FIELD_AT(SceneLayerWork, next_mode, 164);
KORVEND_FIELD_AT(SceneLayerWork, mode_entry, 184);
KORVEND_FIELD_AT(SceneLayerWork, requested_entry, 192);
KORVEND_FIELD_AT(SceneLayerWork, camera_flags, 212);
KORVEND_FIELD_AT(SceneLayerWork, current_camera, 216);
KORVEND_FIELD_AT(SceneLayerWork, cameras, 220);
KORVEND_FIELD_AT(SceneLayerWork, camera_count, 284);
KORVEND_FIELD_AT(SceneLayerWork, view_matrix_a, 292);
KORVEND_FIELD_AT(SceneLayerWork, view_matrix_b, 356);
KORVEND_FIELD_AT(SceneLayerWork, projection_copy, 420);
KORVEND_FIELD_AT(SceneLayerWork, camera_state, 492);
KORVEND_FIELD_AT(SceneLayerWork, preferred_camera, 576);
KORVEND_FIELD_AT(SceneLayerWork, use_clamped_pair, 584);
KORVEND_FIELD_AT(SceneLayerWork, hide_group_mask, 588);
KORVEND_FIELD_AT(SceneLayerWork, effects, 592);
KORVEND_FIELD_AT(SceneLayerWork, fade_slots, 3664);
KORVEND_FIELD_AT(SceneLayerWork, timed_records, 3920);
KORVEND_FIELD_AT(SceneLayerWork, element_count, 5456);
KORVEND_FIELD_AT(SceneLayerWork, elements, 5460);
KORVEND_FIELD_AT(SceneLayerWork, confirm_state, 5736);
KORVEND_FIELD_AT(SceneLayerWork, choice_seen, 5744);
KORVEND_FIELD_AT(SceneLayerWork, screen_effect_cue, 5748);
KORVEND_FIELD_AT(SceneLayerWork, load_request, 5776);

using LayerWorkPtr = GuestPtr<SceneLayerWork>;

// A 16-byte entry of the scene mode table.
inline constexpr uint16_t kModeKindFile = 1;
inline constexpr uint16_t kModeKindAlias = 2;
// A bit of the entry's options word, not of SceneLayerWork::flags, where the flag of the matching
// name is 0x10000. The two words cannot simply be combined.
inline constexpr uint16_t kModeOptionInterruptSkips = 0x4;
// The two 16-bit words share the first four bytes, so data lies at offset 4. Read kind before
// data, since it decides what the address leads to.
struct SceneModeEntry {
  be_u16 kind;
  be_u16 options;
  be_u32 data;  // file name (kind 1), alias record (kind 2), data block
  be_u32 extra_elements;
  be_i32 follow_up;
};
KORVEND_RECORD_SIZE(SceneModeEntry, 16);
KORVEND_FIELD_AT(SceneModeEntry, data, 4);
KORVEND_FIELD_AT(SceneModeEntry, follow_up, 12);

// Element flags.
inline constexpr uint32_t kElementEnabled = 0x1;
inline constexpr uint32_t kElementPackageRequested = 0x2;
inline constexpr uint32_t kElementRunsHalted = 0x100;

// Element kinds with their own build.
inline constexpr int32_t kElementCamera = 0;
inline constexpr int32_t kElementModel = 1;
inline constexpr int32_t kElementFigure = 2;
// The numbering has gaps at 3, 4 and 7 to 9, so a table indexed by kind needs entries for numbers
// that have no constant here.
inline constexpr int32_t kElementSpeed = 5;
inline constexpr int32_t kElementTracks = 6;
inline constexpr int32_t kElementCameraSwitch = 10;
inline constexpr int32_t kElementMarker = 11;

// Eight words, 32 bytes. What object points to depends on kind, so kind has to be checked before
// the address is read as a model, figure or marker object.
struct SceneElement {
  be_u32 flags;
  be_i32 index;
  be_i32 kind;
  be_u32 object;
  be_u32 source;
  be_u32 kind_data;
  be_u32 events;
  be_u32 event_cursor;
};
KORVEND_RECORD_SIZE(SceneElement, 32);
KORVEND_FIELD_AT(SceneElement, kind, 8);
KORVEND_FIELD_AT(SceneElement, object, 12);
KORVEND_FIELD_AT(SceneElement, event_cursor, 28);

// Object flag 0x10000: shown with the value in word +16.
inline constexpr uint32_t kObjectShown = 0x10000;

// As in the figure and marker objects, the flags are the first word, so they can be read at the
// same offset for these three.
struct ModelElementObject {
  be_u32 flags;
  be_i32 node_count;
  be_u32 root;      // the ModelTreeNode array
  be_u32 instance;  // a ModelInstance, 0 = none
  be_u32 slot_bank_key;
  be_i32 list_ordinal;
};
KORVEND_RECORD_SIZE(ModelElementObject, 24);
KORVEND_FIELD_AT(ModelElementObject, instance, 12);
KORVEND_FIELD_AT(ModelElementObject, slot_bank_key, 16);

// The placement matrix fills bytes 16 to 79, with the motion words directly behind it at 80.
struct FigureElementObject {
  be_u32 flags;
  be_i32 rig_index;
  be_u32 chain;   // the FigureChainHeader
  be_u32 figure;  // the figure handle, 0 = none
  be_f32 placement[16];
  be_i32 motion[4];
  be_f32 alpha;
  be_i32 anchor_countdown;
  uint8_t pad_104[4];
  be_f32 anchor[3];
  uint8_t pad_120[4];
  be_i32 anchor_index;
};
KORVEND_RECORD_SIZE(FigureElementObject, 128);
KORVEND_FIELD_AT(FigureElementObject, rig_index, 4);
KORVEND_FIELD_AT(FigureElementObject, chain, 8);
KORVEND_FIELD_AT(FigureElementObject, figure, 12);
KORVEND_FIELD_AT(FigureElementObject, motion, 80);
KORVEND_FIELD_AT(FigureElementObject, anchor_index, 124);

inline constexpr uint32_t kMarkerModelKey = 0x20008;
struct MarkerElementObject {
  be_u32 flags;
  be_u32 word_4;
  be_u32 model_key;
  be_u32 handle;  // the marker's scene object
  be_f32 lifetime;
};
KORVEND_RECORD_SIZE(MarkerElementObject, 20);
KORVEND_FIELD_AT(MarkerElementObject, handle, 12);
KORVEND_FIELD_AT(MarkerElementObject, lifetime, 16);

// Children are reached through an address and a count, so a walk has to be bounded by child_count.
// A reader of the transform has to test matrix first, as it takes precedence over the node's own
// when it is not 0.
struct ModelTreeNode {
  be_u32 flags;
  be_u32 record;  // its ModelNodeRecord
  be_f32 fade;
  be_i32 child_count;
  be_u32 children;
  be_u32 matrix;  // a 4x4 matrix over the node's own transform, 0 = none
};
KORVEND_RECORD_SIZE(ModelTreeNode, 24);
KORVEND_FIELD_AT(ModelTreeNode, children, 16);
KORVEND_FIELD_AT(ModelTreeNode, matrix, 20);

// {sprite id, SpriteEntry} of the sprite table.
struct SceneSpriteRecord {
  be_i32 sprite_id;
  be_u32 entry;
};
KORVEND_RECORD_SIZE(SceneSpriteRecord, 8);

// Element i of the array, null for an i outside 0..count-1.
SceneElement* SceneElementAt(LayerWorkPtr work, int32_t i);

}  // namespace korvend::stage
