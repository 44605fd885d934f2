/*
 * Reads or writes single guest words at fixed byte offsets; WordAt returns a reference, so the
 * same helper serves the getters and the setter, and object must be a valid guest address.
 */
#include "streamplayer/object_words.h"

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

namespace korvend::streamplayer {
namespace {

constexpr uint32_t kSecondKeyOffset = 40;

be_u32& WordAt(uint32_t object, uint32_t offset) { return *GuestRecord<be_u32>(object + offset); }

}  // namespace

uint32_t GetWordAtSixteen(uint32_t object) { return WordAt(object, 16); }
uint32_t GetWordAtTwentyFour(uint32_t object) { return WordAt(object, 24); }
void SetWordAtSixtyEight(uint32_t object, uint32_t value) { WordAt(object, 68) = value; }
uint32_t GetObjectKeyC(uint32_t object) { return WordAt(object, kSecondKeyOffset); }

}  // namespace korvend::streamplayer
