/*
 * Keeps the pad snapshots, key states and status code that pass between the frame step and its
 * readers. InitInputStateBlock zeroes everything once, then RefreshPadSnapshots renews the
 * snapshots each frame, leaving the key states and the status code as they were. Arrays A and B
 * are empty after a refresh until the Store functions fill them.
 */
#include "game/flow/input_state_block.h"

#include "game/settings/save_image.h"
#include "game/tasks/input_source.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::flow {

GuestGlobal<InputStateBlock> gInputStateBlock{"InputStateBlock", PinnedAt{0x84768558}};
GuestGlobal<PadSnapshotArray> gCurrentPadSnapshots{"CurrentPadSnapshots", PinnedAt{0x847688D8}};

namespace {

void Clear(PadSnapshotArray& array) { std::memset(static_cast<void*>(&array), 0, sizeof(array)); }

// Null for a controller outside 0..3: the caller would otherwise reach past
// the array into the next one.
PadSnapshot* SnapshotOf(PadSnapshotArray& array, int32_t controller, const char* operation) {
  if (controller >= 0 && controller < kPadSnapshotCount) return &array.pads[controller];
  // One flag serves every caller, so only the first bad index is logged, whichever operation met
  // it.
  static bool logged = false;
  if (!logged) {
    logged = true;
    VELA_LOG("flow", spdlog::level::warn, "{}: controller {} is outside 0..{}; answering 0", operation, controller,
             kPadSnapshotCount - 1);
  }
  return nullptr;
}

GuestPtr<PadSnapshot> Store(PadSnapshotArray& array, int32_t controller, GuestPtr<PadSnapshot> source,
                            const char* operation) {
  PadSnapshot* snapshot = SnapshotOf(array, controller, operation);
  if (!snapshot) return GuestPtr<PadSnapshot>();
  // The source may be a pointer this function returned earlier, that is, the snapshot itself;
  // memmove allows such overlap. With a null source the snapshot keeps its contents and is just
  // looked up.
  if (source) std::memmove(snapshot, source.get(), sizeof(PadSnapshot));
  return GuestPtrTo(snapshot);
}

}  // namespace

void InitInputStateBlock() {
  std::memset(static_cast<void*>(gInputStateBlock.get()), 0, sizeof(InputStateBlock));
  Clear(*gCurrentPadSnapshots);
  settings::LoadOrResetSaveImage();
}

void RefreshPadSnapshots() {
  InputStateBlock& block = *gInputStateBlock;
  PadSnapshotArray& current = *gCurrentPadSnapshots;
  Clear(block.snapshots_a);
  Clear(block.snapshots_b);
  Clear(current);
  // A controller whose state is not served leaves its snapshot zeroed.
  for (int32_t i = 0; i < kPadSnapshotCount; ++i) tasks::ReadSourceOutput(GuestPtrTo(&current.pads[i]), i);
  settings::FlushSaveImages();
  block.frame_counter += 1;
}

GuestPtr<PadSnapshot> GetPadSnapshot(int32_t controller) {
  PadSnapshot* snapshot = SnapshotOf(*gCurrentPadSnapshots, controller, "GetPadSnapshot");
  return snapshot ? GuestPtrTo(snapshot) : GuestPtr<PadSnapshot>();
}

GuestPtr<PadSnapshot> StorePadSnapshotA(int32_t controller, GuestPtr<PadSnapshot> source) {
  return Store(gInputStateBlock->snapshots_a, controller, source, "StorePadSnapshotA");
}

GuestPtr<PadSnapshot> StorePadSnapshotB(int32_t controller, GuestPtr<PadSnapshot> source) {
  return Store(gInputStateBlock->snapshots_b, controller, source, "StorePadSnapshotB");
}

GuestPtr<KeyStateRecord> GetInputStatusRecord() { return GuestPtrTo(&gInputStateBlock->key_states); }

uint32_t TestKeyState(uint32_t key) {
  // The record holds 256 bytes before its flag, but codes 160 to 255 answer 0 as well. A negative
  // code arrives as a large unsigned value and ends here too.
  if (key >= static_cast<uint32_t>(kKeyStateCount)) return 0;
  return gInputStateBlock->key_states.keys[key] & 1u;
}

int32_t GetSystemStatusCode() { return gInputStateBlock->status_code; }

int32_t SetSystemStatusCode(int32_t code) {
  be_i32& held = gInputStateBlock->status_code;
  // From 0, setting 5 holds 5; setting 7 then still returns 5; setting 0 clears it, and only after
  // that can 7 be held.
  if (code == 0 || held == 0) held = code;
  return held;
}

}  // namespace korvend::flow
