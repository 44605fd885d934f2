#pragma once
// The GL layer's display-list block: room for the list names, their command
// buffers and the queue of deferred deletions.

#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

// Five head words, 4,096 pending indexes, 4,096 entries of three words, the
// saved device and the recording buffer.
constexpr uint32_t kGlDisplayListStateBytes = 20 + 4096 * 2 + 4096 * 12 + 8;

struct GlDisplayListState {
  uint8_t reserved_0[kGlDisplayListStateBytes];
};
KORVEND_RECORD_SIZE(GlDisplayListState, kGlDisplayListStateBytes);

GlDisplayListState& DisplayListState();

}  // namespace korvend::render
