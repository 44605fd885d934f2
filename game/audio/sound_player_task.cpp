#include "game/audio/sound_player_task.h"

#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "platform/runtime/logging.h"

namespace korvend::audio {

GuestGlobal<SoundPlayerState> gSoundPlayerState{"SoundPlayerState"};

void CreateSoundPlayerTask() {
  tasks::TaskPtr task = tasks::CreateTask(18, 0, 14);
  const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
  tasks::SetTaskHandlers(task, none, GuestAddressOf<&SoundPlayerUpdate>(), none, none);
  tasks::SetTaskRunsWhilePaused(task, 1);
}

void SoundPlayerUpdate(uint32_t) {
  SoundPlayerState& player = *gSoundPlayerState;
  if (player.flags & kSoundLiftRefusal) player.flags = player.flags & ~(kSoundLiftRefusal | kSoundRefusing);
}

void InitSoundPlayer() {
  SoundPlayerState& player = *gSoundPlayerState;
  player = SoundPlayerState{};
  player.music_stream = -1;
  player.table = kSoundTableLoaded;
}

uint32_t IsSoundPlayerLoading() {
  const SoundPlayerState& player = *gSoundPlayerState;
  if (player.busy[0] != 0 || player.busy[1] != 0) return 1;
  return player.table != kSoundTableLoaded ? 1u : 0u;
}

uint32_t SetSoundPlayerRequestBit(uint32_t on) {
  SoundPlayerState& player = *gSoundPlayerState;
  const uint32_t before = (player.flags & kSoundRefusing) != 0 ? 1u : 0u;
  player.flags = player.flags | ((on & 0xFFu) != 0 ? kSoundRefusing : kSoundLiftRefusal);
  return before;
}

uint32_t StartDefaultMusicStream(int32_t track) {
  SoundPlayerState& player = *gSoundPlayerState;
  if (player.flags & (kSoundBlocked | kSoundRefusing)) return 0;
  player.music_stream = track;
  player.music_starts = player.music_starts + 1;
  VELA_LOG("audio", spdlog::level::debug, "Music stream {} started: no sound engine yet, nothing plays", track);
  return 1;
}

uint32_t StopSoundById(uint32_t cue) {
  SoundPlayerState& player = *gSoundPlayerState;
  player.last_stopped = cue;
  player.stop_requests = player.stop_requests + 1;
  return 0;
}

}  // namespace korvend::audio
