/*
 * Rebuilds the module's pad records once per pass and answers queries on them. BuildPadInputs
 * copies the controller snapshots into the samples, builds the live records, lets the demo
 * recorder and player work on the samples, and then builds the game records that the states copy
 * from. The two auxiliary arrays bypass the samples and use the snapshot stores.
 * InitPadInputModule has to run first, since it sets the indices and slots that the build follows.
 */
#include "game/tasks/pad_input.h"

#include "game/controllers/image_constants_controller.h"
#include "game/flow/input_state_block.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/pad_input_demo.h"
#include "game/tasks/pad_input_keys.h"
#include "game/tasks/pad_input_record.h"

#include <cstring>

namespace korvend::tasks {

GuestGlobal<PadInputModule> gPadInputModule{"PadInputModule", PinnedAt{kPadInputModuleAddress}};

namespace {

// Sample indices of the two auxiliary arrays' records.
constexpr uint16_t kAuxSampleA = 1;
constexpr uint16_t kAuxSampleB = 2;

struct ButtonTest {
  bool pressed;  // else held
  uint32_t mask;
};
// The position in this table is the code that TestPadButton takes, so the order matters: code 3 is
// 0x200 held.
constexpr ButtonTest kButtonTests[] = {
    {true, 0x100}, {false, 0x100}, {true, 0x200}, {false, 0x200}, {true, 0x400}, {false, 0x400},
};
constexpr int32_t kButtonTestCount = sizeof(kButtonTests) / sizeof(kButtonTests[0]);

void ShiftOutsideHistory(PadInput& record) {
  // The oldest entry is overwritten first; the reverse order would copy the newest word into all
  // three.
  record.outside_history[2] = record.outside_history[1];
  record.outside_history[1] = record.outside_history[0];
  record.outside_history[0] = record.outside_word;
}

void RebuildFromSamples(PadInputModule& module, PadInput (&records)[kPadCount]) {
  for (PadInput& record : records) {
    ShiftOutsideHistory(record);
    BuildPadRecord(record, module.samples[record.sample_index]);
    UpdatePadTimers(record);
  }
}

using SnapshotStore = GuestPtr<PadInputSample> (*)(int32_t, GuestPtr<PadInputSample>);

// A store without a source only answers where the controller's snapshot
// lies; the records are built from it in place.
void RebuildFromSnapshotArray(PadInput (&records)[kPadCount], SnapshotStore store) {
  // Record i takes snapshot i here; its sample_index plays no part in the choice.
  for (int32_t i = 0; i < kPadCount; ++i) {
    BuildPadRecord(records[i], *store(i, GuestPtr<PadInputSample>()));
    UpdatePadTimers(records[i]);
  }
}

// Nothing on this console supplies the extra bits.
uint8_t ReadExtraBits() { return 0; }

void UpdateExtraBits(ExtraBits& extra) {
  uint8_t before = extra.current;
  uint8_t now = ReadExtraBits();
  // With ReadExtraBits at 0, pressed stays 0 and no toggle flips, while a bit found set in current
  // shows up in released for one pass.
  extra.pressed = static_cast<uint8_t>(now & ~before);
  extra.released = static_cast<uint8_t>(before & ~now);
  extra.toggles ^= extra.pressed;
  extra.current = now;
}

}  // namespace

void InitPadInputModule() {
  // Clearing comes first because it would wipe the slots and sample indices set below.
  std::memset(GuestRecord<uint8_t>(gPadInputModule.address()), 0, sizeof(PadInputModule));
  PadInputModule& module = *gPadInputModule;
  for (int i = 0; i < kPadCount; ++i) {
    module.slots[i] = static_cast<uint32_t>(i);
    module.game_inputs[i].sample_index = static_cast<uint16_t>(i);
    module.inputs[i].sample_index = 0;
    module.inputs_a[i].sample_index = kAuxSampleA;
    module.inputs_b[i].sample_index = kAuxSampleB;
  }
}

void BuildPadInputs() {
  PadInputModule& module = *gPadInputModule;
  for (int32_t i = 0; i < kPadCount; ++i) module.samples[i] = *flow::GetPadSnapshot(i);
  // The live records see the controllers even while a demo plays.
  RebuildFromSamples(module, module.inputs);
  // Recording comes before playback, which may overwrite sample 0, so the recorder stores the
  // controller's input and not the demo's.
  RecordDemoFrame(module);
  PlayDemoFrame(module);
  RebuildFromSamples(module, module.game_inputs);
  RebuildFromSnapshotArray(module.inputs_a, flow::StorePadSnapshotA);
  RebuildFromSnapshotArray(module.inputs_b, flow::StorePadSnapshotB);
  UpdateKeyRecord(module.keys);
  for (int i = 0; i < kPadCount; ++i) {
    uint32_t slot = module.slots[i];
    // Suppression goes by slot, not by state: with slots[0] at 2, suppress[2] blanks states[0].
    module.states[i] = module.suppress[slot] ? module.blank : module.game_inputs[slot];
    // The whole-record copy also brings the source's sample_index, so the state's own index is put
    // back.
    module.states[i].sample_index = static_cast<uint16_t>(i);
  }
  UpdateExtraBits(module.extra);
}

GuestPtr<PadInput> PadInputSlot(int32_t i) { return GuestPtrTo(&gPadInputModule->inputs[i]); }

GuestPtr<PadInput> PadStateSlot(int32_t i) { return GuestPtrTo(&gPadInputModule->states[i]); }

int32_t TestPadButton(int32_t pad, int32_t code) {
  if (code < 0 || code >= kButtonTestCount) return 0;
  // The pad number is used as an index unchecked and must be 0..3.
  const PadInput& state = gPadInputModule->states[pad];
  const ButtonTest& test = kButtonTests[code];
  uint32_t word = test.pressed ? uint32_t{state.pressed} : uint32_t{state.held};
  return (word & test.mask) != 0 ? 1 : 0;
}

float GetPadAxis(int32_t pad, int32_t code) {
  const PadInput& state = gPadInputModule->states[pad];
  switch (code) {
    case 6:
      return state.values[0];
    case 7:
      return state.values[1];
    case 8:
      return state.values[3];
    default:
      return *core::kVibrationOffLevel;
  }
}

void SetVblankCallback(uint32_t routine) { gFrameTimer->vblank_callback = routine; }

}  // namespace korvend::tasks
