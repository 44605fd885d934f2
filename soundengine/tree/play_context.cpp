/*
 * Reads values of a play context by guest address: the start serial straight from the sound
 * instance, the allocator and voiceContext through the sound context that the instance points to.
 */
#include "soundengine/tree/play_context.h"

#include "soundengine/groups/sound_owners.h"

namespace korvend::soundengine {
namespace {

const SoundInstance& Instance(uint32_t context) { return *GuestRecord<SoundInstance>(context); }
// Two steps: the address names an instance, whose context field holds the address of the sound
// context.
const SoundContext& OwnerOf(uint32_t context) { return *GuestRecord<SoundContext>(Instance(context).context); }

}  // namespace

uint32_t GetContextHistoryKey(uint32_t context) { return Instance(context).startSerial; }

uint32_t GetContextAllocator(uint32_t context) { return OwnerOf(context).allocator; }

uint32_t GetContextGroupRegistry(uint32_t context) { return OwnerOf(context).voiceContext; }

std::span<const GuestFunctionDef> PlayContextGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(GetContextHistoryKey),
      GUEST_FUNCTION(GetContextAllocator),
      GUEST_FUNCTION(GetContextGroupRegistry),
  };
  return functions;
}

}  // namespace korvend::soundengine
