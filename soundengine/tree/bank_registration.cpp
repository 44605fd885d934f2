/*
 * Walks a sound node's use list and points the entry with a voice's two ids at that voice,
 * replacing whatever was bound there before.
 */
#include "soundengine/tree/bank_registration.h"

#include "soundengine/groups/group_voice_update.h"
#include "soundengine/tree/sound_nodes.h"
#include "streamplayer/object_words.h"

namespace korvend::soundengine {

void BindUseEntry(uint32_t node, uint32_t object) {
  const uint32_t key1 = GetGroupVoiceFirstId(object);
  const uint32_t key2 = streamplayer::GetObjectKeyC(object);
  for (uint32_t link = GuestRecord<SoundNode>(node)->uses.head; link != 0u;
       link = GuestRecord<EngineListNode>(link)->next) {
    NodeUseEntry& entry = *GuestRecord<NodeUseEntry>(UseEntryOfLink(link));
    // Both ids must agree: for a voice with ids 5 and 8, an entry with keys 5 and 7 is passed
    // over.
    if (entry.key1 == key1 && entry.key2 == key2) {
      entry.bound = object;
      return;
    }
  }
}

std::span<const GuestFunctionDef> BankRegistrationGuestFunctions() {
  static const GuestFunctionDef functions[] = {GUEST_FUNCTION(BindUseEntry)};
  return functions;
}

}  // namespace korvend::soundengine
