// Input source evaluation: action bits from the mapping table, the analogue
// values shaped by the preset, and reading the output blocks.

#include "game/tasks/image_constants_input.h"
#include "game/tasks/input_source.h"
#include "game/tasks/pad_input_record.h"
#include "input_test_support.h"
#include "platform/runtime/system/input_system.h"

#include <cstring>
#include <string>

namespace korvend::tasks::test {
namespace {

using namespace core;  // PadButtons

class InputSourceTest : public InputMapFixture {
 protected:
  // Refers to the live block inside the source, so a reference taken before an update shows the
  // values after it.
  static const PadInputSample& Output(int source) { return Source(source).output; }

  // Raw controller values: sticks -32768..32767, triggers 0..32640.
  struct Raw {
    // The zero defaults let a case name only the axes it moves; the rest stay at rest.
    int32_t lx = 0, ly = 0, rx = 0, ry = 0, lt = 0, rt = 0;
  };
  static void SetAnalogue(int pad, const Raw& raw) {
    ControllerState& state = Pad(pad);
    // Needed for any analogue or button result: a source whose controller is not connected yields
    // only its forced bits.
    state.connected = 1;
    state.left_x = raw.lx;
    state.left_y = raw.ly;
    state.right_x = raw.rx;
    state.right_y = raw.ry;
    state.left_trigger = raw.lt;
    state.right_trigger = raw.rt;
  }
};

// Normalised value v as a raw stick or trigger reading.
constexpr int32_t RawOf(double v) { return static_cast<int32_t>(v * 32768.0); }

TEST_F(InputSourceTest, HeldButtonsCollectTheActionsOfEveryMatchingEntry) {
  InputSource& source = Source(1);
  // Emptied first, so that no entry left from the start-up preset adds bits to the result.
  for (InputMapEntry& entry : source.mappings) entry = InputMapEntry{0u, 0u};
  source.mappings[0] = InputMapEntry{PadA, 0x1u};
  source.mappings[5] = InputMapEntry{PadA | PadB, 0x20u};  // overlaps entry 0
  source.mappings[23] = InputMapEntry{PadB, 0x4000u};
  source.mappings[9] = InputMapEntry{PadX, 0x8u};
  source.forced_actions = 0x10000000u;
  // Button A matches entry 0 and also entry 5, where one shared bit of the mask is enough. That
  // gives 0x1 | 0x20, and the forced 0x10000000 is added without any button, so the word is
  // 0x10000021.
  Press(1, 0, 0, PadA);

  UpdateInputSource(1);

  EXPECT_EQ(Output(1).action_bits.get(), 0x10000021u);
}

// Each source with each preset's default mapping: every button of the word
// has one entry, which yields exactly the preset's action bits.
TEST_F(InputSourceTest, EachPresetsMappingOnEachSource) {
  GuestStackScratch scratch(kAssignableMappingCount * sizeof(be_u32));
  GuestPtr<be_u32> defaults(scratch.address());
  for (int preset = 0; preset < kInputPresetCount; ++preset) {
    // At rest the trigger axis of preset 3 reads past its high threshold.
    uint32_t axis_bits = preset == 3 ? kTriggerHighAction : 0u;
    for (int s = 0; s < kInputSourceCount; ++s) {
      SetInputDefaults(defaults, preset);
      // The preset's own ten defaults are passed as the player's choice, so all actions end up
      // equal to the preset's. The masks are not touched by this call.
      SetSourceMapping(s, preset, defaults, 0, 0, 0);
      SetAnalogue(s, {});
      uint32_t seen = 0;
      for (const InputMapEntry& entry : (*kInputPresetTable)[preset]) {
        Press(s, 0, 0, entry.mask);
        UpdateInputSource(s);
        EXPECT_EQ(Output(s).action_bits.get(), entry.actions.get() | axis_bits)
            << "preset " << preset << ", source " << s << ", mask " << entry.mask.get();
        seen |= entry.mask;
      }
      // Together the entries' masks cover all of the low 24 bits, so no button of the word goes
      // untested.
      EXPECT_EQ(seen, 0x00FFFFFFu) << "preset " << preset;
    }
  }
}

// The player's pad check and the pad scan's toggle read bit 0x1 of the pad
// record: in every preset START alone sets it, and no other button does.
TEST_F(InputSourceTest, OnlyStartSetsThePadRecordsFrontEndBit) {
  GuestStackScratch scratch(kAssignableMappingCount * sizeof(be_u32));
  GuestPtr<be_u32> defaults(scratch.address());
  constexpr uint32_t kFrontEndBit = 0x1;
  for (int preset = 0; preset < kInputPresetCount; ++preset) {
    SetInputDefaults(defaults, preset);
    SetSourceMapping(0, preset, defaults, 0, 0, 0);
    SetAnalogue(0, {});
    for (const InputMapEntry& entry : (*kInputPresetTable)[preset]) {
      Press(0, 0, 0, entry.mask);
      UpdateInputSource(0);
      // The source's action bits and the pad record's bits are numbered differently, so the check
      // has to be made after the remapping.
      const uint32_t record_bits = RemapPadActions(Output(0).action_bits);
      EXPECT_EQ(record_bits & kFrontEndBit, entry.mask == PadStart ? kFrontEndBit : 0u)
          << "preset " << preset << ", mask " << entry.mask.get();
    }
  }
}

TEST_F(InputSourceTest, WithoutAConnectedControllerOnlyTheForcedBitsRemain) {
  struct Case {
    std::string name;
    int32_t controller;
    uint8_t connected;
  };
  const Case kCases[] = {{"disconnected", 0, 0}, {"index 4", 4, 1}, {"index -1", -1, 1}};
  for (const Case& c : kCases) {
    // A first update with live input fills the output block. The zeros expected after the second
    // update then prove that old values are cleared and not just left alone.
    SetAnalogue(0, {.lx = 20000, .ly = 20000, .rx = 20000, .ry = 20000, .lt = 20000, .rt = 100});
    Press(0, 0, 0, PadA | PadUp);
    Source(0).controller = 0;
    UpdateInputSource(0);
    ASSERT_NE(Output(0).action_bits.get(), 0u) << c.name;

    // The two index cases leave pad 0 connected, so there the bad index alone makes the controller
    // absent.
    Pad(0).connected = c.connected;
    Source(0).controller = c.controller;
    Source(0).forced_actions = 0x800u;
    UpdateInputSource(0);

    EXPECT_EQ(Output(0).action_bits.get(), 0x800u) << c.name;
    for (int v = 0; v < kPadSampleValueCount; ++v) {
      EXPECT_EQ(Output(0).values[v].get(), 0.0f) << c.name << " value " << v;
    }
  }
}

TEST_F(InputSourceTest, PresetsShapeTheAnalogueValues) {
  const float a = *kAxisFactorA;
  const float b = *kAxisFactorB;
  ASSERT_NE(a, b) << "the axis options must make a difference";
  struct Case {
    std::string name;
    int32_t preset;
    uint8_t first_option;
    uint8_t second_option;
    Raw raw;
    float v0, v1, v3;
  };
  // With both options at 0, value 0 is scaled by factor B and value 1 by factor A; with both set
  // the factors change places. In preset 0 the stronger trigger alone makes value 3, positive for
  // the left and negative for the right, and a tie goes to the left. The dead zone of presets 1
  // and 2 excludes its edge: 0.125 reads as 0, but 0.25 passes.
  const Case kCases[] = {
      {"0: left stick", 0, 0, 0, {.lx = RawOf(0.5), .ly = RawOf(0.25)}, b * 0.5f, a * 0.25f, 0.0f},
      {"0: both axis options", 0, 1, 1, {.lx = RawOf(0.5), .ly = RawOf(0.25)}, a * 0.5f, b * 0.25f, 0.0f},
      {"0: left trigger stronger", 0, 0, 0, {.lt = RawOf(0.5), .rt = RawOf(0.25)}, 0.0f, 0.0f, 0.5f},
      {"0: right trigger stronger", 0, 0, 0, {.lt = RawOf(0.5), .rt = RawOf(0.75)}, 0.0f, 0.0f, -0.75f},
      {"0: triggers equal", 0, 0, 0, {.lt = RawOf(0.5), .rt = RawOf(0.5)}, 0.0f, 0.0f, 0.5f},
      {"0: right stick unused", 0, 0, 0, {.rx = RawOf(0.5), .ry = RawOf(0.5)}, 0.0f, 0.0f, 0.0f},
      {"unknown preset as 0", 9, 0, 0, {.lx = RawOf(0.5), .rt = RawOf(0.75)}, b * 0.5f, 0.0f, -0.75f},
      {"1: right stick vertical", 1, 0, 0, {.lx = RawOf(-1.0), .ly = RawOf(0.5), .ry = RawOf(0.5)}, -b, a * 0.5f,
       a * 0.5f},
      {"1: inside the dead zone", 1, 0, 0, {.lx = RawOf(0.5), .ly = RawOf(0.25), .ry = RawOf(0.125)}, b * 0.5f,
       a * 0.25f, 0.0f},
      {"1: on the dead zone's edge", 1, 0, 0, {.ry = RawOf(-0.25)}, 0.0f, 0.0f, a * -0.25f},
      {"1: options", 1, 1, 1, {.lx = RawOf(0.5), .ly = RawOf(0.25), .ry = RawOf(0.5)}, a * 0.5f, b * 0.25f, a * 0.5f},
      {"2: sticks swapped", 2, 0, 0, {.lx = RawOf(0.75), .ly = RawOf(0.5), .rx = RawOf(0.5), .ry = RawOf(-0.25)},
       b * 0.5f, a * -0.25f, a * 0.5f},
      {"2: left stick in the dead zone", 2, 0, 0, {.ly = RawOf(-0.125), .rx = RawOf(0.25)}, b * 0.25f, 0.0f, 0.0f},
      {"3: triggers leave the left stick", 3, 0, 0, {.lx = RawOf(0.5), .ly = RawOf(0.25), .lt = RawOf(0.5)}, b * 0.5f,
       a * 0.25f, b},
  };
  for (const Case& c : kCases) {
    InputSource& source = Source(1);
    source.preset = c.preset;
    source.first_axis_option = c.first_option;
    source.second_axis_option = c.second_option;
    SetAnalogue(1, c.raw);
    // 7 is not a result of any case, so a value the update fails to write is noticed. This matters
    // most for values 2 and 4 to 7, which must be set to 0.
    for (be_f32& value : source.output.values) value = 7.0f;

    UpdateInputSource(1);

    const PadInputSample& out = Output(1);
    EXPECT_EQ(out.values[0].get(), c.v0) << c.name;
    EXPECT_EQ(out.values[1].get(), c.v1) << c.name;
    EXPECT_EQ(out.values[3].get(), c.v3) << c.name;
    for (int v : {2, 4, 5, 6, 7}) EXPECT_EQ(out.values[v].get(), 0.0f) << c.name << " value " << v;
  }
}

TEST_F(InputSourceTest, TheTriggerAxisOfPreset3AddsAnActionBitBeyondEitherThreshold) {
  struct Case {
    std::string name;
    int32_t rt;
    float v3;
    uint32_t actions;
  };
  // The axis runs from 1 (released) to -1 (fully pressed), 0 inside the dead zone.
  const Case kCases[] = {
      {"released", 0, 1.0f, kTriggerHighAction},
      {"an eighth", RawOf(0.125), 0.75f, kTriggerHighAction},
      {"on the high threshold", RawOf(0.25), 0.5f, 0u},
      {"between", RawOf(0.375), 0.25f, 0u},
      {"dead zone", RawOf(0.5), 0.0f, 0u},
      {"on the low threshold", RawOf(0.75), -0.5f, 0u},
      {"fully pressed", 255 * 128, 1.0f - 2.0f * (255.0f / 256.0f), kTriggerLowAction},
  };
  // The table's "on the threshold" rows are only right for these two values, so the test stops
  // here if the constants differ.
  ASSERT_EQ(*kTriggerHighThreshold, 0.5f);
  ASSERT_EQ(*kTriggerLowThreshold, -0.5f);
  Source(0).preset = 3;
  // A forced bit in every case shows that the axis bits are added to the word and do not replace
  // it.
  Source(0).forced_actions = 0x1u;
  for (const Case& c : kCases) {
    // The left trigger is held fully down throughout to show that this axis depends on the right
    // one only.
    SetAnalogue(0, {.lt = 32640, .rt = c.rt});
    UpdateInputSource(0);
    EXPECT_EQ(Output(0).values[3].get(), c.v3) << c.name;
    EXPECT_EQ(Output(0).action_bits.get(), c.actions | 0x1u) << c.name;
  }
}

TEST_F(InputSourceTest, ReadersReceiveTheBlockOfTheSourcesOutputSlot) {
  GuestStackScratch scratch(sizeof(PadInputSample));
  GuestPtr<PadInputSample> out(scratch.address());
  // The two blocks differ in their bits, floats and integers, so a copy of the wrong block cannot
  // compare equal.
  Source(0).output.action_bits = 0xA0u;
  Source(0).output.values[3] = 0.5f;
  Source(1).output.action_bits = 0xB1u;
  Source(1).output.integers[7] = int16_t{-3};

  EXPECT_EQ(ReadSourceOutput(out, 0), 1);
  EXPECT_EQ(std::memcmp(out.get(), &Output(0), sizeof(PadInputSample)), 0);
  EXPECT_EQ(ReadSourceOutput(out, 1), 1);
  EXPECT_EQ(std::memcmp(out.get(), &Output(1), sizeof(PadInputSample)), 0);

  // The slot, not the source's own index, chooses the block. The word is cleared next, so the 0xB1
  // found afterwards must come from the new read.
  Source(0).output_slot = 1;
  out->action_bits = 0u;
  EXPECT_EQ(ReadSourceOutput(out, 0), 1);
  EXPECT_EQ(out->action_bits.get(), 0xB1u) << "source 0 reads source 1's block";

  // A mark that each failing read below has to leave in place: a bad slot, a bad source and a null
  // destination all answer 0 and copy nothing.
  out->action_bits = 0x5u;
  for (int32_t slot : {-1, 2}) {
    Source(0).output_slot = slot;
    EXPECT_EQ(ReadSourceOutput(out, 0), 0) << "slot " << slot;
  }
  EXPECT_EQ(ReadSourceOutput(out, 2), 0);
  EXPECT_EQ(ReadSourceOutput(out, -1), 0);
  EXPECT_EQ(ReadSourceOutput(GuestPtr<PadInputSample>(), 1), 0);
  EXPECT_EQ(out->action_bits.get(), 0x5u) << "nothing copied";
}

// From the scripted controller through the frame's poll, which reads the
// controllers into the input map's table, to the output block.
TEST_F(InputSourceTest, APolledControllerFeedsItsSource) {
  auto input = vela::input::CreateDefaultInputSystem(false);
  input->SetScriptedController(
      1, vela::input::GamepadState{.buttons = vela::input::buttons::kA, .left_trigger = 128, .thumb_lx = 16384});
  // One call covers the whole path: it reads the controllers into the table and then evaluates the
  // sources, so UpdateInputSource is not called here.
  PollInput();

  EXPECT_EQ(Output(0).action_bits.get(), 0u) << "controller 0 is not connected";
  const InputPreset& preset = (*kInputPresetTable)[0];
  uint32_t expected = 0;
  for (const InputMapEntry& entry : preset) {
    // A trigger pressed to 128 also counts as the button PadLT, so its entry's actions are
    // expected along with those of A.
    if (entry.mask & (PadA | PadLT)) expected |= entry.actions;
  }
  EXPECT_EQ(Output(1).action_bits.get(), expected);
  // The stick's 16384 is half of 32768. The trigger's 128 is scaled by 128 to the same 16384,
  // which gives the 0.5 checked next; that value is not multiplied by an axis factor.
  EXPECT_EQ(Output(1).values[0].get(), *kAxisFactorB * 0.5f);
  EXPECT_EQ(Output(1).values[3].get(), 0.5f) << "the left trigger, half pressed";
}

}  // namespace
}  // namespace korvend::tasks::test
