#pragma once
// Task 18's start of the frame's cue requests: each request not dropped
// starts on the lowest free effect slot (persistent cues may fall back to the
// reserve slots 64 and 65), and its voice chain is attached to the slot; a
// request without a slot releases its chain.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>
#include <span>

namespace korvend::audio {

// A copy destination: its start, the words it holds and its capacity.
struct WordSpan {
  be_u32 address;
  be_u32 count;
  be_u32 capacity;
};

// Starts or drops every pending request and empties the list.
void ProcessPendingCues(uint32_t player);
// Starts `cue` on a free slot with the four levels at `levels` (or the full
// levels for 0) at `volume` times the effects volume: the slot's address, or
// 0 when no slot was free.
uint32_t StartCueOnSlot(uint32_t player, int32_t cue, uint32_t unused, uint32_t levels, float volume);
// Copies the words [first, last) into `destination`: its end.
uint32_t CopyLevelBlock(uint32_t first, uint32_t last, uint32_t destination);
// Copies `count` words from `source` into the span, the trap hook with code
// 22 reporting a copy past its capacity (which is then cut to it).
void CopyWordsChecked(GuestPtr<WordSpan> span, uint32_t source, uint32_t count);

std::span<const GuestFunctionDef> CueStartGuestFunctions();

}  // namespace korvend::audio
