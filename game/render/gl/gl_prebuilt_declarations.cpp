/*
 * Fills the table of vertex declarations in the device block, where the index of an entry encodes
 * both its colour format and its number of texture-coordinate sets.
 */
#include "game/render/gl/gl_prebuilt_declarations.h"

#include "game/render/gl/gl_vertex_elements.h"

namespace korvend::render {
namespace {

// Also the count of texture-coordinate choices, 0 to 8 sets, so an index is 9 * colour format +
// sets. Index 11 means byte colours with two sets, on streams 8 and 9.
constexpr uint32_t kFloatColorDeclarations = 9;
constexpr uint16_t kPositionStream = 0;
constexpr uint16_t kNormalStream = 2;
constexpr uint16_t kColorStream = 3;
constexpr uint16_t kTangentStream = 6;
constexpr uint16_t kFirstTexCoordStream = 8;

}  // namespace

void CreatePrebuiltDeclarations(GlDeviceState& state) {
  for (uint32_t i = 0; i < kGlPrebuiltDeclarationCount; ++i) {
    GlElementList list;
    // Every element has offset 0 because each attribute has a stream of its own.
    list.Add(kPositionStream, 0, kElementFloat3, kUsagePosition, 0);
    list.Add(kNormalStream, 0, kElementFloat3, kUsageNormal, 0);
    uint32_t color = i < kFloatColorDeclarations ? kElementFloat4 : kElementUbyte4N;
    list.Add(kColorStream, 0, color, kUsageColor, 0);
    list.Add(kTangentStream, 0, kElementFloat3, kUsageTangent, 0);
    uint32_t sets = i % kFloatColorDeclarations;
    for (uint32_t k = 0; k < sets; ++k) {
      list.Add(static_cast<uint16_t>(kFirstTexCoordStream + k), 0, kElementFloat2, kUsageTexCoord,
               static_cast<uint8_t>(k));
    }
    state.declarations[i] = CreateDeclaration(list);
  }
}

}  // namespace korvend::render
