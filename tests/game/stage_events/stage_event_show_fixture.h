#pragma once
// What the presentation, prompt and marker tests share: the title image, a
// fresh game heap, the demo data's scene bank 2 (the ready model, the
// banner and the markers) in its slot, a reset status record, no sound
// calls, no tasks (so no objective slots), stage 0 on event row 0 outside the event menu, and readers of the
// scene objects the record holds.

#include "game/audio/sound_calls.h"
#include "game/flow/game_state.h"
#include "game/memory/heap_set.h"
#include "game/objectives/objective_slot_life_cycle.h"
#include "game/objectives/objective_slot_queries.h"
#include "game/objectives/objective_slot_task.h"
#include "game/figures/activities/keyed_activity_task.h"
#include "tests/support/keyed_activities.h"
#include "game/scene/scene_object.h"
#include "game/stage_events/choice_markers.h"
#include "game/stage_events/stage_event_status.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/task_manager.h"
#include "game/ui/front_end_mode.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/installed_scene_banks.h"
#include "tools/scene_package_writer.h"
#include "tests/support/cue_requests.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace korvend::stage_events::test {

class StageEventShowFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    banks_.Install(2, tools::DemoSceneBanks()[2].second);
    ResetStageEventStatus();
    korvend::test::ResetCueRequests();
    flow::SetStageNumber(0);
    flow::SetGameValueC(0);
    flow::gGameState->mask_word = 0u;
    *ui::gFrontEndMode = 0;
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);  // no task 8
    korvend::test::CreateKeyedActivitiesNow();
    *tasks::PadStateSlot(0) = tasks::PadInput{};
    tasks::gFrameTimer->step_factor = 60.0f;
  }
  void TearDown() override {
    scene::DestroySceneObject(Handle(offsetof(StageEventStatus, intro_object)));
    scene::DestroySceneObject(Handle(offsetof(StageEventStatus, banner_object)));
    for (int32_t k = 0; k < kChoiceMarkerCount; ++k) scene::DestroySceneObject(ChoiceMarkerHandle(Status(), k));
  }

  static GuestPtr<StageEventStatus> Status() { return GuestPtr<StageEventStatus>(gStageEventStatus.address()); }
  static StageEventStatus& S() { return *gStageEventStatus; }
  static scene::SceneHandlePtr Handle(size_t offset) {
    return scene::SceneHandlePtr(gStageEventStatus.address() + static_cast<uint32_t>(offset));
  }
  static scene::SceneHandlePtr Intro() { return Handle(offsetof(StageEventStatus, intro_object)); }
  static scene::SceneHandlePtr Banner() { return Handle(offsetof(StageEventStatus, banner_object)); }
  static scene::SceneHandlePtr Marker(int32_t k) { return ChoiceMarkerHandle(Status(), k); }

  // The id of the model the object is bound to; 0 without an object or model.
  static uint32_t BoundModel(scene::SceneHandlePtr handle) {
    if (!*handle || !(*handle)->model) return 0;
    return (*handle)->model_id;
  }
  static std::string StartLabel(scene::SceneHandlePtr handle) {
    if (!*handle || !(*handle)->start_label) return {};
    return std::string(ReadGuestString((*handle)->start_label->name));
  }
  static std::vector<uint32_t> Sounds() { return korvend::test::PlayedCues(); }
  static bool Flag(uint32_t bit) { return (S().flags & bit) != 0; }

  GuestThreadContext thread_;
  korvend::test::InstalledSceneBanks banks_;
};

}  // namespace korvend::stage_events::test
