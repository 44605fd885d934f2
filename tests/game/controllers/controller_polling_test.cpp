// The controller poll against scripted controllers of the runtime's input
// system: the button word, edges, auto-repeat, connection changes, the
// system interface and vibration.
#include "game/controllers/controller_polling.h"

#include "game/core/app_state.h"
#include "game/controllers/controller_state.h"
#include "game/tasks/input_map.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/system/input_system.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace korvend::core {
namespace {

using vela::input::GamepadState;
using vela::input::Vibration;
namespace buttons = vela::input::buttons;

// Scripts controller states in the runtime's input system, runs the poll and checks the fields it
// writes to the global controller table, as well as the motor speeds it sends back. Each test gets
// a new input system and a freshly constructed table. A poll works from what the previous one left
// behind, such as the earlier buttons, the repeat counter and the packet number, so the number and
// order of polls in a test matter. Vibration goes the other way: a test writes a request into the
// table after a poll, and the next poll carries it out.
class ControllerPollTest : public testing::Test {
 protected:
  // Runs before the first fixture object exists, so the image is loaded by the time the guest
  // thread member is constructed.
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    gAppState->system_ui_showing = 0u;
    gAppState->signin_ui_requested = 0u;
    ConstructControllerTable(Table());
  }
  // The application state is global and outlives the fixture; a flag left set would make later
  // polls act as if the system interface were open.
  void TearDown() override {
    gAppState->system_ui_showing = 0u;
    gAppState->signin_ui_requested = 0u;
  }

  static GuestPtr<ControllerTable> Table() { return GuestPtrTo(&Controllers()); }
  static ControllerState& Pad(int index) { return Controllers().controllers[index]; }
  static void Poll() { PollControllers(Table()); }

  // Polls once per entry of `held` (the scripted buttons of controller 0) and
  // returns the polls whose repeat events were not empty, with the events.
  std::vector<std::pair<int, uint32_t>> RepeatEvents(const std::vector<uint16_t>& held) {
    // Poll numbers start at 0 on every call, but the pad's repeat counter and previous buttons
    // carry over from earlier polls.
    std::vector<std::pair<int, uint32_t>> events;
    for (size_t poll = 0; poll < held.size(); ++poll) {
      input_->SetScriptedController(0, GamepadState{.buttons = held[poll]});
      Poll();
      if (uint32_t bits = Pad(0).repeat_events) events.emplace_back(static_cast<int>(poll), bits);
    }
    return events;
  }

  GuestThreadContext thread_;
  // A new input system for each test, so no scripted controller stays connected from the one
  // before.
  std::unique_ptr<vela::input::DefaultInputSystem> input_ = vela::input::CreateDefaultInputSystem(false);
};

using Events = std::vector<std::pair<int, uint32_t>>;

TEST_F(ControllerPollTest, ConstructedTableHasNoControllersAndTheDefaultRepeatSettings) {
  // SetUp has already constructed the table, so these values are put in to show that constructing
  // it again really clears a pad.
  Pad(2).buttons = 0x1234u;
  Pad(2).vibration_priority = 5;
  ConstructControllerTable(Table());
  EXPECT_EQ(Controllers().repeat_delay, 24);
  EXPECT_EQ(Controllers().repeat_interval, 3);
  // Directions, left stick and shoulders repeat. Face buttons, triggers, right stick, start, back
  // and stick clicks do not, which the repeat tests below rely on.
  EXPECT_EQ(Controllers().repeat_mask.get(), uint32_t{PadUp | PadRight | PadDown | PadLeft | PadLStickUp |
                                                      PadLStickRight | PadLStickDown | PadLStickLeft | PadLB | PadRB});
  for (int pad = 0; pad < kControllerCount; ++pad) {
    EXPECT_EQ(Pad(pad).connected, 0) << pad;
    EXPECT_EQ(Pad(pad).buttons.get(), 0u) << pad;
    EXPECT_EQ(Pad(pad).vibration_level.get(), 0.0f) << pad;
    EXPECT_EQ(Pad(pad).vibration_priority.get(), 0) << pad;
  }
}

TEST_F(ControllerPollTest, GamepadStatesBecomeTheGamesButtonWord) {
  struct Case {
    std::string name;
    GamepadState pad;
    uint32_t expected;
  };
  // The stick threshold is strict: 18000 gives no bit and 18001 does, on both sides of the centre,
  // while a trigger value of 1 is already enough. In the last case 14 buttons, 2 triggers and 4
  // stick directions give 20 bits; up with down and left with right are passed on together, not
  // cancelled out.
  const Case kCases[] = {
      {"neutral", {}, 0},
      {"face buttons", {.buttons = buttons::kY}, PadY},
      {"B", {.buttons = buttons::kB}, PadB},
      {"A", {.buttons = buttons::kA}, PadA},
      {"X", {.buttons = buttons::kX}, PadX},
      {"shoulders", {.buttons = buttons::kLeftShoulder | buttons::kRightShoulder}, PadLB | PadRB},
      {"back", {.buttons = buttons::kBack}, PadBack},
      {"start", {.buttons = buttons::kStart}, PadStart},
      {"right click", {.buttons = buttons::kRightThumb}, PadRThumb},
      {"left click", {.buttons = buttons::kLeftThumb}, PadLThumb},
      {"d-pad up", {.buttons = buttons::kDpadUp}, PadUp},
      {"d-pad right", {.buttons = buttons::kDpadRight}, PadRight},
      {"d-pad down", {.buttons = buttons::kDpadDown}, PadDown},
      {"d-pad left", {.buttons = buttons::kDpadLeft}, PadLeft},
      {"any trigger byte", {.left_trigger = 1, .right_trigger = 255}, PadLT | PadRT},
      {"sticks at the threshold", {.thumb_lx = 18000, .thumb_ly = -18000, .thumb_rx = -18000, .thumb_ry = 18000}, 0},
      {"left stick past it", {.thumb_lx = 18001, .thumb_ly = 18001}, PadLStickRight | PadLStickUp},
      {"left stick past it, other side", {.thumb_lx = -18001, .thumb_ly = -18001}, PadLStickLeft | PadLStickDown},
      {"right stick past it", {.thumb_rx = 18001, .thumb_ry = -18001}, PadRStickRight | PadRStickDown},
      {"right stick past it, other side", {.thumb_rx = -32768, .thumb_ry = 32767}, PadRStickLeft | PadRStickUp},
      {"d-pad and stick in one direction", {.buttons = buttons::kDpadDown, .thumb_ly = -30000}, PadDown | PadLStickDown},
      {"everything",
       {.buttons = 0xF3FF, .left_trigger = 9, .right_trigger = 9, .thumb_lx = 20000, .thumb_ly = 20000,
        .thumb_rx = 20000, .thumb_ry = 20000},
       0x0033FFFF},
  };
  for (const Case& c : kCases) {
    // Every case uses the same pad without a reset, which works because the button word depends on
    // the current state alone.
    input_->SetScriptedController(1, c.pad);
    Poll();
    EXPECT_EQ(Pad(1).buttons.get(), c.expected) << c.name;
    EXPECT_EQ(Pad(1).buttons.get() & 0xFF000000u, 0u) << c.name;
  }
}

TEST_F(ControllerPollTest, SticksAndTriggersAreKeptRawWithTriggersTimes128) {
  input_->SetScriptedController(
      3, GamepadState{.left_trigger = 255, .right_trigger = 1, .thumb_lx = -32768, .thumb_ly = 5, .thumb_rx = -1,
                      .thumb_ry = 32767});
  Poll();
  const ControllerState& pad = Pad(3);
  EXPECT_EQ(pad.connected, 1);
  EXPECT_EQ(pad.left_x.get(), -32768);
  EXPECT_EQ(pad.left_y.get(), 5);
  EXPECT_EQ(pad.right_x.get(), -1);
  EXPECT_EQ(pad.right_y.get(), 32767);
  // 255 * 128 = 32640 still fits in a signed 16-bit value, whose largest is 32767.
  EXPECT_EQ(pad.left_trigger.get(), 32640);
  EXPECT_EQ(pad.right_trigger.get(), 128);
  // It must not be 0 after a normal read, as 0 is the value the poll stores to force a fresh read
  // once the system interface closes.
  EXPECT_NE(pad.packet_number.get(), 0u);
}

TEST_F(ControllerPollTest, EdgesFollowTheHeldButtonsFromPollToPoll) {
  struct Step {
    uint16_t held;
    uint32_t pressed;
    uint32_t released;
  };
  // A press is a bit held now but not in the last poll, a release the reverse. In the fourth step
  // the buttons go from A and B to B and start: start is pressed, A is released, and B appears in
  // neither.
  const Step kSteps[] = {
      {buttons::kA, PadA, 0},
      {buttons::kA, 0, 0},
      {buttons::kA | buttons::kB, PadB, 0},
      {buttons::kB | buttons::kStart, PadStart, PadA},
      {0, 0, PadB | PadStart},
  };
  for (size_t i = 0; i < std::size(kSteps); ++i) {
    input_->SetScriptedController(0, GamepadState{.buttons = kSteps[i].held});
    Poll();
    EXPECT_EQ(Pad(0).pressed.get(), kSteps[i].pressed) << "poll " << i;
    EXPECT_EQ(Pad(0).released.get(), kSteps[i].released) << "poll " << i;
    // The poll ends by storing the current buttons as the previous ones, so the next poll has the
    // right word to compare with.
    EXPECT_EQ(Pad(0).previous.get(), Pad(0).buttons.get()) << "poll " << i;
    EXPECT_EQ(Pad(0).repeat_events.get(), 0u) << "no repeat-enabled bit is held";
  }
}

TEST_F(ControllerPollTest, HeldDirectionRepeatsOnThePressThenAfter27PollsThenEvery3) {
  std::vector<uint16_t> held(40, buttons::kDpadDown);
  Events events = RepeatEvents(held);
  // The press sets the counter to 0 and each further poll adds 1. The first repeat comes one whole
  // interval after the delay, at 24 + 3 = 27 and not at 24, then at 30, 33 and so on.
  EXPECT_EQ(events, (Events{{0, PadDown}, {27, PadDown}, {30, PadDown}, {33, PadDown}, {36, PadDown}, {39, PadDown}}));
  EXPECT_EQ(Pad(0).repeat_counter.get(), 39);
}

TEST_F(ControllerPollTest, ASecondRepeatingButtonRestartsTheCountAndFiresAloneOnItsPress) {
  std::vector<uint16_t> held(10, buttons::kDpadDown);
  // Only the new entries get the second button, so polls 0 to 9 hold down alone and 10 to 39 hold
  // both.
  held.resize(40, buttons::kDpadDown | buttons::kLeftShoulder);
  Events events = RepeatEvents(held);
  // The press at poll 10 sets the shared counter back to 0, so the next event is due at 10 + 27 =
  // 37 and then carries both bits. Down alone would have fired at 27.
  EXPECT_EQ(events, (Events{{0, PadDown}, {10, PadLB}, {37, PadDown | PadLB}}));
}

TEST_F(ControllerPollTest, NonRepeatingButtonsNeverRepeat) {
  std::vector<uint16_t> held(60, buttons::kA | buttons::kStart);
  EXPECT_EQ(RepeatEvents(held), Events{});
  // The counter does not run for buttons outside the mask, even after 60 polls.
  EXPECT_EQ(Pad(0).repeat_counter.get(), 0);

  // Releasing a repeating bit is no press: the held one carries on counting.
  held.assign(5, buttons::kDpadUp | buttons::kDpadLeft);
  held.resize(30, buttons::kDpadUp);
  // If the release at poll 5 restarted the count, the next event would be due at 32, beyond the 30
  // polls made here.
  EXPECT_EQ(RepeatEvents(held), (Events{{0, PadUp | PadLeft}, {27, PadUp}}));
}

TEST_F(ControllerPollTest, RepeatsKeepTheirRhythmWhenTheCounterReachesItsTop) {
  input_->SetScriptedController(0, GamepadState{.buttons = buttons::kDpadRight});
  Poll();
  // 15 below 65535, the largest 16-bit value, so the 40 polls that follow take the count past it.
  // The first event is due at 65523, since 65523 - 24 is a multiple of 3, and that is poll 2.
  Pad(0).repeat_counter = 65520;  // held for that many polls
  std::vector<uint16_t> held(40, buttons::kDpadRight);
  Events events = RepeatEvents(held);
  ASSERT_GE(events.size(), 10u);
  // A counter that started again from 0 would leave a long gap for the delay, and one that stuck
  // at its top would fire on every poll or on none. Both break the distance of 3.
  for (size_t i = 1; i < events.size(); ++i) {
    EXPECT_EQ(events[i].first - events[i - 1].first, 3) << "between poll " << events[i - 1].first << " and "
                                                          << events[i].first;
    EXPECT_EQ(events[i].second, uint32_t{PadRight});
  }
  // The loop above sees only the gaps between events; these two bounds make sure none is missing
  // at the start or the end.
  EXPECT_LE(events.front().first, 2);
  EXPECT_GE(events.back().first, 37);
}

TEST_F(ControllerPollTest, ARepeatIntervalOf0InTheTableCountsAs1) {
  Controllers().repeat_interval = 0;
  std::vector<uint16_t> held(28, buttons::kDpadUp);
  // With an interval of 1 the first repeat comes at 24 + 1 = 25, then on every poll.
  EXPECT_EQ(RepeatEvents(held), (Events{{0, PadUp}, {25, PadUp}, {26, PadUp}, {27, PadUp}}));
}

TEST_F(ControllerPollTest, UnpluggingBetweenTwoPollsReleasesEverythingAndDropsTheRequest) {
  // The stick value lies beyond the threshold, so a stick direction must be released along with
  // the two buttons.
  input_->SetScriptedController(2, GamepadState{.buttons = buttons::kA | buttons::kDpadUp, .thumb_lx = 25000});
  Poll();
  ASSERT_EQ(Pad(2).connected, 1);
  ASSERT_EQ(Pad(2).has_motors, 1);
  uint32_t packet = Pad(2).packet_number;
  // Written after the poll, so the poll that sees the controller gone is the first to meet this
  // request and must drop it without playing it.
  Pad(2).vibration_level = 0.5f;
  Pad(2).vibration_frames = 30;
  Pad(2).vibration_priority = 3;

  input_->DisconnectScriptedController(2);
  Poll();
  const ControllerState& pad = Pad(2);
  EXPECT_EQ(pad.connected, 0);
  EXPECT_EQ(pad.has_motors, 0);
  EXPECT_EQ(pad.buttons.get(), 0u);
  EXPECT_EQ(pad.pressed.get(), 0u);
  // The release comes from the buttons of the last poll, so code waiting for a button to go up
  // still gets its event when the controller vanishes.
  EXPECT_EQ(pad.released.get(), uint32_t{PadA | PadUp | PadLStickRight});
  EXPECT_EQ(pad.repeat_events.get(), 0u);
  EXPECT_EQ(pad.vibration_level.get(), 0.0f);
  EXPECT_EQ(pad.vibration_frames.get(), 0);
  EXPECT_EQ(pad.vibration_priority.get(), 0);
  // Code that reads the sticks directly must therefore check the connection, as the old deflection
  // remains.
  EXPECT_EQ(pad.left_x.get(), 25000) << "the analogue values stay";
  EXPECT_EQ(pad.packet_number.get(), packet);

  Poll();
  EXPECT_EQ(Pad(2).released.get(), 0u) << "released once only";

  input_->SetScriptedController(2, GamepadState{.buttons = buttons::kA});
  Poll();
  EXPECT_EQ(Pad(2).connected, 1);
  EXPECT_EQ(Pad(2).has_motors, 1) << "capabilities are read again on reconnection";
  EXPECT_EQ(Pad(2).sub_type_4.get(), 0u) << "a plain gamepad";
  // The buttons were cleared on disconnection, so A held while plugging in counts as a new press.
  EXPECT_EQ(Pad(2).pressed.get(), uint32_t{PadA});
}

TEST_F(ControllerPollTest, SystemInterfaceReleasesButtonsAndForcesAFreshReadAfterwards) {
  input_->SetScriptedController(0, GamepadState{.buttons = buttons::kStart, .thumb_ly = 30000});
  Poll();
  ASSERT_EQ(Pad(0).buttons.get(), uint32_t{PadStart | PadLStickUp});
  Pad(0).vibration_level = 0.5f;
  Pad(0).vibration_frames = 30;
  Pad(0).vibration_priority = 1;

  // Each flag is set alone in its turn, so either one must be enough to block the input.
  for (bool signin : {false, true}) {
    gAppState->system_ui_showing = signin ? 0u : 1u;
    gAppState->signin_ui_requested = signin ? 1u : 0u;
    EXPECT_EQ(IsSystemUiActive(), 1u);
    // Starts the motors behind the poll's back, so that a zero afterwards proves the poll stopped
    // them.
    input_->SetVibration(0, Vibration{7, 7});
    Poll();
    EXPECT_EQ(Pad(0).connected, 1);
    EXPECT_EQ(Pad(0).buttons.get(), 0u) << signin;
    // An unchanged controller keeps its packet number, so without this 0 the first poll after the
    // interface closes could take the state for old news and leave the buttons empty.
    EXPECT_EQ(Pad(0).packet_number.get(), 0u) << signin;
    EXPECT_EQ(Pad(0).vibration_priority.get(), 0) << signin;
    EXPECT_EQ(Pad(0).left_y.get(), 30000) << "the analogue values stay";
    EXPECT_EQ(input_->GetVibration(0), Vibration{}) << signin;
  }
  // The release belongs to the first blocked poll; by the second nothing was held any more, so the
  // word is empty again.
  EXPECT_EQ(Pad(0).released.get(), 0u);

  gAppState->system_ui_showing = 0u;
  gAppState->signin_ui_requested = 0u;
  EXPECT_EQ(IsSystemUiActive(), 0u);
  Poll();  // the controller's state did not change meanwhile
  EXPECT_EQ(Pad(0).buttons.get(), uint32_t{PadStart | PadLStickUp});
  // Buttons held all the while come back as new presses, because the blocked polls had cleared
  // them.
  EXPECT_EQ(Pad(0).pressed.get(), uint32_t{PadStart | PadLStickUp});
}

TEST_F(ControllerPollTest, ARequestDrivesBothMotorsForItsFramesThenIsReset) {
  input_->SetScriptedController(1, GamepadState{});
  Poll();
  Pad(1).vibration_level = 0.5f;
  Pad(1).vibration_frames = 5;
  Pad(1).vibration_priority = 2;
  for (int poll = 0; poll < 5; ++poll) {
    Poll();
    // 0.5 * 65535 = 32767.5, cut down to 32767 for both motors.
    EXPECT_EQ(input_->GetVibration(1), (Vibration{32767, 32767})) << "poll " << poll;
  }
  // The fifth poll uses up the last frame and clears the request at once, yet the motors keep
  // running until the sixth poll sends 0.
  EXPECT_EQ(Pad(1).vibration_level.get(), 0.0f);
  EXPECT_EQ(Pad(1).vibration_frames.get(), 0);
  EXPECT_EQ(Pad(1).vibration_priority.get(), 0);
  Poll();
  EXPECT_EQ(input_->GetVibration(1), Vibration{});
}

TEST_F(ControllerPollTest, MotorSpeedsOfOnePoll) {
  struct Case {
    std::string name;
    uint8_t has_motors;
    float level;
    int32_t frames;
    uint16_t expected;
    int32_t frames_after;
  };
  // The level is multiplied by 65535 and cut off, so 0.25 gives 16383. Frames are counted down
  // only when the motors are driven: a level of 0 or less, one that is not a number, or a pad
  // without motors leaves them at 10. A request of 0 frames still plays for one poll and does not
  // go below 0.
  const Case kCases[] = {
      {"full level", 1, 1.0f, 10, 65535, 9},
      {"a request of 0 frames plays once", 1, 0.25f, 0, 16383, 0},
      {"the off level", 1, 0.0f, 10, 0, 10},
      {"below the off level", 1, -0.5f, 10, 0, 10},
      {"no motors", 0, 1.0f, 10, 0, 10},
      {"no level", 1, std::numeric_limits<float>::quiet_NaN(), 10, 0, 10},
      {"an endless level saturates", 1, std::numeric_limits<float>::infinity(), 10, 0xFFFF, 9},
  };
  input_->SetScriptedController(0, GamepadState{});
  // Connects the pad first, as the capabilities are read on connection; the motor flag set by hand
  // for each case then survives the later polls.
  Poll();
  for (const Case& c : kCases) {
    // A speed other than 0 beforehand shows that the cases expecting 0 really had it written.
    input_->SetVibration(0, Vibration{1, 1});
    Pad(0).has_motors = c.has_motors;
    Pad(0).vibration_level = c.level;
    Pad(0).vibration_frames = c.frames;
    Poll();
    EXPECT_EQ(input_->GetVibration(0), (Vibration{c.expected, c.expected})) << c.name;
    EXPECT_EQ(Pad(0).vibration_frames.get(), c.frames_after) << c.name;
  }
}

TEST_F(ControllerPollTest, PollInputFeedsTheInputSourcesFromThisPollsButtons) {
  // The poll writes the controllers in place and the map reads the same memory, so nothing has to
  // be copied between the two.
  ASSERT_EQ(&Controllers(), &tasks::gInputMap->controllers) << "the input map holds the controller table";
  tasks::InitInputMap();
  // Must come after the map's initialisation. With all entries empty, only the two set below can
  // produce action bits.
  for (tasks::InputSource& source : tasks::gInputMap->sources) {
    for (tasks::InputMapEntry& entry : source.mappings) entry = tasks::InputMapEntry{0u, 0u};
  }
  tasks::gInputMap->sources[0].mappings[0] = tasks::InputMapEntry{uint32_t{PadA}, 0x80u};
  // The two sources use different buttons and different bits, so input that reached the wrong
  // source would show.
  tasks::gInputMap->sources[1].mappings[0] = tasks::InputMapEntry{uint32_t{PadB}, 0x100u};

  input_->SetScriptedController(0, GamepadState{.buttons = buttons::kA});
  input_->SetScriptedController(1, GamepadState{.buttons = buttons::kB});
  PollInput();
  EXPECT_EQ(Pad(0).pressed.get(), uint32_t{PadA});
  EXPECT_EQ(tasks::gInputMap->sources[0].output.action_bits.get(), 0x80u);
  EXPECT_EQ(tasks::gInputMap->sources[1].output.action_bits.get(), 0x100u);

  input_->DisconnectScriptedController(0);
  PollInput();
  // The poll has to run before the map is updated within the call; the other way round, source 0
  // would report the button for one more frame.
  EXPECT_EQ(tasks::gInputMap->sources[0].output.action_bits.get(), 0u) << "the same frame's controllers";
  // B is held and no longer newly pressed, so the action bits follow held buttons and not presses.
  EXPECT_EQ(tasks::gInputMap->sources[1].output.action_bits.get(), 0x100u);
}

}  // namespace
}  // namespace korvend::core
