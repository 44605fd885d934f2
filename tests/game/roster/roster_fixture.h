#pragma once
// A fresh task manager and player records for the roster's accessors, and a
// task 31 that a test makes when it wants a roster. Offsets into the roster
// are written as raw bytes so that the tests check the record's layout too.

#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/player/player_records.h"
#include "game/roster/roster_record.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::roster {

class RosterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }

  void SetUp() override {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    *gRosterReadyCount = 0;
    *gRosterEntryCount = 0;
    *gRosterTimeBase = 0.0f;
    std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord));
    std::memset(static_cast<void*>(player::PlayerRecordAt(1)), 0, sizeof(player::PlayerRecord));
    // The current player is record 1, so its id (1) differs from every
    // default answer.
    player::PlayerRecordAt(1)->index = 1;
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(1));
    scratch_ = core::OperatorNew(kScratchSize);
    std::memset(Scratch(), kSentinel, kScratchSize);
  }

  void TearDown() override { core::OperatorDelete(scratch_); }

  // Guest memory for destinations, filled with the sentinel.
  static constexpr uint32_t kScratchSize = 128;
  static constexpr uint8_t kSentinel = 0xA7;
  uint8_t* Scratch() { return GuestRecord<uint8_t>(scratch_); }
  GuestPtr<be_f32> FloatScratch() { return GuestPtr<be_f32>(scratch_); }
  bool ScratchUntouched(uint32_t from = 0) {
    for (uint32_t i = from; i < kScratchSize; ++i) {
      if (Scratch()[i] != kSentinel) return false;
    }
    return true;
  }

  // Makes task 31 with a zeroed roster whose current and local entry are 0.
  void MakeRoster() {
    ASSERT_TRUE(tasks::CreateTask(kRosterTaskId, sizeof(RosterRecord), 6));
    area_ = tasks::FindTaskWorkArea(kRosterTaskId);
    ASSERT_NE(area_, 0u);
    std::memset(Bytes(), 0, sizeof(RosterRecord));
  }

  // Makes the final phase hold with `count` entries.
  void MakeFinalPhase(int32_t count) {
    *gRosterEntryCount = count;
    *gRosterReadyCount = count;
    PutWord(1424, 3);
    PutWord(1376, 1);
    Bytes()[4] = 1;
  }

  uint8_t* Bytes() { return GuestRecord<uint8_t>(area_); }
  uint8_t* EntryBytes(int32_t index) { return Bytes() + 344 + 512 * index; }
  void PutWord(uint32_t offset, uint32_t value) { *reinterpret_cast<be_u32*>(Bytes() + offset) = value; }
  uint32_t Word(uint32_t offset) { return *reinterpret_cast<be_u32*>(Bytes() + offset); }
  int16_t Half(uint32_t offset) { return *reinterpret_cast<be_i16*>(Bytes() + offset); }
  void PutEntryWord(int32_t index, uint32_t offset, uint32_t value) {
    *reinterpret_cast<be_u32*>(EntryBytes(index) + offset) = value;
  }
  void PutEntryFloat(int32_t index, uint32_t offset, float value) {
    *reinterpret_cast<be_f32*>(EntryBytes(index) + offset) = value;
  }

  GuestThreadContext thread_;
  uint32_t area_ = 0;
  uint32_t scratch_ = 0;
};

}  // namespace korvend::roster
