#include "game/objectives/objective_slot_queries.h"

namespace korvend::objectives {
namespace {

uint32_t gSlotActive = 0;

}  // namespace

uint32_t AnyObjectiveSlotActive() { return gSlotActive; }

void SetObjectiveSlotActiveAnswer(uint32_t active) { gSlotActive = active != 0 ? 1u : 0u; }

}  // namespace korvend::objectives
