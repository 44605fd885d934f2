#include "game/actors/guest_lists.h"

#include "game/actors/actor_kind_flags.h"
#include "game/actors/actor_motion.h"
#include "game/actors/actor_pool_task.h"
#include "game/actors/actor_pool_update.h"
#include "game/actors/actor_spawn.h"
#include "game/actors/image_constants_actor_kinds.h"

namespace korvend::actors {

std::span<const GuestFunctionDef> ActorsGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x8219B9A0, CreateActorPoolTask),
      GUEST_FUNCTION(ActorPoolInit),
      GUEST_FUNCTION(ActorPoolUpdate),
      GUEST_FUNCTION(ActorPoolExit),
      GUEST_FUNCTION(ActorPoolDraw),
      GUEST_FUNCTION(SpawnActor),
      GUEST_FUNCTION(UpdateHandlerMove),
      GUEST_FUNCTION(GetActorKindInfo),
      GUEST_FUNCTION(GetActorKindFlags),
  };
  return functions;
}

std::span<GuestGlobalBase* const> ActorsGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &ActorLevelAndKindTable, &ActorVariantTable,      &ActorThresholdFloat, &ActorTimeScaleAInit,
      &ActorTimeScaleBInit,    &ActorOptionRangeFactor, &ActorNearDepth,      &ActorFarDepth,
  };
  return globals;
}

}  // namespace korvend::actors
