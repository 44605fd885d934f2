#pragma once
// The pad records that game code reads instead of the controllers. Every task
// pass rebuilds five arrays of four records from the frame's input samples:
// button edges, toggles, per-button hold times, double taps and auto-repeat,
// the analogue values, and a demo player that can stand in for sample 0.

#include "game/data/load_request.h"
#include "game/tasks/pad_input_sample.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::tasks {

inline constexpr int kPadCount = 4;
// Bits 0..27 of the button word have hold times, double taps and repeats.
inline constexpr int kPadTimedBitCount = 28;

struct PadInput {
  be_u16 sample_index;  // which of the frame's four samples feeds the record
  be_u16 reserved_2;
  be_u32 held;
  be_u32 pressed;   // set now, clear at the previous build
  be_u32 released;  // clear now, set at the previous build
  be_u32 toggles;   // each press flips its bit
  be_u32 outside_word;        // written by other modules only
  be_u32 outside_history[3];  // the previous three values of outside_word, newest first
  be_u32 hold_times[kPadTimedBitCount];  // in builds
  be_i16 integers[kPadSampleIntegerCount];
  be_f32 values[kPadSampleValueCount];
  be_u32 double_taps;
  be_u32 repeats;       // bits whose auto-repeat fired in this build
  be_u32 fast_repeats;  // repeats plus the bits that are fast-repeating
  be_i32 double_tap_timers[kPadTimedBitCount];
  uint8_t double_tap_states[kPadTimedBitCount];
  int8_t repeat_timers[kPadTimedBitCount];
  uint8_t repeat_states[kPadTimedBitCount];
  uint8_t repeat_counts[kPadTimedBitCount];
};
KORVEND_RECORD_SIZE(PadInput, 432);
KORVEND_FIELD_AT(PadInput, sample_index, 0);
KORVEND_FIELD_AT(PadInput, reserved_2, 2);
KORVEND_FIELD_AT(PadInput, held, 4);
KORVEND_FIELD_AT(PadInput, pressed, 8);
KORVEND_FIELD_AT(PadInput, released, 12);
KORVEND_FIELD_AT(PadInput, toggles, 16);
KORVEND_FIELD_AT(PadInput, outside_word, 20);
KORVEND_FIELD_AT(PadInput, outside_history, 24);
KORVEND_FIELD_AT(PadInput, hold_times, 36);
KORVEND_FIELD_AT(PadInput, integers, 148);
KORVEND_FIELD_AT(PadInput, values, 164);
KORVEND_FIELD_AT(PadInput, double_taps, 196);
KORVEND_FIELD_AT(PadInput, repeats, 200);
KORVEND_FIELD_AT(PadInput, fast_repeats, 204);
KORVEND_FIELD_AT(PadInput, double_tap_timers, 208);
KORVEND_FIELD_AT(PadInput, double_tap_states, 320);
KORVEND_FIELD_AT(PadInput, repeat_timers, 348);
KORVEND_FIELD_AT(PadInput, repeat_states, 376);
KORVEND_FIELD_AT(PadInput, repeat_counts, 404);

// Demo frames, in the demo file and in the recorder's buffer.
struct DemoFrame {
  be_u32 action_bits;
  be_i16 axes[3];  // analogue values 0, 1 and 3, quantised
  uint8_t unused[2];
};
KORVEND_RECORD_SIZE(DemoFrame, 12);
KORVEND_FIELD_AT(DemoFrame, axes, 4);

struct DemoRecorder {
  uint8_t active;
  uint8_t reserved_1[3];
  be_i32 frames_written;
  be_i32 frame_limit;
  be_u32 reserved_12;
  GuestPtr<DemoFrame> write_at;
  be_u32 reserved_20;
};
KORVEND_RECORD_SIZE(DemoRecorder, 24);
KORVEND_FIELD_AT(DemoRecorder, frames_written, 4);
KORVEND_FIELD_AT(DemoRecorder, frame_limit, 8);
KORVEND_FIELD_AT(DemoRecorder, write_at, 16);

struct DemoPlayer {
  uint8_t active;
  uint8_t hold;  // set: the player waits on its current frame
  uint8_t reserved_2[2];
  be_i32 frames_played;
  be_i32 frame_count;
  GuestPtr<DemoFrame> data;
  GuestPtr<DemoFrame> read_at;
  be_i32 demo_number;
};
KORVEND_RECORD_SIZE(DemoPlayer, 24);
KORVEND_FIELD_AT(DemoPlayer, hold, 1);
KORVEND_FIELD_AT(DemoPlayer, frames_played, 4);
KORVEND_FIELD_AT(DemoPlayer, frame_count, 8);
KORVEND_FIELD_AT(DemoPlayer, data, 12);
KORVEND_FIELD_AT(DemoPlayer, read_at, 16);
KORVEND_FIELD_AT(DemoPlayer, demo_number, 20);

inline constexpr int kKeyCount = 128;

// One byte per key in each array; bit 0 carries the state.
struct KeyRecord {
  uint8_t reserved_0[2];
  uint8_t flag;
  uint8_t held[kKeyCount];
  uint8_t pressed[kKeyCount];
  uint8_t released[kKeyCount];
  uint8_t toggles[kKeyCount];
  uint8_t repeat_events[kKeyCount];
  int8_t repeat_timers[kKeyCount];
  uint8_t reserved_771[kKeyCount];
  uint8_t repeat_states[kKeyCount];
  uint8_t reserved_1027[385];
};
KORVEND_RECORD_SIZE(KeyRecord, 1412);
KORVEND_FIELD_AT(KeyRecord, flag, 2);
KORVEND_FIELD_AT(KeyRecord, held, 3);
KORVEND_FIELD_AT(KeyRecord, pressed, 131);
KORVEND_FIELD_AT(KeyRecord, released, 259);
KORVEND_FIELD_AT(KeyRecord, toggles, 387);
KORVEND_FIELD_AT(KeyRecord, repeat_events, 515);
KORVEND_FIELD_AT(KeyRecord, repeat_timers, 643);
KORVEND_FIELD_AT(KeyRecord, repeat_states, 899);

struct ExtraBits {
  uint8_t current;
  uint8_t pressed;
  uint8_t released;
  uint8_t toggles;
};

struct PadInputModule {
  be_u32 reserved_0;
  uint8_t suppress[kPadCount];  // by slot: set, the PadStates records of that slot copy the blank record
  PadInput blank;
  be_u32 slots[kPadCount];  // which GamePadInputs record each PadStates record copies
  PadInput game_inputs[kPadCount];
  PadInput inputs[kPadCount];
  PadInput states[kPadCount];
  PadInput inputs_a[kPadCount];  // from the input-state block's snapshot array A
  PadInput inputs_b[kPadCount];  // from its snapshot array B
  PadInputSample samples[kPadCount];
  DemoRecorder recorder;
  DemoPlayer player;
  KeyRecord keys;
  ExtraBits extra;
  data::LoadRequest demo_request;
  uint8_t demo_loaded;
  uint8_t reserved_10857[3];
};
KORVEND_RECORD_SIZE(PadInputModule, 10860);
KORVEND_FIELD_AT(PadInputModule, suppress, 4);
KORVEND_FIELD_AT(PadInputModule, blank, 8);
KORVEND_FIELD_AT(PadInputModule, slots, 440);
KORVEND_FIELD_AT(PadInputModule, game_inputs, 456);
KORVEND_FIELD_AT(PadInputModule, inputs, 2184);
KORVEND_FIELD_AT(PadInputModule, states, 3912);
KORVEND_FIELD_AT(PadInputModule, inputs_a, 5640);
KORVEND_FIELD_AT(PadInputModule, inputs_b, 7368);
KORVEND_FIELD_AT(PadInputModule, samples, 9096);
KORVEND_FIELD_AT(PadInputModule, recorder, 9304);
KORVEND_FIELD_AT(PadInputModule, player, 9328);
KORVEND_FIELD_AT(PadInputModule, keys, 9352);
KORVEND_FIELD_AT(PadInputModule, extra, 10764);
KORVEND_FIELD_AT(PadInputModule, demo_request, 10768);
KORVEND_FIELD_AT(PadInputModule, demo_loaded, 10856);

inline constexpr uint32_t kPadInputModuleAddress = 0x84B183D0;
extern GuestGlobal<PadInputModule> gPadInputModule;

// Clears the module and sets the sample indices and slots of the start:
// GamePadInputs record i and PadStates record i follow sample i and all four
// PadInputs records follow sample 0. The auxiliary arrays, which are built
// from the input-state block's snapshot arrays A and B, carry 1 and 2.
void InitPadInputModule();

// The per-pass build of all five arrays; the root task's update runs it.
void BuildPadInputs();

// Record i (0..3) of PadInputs (live controllers) and of PadStates (what the
// game plays with, the demo included).
GuestPtr<PadInput> PadInputSlot(int32_t i);
GuestPtr<PadInput> PadStateSlot(int32_t i);

// Codes 0..5 on PadStates record pad: pressed / held of 0x100, 0x200 and
// 0x400 in turn. 1 when set; 0 when clear and for any other code.
int32_t TestPadButton(int32_t pad, int32_t code);
// Codes 6, 7 and 8 give analogue values 0, 1 and 3 of PadStates record pad;
// any other code the off level.
float GetPadAxis(int32_t pad, int32_t code);

// Bit 0 of key k's pressed byte in the key record.
uint32_t IsKeyPressed(int32_t key);

// Stores a guest routine as the frame timer's vertical-blank callback.
void SetVblankCallback(uint32_t routine);

}  // namespace korvend::tasks
