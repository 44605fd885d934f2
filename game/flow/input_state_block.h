#pragma once
// The input-state block: scratch and hand-over storage between the root
// task's frame step and the pad-input builder. Every frame the controllers'
// states are copied into the current-frame snapshots and two further
// snapshot arrays are cleared for the builder to fill. Beside them a frame
// counter, the key-state record and the sticky system status code that the
// application-mode task reads.

#include "game/tasks/pad_input_sample.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::flow {

// One controller's 52-byte state, as the controller-state service keeps it.
using PadSnapshot = tasks::PadInputSample;

inline constexpr int kPadSnapshotCount = 4;
inline constexpr int kKeyStateCount = 160;
inline constexpr int kKeyStateFlagOffset = 256;

struct PadSnapshotArray {
  PadSnapshot pads[kPadSnapshotCount];
};
KORVEND_RECORD_SIZE(PadSnapshotArray, 208);

// Bit 0 of each key state is "down"; the byte at +256 is read beside them.
struct KeyStateRecord {
  uint8_t keys[kKeyStateFlagOffset];  // the first 160 are key states
  uint8_t flag;
  uint8_t pad_257[3];
};
KORVEND_RECORD_SIZE(KeyStateRecord, 260);
KORVEND_FIELD_AT(KeyStateRecord, flag, 256);

struct InputStateBlock {
  be_u32 frame_counter;  // refreshes so far
  be_i32 status_code;    // the system status code, 0 = none
  uint8_t pad_8[208];
  PadSnapshotArray snapshots_a;
  PadSnapshotArray snapshots_b;
  KeyStateRecord key_states;
};
KORVEND_RECORD_SIZE(InputStateBlock, 892);
KORVEND_FIELD_AT(InputStateBlock, frame_counter, 0);
KORVEND_FIELD_AT(InputStateBlock, status_code, 4);
KORVEND_FIELD_AT(InputStateBlock, snapshots_a, 0xD8);
KORVEND_FIELD_AT(InputStateBlock, snapshots_b, 0x1A8);
KORVEND_FIELD_AT(InputStateBlock, key_states, 0x278);

extern GuestGlobal<InputStateBlock> gInputStateBlock;
// The current frame's copy of every controller's state; cleared with the block.
extern GuestGlobal<PadSnapshotArray> gCurrentPadSnapshots;

// Clears the block and the current-frame snapshots, then loads or resets the
// save image. Runs once at boot, before the task manager starts.
void InitInputStateBlock();
// Clears the three snapshot arrays, copies each controller's state into its
// current-frame snapshot, runs the save image's per-frame upkeep and counts.
void RefreshPadSnapshots();

// Controller 0..3's current-frame snapshot; null for any other controller.
GuestPtr<PadSnapshot> GetPadSnapshot(int32_t controller);
// Controller 0..3's snapshot in array A or B, after copying 52 bytes from
// source into it when source is not null; null (nothing copied) for any other
// controller.
GuestPtr<PadSnapshot> StorePadSnapshotA(int32_t controller, GuestPtr<PadSnapshot> source);
GuestPtr<PadSnapshot> StorePadSnapshotB(int32_t controller, GuestPtr<PadSnapshot> source);
GuestPtr<KeyStateRecord> GetInputStatusRecord();
// Bit 0 of the key's state byte: 1 while the key is down; 0 for a code past
// the 160 key states.
uint32_t TestKeyState(uint32_t key);

// The held system status code, 0 when none is held.
int32_t GetSystemStatusCode();
// 0 clears the held code. Any other code is held only while none is: the
// first code wins until it is cleared. Returns the code held afterwards.
int32_t SetSystemStatusCode(int32_t code);

}  // namespace korvend::flow
