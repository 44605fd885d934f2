#pragma once
// Element lists of the vertex declarations the GL layer builds: collected
// here, then handed to Direct3D from the guest stack with the end element.

#include "platform/d3d/vertex_declaration.h"

#include <cstdint>

namespace korvend::render {

// Element type codes.
constexpr uint32_t kElementFloat1 = 0x002C83A4;
constexpr uint32_t kElementFloat2 = 0x002C23A5;
constexpr uint32_t kElementFloat3 = 0x002A23B9;
constexpr uint32_t kElementFloat4 = 0x001A23A6;
constexpr uint32_t kElementUbyte4N = 0x001A2086;

// Element usages.
constexpr uint8_t kUsagePosition = 0;
constexpr uint8_t kUsageBlendWeight = 1;
constexpr uint8_t kUsageBlendIndices = 2;
constexpr uint8_t kUsageNormal = 3;
constexpr uint8_t kUsageTexCoord = 5;
constexpr uint8_t kUsageTangent = 6;
constexpr uint8_t kUsageBinormal = 7;
constexpr uint8_t kUsageColor = 10;

struct GlElementList {
  static constexpr uint32_t kCapacity = 24;
  d3d::D3DVertexElementRecord elements[kCapacity];
  uint32_t count = 0;

  void Add(uint16_t stream, uint16_t offset, uint32_t type, uint8_t usage, uint8_t usage_index);
};

// The declaration of the list, or 0 when Direct3D could not make it.
uint32_t CreateDeclaration(const GlElementList& list);

}  // namespace korvend::render
