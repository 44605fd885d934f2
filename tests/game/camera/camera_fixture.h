/*
 * Gives each test a created and initialised main camera task together with a controllable player
 * record. The player fields and height limits are written before the task is made, so its init
 * already runs against them. Tests then set player values by byte offset, call Update to run the
 * camera directly on the task's work area, and read the result from that work area or from the
 * current view.
 */
#pragma once
// The view manager with view 0 current, the player records cleared with
// record 0 current (height limits wide open, middle rate 1, no status
// flag), and the main camera task made and its init run.

#include "game/camera/camera_records.h"
#include "game/camera/main_camera_task.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "tests/game/stage_events/stage_event_status_writes.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"
#include "game/views/view_table.h"
#include "tests/game/views/views_fixture.h"

#include <array>
#include <cstring>

namespace korvend::camera {

class CameraTest : public views::ViewsTest {
 protected:
  void SetUp() override {
    views::ViewsTest::SetUp();
    tasks::InitFrameTimer();
    player::InitPlayerModuleHeader();
    std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0,
                sizeof(player::PlayerRecord) * player::kPlayerRecordCount);
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    SetPlayer(kFloor, -1.0e6f);
    SetPlayer(kCeiling, 1.0e6f);
    SetPlayer(kLow, 0.5f);
    SetPlayer(kMiddle, 1.0f);
    SetPlayer(kHigh, 2.0f);
    stage_events::test::SetStatusFlag(stage_events::StageEventFlag::Committed, 0);
    ASSERT_EQ(CreateMainCameraTask(0), 1u);
    task_ = tasks::FindTaskByTag(kMainCameraTag);
    // Init is run by hand so that the test body starts with a prepared work area and needs no
    // frame pass.
    tasks::RunTaskInitNow(task_);
  }
  void TearDown() override { tasks::DestroyAllTasks(); }

  // Player record offsets the camera reads.
  static constexpr uint32_t kFlags = 80, kPosition = 108, kVectorC = 144, kVectorE = 168, kSelector = 380,
                            kState = 440, kRollRequest = 512, kRollScalar = 536, kRollAngle = 552, kRollSide = 564,
                            kLow = 1192, kMiddle = 1196, kHigh = 1200, kCeiling = 1208, kFloor = 1216,
                            kSpecialRate = 1328;

  static uint32_t PlayerAddress() { return GuestPtrTo(player::PlayerRecordAt(0)).address(); }
  static void SetPlayer(uint32_t offset, float value) { *GuestRecord<be_f32>(PlayerAddress() + offset) = value; }
  static void SetPlayerWord(uint32_t offset, uint32_t value) {
    *GuestRecord<be_u32>(PlayerAddress() + offset) = value;
  }
  // The coordinates are consecutive four-byte floats, at offsets 108, 112 and 116.
  static void SetPosition(float x, float y, float z) {
    SetPlayer(kPosition, x);
    SetPlayer(kPosition + 4, y);
    SetPlayer(kPosition + 8, z);
  }

  // The work area belongs to the task, so this is valid only while the task lives. A test that
  // destroys all tasks must not use it afterwards.
  MainCameraWork& Work() const { return *GuestRecord<MainCameraWork>(tasks::GetTaskWorkArea(task_)); }
  void Update() const { MainCameraUpdate(tasks::GetTaskWorkArea(task_)); }
  static views::ViewRecord& CurrentView() { return *views::gViewTable->current; }

  tasks::TaskPtr task_;
};

}  // namespace korvend::camera
