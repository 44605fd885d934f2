#pragma once
// The working parameter set: the copy of the stage's lights, fog and scene
// values that every render-side reader takes through GetCurrentParamSet.
// Task 55 selects the set for the application mode and scene each frame and
// copies it whole when the selection changes; during a stage event in play it
// blends the current stage's set towards the next stage's. A copy of the
// whole record, refreshed after every change, follows it in guest memory.

#include "game/object_pool/param_sets/param_set_body.h"
#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::object_pool {

struct CurrentParamSetRecord {
  be_u32 key;           // the key of the set last copied whole; kNoParamSetKey after a reset
  be_u32 body_address;  // that set's body
  ParamSetBody body;
};
KORVEND_RECORD_SIZE(CurrentParamSetRecord, 3324);
KORVEND_FIELD_AT(CurrentParamSetRecord, body_address, 4);
KORVEND_FIELD_AT(CurrentParamSetRecord, body, 8);

inline constexpr uint32_t kCurrentParamSetAddress = 0x84AE1BA0;
inline constexpr uint32_t kPreviousParamSetAddress = 0x84AE289C;
// The working copy, the previous copy and the words between them and the
// override: what a reset clears.
inline constexpr uint32_t kParamSetCopiesBytes = 6660;

extern GuestGlobal<CurrentParamSetRecord> gCurrentParamSet;   // 0x84AE1BA0
extern GuestGlobal<CurrentParamSetRecord> gPreviousParamSet;  // 0x84AE289C

// The working body's guest address; stores the key word through key_out
// when it is not null.
GuestPtr<ParamSetBody> GetCurrentParamSet(GuestPtr<be_u32> key_out);

// GetCurrentParamSet's address in the title image. Readers in libraries the
// pool's library builds on (the shadow capture, 'SDCL') call it there,
// through the function table, as the game's own readers do.
inline constexpr uint32_t kGetCurrentParamSetAddress = 0x82222370;
inline GuestPtr<ParamSetBody> CallGetCurrentParamSet() {
  return GuestPtr<ParamSetBody>(CallGuest<uint32_t>(kGetCurrentParamSetAddress, 0u));
}

// The key that matches no set.
inline constexpr uint32_t kNoParamSetKey = 0xFFFFFFFF;

// Every three-float vector of the body to the fade component: the direction
// and position of all 29 lights and the three vectors of the hold words.
void ConstructParamSetBody(GuestPtr<ParamSetBody> body);
// The start-up row: both copies' bodies default-constructed.
void ConstructParamSetCopies();

// Task 55's update: picks the set of (application mode, scene), blends the
// stage event's two sets in play, and copies the selected set whole when its
// key differs from the working copy's.
void UpdateParamSetBlend(uint32_t work);
// Task 55, group 7, the update handler only. 1 when made, 0 (logged) when
// the task manager refuses.
uint32_t CreateParamBlendTask();
inline constexpr uint32_t kParamBlendTaskId = 55;
inline constexpr int32_t kParamBlendTaskGroup = 7;

// Clears both copies, forgets the selected set (key kNoParamSetKey), resets
// the override and runs the update at once, so the working copy holds the
// selected set whole.
void ResetParamSetBlend();

}  // namespace korvend::object_pool
