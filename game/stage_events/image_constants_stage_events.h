#pragma once
// Title-image data of task 46 itself: the stage music tables and volumes,
// the ending's timings, and the fill of the intro's anchor vectors.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::stage_events {

// Word s: the music track of stage s; -1 = the stage has no track of its own.
inline constexpr int32_t kStageMusicCount = 38;
using StageMusicWords = std::array<be_i32, kStageMusicCount>;
extern ImageConstant<StageMusicWords> StageMusicTable;
// The table in use while the game's byte H is set.
extern ImageConstant<StageMusicWords> AlternateStageMusicTable;

// The music volume by default, while the player's status flag holds, and in
// game step 11 (which wins).
extern ImageConstant<be_f32> kDefaultMusicVolume;
extern ImageConstant<be_f32> kStatusMusicVolume;
extern ImageConstant<be_f32> kStep11MusicVolume;

// The ending: the lead-in's delay in seconds, the speeds of its lead-in and
// closing animations, the music's fade before the scene layer ends (seconds)
// and the end time above which that fade is made.
extern ImageConstant<be_f32> kEndingLeadInDelay;
extern ImageConstant<be_f32> kEndingLeadInSpeed;
extern ImageConstant<be_f32> kEndingClosingSpeed;
extern ImageConstant<be_f32> kEndingMusicFadeTime;
extern ImageConstant<be_f32> kEndingFadeMinimumEndTime;

// What the anchor's position and vector hold before the player's are read.
extern ImageConstant<be_f32> kAnchorFill;

}  // namespace korvend::stage_events
