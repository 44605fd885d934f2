#pragma once
// Choosing a parameter set: the key table by (id, sub-id), or the pinned
// index of the override. Callers pass (application mode, stage) or (7, a
// stage or the pool's scene key). No lookup fails: set 0 is the default.

#include "game/globals/param_set_table.h"
#include "game/object_pool/param_sets/param_set_body.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::object_pool {

// The set record the key table gives (id, sub_id).
GuestPtr<globals::ParamSet> LookupParamSetEntry(int32_t id, int32_t sub_id);
// The body of the pinned set when the override is active (its index stored
// through key_out), else of LookupParamSetEntry's (its key stored); key_out
// may be null.
GuestPtr<ParamSetBody> LookupParamSet(int32_t id, int32_t sub_id, GuestPtr<be_i32> key_out);
// 0..3: the low two bits of the class word of the set LookupParamSet takes.
uint32_t GetParamSetClassBits(int32_t id, int32_t sub_id);

}  // namespace korvend::object_pool
