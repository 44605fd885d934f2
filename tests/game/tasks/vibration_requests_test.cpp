// Vibration requests: arbitration by priority, the level clamp, the
// per-source option and its override, cancelling, and how the poll plays a
// request out and lets it go.

#include "game/controllers/image_constants_controller.h"
#include "game/tasks/image_constants_input.h"
#include "game/tasks/vibration_requests.h"
#include "input_test_support.h"
#include "platform/runtime/system/input_system.h"

#include <cstring>
#include <limits>
#include <string>

namespace korvend::tasks::test {
namespace {

using core::ControllerState;

// Both sources start with the vibration option on. A test that wants a request dropped for the
// option has to turn it off itself.
class VibrationRequestTest : public InputMapFixture {
 protected:
  void SetUp() override {
    InputMapFixture::SetUp();
    Source(0).vibration_allowed = 1;
    Source(1).vibration_allowed = 1;
  }

  // Writes the pad's fields directly, past the arbitration, so that a test can choose what a new
  // request meets.
  static void Pending(int pad, float level, int32_t frames, int32_t priority) {
    Pad(pad).vibration_level = level;
    Pad(pad).vibration_frames = frames;
    Pad(pad).vibration_priority = priority;
  }
  static void ExpectRequest(int pad, float level, int32_t frames, int32_t priority, const std::string& name) {
    EXPECT_EQ(Pad(pad).vibration_level.get(), level) << name;
    EXPECT_EQ(Pad(pad).vibration_frames.get(), frames) << name;
    EXPECT_EQ(Pad(pad).vibration_priority.get(), priority) << name;
  }
};

TEST_F(VibrationRequestTest, ARequestReplacesOnlyOneOfLowerOrEqualPriority) {
  struct Case {
    std::string name;
    int32_t pending;
    int32_t priority;
    bool replaces;
  };
  const Case kCases[] = {
      {"lower is ignored", 3, 1, false},
      {"equal replaces", 3, 3, true},
      {"higher replaces", 1, 3, true},
      {"none pending", 0, 0, true},
  };
  // The pending request (0.25, 4 frames) and the new one (0.5, 10 frames) differ in level and
  // frames, so the equal-priority case still shows which of them was kept.
  for (const Case& c : kCases) {
    Pending(1, 0.25f, 4, c.pending);
    PostPadRequest(1, 0.5f, 10, c.priority, 0);
    if (c.replaces) {
      ExpectRequest(1, 0.5f, 10, c.priority, c.name);
    } else {
      ExpectRequest(1, 0.25f, 4, c.pending, c.name);
    }
  }
}

TEST_F(VibrationRequestTest, LevelsAreHeldBetweenTheOffAndTheMaximumLevel) {
  const float max = *kVibrationMaxLevel;
  const float off = *core::kVibrationOffLevel;
  struct Case {
    std::string name;
    float level;
    float stored;
  };
  const Case kCases[] = {
      {"inside", max * 0.5f, max * 0.5f},
      {"zero", 0.0f, 0.0f},
      {"negative", -0.5f, off},
      {"NaN", std::numeric_limits<float>::quiet_NaN(), off},
      {"at the maximum", max, max},
      {"above it", max * 2.0f, max},
      {"infinite", std::numeric_limits<float>::infinity(), max},
  };
  // No reset is needed between cases: each post has priority 1 and replaces the equal one before
  // it.
  for (const Case& c : kCases) {
    PostPadRequest(0, c.level, 5, 1, 0);
    ExpectRequest(0, c.stored, 5, 1, c.name);
  }
}

TEST_F(VibrationRequestTest, TheOptionOffDropsRequestsUnlessForced) {
  Source(0).vibration_allowed = 0;
  PostPadRequest(0, 0.5f, 10, 1, 0);
  ExpectRequest(0, 0.0f, 0, 0, "option off");
  // The last argument forces the request past the option that dropped the same source's request
  // above.
  PostPadRequest(0, *kVibrationMaxLevel, 10, 0, 1);
  ExpectRequest(0, *kVibrationMaxLevel, 10, 0, "forced");
}

TEST_F(VibrationRequestTest, RequestsGoToTheSourcesControllerAndNowhereElse) {
  Source(0).controller = 3;
  PostPadRequest(0, 0.5f, 10, 2, 0);
  ExpectRequest(3, 0.5f, 10, 2, "source 0 on controller 3");
  ExpectRequest(0, 0.0f, 0, 0, "controller 0 untouched");

  Source(1).controller = 4;
  // Taken after the rebinding, so the comparison at the end covers just the calls in between.
  // Controller 4 and sources 2 and -1 are out of range. The posts are forced and have priority 5,
  // above the pending 2, so neither the option nor the arbitration can be what stops them.
  const InputMap rebound = *gInputMap;
  PostPadRequest(1, 0.5f, 10, 5, 1);
  PostPadRequest(2, 0.5f, 10, 5, 1);
  PostPadRequest(-1, 0.5f, 10, 5, 1);
  SetPadVibration(GuestPtrTo(&gInputMap->controllers), 4, 0.5f, 10, 5);
  SetPadVibration(GuestPtrTo(&gInputMap->controllers), -1, 0.5f, 10, 5);
  CancelPadRequest(1);
  CancelPadRequest(2);
  EXPECT_EQ(std::memcmp(&rebound, gInputMap.get(), sizeof(InputMap)), 0);
}

TEST_F(VibrationRequestTest, CancellingDropsAnyRequestSoThatTheNextOneIsTaken) {
  PostPadRequest(1, 0.75f, 30, 3, 0);
  // Cancelling takes no priority. It also resets the pending priority from 3 to 0, without which
  // the priority 0 request below would be ignored.
  CancelPadRequest(1);
  ExpectRequest(1, *core::kVibrationOffLevel, 0, 0, "cancelled");
  PostPadRequest(1, 0.5f, 10, 0, 0);
  ExpectRequest(1, 0.5f, 10, 0, "priority 0 after the cancel");
}

// The poll drives the motors for the request's frames and then lets it go;
// a replacement of higher priority starts its own count.
TEST_F(VibrationRequestTest, ThePollPlaysARequestOutAndReleasesIt) {
  auto input = vela::input::CreateDefaultInputSystem(false);
  input->SetScriptedController(0, vela::input::GamepadState{});
  auto poll = [] { core::PollControllers(GuestPtrTo(&gInputMap->controllers)); };
  // The first poll finds the scripted controller and sets has_motors, which the rest of the test
  // depends on.
  poll();
  ASSERT_EQ(Pad(0).has_motors, 1);

  PostPadRequest(0, 0.5f, 3, 1, 0);
  // Uses one of the first request's three frames, so two are left when the replacement arrives.
  poll();
  EXPECT_NE(input->GetVibration(0), vela::input::Vibration{});
  PostPadRequest(0, *kVibrationMaxLevel, 2, 3, 0);
  PostPadRequest(0, 0.25f, 10, 1, 0);  // ignored: a priority-3 request plays
  int driven = 0;
  // Five polls tell the outcomes apart: the replacement alone drives 2 of them, its frames added
  // to the 2 left over would drive 4, and the ignored 10-frame request would drive all 5.
  for (int i = 0; i < 5; ++i) {
    poll();
    if (input->GetVibration(0) != vela::input::Vibration{}) ++driven;
  }
  EXPECT_EQ(driven, 2) << "the replacement's own two frames";
  ExpectRequest(0, *core::kVibrationOffLevel, 0, 0, "released");

  PostPadRequest(0, 0.5f, 10, 1, 0);
  // No poll runs between the post and the cancel, so the motors must not start at all.
  CancelPadRequest(0);
  poll();
  EXPECT_EQ(input->GetVibration(0), vela::input::Vibration{}) << "cancelled before it played";
}

}  // namespace
}  // namespace korvend::tasks::test
