/*
 * Puts a test in front of sound starts and actor choices. The two cue functions ask the game mask
 * first and reach the audio calls only when its sound bit is clear; the actor test matches a
 * kind's flag bits against the option level.
 */
#include "game/nodes/node_cues.h"

#include "game/actors/actor_kind_flags.h"
#include "game/audio/counted_sounds.h"
#include "game/audio/sound_calls.h"
#include "game/flow/game_state.h"
#include "game/settings/option_predicates.h"

namespace korvend::nodes {
namespace {
constexpr uint32_t kSoundsMuted = 0x2;
}  // namespace

uint32_t PlayNodeCue(int32_t cue, float volume) {
  if (flow::TestGameMaskWord(kSoundsMuted) != 0u) return 0u;
  return audio::TryPlaySound(cue, volume);
}

uint32_t StartNodeLoopCue(int32_t cue, float volume) {
  if (flow::TestGameMaskWord(kSoundsMuted) != 0u) return 0u;
  return audio::PlaySoundCounted(static_cast<uint32_t>(cue), volume);
}

uint32_t IsActorKindBlocked(int32_t actor_kind) {
  // A kind with several bits is blocked as soon as one matches: 0x6 blocks from level 3 through
  // 0x4, before 0x2 would at level 4.
  const uint32_t mask = actors::GetActorKindFlags(actor_kind);
  if ((mask & 0x1u) != 0u && settings::OptionByteNineFromOne() != 0u) return 1u;
  if ((mask & 0x60u) != 0u && settings::OptionByteNineFromTwo() != 0u) return 1u;
  if ((mask & 0x4u) != 0u && settings::OptionByteNineFromThree() != 0u) return 1u;
  if ((mask & 0x2u) != 0u) return settings::OptionByteNineFromFour() != 0u ? 1u : 0u;
  return 0u;
}

}  // namespace korvend::nodes
