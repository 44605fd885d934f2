/*
 * Hands out frame-buffer names and takes them back by marking entries of a fixed record array;
 * name n stands for records[n - 1]. Elsewhere a record is referred to by its guest address, so two
 * small converters go between pointer and reference word, with 0 for none. Deletion through the GL
 * entry point first unbinds a record that is still bound, then clears it. Clearing drops the
 * in-use bit with everything else, which is what makes the name free again.
 */
#include "game/render/gl/gl_framebuffer_names.h"

#include "game/render/gl/gl_entry_frame.h"
#include "game/render/gl/gl_framebuffer_objects.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

namespace korvend::render {
namespace {

void ClearRecord(GlFramebufferObject& record) { record = GlFramebufferObject{}; }

// Compares addresses, since the block keeps the bound record's reference and not its name. Values
// outside 1..64 are skipped before they can index the array.
bool NamesBoundRecord(const GlFramebufferState& block, int32_t count, uint32_t names) {
  if (count <= 0 || names == 0u || block.bound_framebuffer == 0u) return false;
  const be_u32* in = GuestRecord<be_u32>(names);
  for (uint32_t i = 0; i < static_cast<uint32_t>(count); ++i) {
    uint32_t name = in[i];
    if (name >= 1u && name <= kGlFramebufferCount &&
        FramebufferRecordReference(&block.records[name - 1]) == block.bound_framebuffer) {
      return true;
    }
  }
  return false;
}

}  // namespace

GlFramebufferObject* FramebufferRecordAt(uint32_t reference) {
  return reference != 0u ? GuestRecord<GlFramebufferObject>(reference) : nullptr;
}

uint32_t FramebufferRecordReference(const GlFramebufferObject* record) {
  return GuestPtrTo(const_cast<GlFramebufferObject*>(record)).address();
}

GlFramebufferObject* FramebufferRecordOfName(GlFramebufferState& block, uint32_t name, const char* caller) {
  if (name == 0u) return nullptr;
  if (name > kGlFramebufferCount) {
    VELA_LOG("render", spdlog::level::warn, "{}: frame-buffer name {} is above {}; ignored", caller, name,
             kGlFramebufferCount);
    return nullptr;
  }
  return &block.records[name - 1];
}

void GenFramebuffersCore(GlFramebufferState& block, int32_t count, uint32_t names) {
  if (count <= 0 || names == 0u) return;
  be_u32* out = GuestRecord<be_u32>(names);
  uint32_t wanted = static_cast<uint32_t>(count);
  uint32_t produced = 0;
  for (uint32_t index = 0; index < kGlFramebufferCount; ++index) {
    GlFramebufferObject& record = block.records[index];
    if ((record.flags & kFramebufferFlagInUse) != 0u) continue;
    // Cleared at hand-out too, so a record starts with no attachments or surfaces, whatever was
    // left in it while free.
    ClearRecord(record);
    record.flags = kFramebufferFlagInUse;
    // With names 1 and 3 taken and two wanted, this writes 2, then 4.
    out[produced++] = index + 1;
    if (produced == wanted) return;
  }
  // Too few free: give back what this call took; later entries stay unwritten.
  for (uint32_t i = 0; i < produced; ++i) {
    ClearRecord(block.records[out[i] - 1]);
    out[i] = 0u;
  }
}

void DeleteFramebuffersCore(GlFramebufferState& block, int32_t count, uint32_t names) {
  if (count <= 0 || names == 0u) return;
  const be_u32* in = GuestRecord<be_u32>(names);
  for (uint32_t i = static_cast<uint32_t>(count); i-- > 0;) {
    uint32_t name = in[i];
    if (name < 1u || name > kGlFramebufferCount) continue;
    GlFramebufferObject& record = block.records[name - 1];
    // A name listed twice is cleared once: the second visit finds the in-use bit gone.
    if ((record.flags & kFramebufferFlagInUse) != 0u) ClearRecord(record);
  }
}

void glGenFramebuffersOES(int32_t count, uint32_t names) { GenFramebuffersCore(FramebufferState(), count, names); }

void glDeleteFramebuffersOES(int32_t count, uint32_t names) {
  GlFramebufferState& block = FramebufferState();
  // The bound record goes back to the back buffer first, as GL does: cleared
  // while bound, its tiled pass would stay open and, in locked mode, keep the
  // device's extra lock level for good.
  if (NamesBoundRecord(block, count, names)) {
    GlEntryFrame([&] { BindFramebufferCore(block, kGlFramebufferTarget, 0); });
  }
  DeleteFramebuffersCore(block, count, names);
}

}  // namespace korvend::render
