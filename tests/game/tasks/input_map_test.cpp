// The input map's sources: their start-up state, enabling, controller
// assignment and the mapping presets.

#include "game/tasks/image_constants_input.h"
#include "input_test_support.h"
#include "tests/support/log_recorder.h"

#include <cstring>
#include <string>
#include <vector>

namespace korvend::tasks::test {
namespace {

using korvend::test::LogRecorder;

class InputMapTest : public InputMapFixture {};

const InputPreset& Preset(int index) { return (*kInputPresetTable)[index]; }

TEST_F(InputMapTest, StartUpBindsSourceIToControllerIWithPreset0) {
  // Every field that the start-up must write first gets a value it must not keep, so a field that
  // InitInputMap skipped would show up below.
  for (int s = 0; s < kInputSourceCount; ++s) {
    InputSource& source = Source(s);
    source.mappings[3].mask = 0xDEADu;
    source.mappings[20].actions = 0xBEEFu;
    source.preset = 3;
    source.controller = 3;
    source.output_slot = 3;
    source.forced_actions = 0x40u;
    source.vibration_allowed = source.second_axis_option = source.first_axis_option = 1;
  }
  // Mode 3 disables both sources, so finding them enabled afterwards proves that the init did it.
  SetInputSources(3);

  InitInputMap();

  for (int s = 0; s < kInputSourceCount; ++s) {
    const InputSource& source = Source(s);
    EXPECT_EQ(IsInputSourceEnabled(s), 1) << s;
    for (int i = 0; i < kInputMappingCount; ++i) {
      EXPECT_EQ(source.mappings[i].mask.get(), Preset(0)[i].mask.get()) << s << " entry " << i;
      EXPECT_EQ(source.mappings[i].actions.get(), Preset(0)[i].actions.get()) << s << " entry " << i;
    }
    EXPECT_EQ(source.preset.get(), 0) << s;
    EXPECT_EQ(source.controller.get(), s);
    EXPECT_EQ(source.output_slot.get(), s);
    EXPECT_EQ(source.forced_actions.get(), 0u) << s;
    // The three bytes are added as int, so the sum cannot wrap and is 0 only if each of them is 0.
    EXPECT_EQ(source.vibration_allowed + source.second_axis_option + source.first_axis_option, 0) << s;
  }
}

TEST_F(InputMapTest, ModesEnableOneSourceBothOrNone) {
  struct Case {
    int32_t mode;
    uint8_t source0;
    uint8_t source1;
  };
  const Case kCases[] = {{0, 1, 0}, {1, 0, 1}, {2, 1, 1}, {3, 0, 0}, {-1, 0, 0}};
  for (const Case& c : kCases) {
    // Mode 2 enables both sources, so each 0 expected below comes from the mode under test and not
    // from the case before it.
    SetInputSources(2);
    SetInputSources(c.mode);
    EXPECT_EQ(IsInputSourceEnabled(0), c.source0) << "mode " << c.mode;
    EXPECT_EQ(IsInputSourceEnabled(1), c.source1) << "mode " << c.mode;
  }
}

TEST_F(InputMapTest, QueriesAnswerOutOfRangeSourcesAndControllersAsAbsent) {
  Pad(0).connected = 1;
  Pad(1).connected = 1;
  EXPECT_EQ(IsSourcePadConnected(0), 1);
  EXPECT_EQ(IsSourcePadConnected(1), 1);
  // The nearest indices on either side of the two sources. GetSourcePad answers -1 for them, the
  // same value that marks a source without a pad.
  for (int32_t source : {-1, 2}) {
    EXPECT_EQ(IsInputSourceEnabled(source), 0) << source;
    EXPECT_EQ(GetSourcePad(source), -1) << source;
    EXPECT_EQ(IsSourcePadConnected(source), 0) << source;
  }
  for (int32_t controller : {-1, 4}) {
    Source(1).controller = controller;
    // GetSourcePad hands back the stored index unchecked; the range check is made in
    // IsSourcePadConnected. A caller must not index the controllers with this result before
    // checking it.
    EXPECT_EQ(GetSourcePad(1), controller);
    EXPECT_EQ(IsSourcePadConnected(1), 0) << "controller " << controller;
  }
}

TEST_F(InputMapTest, AssigningPadsFollowsTheActiveUserAndUnwatchesTheOthers) {
  struct Case {
    int32_t active;
    int32_t mode;
    int32_t pad0;
    int32_t pad1;
  };
  // Without an active user the mode does not matter and source i gets pad i. With one, mode 0
  // gives that user's pad to source 0 and mode 1 to source 1, while the other source gets -1; mode
  // 2 leaves both at -1.
  const Case kCases[] = {
      {-1, 0, 0, 1}, {-1, 1, 0, 1}, {2, 0, 2, -1}, {2, 1, -1, 2}, {2, 2, -1, -1}, {0, 1, -1, 0},
  };
  for (const Case& c : kCases) {
    // No case expects pad 3, so an assignment that was left out cannot pass by chance.
    Source(0).controller = 3;
    Source(1).controller = 3;
    *core::gActivePadIndex = c.active;
    core::gAppState->watched_mask = 0xFu;

    AssignSourcePads(c.mode);

    std::string name = "active " + std::to_string(c.active) + ", mode " + std::to_string(c.mode);
    EXPECT_EQ(GetSourcePad(0), c.pad0) << name;
    EXPECT_EQ(GetSourcePad(1), c.pad1) << name;
    // The test for a negative index also keeps the shift defined. With user 2 active the mask goes
    // from 0xF to 0x4; with no active user it becomes 0.
    uint32_t still_watched = c.active < 0 ? 0u : 1u << c.active;
    EXPECT_EQ(core::gAppState->watched_mask.get(), still_watched) << name;
  }
}

TEST_F(InputMapTest, DefaultsAreThePresetsTenAssignableActions) {
  // Ten words for the defaults and an eleventh as a guard that must keep its pattern.
  GuestStackScratch scratch(11 * sizeof(be_u32));
  GuestPtr<be_u32> out(scratch.address());
  for (int preset = 0; preset < kInputPresetCount; ++preset) {
    out[10] = 0x5A5A5A5Au;
    SetInputDefaults(out, preset);
    for (int i = 0; i < kAssignableMappingCount; ++i) {
      EXPECT_EQ(out[i].get(), Preset(preset)[i].actions.get()) << "preset " << preset << " entry " << i;
    }
    EXPECT_EQ(out[10].get(), 0x5A5A5A5Au) << "only ten words";
  }
}

TEST_F(InputMapTest, MappingTakesThePlayersActionsAndThePresetsRestButKeepsTheMasks) {
  GuestStackScratch scratch(kAssignableMappingCount * sizeof(be_u32));
  GuestPtr<be_u32> actions(scratch.address());
  for (int i = 0; i < kAssignableMappingCount; ++i) actions[i] = 0x1000u + i;
  // A mask planted outside the assignable entries. It must survive the call, as must the preset 0
  // masks of the other entries, although preset 2 is being applied.
  Source(1).mappings[12].mask = 0x77u;

  // The last three arguments are the vibration flag, the second axis option and the first axis
  // option, in this order.
  SetSourceMapping(1, 2, actions, 1, 0, 1);

  const InputSource& source = Source(1);
  for (int i = 0; i < kInputMappingCount; ++i) {
    // Entries 0 to 9 take the caller's words 0x1000 to 0x1009; from entry 10 on the actions come
    // from preset 2.
    uint32_t expected = i < kAssignableMappingCount ? 0x1000u + i : Preset(2)[i].actions.get();
    EXPECT_EQ(source.mappings[i].actions.get(), expected) << "entry " << i;
    uint32_t mask = i == 12 ? 0x77u : Preset(0)[i].mask.get();
    EXPECT_EQ(source.mappings[i].mask.get(), mask) << "entry " << i;
  }
  EXPECT_EQ(source.preset.get(), 2);
  EXPECT_EQ(source.vibration_allowed, 1);
  EXPECT_EQ(source.second_axis_option, 0);
  EXPECT_EQ(source.first_axis_option, 1);
  EXPECT_EQ(Source(0).mappings[0].actions.get(), Preset(0)[0].actions.get()) << "the other source stays";
}

TEST_F(InputMapTest, UnknownSourcesAndPresetsChangeNothing) {
  GuestStackScratch scratch(kAssignableMappingCount * sizeof(be_u32));
  GuestPtr<be_u32> words(scratch.address());
  for (int i = 0; i < kAssignableMappingCount; ++i) words[i] = 0xABCDu;
  // A copy of the whole map, so the byte comparison also finds a write to a field or source that
  // no call named.
  const InputMap before = *gInputMap;
  LogRecorder log;

  SetSourceMapping(2, 1, words, 1, 1, 1);
  SetSourceMapping(-1, 1, words, 1, 1, 1);
  SetSourceMapping(0, kInputPresetCount, words, 1, 1, 1);
  SetSourceMapping(1, -1, words, 1, 1, 1);
  SetInputDefaults(words, kInputPresetCount);

  EXPECT_EQ(std::memcmp(&before, gInputMap.get(), sizeof(InputMap)), 0);
  for (int i = 0; i < kAssignableMappingCount; ++i) EXPECT_EQ(words[i].get(), 0xABCDu);
  // Five calls give three messages: an unknown source is ignored silently, while an unknown preset
  // is logged. The texts are compared in call order.
  EXPECT_EQ(log.Texts("input", spdlog::level::err),
            (std::vector<std::string>{"SetSourceMapping: preset 4 is not one of the 4 presets",
                                      "SetSourceMapping: preset -1 is not one of the 4 presets",
                                      "SetInputDefaults: preset 4 is not one of the 4 presets"}));
}

}  // namespace
}  // namespace korvend::tasks::test
