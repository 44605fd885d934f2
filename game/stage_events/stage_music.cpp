/*
 * Chooses the music track and volume from the status record on each update. FirstUpdate restarts
 * the music with an opening track, Committed crossfades to the current stage's track, and the
 * volume is set last whatever the flags. Tracks come from the guest music table through
 * StageMusicTrack, with -1 standing for no track.
 */
#include "game/stage_events/stage_music.h"

#include "game/app_modes/app_mode_record.h"
#include "game/audio/sound_calls.h"
#include "game/camera/state/sub_record_accessors.h"
#include "game/flow/game_state.h"
#include "game/player/player_record_queries.h"
#include "game/stage_events/image_constants_stage_events.h"
#include "game/stage_events/stage_event_status.h"
#include "game/ui/front_end_mode.h"
#include "platform/runtime/logging.h"

namespace korvend::stage_events {
namespace {

constexpr int32_t kNoTrack = -1;
constexpr int32_t kFrontEndModeLink = 3;
// Stage 5 borrows word 3 in front-end mode 3.
constexpr int32_t kBorrowingStage = 5;
constexpr int32_t kBorrowedWord = 3;
constexpr int32_t kVolumeStep = 11;
// The switch to the next stage's track: out over (60, 0), in over (30, 0).
constexpr int32_t kSwitchOutA = 60;
constexpr int32_t kSwitchOutB = 0;
constexpr int32_t kSwitchInA = 30;
constexpr int32_t kSwitchInB = 0;

// Tries the stage's own word first, then the borrowed word, then the stage of the picked progress
// row.
int32_t FirstTrack(const StageEventStatus& s) {
  const int32_t stage = s.stage;
  const int32_t track = StageMusicTrack(s, stage);
  if (track != kNoTrack) return track;
  if (stage == kBorrowingStage && ui::GetFrontEndMode() == kFrontEndModeLink) return StageMusicTrack(s, kBorrowedWord);
  const int32_t picked = s.progress.completed;
  if (picked <= 0) return kNoTrack;
  if (picked > kProgressRowCount) {
    VELA_LOG("stage_events", spdlog::level::warn, "UpdateStageMusic: picked level {} outside the progress block", picked);
    return kNoTrack;
  }
  // The picked level counts from 1, so 2 reads rows[1]. The stage byte is sign-extended, so 0xFF
  // becomes -1 and StageMusicTrack rejects it.
  return StageMusicTrack(s, static_cast<int8_t>(s.progress.rows[static_cast<size_t>(picked - 1)].stage));
}

void StartFirstTrack(const StageEventStatus& s) {
  // Playback mode uses the stage's own word without the fallbacks, and starts nothing while the
  // scene flag is clear.
  if (app_modes::GetAppMode() == app_modes::kStagePlaybackMode) {
    if (camera::IsSceneFlagSet() != 0u) audio::RestartMusic(StageMusicTrack(s, s.stage));
    return;
  }
  audio::RestartMusic(FirstTrack(s));
}

// Later tests override earlier ones, so step 11 wins over the status flag.
float MusicVolume() {
  float v = *kDefaultMusicVolume;
  if (player::PlayerGetStatusFlag() != 0u) v = *kStatusMusicVolume;
  if (flow::GetGameStep() == kVolumeStep) v = *kStep11MusicVolume;
  return v;
}

}  // namespace

int32_t StageMusicTrack(const StageEventStatus& status, int32_t stage) {
  if (stage < 0 || stage >= kStageMusicCount || status.music_table == 0u) {
    VELA_LOG("stage_events", spdlog::level::warn, "StageMusicTrack: stage {} outside the music table", stage);
    return kNoTrack;
  }
  return GuestRecord<be_i32>(status.music_table)[stage];
}

void UpdateStageMusic(GuestPtr<StageEventStatus> status) {
  const StageEventStatus& s = *status;
  if ((s.flags & StageEventFlag::FirstUpdate) != 0u) StartFirstTrack(s);
  if ((s.flags & StageEventFlag::Committed) != 0u) {
    const int32_t track = StageMusicTrack(s, s.stage);
    // A track that is already playing is not faded into itself, and a stage without a track leaves
    // the present music running.
    if (track != kNoTrack && audio::GetMusicCategory() != track) {
      audio::CrossfadeMusic(track, kSwitchOutA, kSwitchOutB, kSwitchInA, kSwitchInB);
    }
  }
  audio::SetMusicVolume(MusicVolume());
}

}  // namespace korvend::stage_events
