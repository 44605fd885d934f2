/*
 * Hands out display-list names, plays compiled lists and answers queries about them, all against
 * one shared state block. GenListsCore marks a name allocated, and CallListCore plays it only once
 * it is also marked compiled. Each call of a compiled list stamps its entry with the frame
 * counter; the release code compares that stamp with the counter to decide whether the command
 * buffer must wait. Entry points that may touch the device run their core inside GlEntryFrame.
 */
#include "game/render/gl/gl_display_lists.h"

#include "game/render/gl/gl_constant_upload.h"
#include "game/render/gl/gl_entry_frame.h"
#include "game/render/gl/gl_framebuffer_state.h"
#include "game/render/gl/gl_layer_state.h"
#include "generated/default/guest_pointer.h"
#include "platform/d3d/command_buffer.h"
#include "platform/runtime/logging.h"

namespace korvend::render {
namespace {

constexpr uint32_t kListFramebufferLimit = 64;
constexpr uint32_t kColorMaskRgb = 0x7;
constexpr uint32_t kColorMaskAlpha = 0x8;
constexpr uint32_t kRunFlags = 1;

// The colour-mask variant recorded at compile time that matches mask m:
// 1 colour only, 2 alpha only, 4 both; 0 when nothing is written.
uint32_t PredicationSelectionFor(uint32_t color_write_mask) {
  // Bit 0 of s stands for colour, bit 1 for alpha: mask 0xF gives s = 3 and 1 << 2 = 4, mask 0x8
  // gives s = 2 and so 2.
  uint32_t s = ((color_write_mask & kColorMaskRgb) != 0 ? 1 : 0) + ((color_write_mask & kColorMaskAlpha) != 0 ? 2 : 0);
  return s == 0 ? 0 : 1u << (s - 1);
}

}  // namespace

uint32_t GenListsCore(GlDisplayListState& state, int32_t range) {
  if (range < 1 || range > static_cast<int32_t>(kGlDisplayListCount)) return 0;
  uint32_t wanted = static_cast<uint32_t>(range);
  uint32_t run = 0;
  // First fit: an allocated entry restarts the run. With entry 0 taken and range 3, the run
  // reaches 3 at index 3, first is 3 + 1 - 3 = 1 and name 2 is returned. Lists in the pending
  // queue keep their allocated flag, so their names are skipped too.
  for (uint32_t index = 0; index < kGlDisplayListCount; ++index) {
    if ((state.entries[index].flags_and_stamp.get() & kDisplayListAllocated) != 0) {
      run = 0;
      continue;
    }
    if (++run < wanted) continue;
    uint32_t first = index + 1 - wanted;
    for (uint32_t k = first; k <= index; ++k) {
      state.entries[k].flags_and_stamp = kDisplayListAllocated;
      state.entries[k].framebuffer = 0u;
      state.entries[k].command_buffer = 0u;
    }
    return first + 1;
  }
  return 0;
}

void CallListCore(GlDisplayListState& state, uint32_t name) {
  GlDisplayList* entry = DisplayListEntry(state, name);
  if (entry == nullptr) return;
  uint32_t flags = entry->flags_and_stamp.get();
  if ((flags & kDisplayListCompiled) == 0) return;
  uint32_t selection = PredicationSelectionFor(RenderState().tracked.color_write_mask.get());
  // A list whose recording overflowed compiled without a command buffer.
  uint32_t commands = entry->command_buffer.get();
  if (selection != 0 && commands != 0) {
    d3d::D3DRunCommandBuffer(CurrentDevice(), commands, selection, kRunFlags);
    // The list may have bound programs of its own.
    ForgetAppliedPrograms();
  }
  // Stamped even when nothing was played. A counter of 5 becomes 0xA000; the sixteen bits end at
  // bit 28, below the three flags, which stay as they were.
  uint32_t stamp = static_cast<uint32_t>(state.frame_counter.get()) << kDisplayListStampShift;
  entry->flags_and_stamp = (flags & ~kDisplayListStampMask) | stamp;
}

void ForgetAppliedPrograms() {
  GlProgramState& programs = ProgramState();
  programs.applied_vertex_program = kNoProgram;
  programs.applied_fragment_program = kNoProgram;
  MarkRuntimeConstantsChanged(programs);
}

uint32_t IsCompilingDisplayList() {
  GlDisplayListState& state = DisplayListState();
  // A compiling_list of 0 yields a null entry. The flag is tested as well because deleting the
  // list being compiled clears its entry but leaves compiling_list set.
  const GlDisplayList* entry = DisplayListEntry(state, state.compiling_list.get());
  return entry != nullptr && (entry->flags_and_stamp.get() & kDisplayListCompiling) != 0 ? 1 : 0;
}

void InitDisplayLists(GlDisplayListState& state) {
  state.recording_buffer = d3d::D3DCreateCommandBuffer(kRecordingBufferBytes, 0);
  if (state.recording_buffer.get() == 0) {
    VELA_LOG("render", spdlog::level::err, "InitDisplayLists: no {}-byte recording buffer; lists will not compile",
             kRecordingBufferBytes);
  }
}

uint32_t glGenLists(int32_t range) { return GenListsCore(DisplayListState(), range); }

void glDeleteLists(uint32_t first, int32_t range) {
  GlEntryFrame([&] { DeleteListsCore(DisplayListState(), first, range); });
}

void glNewList(uint32_t name, uint32_t mode) {
  GlEntryFrame([&] { NewListCore(DisplayListState(), name, mode); });
}

void glEndList() {
  GlEntryFrame([] { EndListCore(DisplayListState()); });
}

void glCallList(uint32_t name) {
  GlEntryFrame([&] {
    // CallListCore uploads nothing itself, so pending constants have to go out before it runs.
    UploadPendingConstants(ProgramState());
    CallListCore(DisplayListState(), name);
  });
}

uint32_t glIsList(uint32_t name) {
  const GlDisplayList* entry = DisplayListEntry(DisplayListState(), name);
  constexpr uint32_t kAllocatedAndCompiled = kDisplayListAllocated | kDisplayListCompiled;
  return entry != nullptr && (entry->flags_and_stamp.get() & kAllocatedAndCompiled) == kAllocatedAndCompiled ? 1 : 0;
}

void SetListFramebuffer(uint32_t framebuffer) {
  if (framebuffer < kListFramebufferLimit) DisplayListState().list_framebuffer = framebuffer;
}

uint32_t IsListFramebufferCurrent(uint32_t name) {
  const GlDisplayList* entry = DisplayListEntry(DisplayListState(), name);
  if (entry == nullptr || (entry->flags_and_stamp.get() & kDisplayListCompiled) == 0) return 0;
  uint32_t framebuffer = entry->framebuffer.get();
  // Name n owns records[n - 1]. A list that recorded no frame buffer (0) never counts as current,
  // and the upper bound keeps the index inside the array.
  if (framebuffer == 0 || framebuffer > kGlFramebufferCount) return 0;
  GlFramebufferState& framebuffers = FramebufferState();
  uint32_t record = GuestPtrTo(&framebuffers.records[framebuffer - 1]).address();
  return framebuffers.bound_framebuffer.get() == record ? 1 : 0;
}

}  // namespace korvend::render
