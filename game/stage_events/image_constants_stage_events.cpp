/*
 * Defines the music track of each stage, in a normal and an alternate table, and the volumes and
 * ending timings used by the stage events. Both tables come from one track list, so a change there
 * reaches both and they cannot drift apart.
 */
#include "game/stage_events/image_constants_stage_events.h"

namespace korvend::stage_events {
namespace {

constexpr int32_t kNoTrack = -1;
// Stage 0 plays the demo folder's stream 1; stages 5 and 13 have no track of
// their own and borrow one by the rules of the first frame.
constexpr int32_t kNormalTracks[kStageMusicCount] = {
    1,  2,  3,  4,  5,  kNoTrack, 6,  7,  8,  9,  10, 11, 12, kNoTrack, 13, 14, 15, 16, 17,
    18, 19, 20, 21, 1,  2,        3,  4,  5,  6,  7,  8,  9,  10,       11, 12, 13, 14, 15};
constexpr int32_t kAlternateTrackBase = 40;

constexpr StageMusicWords NormalTable() {
  StageMusicWords words{};
  // Stages 0 to 22 use tracks 1 to 21 with two gaps, and stages 23 to 37 start again at track 1,
  // so stage 37 gets track 15.
  for (int32_t s = 0; s < kStageMusicCount; ++s) words[static_cast<size_t>(s)] = be_i32{kNormalTracks[s]};
  return words;
}

constexpr StageMusicWords AlternateTable() {
  StageMusicWords words{};
  for (int32_t s = 0; s < kStageMusicCount; ++s) {
    // The marker -1 is passed through unchanged, since adding the base would give 39, which looks
    // like a real track. Stage 22 has track 21 and so becomes 61.
    const int32_t track = kNormalTracks[s] == kNoTrack ? kNoTrack : kAlternateTrackBase + kNormalTracks[s];
    words[static_cast<size_t>(s)] = be_i32{track};
  }
  return words;
}

}  // namespace

ImageConstant<StageMusicWords> StageMusicTable{"StageMusicTable", NormalTable()};
ImageConstant<StageMusicWords> AlternateStageMusicTable{"AlternateStageMusicTable", AlternateTable()};

ImageConstant<be_f32> kDefaultMusicVolume{"StageDefaultMusicVolume", be_f32{1.0f}};
ImageConstant<be_f32> kStatusMusicVolume{"StageStatusMusicVolume", be_f32{0.5f}};
ImageConstant<be_f32> kStep11MusicVolume{"StageStep11MusicVolume", be_f32{0.3f}};

ImageConstant<be_f32> kEndingLeadInDelay{"EndingLeadInDelay", be_f32{1.0f}};
ImageConstant<be_f32> kEndingLeadInSpeed{"EndingLeadInSpeed", be_f32{1.0f}};
ImageConstant<be_f32> kEndingClosingSpeed{"EndingClosingSpeed", be_f32{1.0f}};
// The ending uses this both as the length of the fade and as how long before the scene layer's end
// it begins.
ImageConstant<be_f32> kEndingMusicFadeTime{"EndingMusicFadeTime", be_f32{2.0f}};
// Compared with a strict greater-than, so an end time of 0 makes no fade.
ImageConstant<be_f32> kEndingFadeMinimumEndTime{"EndingFadeMinimumEndTime", be_f32{0.0f}};

ImageConstant<be_f32> kAnchorFill{"StageAnchorFill", be_f32{0.0f}};

}  // namespace korvend::stage_events
