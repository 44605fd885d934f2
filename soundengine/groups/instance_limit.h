#pragma once
// The instance limit of a named sound: a group's live voices of the same
// name are its instances. At the limit the weakest instance (lowest level,
// oldest first) gives way to a new sound of at least its level, otherwise
// the new sound is refused; either outcome is reported to the group's event
// callback. A stolen voice is halted and left to the update pass, or in
// steal mode 1 taken off the list and waited for until it has ended.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// What the group's event callback is given (by address).
struct VoiceLimitEvent {
  be_u32 kind;      // always kVoiceLimitEventKind
  be_u32 newSound;  // word +24 of the new sound's bank object
  be_u32 yielding;  // the stolen voice's sound word, or newSound when refused
};
KORVEND_RECORD_SIZE(VoiceLimitEvent, 12);
KORVEND_FIELD_AT(VoiceLimitEvent, newSound, 4);
KORVEND_FIELD_AT(VoiceLimitEvent, yielding, 8);

inline constexpr uint32_t kVoiceLimitEventKind = 0;

// The weakest live instance of the sound's name on the active list, or 0.
// The count of live instances is stored unless the sound is unnamed.
uint32_t FindWeakestInstance(uint32_t group, uint32_t curveTarget, uint32_t count);
// 1 when the sound may start (a voice may have been stolen for it), 0 when
// it is refused.
uint32_t EnforceInstanceLimit(uint32_t group, uint32_t curveTarget);
// For a voice already off the group's lists: disposes of it and answers 1
// once it has ended, else halts and updates it and answers 0.
uint32_t HaltOrReleaseVoice(uint32_t group, uint32_t voice);

std::span<const GuestFunctionDef> InstanceLimitGuestFunctions();

}  // namespace korvend::soundengine
