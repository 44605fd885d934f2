/*
 * One guest record holds the stage event state. A reset has to come before the pending query,
 * which relies on the no-package mark. A package request stores the chosen slot there for that
 * query to use.
 */
#include "game/play/stage_event_status.h"

#include "game/player/player_record_queries.h"
#include "game/sprites/sprite_package_load.h"
#include "game/sprites/sprite_package_table.h"

#include <cstring>

namespace korvend::play {

GuestGlobal<StageEventStatus> gStageEventStatus{"StageEventStatus"};

namespace {
constexpr int32_t kPlayerTypeTwo = 2;
constexpr int32_t kNoPackage = -1;
constexpr int32_t kCurrentPlayer = -1;
}  // namespace

void ResetStageEventStatus() {
  std::memset(static_cast<void*>(gStageEventStatus.get()), 0, sizeof(StageEventStatus));
  gStageEventStatus->word_320 = -1;
  // After the zero fill this would name slot 0 as requested.
  gStageEventStatus->model_package_slot = kNoPackage;
}

int32_t GetStageEventWordB() { return gStageEventStatus->word_b; }

uint32_t IsStageEventFlagB() { return (gStageEventStatus->flags & kStageEventFlagB) != 0u ? 1u : 0u; }

void RequestStageModelPackage() {
  const int32_t type = player::PlayerGetType(kCurrentPlayer);
  const int32_t slot = type == kPlayerTypeTwo ? kStageModelPackageTypeTwo : kStageModelPackage;
  sprites::RequestSpritePackage(slot);
  gStageEventStatus->model_player_type = type;
  // Keeping the slot means the pending check follows the package actually requested, even if the
  // player's type changes afterwards.
  gStageEventStatus->model_package_slot = slot;
}

uint32_t IsStageModelPackagePending() {
  const int32_t slot = gStageEventStatus->model_package_slot;
  // Without a request nothing is pending, and -1 never reaches the package table.
  if (slot == kNoPackage) return 0;
  return sprites::IsSpritePackageUnloaded(slot);
}

}  // namespace korvend::play
