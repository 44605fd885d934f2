#pragma once
// The GL layer's display-list block: room for the list names, their command
// buffers and the queue of deferred deletions.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

// Five head words, 4,096 pending indexes, 4,096 entries of three words, the
// saved device and the recording buffer.
constexpr uint32_t kGlDisplayListStateBytes = 20 + 4096 * 2 + 4096 * 12 + 8;

struct GlDisplayListState {
  be_u32 pending_count;
  be_u32 compiling_list;  // name of the list being compiled, 0 when none
  uint8_t reserved_8[kGlDisplayListStateBytes - 8];
};
KORVEND_RECORD_SIZE(GlDisplayListState, kGlDisplayListStateBytes);
KORVEND_FIELD_AT(GlDisplayListState, pending_count, 0);
KORVEND_FIELD_AT(GlDisplayListState, compiling_list, 4);

GlDisplayListState& DisplayListState();

}  // namespace korvend::render
