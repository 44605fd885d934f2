#pragma once
// What the stage events' transition asks of task 11: the next stage's
// layout, the transition's mode bytes, and whether the pool has settled.
//
// Built only as far as that caller needs: task 11 keeps no layout yet, so
// the requests are recorded, the pool is always near its target, and its
// state byte reads 1 once a stage layout was requested.

#include <cstdint>

namespace korvend::object_pool {

void SetTask11Stage(int32_t stage, int32_t variant);
void SetTask11ModeBytes(uint32_t a, uint32_t b);
uint32_t IsTask11ValueNear();
uint32_t GetTask11StateByte();

struct PoolTransitionCalls {
  int32_t stage = -1;  // the last stage asked for; -1 none since the clear
  uint32_t stage_requests = 0;
  uint32_t mode_a = 0;
  uint32_t mode_b = 0;
  uint32_t mode_requests = 0;
};
const PoolTransitionCalls& GetPoolTransitionCalls();
void ClearPoolTransitionCalls();

}  // namespace korvend::object_pool
