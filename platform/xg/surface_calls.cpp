/*
 * Sizes render surfaces in whole EDRAM tiles and writes their headers. XGSetSurfaceHeader hands
 * its guest pointers to FillSurfaceHeader, which validates, resets the header and stores the byte
 * count from SurfaceEdramSize. XGGetSurfaceEdramSize later reads that stored count back instead of
 * computing it again, so it needs a header that was filled first.
 */
#include "platform/xg/surface_calls.h"

#include "platform/runtime/logging.h"
#include "platform/xg/texture_format.h"
#include "platform/xg/texture_header.h"
#include "platform/xg/texture_layout.h"

namespace korvend::xg {
namespace {

constexpr const char* kLog = "xg";

bool IsWideFormat(uint32_t format) {
  uint32_t number = FormatNumber(format);
  return number == 32 || number == 38 || number == 63;
}

uint32_t DivideRoundingUp(uint32_t value, uint32_t divisor) { return (value + divisor - 1) / divisor; }

}  // namespace

// A partly covered tile counts whole. 1280 x 720 takes 16 x 45 = 720 units without multisampling
// and 32 x 90 = 2880 with type 2; a wide format doubles either.
uint32_t SurfaceEdramSize(uint32_t width, uint32_t height, uint32_t format, uint32_t multisample) {
  uint32_t tile_width = multisample >= 2 ? 40 : 80;
  uint32_t tile_height = multisample >= 1 ? 8 : 16;
  uint32_t units = DivideRoundingUp(width, tile_width) * DivideRoundingUp(height, tile_height);
  if (IsWideFormat(format)) units *= 2;
  return units * kEdramUnitBytes;
}

bool FillSurfaceHeader(const char* caller, uint32_t width, uint32_t height, uint32_t format, uint32_t multisample,
                       const SurfaceParameters* parameters, SurfaceHeader& header) {
  // Both argument checks come before the first write, so a refused call leaves the header as it
  // was. They also bound the tile counts, which keeps the 32-bit byte size from overflowing.
  if (width == 0 || width > kMaxTextureDimension || height == 0 || height > kMaxTextureDimension) {
    VELA_LOG(kLog, spdlog::level::warn, "{}: surface size {} x {} is outside 1..{}", caller, width, height,
             kMaxTextureDimension);
    return false;
  }
  if (multisample > kMaxMultisample) {
    VELA_LOG(kLog, spdlog::level::warn, "{}: multisample type {} is not 0, 1 or 2", caller, multisample);
    return false;
  }
  header = SurfaceHeader{};
  header.common = kKindSurface;
  header.width = width;
  header.height = height;
  header.format = format;
  header.multisample = multisample;
  if (parameters) header.edram_base = parameters->placement[0].get();
  header.edram_size = SurfaceEdramSize(width, height, format, multisample);
  // Computed in 64 bits because the base comes unchecked from the caller and its product with
  // 5,120 may need more than 32. Base 1400 plus 720 units ends at 2120, past 2048: that is logged,
  // yet the fill still succeeds.
  uint64_t end = uint64_t{header.edram_base} * kEdramUnitBytes + header.edram_size;
  if (end > uint64_t{kEdramUnits} * kEdramUnitBytes) {
    VELA_LOG(kLog, spdlog::level::warn, "{}: surface {} x {} at EDRAM unit {} ends past EDRAM ({} bytes)", caller,
             width, height, header.edram_base.get(), end);
  }
  return true;
}

void XGSetSurfaceHeader(uint32_t width, uint32_t height, uint32_t format, uint32_t multisample,
                        GuestPtr<SurfaceParameters> parameters, GuestPtr<SurfaceHeader> header, GuestPtr<be_u32> size) {
  if (!header) {
    VELA_LOG(kLog, spdlog::level::warn, "XGSetSurfaceHeader: no header");
    return;
  }
  if (!FillSurfaceHeader("XGSetSurfaceHeader", width, height, format, multisample, parameters.get(), *header)) return;
  // Reached only after a successful fill, so a refused call leaves `size` unwritten.
  if (size) *size = header->edram_size.get();
}

uint32_t XGGetSurfaceEdramSize(GuestPtr<SurfaceHeader> header, uint32_t /*reserved0*/, uint32_t /*reserved1*/) {
  if (!header) {
    VELA_LOG(kLog, spdlog::level::warn, "XGGetSurfaceEdramSize: no header");
    return 0;
  }
  return header->edram_size / kEdramUnitBytes;
}

}  // namespace korvend::xg
