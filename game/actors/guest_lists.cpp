/*
 * Hands out two fixed lists, one of the actor routines and one of the actor globals, for
 * registration with the title image. Both live in function-local statics, so the returned spans
 * stay valid for the life of the program and callers own nothing. The lists have to be kept in
 * step by hand with the kind tables and the constant definitions, since nothing here derives one
 * from the other.
 */
#include "game/actors/guest_lists.h"

#include "game/actors/actor_aim.h"
#include "game/actors/actor_arrival.h"
#include "game/actors/actor_effects.h"
#include "game/actors/actor_homing.h"
#include "game/actors/actor_kind_flags.h"
#include "game/actors/actor_motion.h"
#include "game/actors/actor_pool_task.h"
#include "game/actors/actor_pool_update.h"
#include "game/actors/actor_spawn.h"
#include "game/actors/actor_steering.h"
#include "game/actors/actor_sprite_draws.h"
#include "game/actors/actor_streaks.h"
#include "game/actors/actor_update_handlers.h"
#include "game/actors/image_constants_actor_homing.h"
#include "game/actors/image_constants_actor_kinds.h"

namespace korvend::actors {

// The first entry carries an explicit address while the others are given by routine alone. Every
// handler the kind table names, from InitActorStreakLength to DrawActorStreakSprite0, also appears
// here, so a handler newly added to that table belongs in this list too.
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
      GUEST_FUNCTION(DrawHandlerSprite),
      GUEST_FUNCTION(DrawHandlerSpriteUnlessFinished),
      GUEST_FUNCTION(DrawActorTumblingSprite),
      GUEST_FUNCTION(MarkActorFinished),
      GUEST_FUNCTION(EmptyActorHandler),
      GUEST_FUNCTION(InitActorStreakLength),
      GUEST_FUNCTION(DrawActorStreak),
      GUEST_FUNCTION(DrawActorStreakSprite0),
      GUEST_FUNCTION(OnActorInstanceEffectEnd),
      GUEST_FUNCTION(ReleaseHandlerEffects),
      GUEST_FUNCTION(ReleaseHandlerEffectsAndSound),
      GUEST_FUNCTION(SpawnHandlerAimEffectsInstance),
      GUEST_FUNCTION(SpawnHandlerAimEffect),
      GUEST_FUNCTION(SpawnHandlerEffect),
      GUEST_FUNCTION(UpdateHandlerExpireByRange),
      GUEST_FUNCTION(UpdateHandlerBallistic),
      GUEST_FUNCTION(UpdateHandlerProximitySound),
      GUEST_FUNCTION(SteerActorAim),
      GUEST_FUNCTION(UpdateActorArrival),
      GUEST_FUNCTION(ActorTurnStep),
      GUEST_FUNCTION(UpdateHandlerHoming),
      GUEST_FUNCTION(UpdateHandlerHomingProximitySound),
  };
  // The span takes its length from the array, so adding an entry needs no separate count.
  return functions;
}

// Holds pointers only, so building the list reads none of the globals and does not depend on their
// having been constructed. Scalars, arrays and the combined level and kind table share it through
// their GuestGlobalBase base. Each constant defined in the two image constant files is listed
// once; a new definition there needs its own line here.
std::span<GuestGlobalBase* const> ActorsGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &ActorLevelAndKindTable, &ActorVariantTable,      &ActorThresholdFloat, &ActorTimeScaleAInit,
      &ActorTimeScaleBInit,    &ActorOptionRangeFactor, &ActorNearDepth,      &ActorFarDepth,
      &ActorRate,              &ActorAngleA,            &ActorAngleB,         &ActorBlendPad,
      &ActorStreakLength,      &ActorAttenuationA,      &ActorAttenuationB,   &ActorOwnerOffsetXA,
      &ActorOwnerOffsetXB,     &ActorOwnerOffsetYA,     &ActorOwnerOffsetYB,  &ActorFallbackOffsetXA,
      &ActorFallbackOffsetXB,  &ActorFallbackOffsetYA,  &ActorFallbackOffsetYB, &ActorPlayerOffsetXA,
      &ActorPlayerOffsetXB,    &ActorPlayerOffsetYB,    &ActorAimAhead,       &ActorAttachedDepth,
      &ActorTurn,              &ActorOwnerDepth,        &ActorLockOnWeight,   &ActorPlayerDepthLimit,
      &ActorPlayerAimDepth,    &ActorTurnWeight,        &ActorRampTime,       &ActorGravity,
      &ActorNearDistance,      &ActorVolumeSlope,       &ActorExpirePhase,    &ActorFinishScale,
      &ActorLostDepth,         &ActorTurnMax,           &ActorLeadTolerance,  &ActorTurnBase,
      &ActorRampRate,          &ActorHighDepth,         &ActorLateralGainH,   &ActorLateralGainVAlt,
      &ActorLateralLimitGain,  &ActorLateralLimitGainAlt, &ActorLimitDecay,   &ActorOffsetStep,
      &ActorMode4Speed,        &ActorMode4Gain,         &ActorMode4Reach,     &ActorTurnScale,
      &ActorPitchMax,          &ActorYawMax,            &ActorHomingSoundRange, &ActorShrinkPhase,
  };
  return globals;
}

}  // namespace korvend::actors
