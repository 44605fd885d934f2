#pragma once
// The matching rules of the walks over a voice group's lists: ids (each of
// three ids -1 or equal to the voice's first, second, third id), key (-1 or
// the voice's fourth id), context (the ids of the curve target's manager's
// current context and a caller id, read again for every voice) and data
// record (the voice's word +64).

#include "generated/default/guest_call.h"
#include "soundengine/groups/group_voice.h"

#include <cstddef>
#include <cstdint>

namespace korvend::soundengine {

inline constexpr int32_t kAnyVoiceId = -1;
inline constexpr uint32_t kGroupVoiceNodeOffset = offsetof(GroupVoice, node);

enum class VoiceMatchRule : uint32_t { Ids, Key, Context, DataRecord };

struct VoiceMatch {
  VoiceMatchRule rule;
  int32_t ids[3];        // Ids; Key uses ids[0], Context ids[2]
  uint32_t curveTarget;  // Context
  uint32_t dataRecord;   // DataRecord
  uint32_t value;        // what a broadcast hands to the matching voices
};

VoiceMatch IdsMatch(int32_t first, int32_t second, int32_t third);
VoiceMatch KeyMatch(int32_t key);
VoiceMatch ContextMatch(uint32_t curveTarget, int32_t callerId);
VoiceMatch DataRecordMatch(uint32_t dataRecord);

bool MatchesVoice(uint32_t voice, const VoiceMatch& match);
// The first matching voice of a group list from its first node, or 0.
uint32_t FirstMatchingVoice(uint32_t list, const VoiceMatch& match);
// The engine core at the group's owner's +60.
uint32_t GroupVoiceContext(uint32_t group);

}  // namespace korvend::soundengine
