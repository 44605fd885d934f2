/*
 * Holds the element format table and expands FVF codes into the same element list a declaration
 * yields, so that users of vertex data need only one form. FindElementFormat is the gate for type
 * codes: what is not in the table is unknown to declaration creation as well.
 */
#include "platform/d3d/vertex_format.h"

#include <array>

namespace korvend::d3d {
namespace {

// The byte size must equal components times component size, as in float3 with 3 * 4 = 12, because
// the decoder checks buffer bounds with it.
constexpr std::array<ElementFormat, 5> kElementFormats = {{
    {kElementFloat1, "float1", ComponentType::kFloat32, 1, 4},
    {kElementFloat2, "float2", ComponentType::kFloat32, 2, 8},
    {kElementFloat3, "float3", ComponentType::kFloat32, 3, 12},
    {kElementFloat4, "float4", ComponentType::kFloat32, 4, 16},
    {kElementUbyte4N, "ubyte4n", ComponentType::kUnorm8, 4, 4},
}};

// Indexed by the two-bit size code, so all four entries must be present.
constexpr std::array<uint32_t, 4> kTexCoordTypeBySizeCode = {kElementFloat2, kElementFloat3, kElementFloat4,
                                                             kElementFloat1};
constexpr uint32_t kPositionStream = 0;
constexpr uint32_t kNormalStream = 2;
constexpr uint32_t kColorStream = 3;

}  // namespace

std::optional<ElementFormat> FindElementFormat(uint32_t type) {
  for (const ElementFormat& format : kElementFormats) {
    if (format.type == type) return format;
  }
  return std::nullopt;
}

// The accepted values have a gap: 7 to 12 are refused although 13 is known.
bool IsKnownPrimitive(uint32_t primitive) {
  return (primitive >= kPrimitivePointList && primitive <= kPrimitiveTriangleStrip) || primitive == kPrimitiveQuadList;
}

// For example, 0x10112 has the position and normal bits, one texture set and size code 1 for it.
// That gives a float3 on stream 0, a float3 on stream 2 and a float3 on stream 8.
std::vector<D3DVertexElement> ElementsOfFvf(uint32_t fvf) {
  std::vector<D3DVertexElement> elements;
  if (fvf & kFvfPosition) elements.push_back({kPositionStream, 0, kElementFloat3, 0, kUsagePosition, 0});
  if (fvf & kFvfNormal) elements.push_back({kNormalStream, 0, kElementFloat3, 0, kUsageNormal, 0});
  if (fvf & kFvfColor) elements.push_back({kColorStream, 0, kElementUbyte4N, 0, kUsageColor, 0});
  uint32_t sets = (fvf >> kFvfTexCountShift) & 0xF;
  // The count field can say 15, but sets start at stream 8 and streams end at 15, so at most eight
  // are produced. The limit also keeps the size code shift at 30 or below, inside the 32-bit word.
  for (uint32_t k = 0; k < sets && kFvfTexCoordStream + k < 16; ++k) {
    uint32_t size_code = (fvf >> (kFvfTexSizeShift + 2 * k)) & 3;
    elements.push_back({kFvfTexCoordStream + k, 0, kTexCoordTypeBySizeCode[size_code], 0, kUsageTexCoord, k});
  }
  return elements;
}

}  // namespace korvend::d3d
