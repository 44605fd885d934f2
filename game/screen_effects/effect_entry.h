#pragma once
// What the draw routines read of their arguments: the work area, the entry
// and its parameter words as floats, and the presented mark.

#include <bit>
#include <cstdint>

#include "game/screen_effects/screen_effect_records.h"
#include "generated/default/guest_pointer.h"

namespace korvend::screen_effects {

inline ScreenEffectWork& EffectWorkAt(uint32_t work) { return *GuestRecord<ScreenEffectWork>(work); }
inline const ScreenEffectEntry& EffectEntryAt(uint32_t entry) { return *GuestRecord<ScreenEffectEntry>(entry); }
inline float EntryParamFloat(const ScreenEffectEntry& entry, int index) {
  return std::bit_cast<float>(static_cast<uint32_t>(entry.params[index]));
}
// The guest address of parameter word `index`, for routines that take a
// run of words as floats.
inline uint32_t EntryParamAddress(const ScreenEffectEntry& entry, int index) {
  return GuestPtrTo(&entry.params[index]).address();
}
// The routine drew the finished image itself: the pass's final copy draws
// nothing.
inline void MarkPresented(uint32_t work) { EffectWorkAt(work).flags = EffectWorkAt(work).flags | kPresentedFlag; }

}  // namespace korvend::screen_effects
