#pragma once
// What other subsystems read of the stage-event status record. The record
// is static, so these work whether or not task 46 runs.

#include <cstdint>

namespace korvend::stage_events {

int32_t GetStageEventWordB();
uint32_t IsStageEventFlagB();
// Requests package 41 for a current player of type 2, else 31, and records
// the type.
void RequestStageModelPackage();
// 1 while the held package is not loaded; 0 when none is held.
uint32_t IsStageModelPackagePending();

}  // namespace korvend::stage_events
