#pragma once
// A fresh save image as the boot builds it when block A holds none (empty
// statistics), a fresh run, statistics being recorded (hold word 0) and the
// frame step factor at 2, so that a histogram threshold of s seconds is 2 x s.

#include "game/flow/game_frame_record.h"
#include "game/flow/game_state.h"
#include "game/settings/play_stats.h"
#include "game/settings/save_image.h"
#include "game/settings/settings_records.h"
#include "game/settings/save_work_area.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::settings {

class PlayStatsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }

  void SetUp() override {
    std::memset(static_cast<void*>(&gSettingsBlockA->save_image), 0, sizeof(core::SaveImage));
    LoadOrResetSaveImage();
    *gPlayTimeLastSeen = 0;
    *gSaveImageDirty = 0;
    flow::CurrentFrameRecord().hold_word = 0;
    flow::CurrentFrameRecord().elapsed_time = 0;
    saved_step_factor_ = tasks::gFrameTimer->step_factor;
    tasks::gFrameTimer->step_factor = 2.0f;
    ResetRunStats();
  }

  void TearDown() override {
    tasks::gFrameTimer->step_factor = saved_step_factor_;
    flow::CurrentFrameRecord().hold_word = 0;
    flow::gGameState->flags = 0;
  }

  PlayStats& Stats() { return WorkPlayStats(); }
  RunStats& Run() { return *gRunStats; }

  GuestThreadContext thread_;
  float saved_step_factor_ = 0.0f;
};

}  // namespace korvend::settings
