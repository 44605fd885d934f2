/*
 * Keeps a tiled pass as a few words in the device record and passes each accepted call to the
 * device's backend. D3DBeginFrameBufferSetup opens the pass and D3DResolveWithState closes it,
 * with tiled_pass_open deciding which of the two is accepted. Arguments are checked before any
 * word changes, so a refused call leaves the record as it was and the backend hears nothing.
 * D3DWriteColorMask works the same way but does not look at whether a pass is open.
 */
#include "platform/d3d/tiled_pass.h"

#include "generated/default/guest_pointer.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/device.h"
#include "platform/d3d/device_word_setter.h"
#include "platform/runtime/logging.h"

#include <vector>

namespace korvend::d3d {
namespace {

constexpr uint32_t kColorChannelsMask = 0xF;

// Each rectangle is four consecutive big-endian words, so tile 2 comes from words 8 to 11. With a
// count of 0 the address is never turned into a pointer, which is why a pass without tiles may
// give address 0. The words are reinterpreted as signed, so 0xFFFFFFFF becomes -1.
std::vector<D3DRect> ReadTiles(uint32_t address, uint32_t count) {
  std::vector<D3DRect> tiles(count);
  const be_u32* words = count != 0 ? GuestRecord<be_u32>(address) : nullptr;
  for (uint32_t i = 0; i < count; ++i) {
    tiles[i] = {static_cast<int32_t>(words[4 * i].get()), static_cast<int32_t>(words[4 * i + 1].get()),
                static_cast<int32_t>(words[4 * i + 2].get()), static_cast<int32_t>(words[4 * i + 3].get())};
  }
  return tiles;
}

}  // namespace

void D3DBeginFrameBufferSetup(uint32_t handle, uint32_t flags, uint32_t tile_count, uint32_t tile_rects,
                              uint32_t clear_color, float clear_depth, uint32_t clear_stencil) {
  D3DDevice* device = CheckDevice(handle, "D3DBeginFrameBufferSetup");
  if (device == nullptr) return;
  if (device->tiled_pass_open.get() != 0) {
    VELA_LOG("d3d", spdlog::level::warn, "D3DBeginFrameBufferSetup: device 0x{:08X} has a tiled pass open; refused",
             handle);
    return;
  }
  // This also bounds the guest read in ReadTiles: 15 tiles are at most 240 bytes.
  if (tile_count > kMaxTiles || (tile_count != 0 && tile_rects == 0)) {
    VELA_LOG("d3d", spdlog::level::warn,
             "D3DBeginFrameBufferSetup: {} tiles at 0x{:08X} refused (at most {}, each with its rectangle)", tile_count,
             tile_rects, kMaxTiles);
    return;
  }
  D3DTiledPassArgs args;
  args.flags = flags;
  if (clear_color != 0) {
    const be_f32* color = GuestRecord<be_f32>(clear_color);
    for (int i = 0; i < 4; ++i) args.clear_color[i] = color[i].get();
  }
  args.clear_depth = clear_depth;
  args.clear_stencil = clear_stencil;
  std::vector<D3DRect> tiles = ReadTiles(tile_rects, tile_count);
  // The record describes the new pass before the backend is called. The select mask restarts at 0,
  // so a tile chosen earlier cannot confine this pass.
  device->tiled_pass_open = 1;
  device->tile_count = tile_count;
  device->tile_select_mask = 0;
  // tiles is a local that is destroyed on return, so a backend that needs the rectangles later has
  // to keep its own copy.
  DeviceBackend(*device).BeginFrameBufferSetup(*device, args, tiles);
}

KORVEND_D3D_DEVICE_WORD(D3DFlushRenderTargetState, tile_select_mask, FlushRenderTargetState)
KORVEND_D3D_DEVICE_WORD(D3DSetSurfaceClearState, surface_clear_state, SetSurfaceClearState)

void D3DWriteColorMask(uint32_t handle, uint32_t mask) {
  D3DDevice* device = CheckDevice(handle, "D3DWriteColorMask");
  if (device == nullptr) return;
  // Any bit above the low four refuses the whole mask instead of being trimmed: 0x5 passes, while
  // 0x1F leaves 0x10 and is refused with written_color_mask unchanged.
  if ((mask & ~kColorChannelsMask) != 0) {
    VELA_LOG("d3d", spdlog::level::warn, "D3DWriteColorMask: mask 0x{:X} refused (four bits)", mask);
    return;
  }
  device->written_color_mask = mask;
  DeviceBackend(*device).WriteColorMask(*device, mask);
}

void D3DResolveWithState(uint32_t handle, uint32_t flags, float clear_depth) {
  D3DDevice* device = CheckDevice(handle, "D3DResolveWithState");
  if (device == nullptr) return;
  if (device->tiled_pass_open.get() == 0) {
    VELA_LOG("d3d", spdlog::level::warn, "D3DResolveWithState: device 0x{:08X} has no tiled pass open; ignored",
             handle);
    return;
  }
  // The pass is closed in the record before the backend resolves it, so inside ResolveWithState
  // the device already shows no open pass and a tile count of 0. A backend that needs the count
  // there must have kept it from BeginFrameBufferSetup.
  device->tiled_pass_open = 0;
  device->tile_count = 0;
  device->tile_select_mask = 0;
  DeviceBackend(*device).ResolveWithState(*device, flags, clear_depth);
}

}  // namespace korvend::d3d
