#pragma once
// The GL layer's display-list block: the list names with their command
// buffers, the queue of deferred deletions, and what a compilation needs
// (the device it left, the shared recording buffer).

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlDisplayListCount = 4096;

// GlDisplayList::flags_and_stamp.
constexpr uint32_t kDisplayListAllocated = 0x80000000;
constexpr uint32_t kDisplayListCompiling = 0x40000000;
constexpr uint32_t kDisplayListCompiled = 0x20000000;
// Bits 13..28: the frame counter of the list's last call.
constexpr uint32_t kDisplayListStampShift = 13;
constexpr uint32_t kDisplayListStampMask = 0xFFFFu << kDisplayListStampShift;

// Entry n - 1 belongs to list name n.
struct GlDisplayList {
  be_u32 flags_and_stamp;
  be_u32 framebuffer;     // frame-buffer name recorded when compiling began, 0 = none
  be_u32 command_buffer;  // the compiled copy, 0 = none
};
KORVEND_RECORD_SIZE(GlDisplayList, 12);
KORVEND_FIELD_AT(GlDisplayList, flags_and_stamp, 0);
KORVEND_FIELD_AT(GlDisplayList, framebuffer, 4);
KORVEND_FIELD_AT(GlDisplayList, command_buffer, 8);

struct GlDisplayListState {
  be_u32 pending_count;   // queued indexes in `pending`
  be_u32 compiling_list;  // name of the list being compiled, 0 when none
  be_u32 compile_mode;    // as given to glNewList
  be_u16 frame_counter;   // advanced by every deferred-release pass; wraps
  uint8_t pad_14[2];
  be_u32 list_framebuffer;  // frame-buffer name (0..63) the next compiled list records into, 0 = none
  be_u16 pending[kGlDisplayListCount];  // indexes (name - 1) whose release waits for the GPU
  GlDisplayList entries[kGlDisplayListCount];
  be_u32 saved_device;      // the current device when compiling began
  be_u32 recording_buffer;  // 0x40000-byte command buffer shared by every compilation
};
KORVEND_RECORD_SIZE(GlDisplayListState, 0xE01C);
KORVEND_FIELD_AT(GlDisplayListState, pending_count, 0x0);
KORVEND_FIELD_AT(GlDisplayListState, compiling_list, 0x4);
KORVEND_FIELD_AT(GlDisplayListState, compile_mode, 0x8);
KORVEND_FIELD_AT(GlDisplayListState, frame_counter, 0xC);
KORVEND_FIELD_AT(GlDisplayListState, list_framebuffer, 0x10);
KORVEND_FIELD_AT(GlDisplayListState, pending, 0x14);
KORVEND_FIELD_AT(GlDisplayListState, entries, 0x2014);
KORVEND_FIELD_AT(GlDisplayListState, saved_device, 0xE014);
KORVEND_FIELD_AT(GlDisplayListState, recording_buffer, 0xE018);

GlDisplayListState& DisplayListState();

// The entry of list name n (1..4,096), or null for any other name.
inline GlDisplayList* DisplayListEntry(GlDisplayListState& state, uint32_t name) {
  return name >= 1 && name <= kGlDisplayListCount ? &state.entries[name - 1] : nullptr;
}

}  // namespace korvend::render
