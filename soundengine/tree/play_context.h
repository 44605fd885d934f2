#pragma once
// The play context of a node play: the sound instance that a parameter
// record names. The tree reads its voice group (the registry of play items),
// its two context keys, its history key and, through its sound context, the
// allocator that use entries come from and the engine core that keeps the
// completion-group handles.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// The context key that history entries are kept under (+1928).
uint32_t GetContextHistoryKey(uint32_t context);
// The allocator of the context's sound context.
uint32_t GetContextAllocator(uint32_t context);
// The group registry kept in the context's sound context: its engine core.
uint32_t GetContextGroupRegistry(uint32_t context);

std::span<const GuestFunctionDef> PlayContextGuestFunctions();

}  // namespace korvend::soundengine
