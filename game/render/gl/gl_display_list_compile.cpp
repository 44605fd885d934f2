// Compiling a display list: glNewList points the current device at the
// recording device, whose calls go into the shared recording buffer until
// glEndList points it back and keeps a copy as the list's command buffer.

#include "game/render/gl/gl_display_lists.h"

#include "game/render/gl/gl_constant_upload.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_framebuffer_state.h"
#include "game/render/gl/gl_gpu_lock.h"
#include "game/render/gl/gl_layer_state.h"
#include "game/render/gl/gl_program_state.h"
#include "game/render/gl/gl_render_state.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/d3d/command_buffer.h"
#include "platform/d3d/device.h"
#include "platform/d3d/render_state.h"
#include "platform/d3d/render_targets.h"
#include "platform/d3d/tiled_pass.h"
#include "platform/runtime/logging.h"

#include <array>

namespace korvend::render {
namespace {

constexpr uint32_t kBeginFlags = 0x10;
constexpr uint32_t kBeginFlagsTiled = 0x12;
constexpr uint32_t kCloneFlags = 0x800;
constexpr uint32_t kZFuncAfterVariants = 1;
constexpr uint32_t kTextureMatrixUnitsReset = 4;

// The state the recording inherits: each word starts all ones with one of
// these cleared from it.
constexpr std::array<uint64_t, 5> kRecordingStateMaskClears = {
    0x0100000066800000ull, 0x10C0000000000001ull, 0x03FFFC2007FFF940ull,
    0x00000000FC00003Full, 0x0001C03FFFFFFFFFull,
};

// The colour-mask variants, each recorded under its own predication
// selection so that a call can pick the one matching its colour write mask.
struct ColorMaskVariant {
  uint32_t selection;
  uint32_t color_write_mask;
};
constexpr ColorMaskVariant kColorMaskVariants[] = {{1, 0x7}, {2, 0x8}, {4, 0xF}};

// What the list records into: the list frame buffer's surfaces and tiles.
struct ListTarget {
  uint32_t color_surface = 0;
  uint32_t depth_surface = 0;
  uint32_t tile_count = 0;
  uint32_t tile_rects = 0;  // guest address, 0 = untiled
};

ListTarget TargetOf(uint32_t framebuffer) {
  ListTarget target;
  if (framebuffer == 0 || framebuffer > kGlFramebufferCount) return target;
  GlFramebufferObject& record = FramebufferState().records[framebuffer - 1];
  if (record.color.surface_created != 0) target.color_surface = GuestPtrTo(&record.color.surface_header).address();
  if (record.depth.surface_created != 0) target.depth_surface = GuestPtrTo(&record.depth.surface_header).address();
  if ((record.flags.get() & kFramebufferFlagTiled) != 0) {
    target.tile_count = static_cast<uint32_t>(record.tile_count.get());
    target.tile_rects = GuestPtrTo(&record.tile_rects[0]).address();
  }
  return target;
}

void BeginRecording(const GlDisplayListState& state, uint32_t recorder, const ListTarget& target) {
  GuestStackScratch masks(sizeof(be_u64) * kRecordingStateMaskClears.size());
  be_u64* words = masks.as<be_u64>();
  for (uint64_t clear : kRecordingStateMaskClears) *words++ = ~clear;
  uint32_t flags = target.tile_rects != 0 ? kBeginFlagsTiled : kBeginFlags;
  d3d::D3DBeginCommandBuffer(recorder, state.recording_buffer.get(), flags, masks.address(), 0, target.tile_rects,
                             target.tile_count);
}

void RecordListPrologue(uint32_t recorder, const ListTarget& target) {
  d3d::D3DSetRenderTarget(recorder, 0, target.color_surface);
  d3d::D3DSetDepthStencilSurface(recorder, target.depth_surface);
  auto& device = *GuestRecord<d3d::D3DDevice>(recorder);
  device.flags = device.flags.get() & ~d3d::kDeviceFlagRecordingBit;
  for (const ColorMaskVariant& variant : kColorMaskVariants) {
    d3d::D3DSetPredication(recorder, 0, variant.selection);
    d3d::D3DWriteColorMask(recorder, variant.color_write_mask);
  }
  d3d::D3DSetPredication(recorder, 0, 0);
  d3d::D3DSetSurfaceClearState(recorder, 0);
  d3d::D3DSetZFunc(recorder, kZFuncAfterVariants);
}

void MakeCurrent(uint32_t device) {
  GlDeviceGlobals& globals = DeviceGlobals();
  globals.current_device = device;
  if (IsGpuLockingEnabled() != 0) globals.parked_device = device;
}

// The recording device gets its programs bound anew; the change flags of
// the texture matrices of units 0..3 are dropped with the switch.
void ForceProgramReselection() {
  ForgetAppliedPrograms();
  for (uint32_t unit = 0; unit < kTextureMatrixUnitsReset; ++unit) {
    GlMatrixStack& stack = DeviceState().matrix_stacks[kGlFirstTextureStack + unit];
    stack.changed = 0;
    stack.changed_aux = 0;
  }
}

// The copy of what was recorded, or 0 when the recording overflowed: such a
// list compiles empty rather than playing a part of its calls.
uint32_t CopyRecording(const GlDisplayListState& state, uint32_t name) {
  uint32_t buffer = state.recording_buffer.get();
  if ((GuestRecord<d3d::D3DCommandBuffer>(buffer)->status.get() & d3d::kCommandBufferOverflowed) != 0) {
    VELA_LOG("render", spdlog::level::warn,
             "glEndList: list {} overflowed the {}-byte recording buffer; it compiles empty", name,
             kRecordingBufferBytes);
    return 0;
  }
  return d3d::D3DCloneCommandBuffer(buffer, kCloneFlags, 0);
}

void SaveRenderState(GlRenderState& state) {
  GlCompileSavedState& saved = state.compile_saved;
  saved.changed_groups = state.changed_groups;
  saved.tracked = state.tracked;
  saved.vertex_program_enabled = state.vertex_program_enabled;
  saved.fragment_program_enabled = state.fragment_program_enabled;
}

// Record only: the drawing device never saw what the compilation set.
void RestoreRenderState(GlRenderState& state) {
  const GlCompileSavedState& saved = state.compile_saved;
  state.changed_groups = saved.changed_groups;
  state.tracked = saved.tracked;
  state.vertex_program_enabled = saved.vertex_program_enabled;
  state.fragment_program_enabled = saved.fragment_program_enabled;
}

}  // namespace

void NewListCore(GlDisplayListState& state, uint32_t name, uint32_t mode) {
  GlDisplayList* entry = DisplayListEntry(state, name);
  if (entry == nullptr || (entry->flags_and_stamp.get() & kDisplayListCompiled) != 0) return;
  // A second glNewList would save the recording device as the one to go
  // back to, and its glEndList could never restore the device.
  if (state.compiling_list.get() != 0) {
    VELA_LOG("render", spdlog::level::warn, "glNewList: list {} refused while list {} is compiling", name,
             state.compiling_list.get());
    return;
  }
  if ((entry->flags_and_stamp.get() & kDisplayListAllocated) == 0) {
    VELA_LOG("render", spdlog::level::warn, "glNewList: list {} was not generated; refused", name);
    return;
  }
  uint32_t recorder = DeviceGlobals().secondary_device.get();
  if (recorder == 0 || state.recording_buffer.get() == 0) {
    VELA_LOG("render", spdlog::level::warn,
             "glNewList: list {} refused: no recording device (0x{:08X}) or buffer (0x{:08X})", name, recorder,
             state.recording_buffer.get());
    return;
  }
  ReleaseDisplayList(state, name);
  uint32_t framebuffer = state.list_framebuffer.get();
  entry->framebuffer = framebuffer;
  ListTarget target = TargetOf(framebuffer);
  BeginRecording(state, recorder, target);
  RecordListPrologue(recorder, target);
  state.saved_device = CurrentDevice();
  SaveRenderState(RenderState());
  MakeCurrent(recorder);
  uint32_t flags = entry->flags_and_stamp.get() & ~(kDisplayListCompiling | kDisplayListCompiled);
  entry->flags_and_stamp = flags | kDisplayListCompiling;
  state.compile_mode = mode;
  state.compiling_list = name;
  ForceProgramReselection();
}

void EndListCore(GlDisplayListState& state) {
  uint32_t name = state.compiling_list.get();
  GlDisplayList* entry = DisplayListEntry(state, name);
  if (entry == nullptr) return;
  // The recording ends even when the list was deleted while it compiled, so
  // the device that was current before glNewList always comes back.
  MakeCurrent(state.saved_device.get());
  state.saved_device = 0u;
  RestoreRenderState(RenderState());
  uint32_t recorder = DeviceGlobals().secondary_device.get();
  auto& device = *GuestRecord<d3d::D3DDevice>(recorder);
  device.flags = device.flags.get() | d3d::kDeviceFlagRecordingBit;
  d3d::D3DEndCommandBuffer(recorder);
  state.compiling_list = 0u;
  // The applied ids name what the recording device was given.
  ForgetAppliedPrograms();
  uint32_t flags = entry->flags_and_stamp.get();
  if ((flags & kDisplayListCompiling) == 0) return;
  entry->command_buffer = CopyRecording(state, name);
  entry->flags_and_stamp = (flags & ~kDisplayListCompiling) | kDisplayListCompiled;
  if (state.compile_mode.get() == kGlCompileAndExecute) {
    UploadPendingConstants(ProgramState());
    CallListCore(state, name);
  }
}

}  // namespace korvend::render
