#pragma once
// A sound instance's variables and row slots: the named values the game sets
// and reads, known through the rows attached to the instance's eight row
// slots (its curve-set table) and through the bound definition's template.
// Operations with resultOut set it to 0 first; only the slot operations set
// -1 (a slot beyond the set's eight, a missing table or row, a failed
// assignment). Every failure is reported.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// The row slots of an instance; slots 0 to 7.
inline constexpr uint32_t kInstanceRowSlotCount = 8;

// The first variable on the instance's list whose name (its slot 13) equals
// the text byte for byte; 0 for a null name and when none matches.
uint32_t FindInstanceVariable(uint32_t instance, uint32_t name);

// A name neither the row slots nor the template knows creates nothing and
// is reported (kind 1). Setting marks an existing variable changed.
void SetInstanceVariable(uint32_t instance, uint32_t name, float value, GuestPtr<be_i32> resultOut);
// As SetInstanceVariable, storing the pair; marks nothing changed.
void SetInstanceVariablePair(uint32_t instance, uint32_t name, float first, float second,
                             GuestPtr<be_i32> resultOut);
// The row slots' and the template's contributions: their product for mode
// 0, their sum for any other; A when unbound or when neither knows the name.
float GetInstanceVariable(uint32_t instance, uint32_t name, uint32_t mode, GuestPtr<be_i32> resultOut);
// The first of the context's tables holding a row of the name goes on the
// slot (a table the context does not answer ends the search unreported).
void AttachRowToSlot(uint32_t instance, uint32_t name, uint32_t slot, GuestPtr<be_i32> resultOut);
void AttachRowToSlotFromTable(uint32_t instance, uint32_t name, uint32_t slot, uint32_t table,
                              GuestPtr<be_i32> resultOut);
// Interface slot 42: empties the slot, lowers its table's use count and
// drops the slot's variable when nothing else knows it.
void DetachSlot(uint32_t instance, uint32_t slot, GuestPtr<be_i32> resultOut);
// Mode 0 drops inactive variables and marks the rest unknown, 1 drops the
// inactive unpinned ones, 2 drops all, 3 marks all unknown; 4 and above
// change nothing.
void PruneInstanceVariables(uint32_t instance, uint32_t mode);

std::span<const GuestFunctionDef> InstanceVariableGuestFunctions();

}  // namespace korvend::soundengine
