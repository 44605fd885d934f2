#pragma once
// The flash level: flash impulses that effect code places in the world
// compete every update by the share of the screen they cover; the strongest
// starts the level envelope. An impulse that has started the envelope runs
// out its lifetime; one that never did ends as soon as it is out of view,
// too small or weaker than an earlier one of the same update.

#include "game/flow/brightness_state.h"
#include "game/object_pool/param_sets/brightness_params.h"
#include "generated/default/guest_pointer.h"

namespace korvend::flow {

float ComputeFlashLevel(GuestPtr<FlashBlock> block, GuestPtr<object_pool::LevelParams> params);
// Ages the impulses and picks the strongest of those not yet taken: its
// address (0 for none) into `chosen`, its weight into `weight`.
void SelectFlashImpulse(GuestPtr<FlashBlock> block, GuestPtr<object_pool::LevelParams> params, GuestPtr<be_u32> chosen,
                        GuestPtr<be_f32> weight);

}  // namespace korvend::flow
