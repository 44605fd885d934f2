// Deleting display lists. The GPU may still read a list's command buffer up
// to one frame after the list was called, so a list called in the current or
// the previous frame waits in the pending queue until a later swap's pass
// finds two frames gone by.

#include "game/render/gl/gl_display_lists.h"

#include "platform/d3d/resource.h"

#include <cstdint>

namespace korvend::render {
namespace {

constexpr uint32_t kCompilingOrCompiled = kDisplayListCompiling | kDisplayListCompiled;

// Frames since the list's last call, as the 16-bit counter sees it.
uint16_t FramesSinceCall(const GlDisplayListState& state, const GlDisplayList& entry) {
  uint32_t stamp = (entry.flags_and_stamp.get() & kDisplayListStampMask) >> kDisplayListStampShift;
  return static_cast<uint16_t>(state.frame_counter.get() - stamp);
}

void ClearEntry(GlDisplayList& entry) {
  entry.flags_and_stamp = 0u;
  entry.framebuffer = 0u;
  entry.command_buffer = 0u;
}

void ReleaseEntry(GlDisplayList& entry) {
  if ((entry.flags_and_stamp.get() & kCompilingOrCompiled) != 0 && entry.command_buffer.get() != 0) {
    d3d::D3DResourceRelease(entry.command_buffer.get());
  }
  ClearEntry(entry);
}

bool IsQueued(const GlDisplayListState& state, uint16_t index) {
  uint32_t count = state.pending_count.get();
  for (uint32_t k = 0; k < count; ++k) {
    if (state.pending[k].get() == index) return true;
  }
  return false;
}

}  // namespace

uint32_t ReleaseDisplayList(GlDisplayListState& state, uint32_t name) {
  GlDisplayList* entry = DisplayListEntry(state, name);
  if (entry == nullptr) return 0;
  uint32_t flags = entry->flags_and_stamp.get();
  if ((flags & kDisplayListCompiling) == 0) {
    if ((flags & kDisplayListCompiled) == 0) return 0;
    uint16_t index = static_cast<uint16_t>(name - 1);
    // A list already waiting stays queued once: the queue never outgrows the
    // names, and no stale entry outlives the release to free the name once
    // it is handed out again.
    if (IsQueued(state, index)) return 1;
    if (FramesSinceCall(state, *entry) <= 1) {
      uint32_t count = state.pending_count.get();
      state.pending[count] = index;
      state.pending_count = count + 1;
      return 1;
    }
  }
  ReleaseEntry(*entry);
  return 0;
}

void DeleteListsCore(GlDisplayListState& state, uint32_t first, int32_t range) {
  if (first < 1 || range < 1 || uint64_t{first} - 1 + static_cast<uint64_t>(range) > kGlDisplayListCount) return;
  for (uint32_t name = first; name < first + static_cast<uint32_t>(range); ++name) {
    GlDisplayList& entry = state.entries[name - 1];
    uint32_t flags = entry.flags_and_stamp.get();
    if ((flags & kDisplayListAllocated) == 0) continue;
    if ((flags & kCompilingOrCompiled) != 0) {
      ReleaseDisplayList(state, name);
    } else {
      ClearEntry(entry);
    }
  }
}

// One compaction in queue order: the kept indexes move down over the
// released ones as the walk goes.
void ReleaseDeferredDisplayListsCore(GlDisplayListState& state) {
  uint32_t count = state.pending_count.get();
  uint32_t kept = 0;
  for (uint32_t k = 0; k < count; ++k) {
    uint16_t index = state.pending[k].get();
    GlDisplayList& entry = state.entries[index];
    if (FramesSinceCall(state, entry) >= 2) {
      ReleaseEntry(entry);
      continue;
    }
    if (kept != k) state.pending[kept] = index;
    ++kept;
  }
  state.pending_count = kept;
  state.frame_counter = static_cast<uint16_t>(state.frame_counter.get() + 1);
}

void ReleaseDeferredDisplayLists() { ReleaseDeferredDisplayListsCore(DisplayListState()); }

}  // namespace korvend::render
