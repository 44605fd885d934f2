#pragma once
// A title image, the game heap and an empty task manager, with both player
// records cleared and record 0 current and local.

#include "game/memory/heap_set.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "game/roster/roster_record.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/game/effects/effect_pool_support.h"
#include "tests/support/effect_model_bank.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::player {

class PlayerFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    InitPlayerModuleHeader();
    std::memset(static_cast<void*>(PlayerRecordAt(0)), 0, sizeof(PlayerRecord) * kPlayerRecordCount);
    for (int i = 0; i < kPlayerRecordCount; ++i) {
      PlayerRecordAt(i)->index = i;
      PlayerRecordAt(i)->number = i + 1;
    }
    gPlayerModuleState->current = GuestPtrTo(PlayerRecordAt(0));
    PlayerRecordAt(0)->flags = kPlayerLocal;
  }
  void TearDown() override {
    tasks::DestroyAllTasks();
    gPlayerModuleState->flags = 0;
  }

  static PlayerRecord& Record(int i) { return *PlayerRecordAt(i); }
  // An empty roster task, so that roster flags can be set and read.
  static void MakeRoster() {
    ASSERT_TRUE(tasks::CreateTask(roster::kRosterTaskId, sizeof(roster::RosterRecord), 6));
    std::memset(GuestRecord<uint8_t>(tasks::FindTaskWorkArea(roster::kRosterTaskId)), 0, sizeof(roster::RosterRecord));
  }
  static uint32_t RosterFlags() {
    return GuestRecord<roster::RosterRecord>(tasks::FindTaskWorkArea(roster::kRosterTaskId))->flags;
  }
  static GuestPtr<PlayerRecord> Guest(int i) { return GuestPtrTo(PlayerRecordAt(i)); }

  GuestThreadContext thread_;
  effects::test::TestEffectPool effect_pool_;  // the aura's and the other effects' objects
  korvend::test::EffectModelBank effect_models_;  // what the model-bound effects make
};

}  // namespace korvend::player
