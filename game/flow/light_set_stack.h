#pragma once
// The light-set stack. A light set is one word naming, as light-entry
// indices, the main (directional) light in bits 24..31 and two point lights
// in bits 16..23 and 8..15 (255 = none); bits 0..7 are unused. Drawing code
// pushes the current set, sets its own, queues its draws (each records the
// set) and pops.
//
// Unbalanced use is tolerated as the game has always done it: a depth below
// 0 uses slot 0 and one past 15 slot 15. The first time that happens after a
// reset it is logged.

#include <cstdint>

namespace korvend::flow {

inline constexpr uint32_t kLightSetNoPointLights = 0x00FFFF00;

uint32_t LightSetMain(uint32_t light_set);
uint32_t LightSetPoint(uint32_t light_set, uint32_t n);  // n = 0 or 1

// Main light 0, no point lights, depth 0, every slot 0xFFFFFFFF.
void ResetContextStack();

// Main light = entry (its low byte), no point lights; bits 0..7 kept.
void ContextStackSet(uint32_t entry);
// Into the first point-light byte that holds 255; 0 when neither does.
uint32_t ContextStackAddSubCode(uint32_t entry);
uint32_t ContextStackGet();
void ContextStackPush();
void ContextStackPop();
void ContextStackPushSet(uint32_t entry);

}  // namespace korvend::flow
