#pragma once
// Frame-buffer names 1..64: handed out lowest first and given back. Taking a
// name back clears its record and releases nothing the record refers to.

#include "game/render/gl/gl_framebuffer_state.h"

#include <cstdint>

namespace korvend::render {

// `names` is the guest address of `count` name words. With fewer than
// `count` names free, none: the entries filled are set back to 0.
// The record a reference word (a guest address, 0 = none) refers to, or
// null; and the word for a record.
GlFramebufferObject* FramebufferRecordAt(uint32_t reference);
uint32_t FramebufferRecordReference(const GlFramebufferObject* record);

// The record of name 1..64; null for 0, and null with a log line naming
// `caller` for a name above 64.
GlFramebufferObject* FramebufferRecordOfName(GlFramebufferState& block, uint32_t name, const char* caller);

void GenFramebuffersCore(GlFramebufferState& block, int32_t count, uint32_t names);
void DeleteFramebuffersCore(GlFramebufferState& block, int32_t count, uint32_t names);

void glGenFramebuffersOES(int32_t count, uint32_t names);
void glDeleteFramebuffersOES(int32_t count, uint32_t names);

}  // namespace korvend::render
