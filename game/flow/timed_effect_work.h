#pragma once
// Task 53's work area and the image tables its channels read. Other tasks
// reach the work area only through the requests in timed_effects.h.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::flow {

inline constexpr uint32_t kTimedEffectTaskId = 53;
inline constexpr int32_t kTimedEffectChannelCount = 5;
inline constexpr int32_t kTimedEffectKindCount = 11;  // kinds 0..10
inline constexpr int32_t kTimedEffectMaskCount = 8;

// Hide bits: one frame without the count panel or the prompt.
inline constexpr uint32_t kHideCountPanel = 0x1;
inline constexpr uint32_t kHidePrompt = 0x2;

struct TimedEffectChannel {
  be_u32 mask;      // used by kinds 2 and 3
  be_i32 duration;  // frames; 0 or less: idle
  be_i32 elapsed;
  be_i32 kind;
};
KORVEND_RECORD_SIZE(TimedEffectChannel, 16);
KORVEND_FIELD_AT(TimedEffectChannel, mask, 0);
KORVEND_FIELD_AT(TimedEffectChannel, duration, 4);
KORVEND_FIELD_AT(TimedEffectChannel, elapsed, 8);
KORVEND_FIELD_AT(TimedEffectChannel, kind, 12);

struct TimedEffectWork {
  be_u32 reserved0;
  be_i32 mode;             // application mode of this update
  be_i32 pulse_counter;    // drives the prompt's pulse
  be_i32 blink_counter;    // drives the blink bit
  uint8_t blink_hold;      // non-zero: no blink bit in the next update
  uint8_t pad17[3];
  be_u32 hide_bits;        // kHide* bits in effect this frame
  be_u32 pending_hide_bits;
  be_f32 offset_x;         // added to both drawings this frame
  be_f32 offset_y;
  be_f32 pending_offset_x;
  be_f32 pending_offset_y;
  be_u32 previous_output_bits;
  be_u32 output_bits;
  std::array<TimedEffectChannel, kTimedEffectChannelCount> channels;  // channel 0 has priority
};
KORVEND_RECORD_SIZE(TimedEffectWork, 132);
KORVEND_FIELD_AT(TimedEffectWork, reserved0, 0);
KORVEND_FIELD_AT(TimedEffectWork, mode, 4);
KORVEND_FIELD_AT(TimedEffectWork, pulse_counter, 8);
KORVEND_FIELD_AT(TimedEffectWork, blink_counter, 12);
KORVEND_FIELD_AT(TimedEffectWork, blink_hold, 16);
KORVEND_FIELD_AT(TimedEffectWork, hide_bits, 20);
KORVEND_FIELD_AT(TimedEffectWork, pending_hide_bits, 24);
KORVEND_FIELD_AT(TimedEffectWork, offset_x, 28);
KORVEND_FIELD_AT(TimedEffectWork, offset_y, 32);
KORVEND_FIELD_AT(TimedEffectWork, pending_offset_x, 36);
KORVEND_FIELD_AT(TimedEffectWork, pending_offset_y, 40);
KORVEND_FIELD_AT(TimedEffectWork, previous_output_bits, 44);
KORVEND_FIELD_AT(TimedEffectWork, output_bits, 48);
KORVEND_FIELD_AT(TimedEffectWork, channels, 52);

// One entry per kind: the channel TriggerTimedEffect uses and the pattern.
struct TimedEffectKindEntry {
  be_u32 channel;      // 0..4
  be_i32 step_frames;  // frames per pattern step
  be_i32 step_count;
  be_u32 pattern;      // guest address of step_count words
};
KORVEND_RECORD_SIZE(TimedEffectKindEntry, 16);
KORVEND_FIELD_AT(TimedEffectKindEntry, channel, 0);
KORVEND_FIELD_AT(TimedEffectKindEntry, step_frames, 4);
KORVEND_FIELD_AT(TimedEffectKindEntry, step_count, 8);
KORVEND_FIELD_AT(TimedEffectKindEntry, pattern, 12);

using TimedEffectKindTableType = std::array<TimedEffectKindEntry, kTimedEffectKindCount>;
using TimedEffectMaskTableType = std::array<be_u32, kTimedEffectMaskCount>;
inline constexpr size_t kTimedEffectPatternWords = 13;
using TimedEffectPatternBlock = std::array<be_u32, kTimedEffectPatternWords>;

// Written when the image loads (the patterns are placed image data); tests
// seed their own entries through get().
extern GuestGlobal<TimedEffectKindTableType>& TimedEffectKindTable;  // 0x8201E938
extern ImageConstant<TimedEffectMaskTableType> TimedEffectMaskTable;  // 0x8201EA20
// The kinds' patterns, placed; the kind table points into them.
extern ImageConstant<TimedEffectPatternBlock> kTimedEffectPatterns;

// Task 53's work area, or null while the task does not exist.
TimedEffectWork* FindTimedEffectWork();

// The hooks: placed words, each the guest address of a function taking one
// integer: the output bits turned off, the output bits on, and the count
// panel's second and third counts (called with -1). Each holds ReturnZero
// until an output device attaches; call them with CallGuest<uint32_t>(*word).
extern GuestGlobal<be_u32>& TimedEffectBitsOffHook;
extern GuestGlobal<be_u32>& TimedEffectBitsOnHook;
extern GuestGlobal<be_u32>& CountPanelSecondCountHook;
extern GuestGlobal<be_u32>& CountPanelThirdCountHook;

}  // namespace korvend::flow
