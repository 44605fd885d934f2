#pragma once
// The one table of how vertex data is laid out in guest memory: element
// types, primitive types, index formats and the flexible vertex format. All
// data is big-endian. Backends, the recorder and the vertex decoder read it
// from here.

#include "platform/d3d/backend_types.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace korvend::d3d {

enum class ComponentType : uint32_t { kFloat32, kUnorm8 };

struct ElementFormat {
  uint32_t type;  // the declaration's type code
  const char* name;
  ComponentType component;
  uint32_t components;
  uint32_t bytes;
};

constexpr uint32_t kElementFloat1 = 0x2C83A4;
constexpr uint32_t kElementFloat2 = 0x2C23A5;
constexpr uint32_t kElementFloat3 = 0x2A23B9;
constexpr uint32_t kElementFloat4 = 0x1A23A6;
constexpr uint32_t kElementUbyte4N = 0x1A2086;  // four bytes, each / 255, in memory order
constexpr uint32_t kElementUnused = 0xFFFFFFFF;

// The format of a type code, or none for a code this runtime does not know.
std::optional<ElementFormat> FindElementFormat(uint32_t type);

// Declaration usages.
constexpr uint32_t kUsagePosition = 0;
constexpr uint32_t kUsageNormal = 3;
constexpr uint32_t kUsageTexCoord = 5;
constexpr uint32_t kUsageColor = 10;

// Primitive types.
constexpr uint32_t kPrimitivePointList = 1;
constexpr uint32_t kPrimitiveLineList = 2;
constexpr uint32_t kPrimitiveLineStrip = 3;
constexpr uint32_t kPrimitiveTriangleList = 4;
constexpr uint32_t kPrimitiveTriangleFan = 5;
constexpr uint32_t kPrimitiveTriangleStrip = 6;
constexpr uint32_t kPrimitiveQuadList = 13;
bool IsKnownPrimitive(uint32_t primitive);

// Flexible vertex format bits.
constexpr uint32_t kFvfPosition = 0x002;
constexpr uint32_t kFvfNormal = 0x010;
constexpr uint32_t kFvfColor = 0x040;
constexpr uint32_t kFvfTexCountShift = 8;   // four bits
constexpr uint32_t kFvfTexSizeShift = 16;   // two bits per set: 0 two, 1 three, 2 four, 3 one float
constexpr uint32_t kFvfTexCoordStream = 8;  // set k reads stream 8 + k

// The elements an FVF code stands for: each on its attribute's stream at
// offset 0 (position stream 0, normal stream 2, colour stream 3).
std::vector<D3DVertexElement> ElementsOfFvf(uint32_t fvf);

}  // namespace korvend::d3d
