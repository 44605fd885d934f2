#pragma once
// The container's side of the sound node interface, apart from Play and
// Continue: every call goes to the container's link object and then to its
// children, and the answers are combined. In the single-child modes (1, 2,
// 3, 5) stops and lengths reach only the child last played (lastIndex); in
// the all modes (0, 4) stops reach every child and mode 0 answers lengths
// from the values kept when the children were built. Mode 4 keeps no
// selection of its own, so its lengths come from lastIndex like the
// single-child modes'.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Slot 3: 1 when any child answers exactly 1, else the link object's
// answer (its slot 5).
uint32_t ContainerQueryAny(uint32_t container, uint32_t argument);
// Slot 4: the first non-zero answer of the link object (its slot 8) and
// then of the children in order; 0 when none. Later children are not asked.
uint32_t ContainerFindFirst(uint32_t container, uint32_t argument);
// Slot 5: passed to the selected child (single-child modes; nothing before
// a first play) or to every child (modes 0 and 4); modes above 5: nothing.
void ContainerForwardSelected(uint32_t container, uint32_t argument);
// Slot 8: the link object's value, then each child's folded in, summed
// when the low word of `additive` is non-zero, else multiplied; every step
// rounded to single precision.
float CombineContainerValue(uint32_t container, uint32_t key, uint32_t additive, uint32_t variable, uint32_t found);
// Slot 9: the container itself when the id is its own, else the first
// child's non-null answer; 0 when none.
uint32_t FindContainerById(uint32_t container, uint32_t id);
// Slot 11: 0 without children; mode 0 the largest child length; modes 1-5
// the selected child's (0 before a first play); modes above 5: 0.
uint32_t GetContainerLength(uint32_t container);
// Slot 12: without children 0 and 1; mode 0 the best pair kept at build
// time; modes 1-5 the selected child's pair (0 and 1 before a first play);
// modes above 5 write nothing.
void GetContainerLengthAndRate(uint32_t container, uint32_t length, uint32_t rate);
// Slot 15: the link object's broadcast, then every child's slot 15.
void ContainerBroadcast(uint32_t container, uint32_t argument);

std::span<const GuestFunctionDef> ContainerForwardGuestFunctions();

}  // namespace korvend::soundengine
