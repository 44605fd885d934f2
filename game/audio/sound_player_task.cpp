/*
 * Sets up the sound player record and then drives it from a task. InitSoundPlayer has to run
 * before the first update, which works on the slots and voices it prepares. Requests arrive as
 * flag bits in the record, and the update turns them into state before it starts any cue.
 */
#include "game/audio/sound_player_task.h"

#include "game/audio/cue_starts.h"
#include "game/audio/cue_voices.h"
#include "game/audio/effect_slot_update.h"
#include "game/audio/effect_stops.h"
#include "game/audio/sound_banks.h"
#include "game/audio/sound_glue.h"
#include "game/audio/sound_player_record.h"
#include "game/audio/sound_slots.h"
#include "game/globals/image_constants_param_sets.h"
#include "game/math/image_constants_math.h"
#include "game/render/root_task.h"
#include "game/settings/sound_settings.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"

#include <cstring>

namespace korvend::audio {
void CreateSoundPlayerTask() {
  tasks::TaskPtr task = tasks::CreateTask(18, 0, 14);
  const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
  tasks::SetTaskHandlers(task, none, GuestAddressOf<&SoundPlayerUpdate>(), none,
                         GuestAddressOf<&render::RootTaskDraw>());
  tasks::SetTaskRunsWhilePaused(task, 1);
}

void SoundPlayerUpdate(uint32_t) {
  SoundPlayer& player = *gSoundPlayer;
  uint32_t flags = player.flags;
  if (flags & kSoundUnblockRequest) flags &= ~kSoundBlocked;
  if (flags & kSoundLiftRefusal) flags &= ~kSoundRefusing;
  // Dropping the request bits makes each request act once: flags of 0xC0000000 lose the blocked
  // bit above, then the unblock request here, and end as 0.
  player.flags = flags & ~(kSoundUnblockRequest | kSoundLiftRefusal);
  const uint32_t record = gSoundPlayer.address();
  // Stream fades do not advance in a catch-up pass; the next normal pass measures the time since
  // the last slot update, so that time is not lost.
  if (tasks::IsCatchUpPass() != 0) {
    ProcessPendingCues(record);
    return;
  }
  UpdateEffectSlots(record);
  TickSoundSlots();
  ProcessPendingCues(record);
  UpdateSoundEngine();
}

void InitSoundPlayer() {
  std::memset(static_cast<void*>(gSoundPlayer.get()), 0, sizeof(SoundPlayer));
  SoundPlayer& player = *gSoundPlayer;
  player.music_slot = -1;
  player.word_3336 = -1;
  const float full = *math::kOne;
  player.effects_volume = full;
  player.music_option_volume = full;
  player.music_volume = full;
  player.stream_volume = full;
  player.level_weight_a = full;
  player.level_weight_b = float{*globals::kParamSetFogColour1};  // the second weight's start
  for (uint32_t i = 0; i < kEffectSlotCount; ++i) player.slots[i].number = static_cast<int32_t>(i);
  ResetVoicePool(gSoundPlayer.address());
  CreateSoundRoot();
  LoadSoundBank(gSoundPlayer.address(), 1);
  LoadSoundBank(gSoundPlayer.address(), 0);
  for (EffectSlot& slot : player.slots) slot.object = CreateSoundVoice();
  player.data_file_request = RequestSoundDataFile();
  InitSoundSlots();
  // Has to follow the full volumes set above, which would otherwise overwrite the options' values.
  settings::ApplySoundSettings();
}

uint32_t SetSoundPlayerRequestBit(uint32_t on) {
  SoundPlayer& player = *gSoundPlayer;
  const uint32_t before = (player.flags & kSoundRefusing) != 0 ? 1u : 0u;
  // Only the low byte of the argument counts, so 0x100 is taken as 0. Lifting is just a request:
  // until the task's next update the refusing bit stays set, and another call still answers 1.
  player.flags = player.flags | ((on & 0xFFu) != 0 ? kSoundRefusing : kSoundLiftRefusal);
  return before;
}

uint32_t StopSoundById(uint32_t cue) {
  return StopEffectsOfCue(static_cast<int32_t>(cue));
}

}  // namespace korvend::audio
