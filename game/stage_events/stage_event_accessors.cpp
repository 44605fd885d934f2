/*
 * Gives other subsystems the end result and the fading flag from the global status record, and
 * manages the request for the stage model package.
 */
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
}  // namespace

int32_t GetStageEventWordB() { return gStageEventStatus->end_result; }

uint32_t IsStageEventFlagB() { return (gStageEventStatus->flags & StageEventFlag::Fading) != 0u ? 1u : 0u; }

void RequestStageModelPackage() {
  const int32_t type = player::PlayerGetType(kCurrentPlayer);
  sprites::RequestSpritePackage(PackageOf(type));
  // Stores the player type rather than the package number, so the pending check asks about the
  // package requested here even if the current player's type changes later.
  gStageEventStatus->result_sprite_type = type;
}

uint32_t IsStageModelPackagePending() {
  const int32_t type = gStageEventStatus->result_sprite_type;
  // The field holds a type, and -1 in it means that nothing was requested.
  if (type == kNoPackage) return 0;
  return sprites::IsSpritePackageUnloaded(PackageOf(type));
}

}  // namespace korvend::stage_events
