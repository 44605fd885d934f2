#pragma once
// The stage script: the per-frame body of a director presentation, run once
// in every ready frame right after the frame counter's step. By start-up
// state it waits for the scene layer (0), plays a demo stage and fades out
// before its end (1), choreographs four figures over a fixed stage (2), or
// steps through the roster-driven display show (3); in every state it then
// keeps the caption up to date. True ends the presentation.

#include "game/stage/stage_director.h"

#include <cstdint>

namespace korvend::stage {

inline constexpr int32_t kScriptPhaseStart = 0;
inline constexpr int32_t kScriptPhaseWait = 1;
inline constexpr int32_t kScriptPhaseDrain = 2;
inline constexpr int32_t kScriptPhaseFadeWindow = 64;
inline constexpr int32_t kScriptPhaseFading = 96;
// Frames before the end frame at which the closing fade starts, and its length.
inline constexpr int32_t kFadeLead = 15;
inline constexpr int32_t kClosingFadeFrames = 16;

bool RunStageScript(StageDirectorWork& work);
// Starts the white fade and the music's fade over `frames` and arms the
// frame limit with it.
void BeginDirectorFadeOut(StageDirectorWork& work, int32_t frames);
void UpdateDirectorCaption(StageDirectorWork& work);

// The figure show's four timelines (figure_timelines.cpp), one per handle.
void RunFirstFigureTimeline(StageDirectorWork& work);
void RunSecondFigureTimeline(StageDirectorWork& work);
void RunThirdFigureTimeline(StageDirectorWork& work);
void RunFourthFigureTimeline(StageDirectorWork& work);

}  // namespace korvend::stage
