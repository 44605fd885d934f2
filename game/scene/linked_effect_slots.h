#pragma once
// The flag-0x800 feature: up to three effect objects tied to the owner. Slot
// A (+288) is a handled object that follows a point offset from the owner's
// matrix; slots B and C (+292, +296) sit at stage reference point 0. Types 37
// and 38 choose slot A's model by their state word (+300) and drop it when
// the state changes; state 1 lets slots B and C go.

#include "game/scene/model_instance.h"
#include "game/scene/model_update_params.h"

#include <cstdint>

namespace korvend::scene {

inline constexpr int32_t kLinkedStateTypeA = 37;
inline constexpr int32_t kLinkedStateTypeB = 38;
// Slot A's model keys: ordinary types, then types 37/38 by state 0, 1, 2.
inline constexpr uint32_t kLinkedModelKeyA = 0x2070000;
inline constexpr uint32_t kLinkedModelKeyB = 0x2070003;
inline constexpr uint32_t kLinkedStateKeys[3] = {0x2280000, 0x2290000, 0x2270000};
inline constexpr int32_t kLinkedStateCount = 3;
// The state in which slots B and C are let go, and the one whose slot B has
// an effect and height of its own.
inline constexpr int32_t kLinkedQuietState = 1;
inline constexpr int32_t kLinkedOwnEffectState = 2;
inline constexpr int32_t kLinkedHandledCount = 21;
// Slot B's effect: ordinary types, types 37/38 in state 2, in other states;
// slot C's effect.
inline constexpr uint32_t kLinkedEffectOrdinary = 1;
inline constexpr uint32_t kLinkedEffectState2 = 6;
inline constexpr uint32_t kLinkedEffectOtherState = 5;
inline constexpr uint32_t kLinkedEffectSlotC = 7;
// Slot A, B, C in ModelInstance::linked_slots.
inline constexpr int32_t kLinkedSlotA = 0;
inline constexpr int32_t kLinkedSlotB = 1;
inline constexpr int32_t kLinkedSlotC = 2;

void UpdateLinkedEffectSlots(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> owner);

}  // namespace korvend::scene
