#pragma once
// The enter, frame and exit handlers of the application modes (see
// app_mode_record.h for how the machine calls them). Modes and what they
// wait for:
//   0  boot: task 2 loads the start-up data, then 13 (or 8 when the scene
//      byte is set) after a two-second pause;
//   1, 8, 9  pass-throughs to 5 and 1;
//   4  stage playback: the stage director plays the next demo stage, then 5;
//   5  package wait: the title with its sprite packages, then 4;
//   7  gameplay while task 37 lives, then 5;
//   10 the error message while task 'MMIE' lives, then 1;
//   13 the start screen until its service ends and its packages are held, then 4;
//   14 the front-end task 'OPCR', then 5;
//   15, 16 forward to 13.
// Every sign-out (the record's sign-out byte) in 4, 5, 7 and 14 leads to 13.

#include "game/app_modes/app_mode_record.h"
#include "generated/default/guest_pointer.h"

#include <array>
#include <cstdint>

namespace korvend::app_modes {

using AppModePtr = GuestPtr<AppModeRecord>;

// The sprite packages the start screen and the title need.
inline constexpr std::array<int32_t, 3> kTitleSpritePackages{5, 10, 15};
// The boot mode's pause before the next mode: 100 periods of 20,000 us.
inline constexpr int32_t kBootExitIdleFrames = 100;
// A player who joins during playback starts gameplay this many frames later,
// while the stage director winds the stage down.
inline constexpr int32_t kJoinDeferFrames = 15;
// The timed-effect kind the attract modes keep running.
inline constexpr int32_t kAttractTimedEffect = 10;

// Mode 0.
void EnterStageControllerMode(AppModePtr record);
void StageControllerModeFrame(AppModePtr record);
void StageControllerModeExit(AppModePtr record);
// Modes 1, 8 and 9.
void EnterPassToMode5(AppModePtr record);
void PassToMode5Frame(AppModePtr record);
void EnterPassToMode1(AppModePtr record);
void PassToMode1Frame(AppModePtr record);
// Mode 4.
void EnterStagePlaybackMode(AppModePtr record);
void StagePlaybackModeFrame(AppModePtr record);
void KillChildrenModeExit(AppModePtr record);
// Mode 5.
void EnterPackageWaitMode(AppModePtr record);
void PackageWaitModeFrame(AppModePtr record);
void PackageWaitModeExit(AppModePtr record);
// Mode 7.
void EnterGameplayMode(AppModePtr record);
void GameplayModeFrame(AppModePtr record);
void GameplayModeExit(AppModePtr record);
// Mode 10.
void EnterErrorMessageMode(AppModePtr record);
void ErrorMessageModeFrame(AppModePtr record);
void ErrorMessageModeExit(AppModePtr record);
// Mode 13.
void EnterMode13(AppModePtr record);
void Mode13Frame(AppModePtr record);
void Mode13Exit(AppModePtr record);
// Mode 14.
void EnterFrontEndTaskMode(AppModePtr record);
void FrontEndTaskModeFrame(AppModePtr record);
// Modes 15 and 16.
void EnterForwardModeB(AppModePtr record);
void ForwardModeBFrame(AppModePtr record);
void EnterForwardModeA(AppModePtr record);
void ForwardToMode13Frame(AppModePtr record);
void ForwardModeExit(AppModePtr record);

}  // namespace korvend::app_modes
