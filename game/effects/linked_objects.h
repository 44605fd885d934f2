#pragma once
// The effect objects' links as their owners let them go: detaching a linked
// object from its slot, the end request on an object's instance record
// (immediately or after its particles have run out), and the record's finish
// callback. Every call is kept, the last 256 in order, for whoever checks
// what was released.

#include "game/effects/effect_manager_records.h"

#include <cstdint>
#include <vector>

namespace korvend::effects {

// Empties the slot word at slot_address when it holds an object: the object
// loses its live bit and is marked detached (the next purge removes it).
void DetachLinkedObject(uint32_t slot_address);
// With release set, detaches the object (the caller's word is left alone)
// and answers 1; otherwise ends its record's emission (ending set, emitting
// cleared) and marks the object auto-remove, answering 1, or 0 when it has
// no record. 0 for a null object.
int32_t MarkInstanceUsed(uint32_t object, int32_t release);
// The record's finish callback and its argument; nothing for a null object
// or one without a record.
void SetInstancePair(uint32_t object, uint32_t routine, uint32_t argument);

struct LinkedObjectCall {
  enum class Kind { kDetach, kMarkUsed, kSetPair };
  Kind kind = Kind::kDetach;
  uint32_t address = 0;  // slot address (detach) or object
  uint32_t a = 0;        // detached object, release flag, or the routine
  uint32_t b = 0;
  bool operator==(const LinkedObjectCall&) const = default;
};
// Oldest first.
std::vector<LinkedObjectCall> GetLinkedObjectCalls();
void ClearLinkedObjectCalls();

}  // namespace korvend::effects
