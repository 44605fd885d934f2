#pragma once
// Task 53 over a fresh task manager with a kind table the test seeds, the
// output hooks attached to recorders, an empty draw-layer pool and a bank 2
// whose panel images have known widths. No player record is current and the
// front-end manager is not running.

#include "game/app_modes/app_mode_record.h"
#include "game/draw/asset_slots.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/flow/game_frame_record.h"
#include "game/flow/game_state.h"
#include "game/flow/timed_effect_draw.h"
#include "game/flow/timed_effect_task.h"
#include "game/flow/timed_effects.h"
#include "game/memory/heap_set.h"
#include "game/player/player_records.h"
#include "game/score/view_settings.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_part_table.h"
#include "game/settings/settings_records.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "game/ui/shared_overlay_object.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "tests/game/draw/draw_layer_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace korvend::flow::test {

// Hook calls in order: (0 for bits off, 1 for bits on, the bits).
inline std::vector<std::pair<int, uint32_t>> gHookCalls;
// What the two extra count hooks answer.
inline int32_t gSecondCount = 0;
inline int32_t gThirdCount = 0;

inline uint32_t RecordBitsOff(uint32_t bits) {
  gHookCalls.emplace_back(0, bits);
  return 0;
}
inline uint32_t RecordBitsOn(uint32_t bits) {
  gHookCalls.emplace_back(1, bits);
  return 0;
}
inline int32_t SecondCount(int32_t) { return gSecondCount; }
inline int32_t ThirdCount(int32_t) { return gThirdCount; }

inline constexpr GuestFunctionDef kHookFunctions[] = {GUEST_FUNCTION(RecordBitsOff), GUEST_FUNCTION(RecordBitsOn),
                                                      GUEST_FUNCTION(SecondCount), GUEST_FUNCTION(ThirdCount)};

// Widths of the panel images in the test's bank 2.
inline constexpr int32_t kLabelWidth = 40;  // 38 after the label's trim
inline constexpr int32_t kDigitWidth = 13;  // 10 after the digit's trim
inline constexpr float kViewWidth = 1280.0f;

// Every draw of a scene object first empties its part table, also when the
// object has nothing to draw: a marker part left there shows whether the
// shared overlay object was drawn.
inline void MarkSharedOverlayObject() {
  scene::SceneObjectHandle handle = *ui::gSharedOverlayObject;
  ASSERT_TRUE(handle) << "the task's init creates the overlay object";
  scene::AppendScenePart(handle->parts, scene::ScenePartRecord{});
}

inline bool SharedOverlayObjectDrawn() {
  const data::GrowableArray& records = (*ui::gSharedOverlayObject)->parts->records;
  return records.begin == records.end;
}

class TimedEffectTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadTitleImage();
    static const GuestFunctionTable table = TitleFunctionsWith(kHookFunctions);
    InstallGuestFunctionTable(table);
  }

  void SetUp() override {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    saved_kinds_ = *TimedEffectKindTable;
    *TimedEffectBitsOffHook = GuestAddressOf<&RecordBitsOff>();
    *TimedEffectBitsOnHook = GuestAddressOf<&RecordBitsOn>();
    *CountPanelSecondCountHook = GuestAddressOf<&SecondCount>();
    *CountPanelThirdCountHook = GuestAddressOf<&ThirdCount>();
    gHookCalls.clear();
    gSecondCount = gThirdCount = 0;
    std::memset(static_cast<void*>(gGameState.get()), 0, sizeof(GameState));
    SetMode(0);
    gGameFrameRecord->hold_word = 0;
    player::gPlayerModuleState->current = GuestPtr<player::PlayerRecord>();
    std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord));
    settings::gSettingsBlockA->options.bytes[0] = 0;
    *settings::gRemainingCount = 0;
    score::SetViewSize(kViewWidth, 720.0f);
    draw::ConstructDrawLayerEntryPool(draw::test::Pool());
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    InstallPanelBank();
  }

  void TearDown() override {
    tasks::DestroyAllTasks();
    draw::AssetSlotAt(2).block = 0;
    *TimedEffectKindTable = saved_kinds_;
  }

  static void SetMode(int32_t mode) { app_modes::gAppModeRecord->current_mode = mode; }
  static void SetStep(int32_t step) { gGameState->step = step; }

  // Task 53 created and its init run by a first pass (which also updates).
  TimedEffectWork& StartTask() {
    CreateTimedEffectTask();
    tasks::RunTaskPass();
    TimedEffectWork* work = FindTimedEffectWork();
    EXPECT_NE(work, nullptr);
    return *work;
  }
  static TimedEffectWorkPtr WorkPtr(TimedEffectWork& work) { return GuestPtrTo(&work); }

  // Kind `kind` on `channel` with a pattern of `words`.
  static void SeedKind(int32_t kind, uint32_t channel, int32_t step_frames, std::vector<uint32_t> words) {
    const uint32_t pattern = draw::test::GuestBytes(static_cast<uint32_t>(4 * (words.size() + 1)));
    for (size_t i = 0; i < words.size(); ++i) GuestRecord<be_u32>(pattern)[i] = words[i];
    (*TimedEffectKindTable)[static_cast<size_t>(kind)] =
        TimedEffectKindEntry{channel, step_frames, static_cast<int32_t>(words.size()), pattern};
  }

 private:
  // A bank 2 block with entries up to the digits; only the label and the
  // first digit have a width.
  static void InstallPanelBank() {
    constexpr uint32_t kEntries = draw::ImageIdIndex(kCountDigitImage) + 1;
    const uint32_t block = draw::test::GuestBytes(sizeof(draw::BankHeader) + kEntries * sizeof(draw::ImageEntry));
    auto* header = GuestRecord<draw::BankHeader>(block);
    header->entry_count = kEntries;
    header->entries = block + sizeof(draw::BankHeader);
    auto* entries = GuestRecord<draw::ImageEntry>(header->entries);
    entries[draw::ImageIdIndex(kCountLabelImage)].width = static_cast<float>(kLabelWidth);
    entries[draw::ImageIdIndex(kCountDigitImage)].width = static_cast<float>(kDigitWidth);
    draw::AssetSlotAt(2).block = block;
  }

  TimedEffectKindTableType saved_kinds_{};
  GuestThreadContext thread_;
};

}  // namespace korvend::flow::test
