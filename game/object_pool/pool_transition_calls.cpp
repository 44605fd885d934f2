/*
 * Records the latest stage and mode requests with their counts in one shared record; the state
 * byte is derived from the stage count, so clearing the record returns it to 0.
 */
#include "game/object_pool/pool_transition_calls.h"

namespace korvend::object_pool {
namespace {
PoolTransitionCalls gCalls;
}  // namespace

void SetTask11Stage(int32_t stage, int32_t /*variant*/) {
  gCalls.stage = stage;
  ++gCalls.stage_requests;
}

void SetTask11ModeBytes(uint32_t a, uint32_t b) {
  gCalls.mode_a = a;
  gCalls.mode_b = b;
  ++gCalls.mode_requests;
}

uint32_t IsTask11ValueNear() { return 1; }
uint32_t GetTask11StateByte() { return gCalls.stage_requests != 0u ? 1u : 0u; }

const PoolTransitionCalls& GetPoolTransitionCalls() { return gCalls; }
void ClearPoolTransitionCalls() { gCalls = {}; }

}  // namespace korvend::object_pool
