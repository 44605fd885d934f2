/*
 * Moves the pool from one layout to another as a state machine that runs one phase step per call.
 * A step names its successor in nextPhase, which RunPoolTransition adopts at the start of the
 * following call; a step that leaves nextPhase alone is run again. phaseTimer rises in FadeIn,
 * falls in FadeOut and is handed to the extra layer as its value. The extra layer bridges the time
 * between releasing the old live layer and swapping in the next one.
 */
#include "game/object_pool/ground/pool_transition.h"

#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/object_pool/ground/image_constants_ground_life.h"
#include "game/object_pool/ground/image_constants_ground_placement.h"
#include "game/object_pool/ground/key_registry.h"
#include "game/object_pool/ground/pool_layer_setup.h"
#include "game/object_pool/ground/stage_sprite_packages.h"
#include "game/player/player_vector_queries.h"
#include "game/sprites/sprite_package_table.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

namespace korvend::object_pool {
namespace {

float Rest() { return math::kZero->get(); }
float Full() { return math::kOne->get(); }
GuestPtr<be_f32> Vector(be_f32* v) { return GuestPtrTo(v); }

// Scroll and travel get the same increments, so the difference between them is unchanged. In the
// narrow case x is scaled from the motion, while z is a fixed drift that ignores it.
void Drift(PoolWorkArea& work) {
  PoolLayer& extra = work.layers[kPoolExtraLayer];
  const bool narrow = work.narrowLayer2 != 0u;
  const float dx = narrow ? work.motionVector[0].get() * kPoolNarrowFactor->get() : work.motionVector[0].get();
  const float dz = narrow ? kTransitionConstants->narrowDrift.get() : work.motionVector[2].get();
  extra.scroll[0] = extra.scroll[0].get() + dx;
  extra.travel[0] = extra.travel[0].get() + dx;
  extra.scroll[2] = extra.scroll[2].get() + dz;
  extra.travel[2] = extra.travel[2].get() + dz;
}

void BringInExtraLayer(PoolWorkArea& work) {
  PoolLayer& extra = work.layers[kPoolExtraLayer];
  work.narrowLayer2 = stage_events::IsStageEventFlagA() != 0u ? 0 : 1;
  const uint32_t entry = work.narrowLayer2 != 0u ? kPoolSpecialRecordB : kPoolSpecialRecord;
  SetUpPoolLayer(extra, PoolLayoutEntryAt(static_cast<int32_t>(entry)), 0);
  SetKeyRegistryEntryAlpha(extra.registryKey.get(), Full());
  // Clearing comes first, so a bit named in both masks ends up set.
  extra.flags = (extra.flags.get() & ~kExtraLayerFlagsCleared) | kExtraLayerFlagsSet;
  work.phaseTimer = Rest();
  work.transitionReady = 0;
  work.skipFadeOut = 0;
  work.nextPhase = 2;
}

void FadeIn(PoolWorkArea& work) {
  work.phaseTimer = work.phaseTimer.get() + kTransitionConstants->fadeInStep.get();
  if (!(work.phaseTimer.get() >= Full())) return;
  ReleaseStageSpritePackages();
  work.nextPhase = 3;
  work.phaseTimer = Full();
  PoolLayer& extra = work.layers[kPoolExtraLayer];
  extra.flags = extra.flags.get() | kLayerTilesDrawn;
  // The tint is taken over before the live layer is released, while that layer still holds it.
  extra.tintColour = work.layers[kPoolLiveLayer].tintColour.get();
  ReleasePoolLayer(work.layers[kPoolLiveLayer]);
}

void SetUpPending(PoolWorkArea& work) {
  // With no layout pending the phase stays 3, and this test is repeated on the next call.
  if (work.pendingLayout.get() == -1) return;
  PoolLayer& next = work.layers[kPoolNextLayer];
  const bool load_now = (work.flags.get() & kPoolLoadNowLayout) != 0u;
  SetUpPoolLayer(next, PoolLayoutEntryAt(work.pendingLayout.get()), load_now ? 1 : 0);
  work.nextKey = next.registryKey.get();
  // Two layouts may share a registry key; the existing entry then serves both and keeps its alpha.
  // A different key starts at the rest alpha and is brought up by the cross-fade.
  if (work.currentKey.get() != work.nextKey.get()) {
    FindOrAddTask12Entry(work.nextKey.get());
    SetKeyRegistryEntryScale(work.nextKey.get(), Vector(next.registryScale));
    SetKeyRegistryEntryAlpha(work.nextKey.get(), Rest());
  }
  work.pendingLayout = -1;
  work.flags = work.flags.get() & ~kPoolLoadNowLayout;
  work.nextPhase = 4;
}

void WaitForPackages(PoolWorkArea& work) {
  const uint32_t entry = work.layers[kPoolNextLayer].layoutEntry.get();
  if (entry != 0u) {
    for (const be_i32& slot : GuestRecord<PoolLayoutEntry>(entry)->spritePackages) {
      if (slot.get() != kPoolNoPackage && sprites::IsSpritePackageUnloaded(slot.get()) != 0u) return;
    }
  }
  // Readiness is reported even while the request is still set; the swap waits until
  // transitionRequest is 0.
  work.transitionReady = 1;
  if (work.transitionRequest == 0u) work.nextPhase = 5;
}

void Swap(PoolWorkArea& work) {
  // A shared key must stay registered, since the new live layer goes on using it.
  if (work.currentKey.get() != work.nextKey.get()) RemoveKeyRegistryEntry(work.currentKey.get());
  work.currentKey = work.nextKey.get();
  PoolLayer& extra = work.layers[kPoolExtraLayer];
  extra.flags = extra.flags.get() & ~kLayerTilesDrawn;
  PoolLayer& live = work.layers[kPoolLiveLayer];
  CopyPoolLayer(live, work.layers[kPoolNextLayer]);
  SetKeyRegistryEntryAlpha(live.registryKey.get(), Full());
  live.flags = live.flags.get() | kLayerRunsCallback | kLayerDrawn;
  // Cleared and not released, because the live layer has taken over its contents.
  ClearPoolLayer(work.layers[kPoolNextLayer]);
  work.nextPhase = 6;
  // From the rest value the first subtraction in FadeOut already falls below it, so the fade ends
  // in one call.
  if (work.skipFadeOut != 0u) work.phaseTimer = Rest();
}

void FadeOut(PoolWorkArea& work) {
  const int32_t passes = tasks::ScaleByFrameFactorToInt(kTransitionConstants->fadeOutTime.get());
  // The pass count is worked out afresh on each call, so the step follows the frame factor: 4
  // passes take off a quarter of the full value per call.
  work.phaseTimer = work.phaseTimer.get() - Full() / static_cast<float>(passes);
  if (work.phaseTimer.get() > Rest()) return;
  work.phaseTimer = Rest();
  work.nextPhase = kTransitionIdle;
  ReleasePoolLayer(work.layers[kPoolExtraLayer]);
}

void Step(PoolWorkArea& work) {
  switch (work.phase.get()) {
    case 1: return BringInExtraLayer(work);
    case 2: return FadeIn(work);
    case 3: return SetUpPending(work);
    case 4: return WaitForPackages(work);
    case 5: return Swap(work);
    case 6: return FadeOut(work);
    default: return;
  }
}

void FollowRunningTransition(PoolWorkArea& work) {
  GuestStackScratch scratch(3 * sizeof(be_f32));
  be_f32* v = scratch.as<be_f32>();
  const int32_t current = work.currentKey.get();
  const int32_t next = work.nextKey.get();
  // The test reads phase, not nextPhase, so the call that finishes waiting still cross-fades. At f
  // = 0.25 the current sprite has alpha 0.75 and the next one 0.25.
  if (current != next && work.phase.get() == 4) {
    const float f = stage_events::GetStageEventFloat();
    SetKeyRegistryEntryAlpha(current, Full() - f);
    SetKeyRegistryEntryAlpha(next, f);
    v[0] = Rest();
    v[1] = -player::PlayerGetScalarC();
    v[2] = Rest();
    SetKeyRegistryEntryPosition(next, Vector(v));
  }
  for (int32_t i = 0; i < 3; ++i) v[i] = Rest();
  flow::GetGamePointB(Vector(v));
  const TransitionConstants& k = *kTransitionConstants;
  PoolLayer& extra = work.layers[kPoolExtraLayer];
  extra.offset[1] = v[1].get() - k.extraDepth.get();
  extra.layerValue = work.phaseTimer.get();
  const float drop = work.narrowLayer2 != 0u ? k.narrowDrop.get() : k.normalDrop.get();
  extra.offset[1] = extra.offset[1].get() - drop;
  work.viewOffset[1] = Rest();
  SetKeyRegistryEntryPosition(work.layers[kPoolLiveLayer].registryKey.get(), Vector(work.viewOffset));
}

}  // namespace

void RunPoolTransition(PoolWorkArea& work) {
  // A request seen while a phase is still running does not restart the transition. From idle,
  // phase 1 is adopted and run within this same call.
  if (work.transitionRequest != 0u && work.phase.get() == kTransitionIdle) work.nextPhase = 1;
  if (work.phase.get() != work.nextPhase.get()) work.phase = work.nextPhase.get();
  if (work.phase.get() == kTransitionIdle) return;
  Drift(work);
  Step(work);
  FollowRunningTransition(work);
}

}  // namespace korvend::object_pool
