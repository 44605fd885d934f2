#include "game/stage_events/stage_event_stand_ins.h"

namespace korvend::stage_events {
namespace {
uint32_t gSequenceFinished = 0;
uint32_t gTransitionWord = 0;
}  // namespace

uint32_t IsStageEventSequenceFinished() { return gSequenceFinished; }

uint32_t IsStageEventTransitionRunning() { return gTransitionWord; }

void SetStageEventSequenceFinished(uint32_t on) { gSequenceFinished = on != 0 ? 1u : 0u; }

void SetStageEventTransitionRunning(uint32_t word) { gTransitionWord = word; }

}  // namespace korvend::stage_events
