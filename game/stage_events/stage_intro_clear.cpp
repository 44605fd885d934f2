/*
 * Plays two scene-layer sequences as step machines that the caller runs again until they answer 1.
 * Each keeps its place in the status record's mode_step, sets a scene-layer mode chosen by the
 * player's type, then polls GetSceneLayerMode and takes 0 as the end of that part. During the
 * second intro part and the clear, every call also renews the anchor matrix before the poll. Both
 * expect mode_step to be 0 at their first call, and neither puts it back to 0.
 */
#include "game/stage_events/stage_intro_clear.h"

#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/figures/task47_entries.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_records.h"
#include "game/player/player_vector_queries.h"
#include "game/settings/user_settings_io.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/stage/twin_slot_task.h"
#include "game/stage_events/image_constants_stage_events.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/stage_events/stage_event_status.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/ui/front_end_mode.h"
#include "generated/default/guest_thread.h"

#include <array>
#include <cstring>

namespace korvend::stage_events {
namespace {

constexpr int32_t kFrontEndModeLink = 3;
constexpr int32_t kCurrentPlayer = -1;
constexpr int32_t kActiveUser = -1;
constexpr int32_t kTwinSlotAll = -1;

// Scene-layer modes by player type 0, 1 and 2 (other types use type 0's).
constexpr std::array<int32_t, 3> kIntroFirstModes = {28, 29, 30};
constexpr std::array<int32_t, 3> kIntroSecondModes = {31, 32, 33};
constexpr int32_t kIntroSecondModeWithId = 3;  // 34..36 with flag 23 and an id
constexpr std::array<int32_t, 3> kClearModes = {24, 25, 26};

// The stage clear's activity and award bits by stage.
constexpr int32_t kClearStageA = 5;
constexpr int32_t kClearStageB1 = 13;
constexpr int32_t kClearStageB2 = 14;
constexpr uint32_t kClearActivityA = 1;
constexpr uint32_t kClearActivityB = 2;
constexpr uint32_t kClearAwardA = 3;
constexpr uint32_t kClearAwardB = 4;
// The clear plays slowed down in a frame's first two task passes.
constexpr int32_t kSlowedPasses = 2;
constexpr uint32_t kSlowDownMicroseconds = 1000;

constexpr int32_t kBannerRequested = 1;
constexpr int32_t kIntroMessagesArmed = 1;

// The range test comes before the cast to size_t, so a negative type cannot turn into a huge
// index. With kClearModes, type 2 gives 26 and type 7 gives 24.
int32_t ByType(const std::array<int32_t, 3>& modes, int32_t type) {
  return type >= 0 && type < 3 ? modes[static_cast<size_t>(type)] : modes[0];
}

bool StageB(int32_t stage) { return stage == kClearStageB1 || stage == kClearStageB2; }

}  // namespace

void SetStageAnchorMatrix() {
  constexpr uint32_t kMatrixBytes = 64;
  constexpr uint32_t kVectorBytes = 12;
  // One scratch block of 88 bytes holds the matrix at 0, the position at 64 and vector B at 76.
  GuestStackScratch scratch(kMatrixBytes + 2 * kVectorBytes);
  const uint32_t m = scratch.address();
  const uint32_t p = m + kMatrixBytes;
  const uint32_t b = p + kVectorBytes;
  std::memcpy(GuestRecord<uint8_t>(m), math::IdentityMatrix.get(), kMatrixBytes);
  // Six floats fill both three-float vectors in one go, which works only because b directly
  // follows p.
  for (uint32_t k = 0; k < 6; ++k) GuestRecord<be_f32>(p)[k] = float{*kAnchorFill};
  player::PlayerGetPosition(GuestPtr<be_f32>(p));
  player::PlayerGetVectorB(GuestPtr<be_f32>(b));
  // Both calls work on the same matrix, and matrix products depend on order, so the translation
  // and the rotation must not be swapped.
  math::ApplyTranslation(GuestPtr<be_f32>(m), GuestPtr<be_f32>(p));
  math::ApplyRotationY(GuestPtr<be_f32>(m), GuestRecord<be_f32>(b)[1]);
  stage::SetSceneLayerBaseMatrix(m);
}

uint32_t RunStageIntro(GuestPtr<StageEventStatus> status) {
  StageEventStatus& s = *status;
  const int32_t id = player::PlayerGetId();
  const int32_t type = player::PlayerGetType(id);
  switch (s.mode_step.get()) {
    case 0:
      // In this mode no scene-layer mode is set and mode_step stays 0; only the banner is
      // requested.
      if (ui::GetFrontEndMode() == kFrontEndModeLink) {
        s.banner_state = kBannerRequested;
        return 1;
      }
      stage::SetSceneLayerMode(ByType(kIntroFirstModes, type));
      s.mode_step = 1;
      [[fallthrough]];
    case 1: {
      // While the first part plays, calls stop here with mode_step 1, so the package release and
      // the banner wait for its end.
      if (stage::GetSceneLayerMode() != 0) return 0;
      ReleaseStageSpritePackage();
      s.banner_state = kBannerRequested;
      // Under flag 22 the intro ends after its first part: no second mode is set, the messages are
      // not armed and mode_step stays 1.
      if (flow::IsGameFlag22() != 0u) return 1;
      // The id counts only under flag 23. Type 1 then gives mode 35 for a nonzero id, and 32 for
      // id 0 or with the flag clear.
      const int32_t with_id = flow::IsGameFlag23() != 0u ? id : 0;
      stage::SetSceneLayerMode(ByType(kIntroSecondModes, type) + (with_id != 0 ? kIntroSecondModeWithId : 0));
      s.intro_message_step = kIntroMessagesArmed;
      s.mode_step = 2;
      [[fallthrough]];
    }
    case 2:
      SetStageAnchorMatrix();
      if (stage::GetSceneLayerMode() != 0) return 0;
      s.mode_step = 3;
      return 1;
    // Calls after the end keep answering 1 without touching the scene layer.
    case 3:
      return 1;
    default:
      return 0;
  }
}

uint32_t RunStageClear(GuestPtr<StageEventStatus> status) {
  StageEventStatus& s = *status;
  const int32_t type = player::PlayerGetType(kCurrentPlayer);
  switch (s.mode_step.get()) {
    case 0: {
      stage::SetSceneLayerMode(ByType(kClearModes, type));
      const int32_t stage = s.stage;
      // Stages other than 13 and 14 all start entry 1, but only stage 5 earns award bit 3 below.
      // Stages 13 and 14 share bit 4, and any other stage earns none.
      figures::StartTask47Entry(StageB(stage) ? kClearActivityB : kClearActivityA);
      if (ui::FrontEndIsInactive() != 0u) {
        if (stage == kClearStageA) settings::AwardUserBit(kClearAwardA, kActiveUser);
        if (StageB(stage)) settings::AwardUserBit(kClearAwardB, kActiveUser);
      }
      s.mode_step = 1;
      [[fallthrough]];
    }
    case 1:
      SetStageAnchorMatrix();
      // Pass indexes 0 and 1 each idle for at least 1000 microseconds. With no idle hook
      // installed, IdleForTime returns at once and nothing is slowed.
      if (tasks::GetTaskPassIndex() < kSlowedPasses) tasks::IdleForTime(kSlowDownMicroseconds);
      if (stage::GetSceneLayerMode() != 0) return 0;
      // mode_step stays 1 here, so the caller has to stop at this answer; another call with the
      // layer still at mode 0 would trigger the event again.
      stage::TriggerTwinSlotEvent(player::PlayerGetId(), kTwinSlotAll);
      return 1;
    default:
      return 0;
  }
}

}  // namespace korvend::stage_events
