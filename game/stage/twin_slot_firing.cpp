/*
 * Answers from one shared flag, whatever the slot or launcher; it starts at 0.
 */
#include "game/stage/twin_slot_firing.h"

namespace korvend::stage {
namespace {
uint32_t gFiring = 0;
}  // namespace

uint32_t IsTwinSlotFiring(int32_t /*index*/, int32_t /*launcher*/) { return gFiring; }

void SetTwinSlotFiring(uint32_t on) { gFiring = on != 0 ? 1u : 0u; }

}  // namespace korvend::stage
