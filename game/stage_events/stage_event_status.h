#pragma once
// The stage-event status record: the work area of task 46, one global record
// that exists whether or not the task runs, with the four buffer-usage
// counters of the render targets right behind it.

#include "game/scene/scene_object_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::stage_events {

// Bits of the flag word (+0).
struct StageEventFlag {
  static constexpr uint32_t FirstUpdate = 1u << 31;       // set during the first update only
  static constexpr uint32_t IntroElapsed = 1u << 30;      // play may start
  static constexpr uint32_t EventClock = 1u << 29;        // the frame counters run
  static constexpr uint32_t SequenceFinished = 1u << 28;  // the ending was reached
  static constexpr uint32_t EventDone = 1u << 27;         // the quit path keeps the stage's objects
  static constexpr uint32_t ChoiceShown = 1u << 26;       // the branch prompt and its markers run
  static constexpr uint32_t ChoiceMade = 1u << 25;        // the branch prompt closed
  static constexpr uint32_t Committed = 1u << 24;         // a new event began in this update
  static constexpr uint32_t Fading = 1u << 23;
  static constexpr uint32_t HoldTransition = 1u << 22;  // for this update only
  static constexpr uint32_t Leader = 1u << 21;          // the prompt reads buttons; the markers' set
  static constexpr uint32_t Owner = 1u << 20;
  static constexpr uint32_t DetourAhead = 1u << 19;
  static constexpr uint32_t ClosingReportDue = 1u << 18;  // the ending's step-13 report is not taken yet
};

// Values of the mode word (+4).
struct StageEventMode {
  static constexpr int32_t Opening = 0;
  static constexpr int32_t Ready = 1;
  static constexpr int32_t Running = 2;
  static constexpr int32_t Clear = 3;      // the first detour
  static constexpr int32_t Interlude = 4;  // the second detour
  static constexpr int32_t Idle = 5;
  static constexpr int32_t Finished = 6;  // the ending; never left
};

// One scene object of the choice display; the first two are the answer
// buttons.
struct ChoiceMarker {
  scene::SceneObjectHandle object;
  be_i32 state;  // 0 idle, 1 end animation requested, 2 end animation started
  std::array<be_u32, 3> words;  // cleared at creation
};
KORVEND_RECORD_SIZE(ChoiceMarker, 20);
KORVEND_FIELD_AT(ChoiceMarker, state, 4);
KORVEND_FIELD_AT(ChoiceMarker, words, 8);

inline constexpr int32_t kChoiceMarkerCount = 6;
inline constexpr int32_t kProgressRowCount = 32;

// Row flags of the progress block.
inline constexpr uint8_t kProgressVisited = 0x01;
inline constexpr uint8_t kProgressFinished = 0x02;

// The stage's progress, copied as one 66-byte block.
struct StageProgressBlock {
  uint8_t start_row;
  uint8_t completed;
  struct Row {
    uint8_t stage;
    uint8_t flags;
  };
  std::array<Row, kProgressRowCount> rows;
};
KORVEND_RECORD_SIZE(StageProgressBlock, 66);

struct StageEventStatus {
  be_u32 flags;  // StageEventFlag
  be_i32 mode;   // StageEventMode
  be_i32 mode_step;  // 0 again after an update that changed the mode
  be_i32 stage;
  be_i32 next_stage;  // -1 after init
  uint8_t pad_14[4];
  be_i32 choice;  // the branch taken: 0 or 1
  be_i32 cursor;
  be_i32 previous_cursor;  // -1 when the prompt opens
  be_u32 total_frames;
  be_u32 event_frames;  // raised to the roster's value when that is larger
  be_i32 result_step;
  be_i32 end_result;  // the ending variant, 0..2
  be_i32 intro_frames;
  scene::SceneObjectHandle intro_object;
  be_u32 current_row;  // address of the current event's table row
  be_u32 next_row;     // 0 = none
  be_u32 current_row_word;
  be_u32 next_row_word;
  be_i32 transition_step;  // 0 = none
  uint8_t transition_byte;
  uint8_t pad_51[3];
  be_f32 fade_level;
  be_i32 result_show_state;  // 1 requested, 2 waiting, 3 done
  std::array<ChoiceMarker, kChoiceMarkerCount> markers;
  be_i32 prompt_step;
  be_i32 prompt_timer;  // frames
  uint8_t choice_confirmed;
  uint8_t pad_dd[3];
  scene::SceneObjectHandle banner_object;
  be_i32 banner_state;  // 0 none, 1 requested, 2 playing
  uint8_t pad_e8[12];
  be_i32 ending_timer;
  be_u32 music_table;  // address of the stage music table in use
  StageProgressBlock progress;
  uint8_t pad_13e[2];
  be_i32 recorded_level;      // -1 = not recorded yet
  be_i32 result_sprite_type;  // the player type whose package is held; -1 = none
  be_i32 script_step;
  be_i32 intro_message_step;
  be_i32 overlay_id;  // -1 when the last start failed
  uint8_t pad_154[8];
  uint8_t rewind_request;
  uint8_t pad_15d[3];
  be_u32 banner_word;
};
KORVEND_RECORD_SIZE(StageEventStatus, 356);
KORVEND_FIELD_AT(StageEventStatus, mode, 4);
KORVEND_FIELD_AT(StageEventStatus, mode_step, 8);
KORVEND_FIELD_AT(StageEventStatus, stage, 12);
KORVEND_FIELD_AT(StageEventStatus, next_stage, 16);
KORVEND_FIELD_AT(StageEventStatus, choice, 24);
KORVEND_FIELD_AT(StageEventStatus, cursor, 28);
KORVEND_FIELD_AT(StageEventStatus, previous_cursor, 32);
KORVEND_FIELD_AT(StageEventStatus, total_frames, 36);
KORVEND_FIELD_AT(StageEventStatus, event_frames, 40);
KORVEND_FIELD_AT(StageEventStatus, result_step, 44);
KORVEND_FIELD_AT(StageEventStatus, end_result, 48);
KORVEND_FIELD_AT(StageEventStatus, intro_frames, 52);
KORVEND_FIELD_AT(StageEventStatus, intro_object, 56);
KORVEND_FIELD_AT(StageEventStatus, current_row, 60);
KORVEND_FIELD_AT(StageEventStatus, next_row, 64);
KORVEND_FIELD_AT(StageEventStatus, current_row_word, 68);
KORVEND_FIELD_AT(StageEventStatus, next_row_word, 72);
KORVEND_FIELD_AT(StageEventStatus, transition_step, 76);
KORVEND_FIELD_AT(StageEventStatus, transition_byte, 80);
KORVEND_FIELD_AT(StageEventStatus, fade_level, 84);
KORVEND_FIELD_AT(StageEventStatus, result_show_state, 88);
KORVEND_FIELD_AT(StageEventStatus, markers, 92);
KORVEND_FIELD_AT(StageEventStatus, prompt_step, 212);
KORVEND_FIELD_AT(StageEventStatus, prompt_timer, 216);
KORVEND_FIELD_AT(StageEventStatus, choice_confirmed, 220);
KORVEND_FIELD_AT(StageEventStatus, banner_object, 224);
KORVEND_FIELD_AT(StageEventStatus, banner_state, 228);
KORVEND_FIELD_AT(StageEventStatus, ending_timer, 244);
KORVEND_FIELD_AT(StageEventStatus, music_table, 248);
KORVEND_FIELD_AT(StageEventStatus, progress, 252);
KORVEND_FIELD_AT(StageEventStatus, recorded_level, 320);
KORVEND_FIELD_AT(StageEventStatus, result_sprite_type, 324);
KORVEND_FIELD_AT(StageEventStatus, script_step, 328);
KORVEND_FIELD_AT(StageEventStatus, intro_message_step, 332);
KORVEND_FIELD_AT(StageEventStatus, overlay_id, 336);
KORVEND_FIELD_AT(StageEventStatus, rewind_request, 348);
KORVEND_FIELD_AT(StageEventStatus, banner_word, 352);

// The render targets' buffer sizes in bytes, right behind the status record.
struct BufferUsageCounters {
  be_u32 array_peak;
  be_u32 array_current;
  be_u32 element_peak;
  be_u32 element_current;
};
KORVEND_RECORD_SIZE(BufferUsageCounters, 16);

inline constexpr uint32_t kStageEventStatusAddress = 0x84A3E610;
inline constexpr uint32_t kBufferUsageCountersAddress = kStageEventStatusAddress + sizeof(StageEventStatus);
static_assert(kBufferUsageCountersAddress == 0x84A3E774);

extern GuestGlobal<StageEventStatus> gStageEventStatus;        // 0x84A3E610
extern GuestGlobal<BufferUsageCounters> gBufferUsageCounters;  // 0x84A3E774

// The stage's sprite package by the player type that needs it.
inline constexpr int32_t kStageModelPackageTypeTwo = 41;
inline constexpr int32_t kStageModelPackage = 31;

// The whole record to 0, the recorded level and the result sprite type -1.
void ResetStageEventStatus();
void ClearStageEventWords();

}  // namespace korvend::stage_events
