// Task 1's checks: status codes forcing the error-message mode, the sign-out
// listener and the Start press test.

#include "game/core/service_manager.h"
#include "game/data/event_bus.h"
#include "game/flow/game_state.h"
#include "game/flow/input_state_block.h"
#include "game/render/frame_record_access.h"
#include "game/tasks/pad_input.h"
#include "game/ui/front_end_services.h"
#include "game/ui/game_overlay.h"
#include "tests/game/app_modes/app_mode_machine_fixture.h"

#include <gtest/gtest.h>

namespace korvend::app_modes::testing_support {
namespace {

// Reads the flag left by the last update or event. Nothing here clears it, so tests that loop over
// cases zero the flags first.
bool ResetRequested() { return (flow::gGameState->flags & flow::kGameFlagResetRequested) != 0; }

// Goes through 0 first, so that a case starts from a cleared code and does not build on the one
// the previous case left.
void HoldStatus(int32_t status) {
  flow::SetSystemStatusCode(0);
  flow::SetSystemStatusCode(status);
}

TEST_F(AppModeMachineTest, StatusCodesChooseTheErrorCode) {
  struct Case {
    int32_t status;
    int32_t error_code;
  };
  // Each row gives a status and the error code it must latch: -104 latches 3, -105 and -108 latch
  // 4, -120 and -124 latch 8. The other nonzero codes, positive ones included, fall to 1, and
  // status 0 forces nothing.
  const Case cases[] = {{-104, 3}, {-105, 4}, {-108, 4}, {-120, 8}, {-124, 8}, {-103, 1}, {-109, 1},
                        {-119, 1}, {-125, 1}, {-1, 1},   {7, 1},    {0, 0}};
  StartIn(kPackageWaitMode);
  for (Case c : cases) {
    SCOPED_TRACE(c.status);
    // A latched code is not replaced by a later one, so without this reset each case after the
    // first would read the first case's result.
    render::LatchForcedModeRequest(0);
    HoldStatus(c.status);
    EXPECT_EQ(CheckForcedModeChange(RecordPtr()), c.error_code != 0 ? 1u : 0u);
    EXPECT_EQ(render::GetForcedModeRequest(), c.error_code);
  }
}

TEST_F(AppModeMachineTest, TheFirstErrorCodeHolds) {
  StartIn(kPackageWaitMode);
  // Status -104 alone would latch 3. With 4 already latched the check still reports a forced
  // change, but the 4 stays.
  render::LatchForcedModeRequest(4);
  HoldStatus(-104);
  EXPECT_EQ(CheckForcedModeChange(RecordPtr()), 1u);
  EXPECT_EQ(render::GetForcedModeRequest(), 4);
}

TEST_F(AppModeMachineTest, GameplayResetsOnAGenericCodeAndIsNeverForcedByAStatus) {
  struct Case {
    int32_t status;
    bool resets;
  };
  StartIn(kGameplayMode);
  // In gameplay 5 and -1 raise the reset flag, while -104, -107 and -121 do not. No case latches
  // an error code or requests a mode, although -104 latches 3 in mode 5.
  for (Case c : {Case{5, true}, Case{-1, true}, Case{-104, false}, Case{-107, false}, Case{-121, false}}) {
    SCOPED_TRACE(c.status);
    flow::gGameState->flags = 0;
    HoldStatus(c.status);
    Update();
    EXPECT_EQ(ResetRequested(), c.resets);
    EXPECT_EQ(render::GetForcedModeRequest(), 0);
    EXPECT_EQ(Record().requested_mode, kNoMode);
  }
}

TEST_F(AppModeMachineTest, ModesNineAndTenAreNeverForced) {
  // Both triggers are set before the loop, a latched code and a held status, so neither of them
  // may move the two modes.
  render::LatchForcedModeRequest(1);
  HoldStatus(-104);
  for (int32_t mode : {kBootTestMode, kErrorMessageMode}) {
    SCOPED_TRACE(mode);
    StartIn(mode);
    Update(2);
    EXPECT_EQ(Record().requested_mode, kNoMode);
    EXPECT_EQ(Record().current_mode, mode);
  }
}

TEST_F(AppModeMachineTest, AForcedChangeOverridesTheFrameHandlersRequest) {
  StartIn(kPackageWaitMode);
  // The handler asks for mode 4 and sets the waiting byte within the same update that sees status
  // -104. The forced change has to win over both writes, so the request ends as the error mode and
  // the byte as 0.
  On("frame 5", [](AppModeRecord& record) {
    record.requested_mode = kStagePlaybackMode;
    record.waiting_byte = 1;
  });
  HoldStatus(-104);
  Update();
  EXPECT_EQ(Record().requested_mode, kErrorMessageMode);
  EXPECT_EQ(Record().waiting_byte, 0);
  EXPECT_EQ(render::GetForcedModeRequest(), 3);
  On("frame 5", [](AppModeRecord&) {});
  // The first update only replaced the request. Mode 5 has no exit handler in this test, so the
  // next update makes the switch.
  Update();
  EXPECT_EQ(Record().current_mode, kErrorMessageMode);
}

// A stop request takes a few service updates to unlist the service.
void SettleServices() {
  for (int i = 0; i < 10; ++i) core::UpdateServices();
}

// The overlay is a service like any other; the listener's stop shows once
// the services have been stepped. Outside a stage it waits for one to begin.
void StartOverlay() {
  const uint32_t overlay = ui::gGameOverlay.address();
  // A case that leaves the overlay running hands it on to the next one, which must not construct a
  // service that is still listed.
  if (core::IsServiceListed(overlay)) return;
  ui::GameOverlayConstruct(ui::GameOverlayPtr(overlay));
  ui::GameOverlayStart();
  core::UpdateServices();
  ASSERT_TRUE(core::IsServiceListed(overlay));
}

// Steps all services before it looks, so it changes state as well as reporting it.
bool OverlayStopped() {
  SettleServices();
  return !core::IsServiceListed(ui::gGameOverlay.address());
}

TEST_F(AppModeMachineTest, TheSignOutListenerByModeAndData) {
  struct Case {
    int32_t mode;
    uint32_t data;
    bool signs_out;
    bool resets;
    bool stops_overlay;
  };
  // With data 0 six modes set the sign-out byte, and gameplay also asks for a reset. With data 1
  // the package wait and gameplay ignore the event altogether. Mode 2 and the start screen stop
  // the overlay without signing out, mode 2 for either data value.
  const Case cases[] = {
      {kStagePlaybackMode, 0, true, false, true}, {kPackageWaitMode, 0, true, false, true},
      {kFrontEndTaskMode, 0, true, false, true},  {kForwardModeB, 0, true, false, true},
      {kForwardModeA, 0, true, false, true},      {kGameplayMode, 0, true, true, true},
      {kPackageWaitMode, 1, false, false, false}, {kGameplayMode, 1, false, false, false},
      {2, 0, false, false, true},                 {2, 1, false, false, true},
      {kStartScreenMode, 7, false, false, true},
  };
  for (Case c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " data " << c.data);
    StartIn(c.mode);
    flow::gGameState->flags = 0;
    StartOverlay();
    data::DispatchEvent(kSignOutEvent, c.data);
    EXPECT_EQ(Record().sign_out_byte, c.signs_out ? 1 : 0);
    EXPECT_EQ(ResetRequested(), c.resets);
    EXPECT_EQ(OverlayStopped(), c.stops_overlay);
    // Takes out the listener that init registered in StartIn, so the next case's init registers it
    // afresh.
    AppModeTaskExit(0);
  }
}

TEST_F(AppModeMachineTest, StartOnPadZeroCountsOnlyWhenNothingStandsInTheWay) {
  StartIn(kStartScreenMode);
  // Writes the pad record directly, and the value stays until the next call, so a press is held
  // across updates.
  auto press = [](uint32_t pressed) { tasks::PadInputSlot(0)->pressed = pressed; };
  press(0x100);
  EXPECT_EQ(AppModeTestStartPress(RecordPtr()), 1u);
  EXPECT_EQ(Record().start_press_byte, 1);
  Update();
  EXPECT_EQ(Record().start_press_byte, 0) << "cleared at the start of every update";

  // Only the 0x100 bit counts as Start; another pressed bit leaves the result 0.
  press(0x200);
  EXPECT_EQ(AppModeTestStartPress(RecordPtr()), 0u);
  press(0x100);
  Record().deferred_mode = kGameplayMode;
  EXPECT_EQ(AppModeTestStartPress(RecordPtr()), 0u) << "a deferred switch is pending";
  Record().deferred_mode = kNoMode;
  ui::FrontEndManagerStart();
  EXPECT_EQ(AppModeTestStartPress(RecordPtr()), 0u) << "the front-end manager runs";
  ui::FrontEndManagerStop();
  // The manager still blocks the press while it is listed, and a stop needs several service
  // updates to unlist it.
  SettleServices();
  EXPECT_EQ(AppModeTestStartPress(RecordPtr()), 1u);
  EXPECT_EQ(Record().start_press_byte, 1);
  // The fixture's SetUp does not touch the pad record, so the press is taken back here to keep it
  // from later tests.
  press(0);
}

}  // namespace
}  // namespace korvend::app_modes::testing_support
