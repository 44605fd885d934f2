/*
 * Answers questions about the voices of one group by walking its linked lists under the group's
 * outer bracket. A query builds a VoiceMatch from ids or from a sound's context, finds a voice
 * through one of the walk helpers, and reads its values before the bracket is left. Results go
 * back as the return value or as words stored at guest addresses. The active list is walked from
 * the head for the newest match and from the tail when voices are counted from the oldest.
 */
#include "soundengine/groups/group_queries.h"

#include "generated/default/guest_pointer.h"
#include "soundengine/dsp/delay_buffer.h"
#include "soundengine/graph/engine_list.h"
#include "soundengine/groups/group_voice.h"
#include "soundengine/groups/group_voice_constants.h"
#include "soundengine/groups/group_voice_update.h"
#include "soundengine/groups/group_walk.h"
#include "soundengine/groups/voice_group.h"
#include "soundengine/sample/sample_sound.h"

namespace korvend::soundengine {
namespace {

const VoiceGroup& Group(uint32_t group) { return *GuestRecord<VoiceGroup>(group); }
uint32_t NextNode(uint32_t node) { return GuestRecord<EngineListNode>(node)->next; }
uint32_t PreviousNode(uint32_t node) { return GuestRecord<EngineListNode>(node)->prev; }
void Store(uint32_t out, uint32_t word) { *GuestRecord<be_u32>(out) = word; }

// Both ends are included. The comparison is on the numeric state, so it depends on the order of
// the GroupVoiceState values.
bool StateIn(uint32_t voice, GroupVoiceState low, GroupVoiceState high) {
  const uint32_t state = GetWordAtThirtyTwo(voice);
  return state >= static_cast<uint32_t>(low) && state <= static_cast<uint32_t>(high);
}

// A matching voice whose state lies between low and high on the list.
bool HasVoiceInStates(uint32_t list, const VoiceMatch& match, GroupVoiceState low, GroupVoiceState high) {
  for (uint32_t node = GuestRecord<EngineList>(list)->head; node != 0u; node = NextNode(node)) {
    // The list links nodes embedded in the voices, so the voice starts kGroupVoiceNodeOffset bytes
    // before its node. The end of the list has to be tested on the node, as 0 minus the offset is
    // no longer 0.
    const uint32_t voice = node - kGroupVoiceNodeOffset;
    if (MatchesVoice(voice, match) && StateIn(voice, low, high)) return true;
  }
  return false;
}

// The index counts matching voices only, from 0. If the list holds A, X and B from oldest to
// newest and X does not match, n = 1 gives B and n = 2 gives 0.
uint32_t NthFromOldest(uint32_t group, const VoiceMatch& match, uint32_t n) {
  uint32_t index = 0;
  for (uint32_t node = Group(group).active.tail; node != 0u; node = PreviousNode(node)) {
    const uint32_t voice = node - kGroupVoiceNodeOffset;
    if (!MatchesVoice(voice, match)) continue;
    if (index == n) return voice;
    ++index;
  }
  return 0;
}

uint32_t FirstOfPair(uint32_t group, int32_t first, int32_t second) {
  return FirstMatchingVoice(group + kVoiceGroupActiveList, IdsMatch(first, second, kAnyVoiceId));
}

// The sound float truncated to 64 bits, saturated, its low word.
uint32_t ConvertedSoundFloat(uint32_t voice) { return SaturatedLow32(GetGroupVoiceSoundFloat(voice)); }

// Runs a query inside the outer bracket, which keeps the update pass out.
template <typename Query>
auto InOuterBracket(uint32_t group, Query query) {
  // The query is a callable so that it can return early from any point and the bracket is still
  // left. The answer is held in a local until then.
  EnterGroupOuterBracket(group);
  const auto answer = query();
  LeaveGroupOuterBracket(group);
  return answer;
}

}  // namespace

uint32_t IsContextVoiceActive(uint32_t group, uint32_t curveTarget, int32_t callerId) {
  const VoiceMatch match = ContextMatch(curveTarget, callerId);
  return InOuterBracket(group, [&] {
    // The two lists use different state ranges, and the pending list is searched only when the
    // active one has no match.
    if (HasVoiceInStates(group + kVoiceGroupActiveList, match, GroupVoiceState::Starting,
                         GroupVoiceState::HaltRequested)) {
      return 1u;
    }
    return HasVoiceInStates(group + kVoiceGroupPendingList, match, GroupVoiceState::Delayed,
                            GroupVoiceState::DelayedSoundCreated)
               ? 1u
               : 0u;
  });
}

uint32_t CountSoundingVoices(uint32_t group) {
  return InOuterBracket(group, [&] {
    uint32_t count = 0;
    for (uint32_t node = Group(group).active.head; node != 0u; node = NextNode(node)) {
      const uint32_t sound = GuestRecord<GroupVoice>(node - kGroupVoiceNodeOffset)->sound;
      // A voice can be on the active list without a sound, so the address is tested before the
      // status is read from it. The status here belongs to the sound, not to the voice.
      if (sound != 0u && GetWordAtThirtyTwo(sound) != 0u) ++count;
    }
    return count;
  });
}

uint32_t FindFirstMatchingVoice(uint32_t group, int32_t first, int32_t second, int32_t third) {
  return InOuterBracket(group, [&] {
    return FirstMatchingVoice(group + kVoiceGroupActiveList, IdsMatch(first, second, third));
  });
}

uint32_t GetNthMatchingVoice(uint32_t group, int32_t first, int32_t second, int32_t third, uint32_t n) {
  return InOuterBracket(group, [&] { return NthFromOldest(group, IdsMatch(first, second, third), n); });
}

float GetNthVoiceSoundValue(uint32_t group, int32_t id, uint32_t n) {
  return InOuterBracket(group, [&] {
    const uint32_t voice = NthFromOldest(group, IdsMatch(id, kAnyVoiceId, kAnyVoiceId), n);
    // The voice is read while the bracket is still held. An index past the last match gives the
    // neutral value instead of an error.
    return voice != 0u ? QueryGroupVoiceReader(voice) : float{*kEngineNeutralValue};
  });
}

uint32_t GetFirstVoiceWord80(uint32_t group, int32_t first, int32_t second, uint32_t out) {
  return InOuterBracket(group, [&] {
    const uint32_t voice = FirstOfPair(group, first, second);
    // The output is written in both cases. The return value is what tells a missing voice from one
    // whose word is 0.
    Store(out, voice != 0u ? GetGroupVoiceStateWord80(voice) : 0u);
    return voice != 0u ? 1u : 0u;
  });
}

void GetFirstVoiceWord100AndValue(uint32_t group, int32_t first, int32_t second, uint32_t out1, uint32_t out2) {
  EnterGroupOuterBracket(group);
  const uint32_t voice = FirstOfPair(group, first, second);
  Store(out1, voice != 0u ? GetGroupVoiceStateWord100(voice) : 0u);
  // Without a voice the pair is 0 and 1, the same pair FindLargestVoiceRatio starts from, while
  // GetFirstVoiceWord80AndValue stores 0 and 0. Nothing is returned, so a caller cannot tell this
  // pair from a voice that really has these values.
  Store(out2, voice != 0u ? ConvertedSoundFloat(voice) : 1u);
  LeaveGroupOuterBracket(group);
}

uint32_t GetFirstVoiceWord80AndValue(uint32_t group, int32_t first, int32_t second, uint32_t out1, uint32_t out2) {
  return InOuterBracket(group, [&] {
    const uint32_t voice = FirstOfPair(group, first, second);
    Store(out1, voice != 0u ? GetGroupVoiceStateWord80(voice) : 0u);
    Store(out2, voice != 0u ? ConvertedSoundFloat(voice) : 0u);
    return voice != 0u ? 1u : 0u;
  });
}

// Quadratic in the matching voices, as every index walks again from the
// oldest; groups hold few voices.
void FindLargestVoiceRatio(uint32_t group, int32_t first, int32_t second, uint32_t out1, uint32_t out2) {
  // Stored before the search, so the outputs are already right when no voice beats the starting
  // value.
  Store(out1, 0u);
  Store(out2, 1u);
  const VoiceMatch match = IdsMatch(first, second, kAnyVoiceId);
  float best = *kEngineNeutralValue;
  // One bracket spans the whole loop. Each step finds its voice by index again, so the indices
  // have to refer to the same list throughout.
  EnterGroupOuterBracket(group);
  uint32_t n = 0;
  for (uint32_t voice = NthFromOldest(group, match, n); voice != 0u; voice = NthFromOldest(group, match, ++n)) {
    const uint32_t p = CallBankSlotEleven(voice);
    const uint32_t q = ConvertedSoundFloat(voice);
    // The division is done in floats. A q of 0 with a p above 0 gives infinity, which no later
    // voice can beat, and 0 over 0 gives NaN, which is skipped. Words above 2^24 are rounded, so
    // 16777217 and 16777216 over the same q count as a tie.
    const float ratio = static_cast<float>(p) / static_cast<float>(q);
    if (!(ratio > best)) continue;  // NaN never wins; a tie keeps the older voice
    Store(out1, p);
    Store(out2, q);
    best = ratio;
  }
  LeaveGroupOuterBracket(group);
}

std::span<const GuestFunctionDef> GroupQueryGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(IsContextVoiceActive),         GUEST_FUNCTION(CountSoundingVoices),
      GUEST_FUNCTION(FindFirstMatchingVoice),       GUEST_FUNCTION(GetNthMatchingVoice),
      GUEST_FUNCTION(GetNthVoiceSoundValue),        GUEST_FUNCTION(GetFirstVoiceWord80),
      GUEST_FUNCTION(GetFirstVoiceWord100AndValue), GUEST_FUNCTION(GetFirstVoiceWord80AndValue),
      GUEST_FUNCTION(FindLargestVoiceRatio),
  };
  return functions;
}

}  // namespace korvend::soundengine
