#pragma once
// Objective kind 1, one target over two waves: a node of node kind 8
// followed while the player flies, achieved once the node manager's goal
// count turns positive. A wave ends at the stage event: the target is
// stopped, sunk and faded, and the next wave starts in the next stage; a
// target out of view at a wave's end, or a last wave ended unachieved,
// fails it. The grade reads the time run in wave 1.

#include "game/objectives/objective_track_records.h"

#include <cstdint>

namespace korvend::objectives {

inline constexpr int32_t kKind1Key = 0x10000;
inline constexpr uint32_t kKind1StatusBit = 0x100;
inline constexpr int32_t kKind1TargetKind = 8;
// Kind 1's stages: wave 0 runs in 6 or 7, wave 1 in 8.
inline constexpr int32_t kKind1FirstStage = 6;
inline constexpr int32_t kKind1SecondStage = 7;
inline constexpr int32_t kKind1LastStage = 8;
// The phases between the waves.
inline constexpr int32_t kPhaseWaveEnding = 21;
inline constexpr int32_t kPhaseBetweenWaves = 22;
inline constexpr int32_t kPhaseFinishRequested = 40;
inline constexpr int32_t kPhaseReport = 51;
inline constexpr int32_t kPhaseReported = 52;

uint32_t InstallObjectiveKind1(int32_t index);
// The record with 2 waves and 1 target.
void InitObjectiveKind1(uint32_t slot);
void UpdateObjectiveKind1(uint32_t slot);
// 1 when the objective starts in this pass (the peer's time taken over
// from its status pair at `pair`, 0 for none), else 0; phase -1 when stage
// entry 6 or 7 is already finished.
int32_t TestObjectiveKind1Start(uint32_t slot, uint32_t pair);
// Starts at most one cue script of the current wave.
void StepObjectiveKind1Cues(uint32_t slot, ObjectiveTrackData& data);

}  // namespace korvend::objectives
