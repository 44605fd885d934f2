#pragma once
// The parameter-set calls of the object pool's module that the boot and the
// stage director make: task 55 (the parameter-set blending), the keyed
// lookup of a set and the keyed registry entry of task 12.
//
// Built only as far as those callers need: task 55 is made in group 7 with
// empty handlers and no work area (result 1, or 0 logged when refused); the
// lookup answers the forced index when one is forced, else 0 (the one set
// there is); the registry call records its keys.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>
#include <vector>

namespace korvend::object_pool {

inline constexpr uint32_t kParamBlendTaskId = 55;
inline constexpr int32_t kParamBlendTaskGroup = 7;

uint32_t CreateParamBlendTask();
// Writes the set's table index to `index` (when not null) and answers it.
int32_t LookupParamSet(int32_t key, int32_t sub_key, GuestPtr<be_i32> index);
void FindOrAddTask12Entry(uint32_t key);

const std::vector<uint32_t>& GetTask12EntryKeys();
void ClearTask12EntryKeys();

}  // namespace korvend::object_pool
