#include "game/stage_events/stage_event_accessors.h"

#include "game/player/player_record_queries.h"
#include "game/sprites/sprite_package_load.h"
#include "game/sprites/sprite_package_table.h"
#include "game/stage_events/stage_event_status.h"

namespace korvend::stage_events {
namespace {
constexpr int32_t kPlayerTypeTwo = 2;
constexpr int32_t kNoPackage = -1;
constexpr int32_t kCurrentPlayer = -1;

int32_t PackageOf(int32_t type) { return type == kPlayerTypeTwo ? kStageModelPackageTypeTwo : kStageModelPackage; }

uint32_t Flag(uint32_t bit) { return (gStageEventStatus->flags & bit) != 0u ? 1u : 0u; }
}  // namespace

uint32_t IsStageEventIntroMode() { return gStageEventStatus->mode == StageEventMode::Opening ? 1u : 0u; }

uint32_t IsStageEventModeBit() {
  return gStageEventStatus->mode == StageEventMode::Running ? Flag(StageEventFlag::IntroElapsed) : 0u;
}

uint32_t IsStageEventClockRunning() { return Flag(StageEventFlag::EventClock); }

uint32_t IsStageEventFlagA() {
  return gStageEventStatus->transition_step != 0 ? Flag(StageEventFlag::DetourAhead) : 0u;
}

uint32_t IsStageEventActive() { return Flag(StageEventFlag::Committed); }
uint32_t IsStageEventFlagB() { return Flag(StageEventFlag::Fading); }
float GetStageEventFloat() { return gStageEventStatus->fade_level; }
int32_t GetStageEventWordA() { return gStageEventStatus->choice; }
int32_t GetStageEventWordB() { return gStageEventStatus->end_result; }
int32_t GetStageEventWordC() { return static_cast<int32_t>(gStageEventStatus->event_frames.get()); }
uint32_t IsStageEventTransitionRunning() { return gStageEventStatus->transition_step != 0 ? 1u : 0u; }
uint32_t IsStageEventSequenceFinished() { return Flag(StageEventFlag::SequenceFinished); }

void HoldStageEventTransition() {
  gStageEventStatus->flags = gStageEventStatus->flags | StageEventFlag::HoldTransition;
}

void RequestStageEventQuit() { gStageEventStatus->rewind_request = 1; }

void RequestStageModelPackage() {
  const int32_t type = player::PlayerGetType(kCurrentPlayer);
  sprites::RequestSpritePackage(PackageOf(type));
  gStageEventStatus->result_sprite_type = type;
}

uint32_t IsStageModelPackagePending() {
  const int32_t type = gStageEventStatus->result_sprite_type;
  if (type == kNoPackage) return 0;
  return sprites::IsSpritePackageUnloaded(PackageOf(type));
}

void ReleaseStageSpritePackage() {
  const int32_t type = gStageEventStatus->result_sprite_type;
  if (type == kNoPackage) return;
  sprites::ReleaseSpritePackage(PackageOf(type));
  gStageEventStatus->result_sprite_type = kNoPackage;
}

}  // namespace korvend::stage_events
