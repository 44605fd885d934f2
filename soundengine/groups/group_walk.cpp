/*
 * Describes which group voices a walk should act on and tests voices against that description. The
 * builders fill the fields their rule reads and leave the rest at kAnyVoiceId or 0, and
 * MatchesVoice branches on the rule to pick the test. FirstMatchingVoice runs that test from a
 * list's head and stops at the first hit. Nothing here enters a bracket, so the list has to stay
 * unchanged while a walk runs.
 */
#include "soundengine/groups/group_walk.h"

#include "generated/default/guest_pointer.h"
#include "soundengine/graph/engine_list.h"
#include "soundengine/groups/curve_target.h"
#include "soundengine/groups/group_voice_update.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/groups/voice_group.h"
#include "soundengine/objects/sound_instance.h"

namespace korvend::soundengine {

VoiceMatch IdsMatch(int32_t first, int32_t second, int32_t third) {
  return VoiceMatch{VoiceMatchRule::Ids, {first, second, third}, 0, 0, 0};
}

VoiceMatch KeyMatch(int32_t key) { return VoiceMatch{VoiceMatchRule::Key, {key, kAnyVoiceId, kAnyVoiceId}, 0, 0, 0}; }

VoiceMatch ContextMatch(uint32_t curveTarget, int32_t callerId) {
  return VoiceMatch{VoiceMatchRule::Context, {kAnyVoiceId, kAnyVoiceId, callerId}, curveTarget, 0, 0};
}

VoiceMatch DataRecordMatch(uint32_t dataRecord) {
  return VoiceMatch{VoiceMatchRule::DataRecord, {kAnyVoiceId, kAnyVoiceId, kAnyVoiceId}, 0, dataRecord, 0};
}

bool MatchesVoice(uint32_t voice, const VoiceMatch& match) {
  switch (match.rule) {
    case VoiceMatchRule::Ids: return MatchGroupVoiceIds(voice, match.ids[0], match.ids[1], match.ids[2]) != 0u;
    case VoiceMatchRule::Key: return MatchGroupVoiceKey(voice, match.ids[0]) != 0u;
    case VoiceMatchRule::Context: {
      const uint32_t manager = GuestRecord<CurveTarget>(match.curveTarget)->manager;
      // A manager id of 0xFFFFFFFF becomes -1 through these casts and then matches any voice in
      // that position.
      const auto first = static_cast<int32_t>(GetInstanceId(manager));
      const auto second = static_cast<int32_t>(GetInstanceBindingSerial(manager));
      return MatchGroupVoiceIds(voice, first, second, match.ids[2]) != 0u;
    }
    case VoiceMatchRule::DataRecord: return GuestRecord<GroupVoice>(voice)->dataRecord == match.dataRecord;
  }
  return false;
}

uint32_t FirstMatchingVoice(uint32_t list, const VoiceMatch& match) {
  for (uint32_t node = GuestRecord<EngineList>(list)->head; node != 0u; node = GuestRecord<EngineListNode>(node)->next) {
    // The list links nodes embedded in the voices, so a node's address less the node's offset is
    // the voice's address.
    const uint32_t voice = node - kGroupVoiceNodeOffset;
    if (MatchesVoice(voice, match)) return voice;
  }
  return 0;
}

uint32_t GroupVoiceContext(uint32_t group) {
  return GuestRecord<SoundContext>(GuestRecord<VoiceGroup>(group)->owner)->voiceContext;
}

}  // namespace korvend::soundengine
