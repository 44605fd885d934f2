/*
 * Turns the descriptors into frame buffers and textures, loads the two built-in programs, and
 * releases both again. Building goes through the entries in ascending order because entry 1
 * borrows the depth texture that entry 0 has just made. Release zeroes each record afterwards, and
 * those zeroed names are how a later build tells an empty table from a built one. Program names
 * live in guest-memory slots that the layer merge reads when it draws.
 */
#include "game/screen_effects/render_target_build.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "game/score/view_settings.h"
#include "game/render/gl/gl_program_objects.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_parameters.h"
#include "game/screen_effects/image_constants_render_targets.h"
#include "game/screen_effects/render_targets.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

namespace korvend::screen_effects {
namespace {

using namespace render;  // the GL layer

constexpr int32_t kDepthBits = 24;
constexpr int32_t kStencilBits = 8;
constexpr int32_t kCreationWord = 1;
// The slots that hold no program, cleared in this order; the release hands
// the names over in this order, then the two built-ins.
constexpr uint32_t kEmptySlots[] = {5, 3, 4, 1};

// Converting a NaN or an out-of-range float to an integer is undefined in C++, so those cases are
// answered before the cast. 2147483647 has no exact float and rounds to 2147483648, so the >= test
// catches the first value that no longer fits.
int32_t TruncatedViewSize(float size) {
  if (std::isnan(size)) return 0;
  if (size >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (size <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(size);
}

uint32_t SlotAddress(uint32_t slot) { return gRenderTargetPrograms.address() + 4 * slot; }

void BuildEntry(uint32_t index) {
  const RenderTargetDescriptor& d = (*kRenderTargetDescriptors)[index];
  RenderTargetEntry& e = gRenderTargets->entries[index];
  const int32_t width = DescriptorSize(d.width_spec, score::GetViewWidth());
  const int32_t height = DescriptorSize(d.height_spec, score::GetViewHeight());
  // No frame buffer is made here: entry 1 only aliases entry 0's texture, and its size follows
  // entry 0 instead of its own descriptor.
  if (index == kSceneDepthTarget) {
    const RenderTargetEntry& scene = gRenderTargets->entries[kSceneTarget];
    e.texture_name = scene.render_target.depth_texture;
    e.width = scene.width;
    e.height = scene.height;
    e.texture_target = scene.bind_target;
  } else {
    const bool depth = d.has_depth != 0;
    e.texture_name =
        CreateRenderTargetObject(GuestPtrTo(&e.render_target).address(), width, height, d.color_format,
                                 depth ? kDepthBits : 0, depth ? kStencilBits : 0, kCreationWord, d.texture_target);
    e.width = static_cast<uint16_t>(width);
    e.height = static_cast<uint16_t>(height);
    e.texture_target = d.texture_target;
  }
  e.bind_target = e.texture_target;
  // Nearest filtering applies only when both specs are 0, where the texture has the view's own
  // size; a fixed or halved size on either axis gives linear.
  const int32_t filter = static_cast<int32_t>(d.width_spec == 0 && d.height_spec == 0 ? kGlNearest : kGlLinear);
  glBindTexture(d.texture_target, e.texture_name);
  glTexParameteri(d.texture_target, kGlTextureMinFilter, filter);
  glTexParameteri(d.texture_target, kGlTextureMagFilter, filter);
  glBindTexture(d.texture_target, 0);
  if (d.surface_options != 0u) {
    SetRenderTargetSurfaceOptions(GuestPtrTo(&e.render_target).address(), 0, 0, d.surface_options);
  }
}

void LoadBuiltinProgram(uint32_t slot, uint32_t program_target, uint32_t length, uint32_t text) {
  glGenProgramsARB(1, GuestPtr<be_u32>(SlotAddress(slot)));
  // The generate call wrote the new name into the slot, so it is read back from there. The string
  // call loads text into the bound program, which is why the bind must come first.
  glBindProgramARB(program_target, (*gRenderTargetPrograms)[slot]);
  glProgramStringARB(program_target, kGlProgramFormatAsciiArb, length, text);
}

void ClearEntry(uint32_t index) {
  std::memset(static_cast<void*>(&gRenderTargets->entries[index]), 0, sizeof(RenderTargetEntry));
}

void ReleaseEntries() {
  for (uint32_t index = 0; index < kRenderTargetCount; ++index) {
    if (index != kSceneDepthTarget) {
      ReleaseRenderTargetObject(GuestPtrTo(&gRenderTargets->entries[index].render_target).address());
    }
    // The release leaves the old names in the object; without this clear AnyEntryBuilt would still
    // answer true and the next build would release them a second time.
    ClearEntry(index);
  }
}

bool AnyEntryBuilt() {
  for (const RenderTargetEntry& entry : gRenderTargets->entries) {
    if (entry.render_target.framebuffer != 0u || entry.texture_name != 0u) return true;
  }
  return false;
}

}  // namespace

GuestGlobal<std::array<be_u32, kProgramSlotCount>> gRenderTargetPrograms{"RenderTargetPrograms"};

int32_t DescriptorSize(int32_t spec, float view_size) {
  if (spec > 0) return spec;
  int32_t size = TruncatedViewSize(view_size);
  if (spec == 0) return size;
  // Each step truncates and the loop ends at 1, so even a huge halving count stops early: a view
  // of 1280 with spec -2 gives 640, then 320. Negating in 64 bits keeps the lowest int32_t from
  // overflowing.
  for (int64_t halvings = -int64_t{spec}; halvings > 0 && size > 1; --halvings) size /= 2;
  // Only negative specs get here, so a view size of 0 becomes 1, while spec 0 returns it as 0.
  return size < 1 ? 1 : size;
}

void SetupRenderTargetShaders() {
  // Building over a built table would leave its frame buffers and textures
  // behind for good.
  if (AnyEntryBuilt()) ReleaseEntries();
  for (uint32_t index = 0; index < kRenderTargetCount; ++index) BuildEntry(index);
  for (uint32_t slot : kEmptySlots) (*gRenderTargetPrograms)[slot] = 0u;
  LoadBuiltinProgram(kBuiltinVertexSlot, kGlVertexProgramArb, kBuiltinVertexProgramLength,
                     kBuiltinVertexProgramText.address());
  LoadBuiltinProgram(kBuiltinFragmentSlot, kGlFragmentProgramArb, kBuiltinFragmentProgramLength,
                     kBuiltinFragmentProgramText.address());
  const RenderTargetEntry& scene = gRenderTargets->entries[kSceneTarget];
  VELA_LOG("render", spdlog::level::info, "render targets: {} built, the scene's {} x {} with frame buffer {}",
           kRenderTargetCount, uint32_t{scene.width}, uint32_t{scene.height},
           uint32_t{scene.render_target.framebuffer});
}

void ReleaseRenderTargets() {
  ReleaseEntries();
  for (uint32_t slot : kEmptySlots) DeleteRenderTargetShader((*gRenderTargetPrograms)[slot]);
  DeleteRenderTargetShader((*gRenderTargetPrograms)[kBuiltinVertexSlot]);
  DeleteRenderTargetShader((*gRenderTargetPrograms)[kBuiltinFragmentSlot]);
}

uint32_t SetupRenderTargetShader(uint32_t text, uint32_t slot, uint32_t program_target) {
  // Here slot is the guest address of the word that receives the name, not an index into the
  // module's own slots.
  glGenProgramsARB(1, GuestPtr<be_u32>(slot));
  glBindProgramARB(program_target, *GuestRecord<be_u32>(slot));
  glProgramStringARB(program_target, kGlProgramFormatAsciiArb,
                     static_cast<uint32_t>(std::strlen(GuestRecord<const char>(text))), text);
  return 1;
}

void DeleteRenderTargetShader(uint32_t name) {
  GuestStackScratch word(4);
  *word.as<be_u32>() = name;
  glDeleteProgramsARB(1, GuestPtr<const be_u32>(word.address()));
}

}  // namespace korvend::screen_effects
