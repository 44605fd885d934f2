/*
 * Saves the client part of the vertex-array block on a stack and brings it back by replaying it
 * through the array setters. A push only copies memory, while a pop and a reset go through the
 * replay. The reset writes its defaults into the block first and then replays a snapshot of them.
 */
#include "game/render/gl/gl_client_attrib.h"

#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_entry_frame.h"
#include "game/render/gl/gl_vertex_arrays.h"
#include "game/render/gl/gl_vertex_slots.h"

#include <cstddef>
#include <cstring>

namespace korvend::render {
namespace {

constexpr int32_t kDefaultSize = 4;

// The block's head is laid out as a client state (gl_vertex_array_state.h).
GlClientArrayState ClientStateOf(const GlVertexArrayState& block) {
  // Returned by value, so ResetVertexArrayState can replay it while the setters write to the block
  // it was taken from.
  GlClientArrayState state;
  std::memcpy(static_cast<void*>(&state), static_cast<const void*>(&block), sizeof state);
  return state;
}

void PopClientAttribCore(GlVertexArrayState& block) {
  int32_t depth = block.client_attrib_depth;
  if (depth <= 0) return;
  // The depth counts used levels: at depth 3 the pop reads entry 2. It drops before the mask test,
  // so a level pushed without arrays is used up too.
  block.client_attrib_depth = depth - 1;
  const GlClientArrayState& entry = block.client_attrib_stack[depth - 1];
  if ((entry.leading_word & kGlClientVertexArrayBit) == 0) return;
  RestoreClientArrays(entry);
}

}  // namespace

void RestoreClientArrays(const GlClientArrayState& saved) {
  GlVertexArrayState& block = VertexArrayState();
  // The saved unit is an index and the setter takes an enum: unit 2 goes in as kGlTexture0 + 2.
  SetClientActiveTextureCore(block, kGlTexture0 + saved.client_active_unit);
  for (uint32_t k = 0; k < kGlArraySlotCount; ++k) {
    const GlArraySlot& slot = saved.slots[k];
    SetArrayPointerCore(block, slot.size, slot.type, slot.stride, slot.pointer, k);
    SetVertexArraySlotCore(block, k, slot.enabled);
  }
}

void ResetVertexArrayState(GlVertexArrayState& block) {
  // The client state, the stack and its depth: everything before the flags.
  std::memset(static_cast<void*>(&block), 0, offsetof(GlVertexArrayState, flags));
  // Must follow the memset, which would wipe these two fields, and precede the snapshot that is
  // replayed.
  for (GlArraySlot& slot : block.slots) {
    slot.size = kDefaultSize;
    slot.type = kGlFloat;
  }
  RestoreClientArrays(ClientStateOf(block));
}

void glPushClientAttrib(uint32_t mask) {
  GlVertexArrayState& block = VertexArrayState();
  int32_t depth = block.client_attrib_depth;
  // A lost push does not raise the depth, so the pop meant for it takes the level below.
  if (depth >= static_cast<int32_t>(kGlClientAttribStackDepth)) return;
  GlClientArrayState& entry = block.client_attrib_stack[depth];
  block.client_attrib_depth = depth + 1;
  if ((mask & kGlClientVertexArrayBit) != 0) entry = ClientStateOf(block);
  // Written after the copy, which overwrites this word as well. Without the array bit the entry
  // keeps stale slots, and the pop skips them on seeing the mask.
  entry.leading_word = mask;
}

void glPopClientAttrib() {
  GlEntryFrame([] { PopClientAttribCore(VertexArrayState()); });
}

}  // namespace korvend::render
