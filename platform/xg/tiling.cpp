/*
 * Copies one whole texture level between linear rows and the tiled layout, both in guest memory.
 * The two entry points send their arguments through the same check, which either yields the
 * level's layout or logs a warning and refuses, so the row copy runs on a checked layout. They
 * differ only in direction: the layout's pitch spaces the rows on the tiled side and the caller's
 * pitch those on the linear side. The answer is 1 after a copy and 0 after a refusal, when nothing
 * is copied.
 */
#include "platform/xg/tiling.h"

#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"
#include "platform/xg/texture_layout.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace korvend::xg {
namespace {

constexpr const char* kLog = "xg";

// True when rows of the level at `address`, the larger of the two pitches
// apart, end inside the 32-bit guest space.
bool FitsGuestSpace(uint32_t address, const LevelLayout& layout, uint32_t linear_pitch) {
  // The sum is made in 64 bits, so a range past the top shows as a larger number instead of
  // wrapping. The last row counts only its own bytes, not a full pitch. With address 0xFFFFF000, 4
  // rows, pitch 1024 and 1024 row bytes the end is exactly 0x100000000, which still passes.
  uint64_t pitch = std::max(layout.pitch, linear_pitch);
  return uint64_t{address} + (layout.rows - 1) * pitch + layout.row_bytes <= (uint64_t{1} << 32);
}

// The level's layout, or none (logged) when the arguments describe no level
// that can be copied whole with the given linear pitch.
std::optional<LevelLayout> CopyableLevel(const char* caller, uint32_t width, uint32_t height, uint32_t level,
                                         uint32_t format_number, uint32_t destination, uint32_t source,
                                         uint32_t point, uint32_t rect, uint32_t linear_pitch) {
  std::optional<TexelFormat> format = FindTexelFormat(format_number);
  if (!format) {
    VELA_LOG(kLog, spdlog::level::warn, "{}: unknown texel format number {}", caller, format_number);
    return std::nullopt;
  }
  // `level` is an index, so the shape is checked with level + 1 levels: level 2 needs a texture
  // that can have three.
  std::string problem = CheckTextureShape(*format, width, height, 1, level + 1);
  if (!problem.empty()) {
    VELA_LOG(kLog, spdlog::level::warn, "{}: level {}: {}", caller, level, problem);
    return std::nullopt;
  }
  if (destination == 0 || source == 0) {
    VELA_LOG(kLog, spdlog::level::warn, "{}: no source or destination (source 0x{:08X}, destination 0x{:08X})", caller,
             source, destination);
    return std::nullopt;
  }
  if (point != 0 || rect != 0) {
    VELA_LOG(kLog, spdlog::level::warn, "{}: only whole levels are copied (point 0x{:08X}, rectangle 0x{:08X})",
             caller, point, rect);
    return std::nullopt;
  }
  LevelLayout layout = ComputeLevelLayout(*format, width, height, 1, level);
  // Rows set closer together than their own length would overlap, and on the way to linear memory
  // each would overwrite the end of the one before.
  if (linear_pitch < layout.row_bytes) {
    VELA_LOG(kLog, spdlog::level::warn, "{}: linear pitch {} is below the row's {} bytes", caller, linear_pitch,
             layout.row_bytes);
    return std::nullopt;
  }
  // Both addresses are tested with the larger pitch, which is stricter than needed for the side
  // with the smaller one. Once this has passed, the 32-bit address sums in CopyRows cannot wrap.
  if (!FitsGuestSpace(source, layout, linear_pitch) || !FitsGuestSpace(destination, layout, linear_pitch)) {
    VELA_LOG(kLog, spdlog::level::warn,
             "{}: {} rows from source 0x{:08X} or destination 0x{:08X} run past the guest space", caller, layout.rows,
             source, destination);
    return std::nullopt;
  }
  return layout;
}

void CopyRows(uint32_t destination, uint32_t destination_pitch, uint32_t source, uint32_t source_pitch,
              const LevelLayout& layout) {
  for (uint32_t row = 0; row < layout.rows; ++row) {
    // Only row_bytes are written per row, so padding between a row's end and the next pitch step
    // keeps its old content in the destination.
    std::memcpy(vela::GuestMemory::HostAddress(destination + row * destination_pitch),
                vela::GuestMemory::HostAddress(source + row * source_pitch), layout.row_bytes);
  }
}

}  // namespace

uint32_t XGTileSurface(uint32_t width, uint32_t height, uint32_t level, uint32_t format_number, uint32_t /*flags*/,
                       uint32_t destination, uint32_t point, uint32_t source, uint32_t source_pitch, uint32_t rect) {
  std::optional<LevelLayout> layout = CopyableLevel("XGTileSurface", width, height, level, format_number,
                                                    destination, source, point, rect, source_pitch);
  if (!layout) return 0;
  CopyRows(destination, layout->pitch, source, source_pitch, *layout);
  return 1;
}

uint32_t XGUntileTextureLevel(uint32_t width, uint32_t height, uint32_t level, uint32_t format_number,
                              uint32_t /*packed_mips*/, uint32_t destination, uint32_t destination_pitch,
                              uint32_t point, uint32_t source, uint32_t rect) {
  std::optional<LevelLayout> layout = CopyableLevel("XGUntileTextureLevel", width, height, level, format_number,
                                                    destination, source, point, rect, destination_pitch);
  if (!layout) return 0;
  CopyRows(destination, destination_pitch, source, layout->pitch, *layout);
  return 1;
}

}  // namespace korvend::xg
