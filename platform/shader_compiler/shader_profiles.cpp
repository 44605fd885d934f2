/*
 * Hands out guest addresses of the two profile names and maps a name back to its shader stage. The
 * first request for either address places both names in one guest block, and later requests return
 * the same addresses whatever the device. StageOfProfile compares text, not addresses, so a copy
 * of a name works as well.
 */
#include "platform/shader_compiler/shader_profiles.h"

#include "generated/default/guest_string.h"
#include "platform/kernel/physical_memory.h"
#include "platform/runtime/fatal.h"

namespace korvend::shader_compiler {
namespace {

constexpr uint32_t kNameCapacity = 16;

struct ProfileNames {
  uint32_t vertex = 0;
  uint32_t pixel = 0;
};

// Callers keep the address, so the names live in guest memory for the whole
// process: one small physical block, written once.
const ProfileNames& GuestProfileNames() {
  // A local static is initialised once even when threads race for the first call, so only one
  // block is allocated.
  static const ProfileNames names = [] {
    uint32_t block = kernel::MmAllocatePhysicalMemoryEx(0, kernel::kPhysicalPageSize,
                                                        kernel::kProtectReadWriteLargePages, 0, 0, 0);
    if (block == 0) vela::FatalError("no guest memory for the shader profile names");
    // The pixel name starts 16 bytes after the vertex name; ten characters and a terminator fit in
    // each slot.
    ProfileNames placed{block, block + kNameCapacity};
    WriteGuestString(placed.vertex, kVertexShaderProfile, kNameCapacity);
    WriteGuestString(placed.pixel, kPixelShaderProfile, kNameCapacity);
    return placed;
  }();
  return names;
}

}  // namespace

uint32_t D3DXGetVertexShaderProfile(uint32_t /*device*/) { return GuestProfileNames().vertex; }

uint32_t D3DXGetPixelShaderProfile(uint32_t /*device*/) { return GuestProfileNames().pixel; }

std::optional<ShaderStage> StageOfProfile(std::string_view profile) {
  if (profile == kVertexShaderProfile) return ShaderStage::kVertex;
  if (profile == kPixelShaderProfile) return ShaderStage::kPixel;
  return std::nullopt;
}

}  // namespace korvend::shader_compiler
