#include "game/stage_events/stage_event_stand_ins.h"

namespace korvend::stage_events {
namespace {
uint32_t gSequenceFinished = 0;
uint32_t gTransitionWord = 0;
uint32_t gEventActive = 0;
}  // namespace

uint32_t IsStageEventSequenceFinished() { return gSequenceFinished; }

uint32_t IsStageEventTransitionRunning() { return gTransitionWord; }

uint32_t IsStageEventActive() { return gEventActive; }

void SetStageEventSequenceFinished(uint32_t on) { gSequenceFinished = on != 0 ? 1u : 0u; }

void SetStageEventTransitionRunning(uint32_t word) { gTransitionWord = word; }

void SetStageEventActive(uint32_t on) { gEventActive = on != 0 ? 1u : 0u; }

}  // namespace korvend::stage_events
