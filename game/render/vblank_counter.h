#pragma once
// The renderer's vertical-blank counter: its interrupt callback copies the
// console's blank count on every blank and measures the interval between the
// last two, and the frame pacing reads both.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <chrono>
#include <cstdint>

namespace korvend::render {

struct GlVblankState {
  be_u32 counter;     // the console's blank count at the last blank
  be_u32 blank_time;  // GetCurrentTime of the last blank (low 32 bits)
  be_u32 interval;    // microseconds between the last two blanks; 0 until two were seen
  uint8_t blank_seen;
  uint8_t reserved_13[3];
};
KORVEND_RECORD_SIZE(GlVblankState, 16);

extern GuestGlobal<GlVblankState> gGlVblankState;

// Clears the interval, takes up the console's blank count and installs the
// interrupt callback; part of the device set-up.
void StartVblankCounting();
// The graphics interrupt callback: (source, user data); counts only blanks.
void OnGraphicsInterrupt(uint32_t source, uint32_t user_data);

// Stores the counter into *counter.
void ReadVblankCounter(GuestPtr<be_u32> counter);
// The counter once it differs from `seen`, or `seen` when `limit` passes
// first. Sleeps until the console's next blank between checks: the pacing
// waits most of every frame here, and spinning would keep a host core busy.
uint32_t AwaitVblankCounterChange(uint32_t seen, std::chrono::microseconds limit);
// 1 with the interval stored into *interval when it is non-zero and the
// pointer is not null; otherwise 0 and nothing stored.
uint32_t GetVblankInterval(GuestPtr<be_u32> interval);
// The frame timer's blank callback: one more blank in the game's frame record.
void CountFrameVblank();

}  // namespace korvend::render
