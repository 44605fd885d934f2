#pragma once
// Objective kind 4, a target group over two waves: three nodes of node kind
// 35 to bring down. The first wave ends once their summed strength falls to
// a threshold; the remaining targets then spin away in an exit sequence and
// fade, and the timed second wave starts in the next stage, its countdown
// shown at the marker. Cleared when no target of the kind is left at a
// wave's end, graded by the second wave's time.

#include "game/objectives/objective_track_records.h"

#include <cstdint>

namespace korvend::objectives {

inline constexpr int32_t kKind4Key = 0x40000;
inline constexpr uint32_t kKind4StatusBit = 0x800;
inline constexpr int32_t kKind4TargetKind = 35;
// Wave 0 runs in stage 21, wave 1 in stage 22.
inline constexpr int32_t kKind4FirstStage = 21;
inline constexpr int32_t kKind4SecondStage = 22;
inline constexpr uint32_t kCueCountdownTick = 0x100E8;
inline constexpr uint32_t kCueTimeUp = 0x100E4;
// kind 4's phases between the waves: the exit sequence, the fade, the wait
// for the next stage.
inline constexpr int32_t kPhaseTargetsLeaving = 21;
inline constexpr int32_t kPhaseTargetsFading = 22;
inline constexpr int32_t kPhaseAwaitingStage = 23;
// cueBits: the between-wave announcement played.
inline constexpr uint32_t kKind4AnnouncementPlayed = 0x10;

uint32_t InstallObjectiveKind4(int32_t index);
// The record with 2 waves and 3 targets, the measure and the times.
void InitObjectiveKind4(uint32_t slot);
void UpdateObjectiveKind4(uint32_t slot);
// The second wave's remaining time at the marker, in seconds and hundredths.
void DrawObjectiveKind4(uint32_t slot);
// 1 when the objective starts in this pass (the peer's time taken over from
// its status pair at `pair`, 0 for none); phase -1 when stage 21's entry is
// already finished.
int32_t TestKind4Start(uint32_t slot, uint32_t pair);
// The live targets' strength over their initial strength; zero when that
// sum is below 1.
float GetKind4StrengthRatio(const ObjectiveTrackData& data);
// Plays at most one of the distance and hurry cues.
void PlayKind4Cue(uint32_t slot, ObjectiveTrackData& data);
// Sets every live target at one height from the lowest of them.
void SetKind4TargetDepth(ObjectiveTrackData& data, const TrackPlacementTable& table);
// One step of the exit sequence; 1 once every target has fallen away.
int32_t RunKind4TargetExit(uint32_t slot, ObjectiveTrackData& data);

}  // namespace korvend::objectives
