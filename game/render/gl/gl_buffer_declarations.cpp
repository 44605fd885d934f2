/*
 * Turns a vertex format mask into the set of Direct3D declarations an array buffer may need. The
 * mask first fixes the byte offset of each component; the number of texture-coordinate sets in it
 * then selects a table of routings, and one declaration is built per table entry and stored in the
 * buffer's record. Old declarations are released before new ones are stored, because the build
 * step overwrites its output slot without looking at it.
 */
#include "game/render/gl/gl_buffer_declarations.h"

#include "game/render/gl/gl_buffer_objects.h"
#include "game/render/gl/gl_entry_frame.h"
#include "game/render/gl/gl_vertex_elements.h"
#include "platform/d3d/resource.h"

#include <bit>

namespace korvend::render {
namespace {

// Indexed by mask bit number. The two reserved bits, 3 and 9, take 12 and 16 bytes in the layout,
// yet no vertex element is made for them.
constexpr std::array<uint32_t, kFormatComponentCount> kComponentBytes = {12, 12, 16, 12, 8, 8, 8, 8,
                                                                         16, 16, 16, 16, 16};
constexpr uint32_t kTexCoordBit = 4;  // bit number of set 0
constexpr uint32_t kColorBit = 8;
constexpr uint32_t kBlendWeightBit = 10;
constexpr uint32_t kBlendIndicesBit = 11;
constexpr uint32_t kBinormalBit = 12;
constexpr uint16_t kBlendIndicesFallbackStream = 7;
constexpr uint8_t kSecondStreamTexCoordBase = 4;

// One declaration to build: where it is stored, which set feeds each texture coordinate, and
// whether stream 1 repeats the vertex.
struct RoutingEntry {
  int32_t slot;  // routing slot, -1 for the extra declaration
  GlTexCoordSelectors selectors;
  bool second_stream;
};

// Per texture-coordinate set count: the routing slots built and the extra one.
struct RoutingTable {
  uint32_t count;
  RoutingEntry entries[11];
};

// Indexed by the number of sets, 0 to 4. A slot number reads the first three selectors as base-3
// digits, with -1 counted as 0: {1, 0, 2} gives 9 + 0 + 2 = slot 11, and {0, 2, 1} gives slot 7.
// Three sets have no extra declaration, and with four sets the extra one uses a single stream.
constexpr RoutingTable kRoutingTables[] = {
    {1, {{-1, {-1, -1, -1, -1}, true}}},
    {2, {{0, {0, 0, 0, -1}, false}, {-1, {0, -1, -1, -1}, true}}},
    {6,
     {{0, {0, 0, 0, -1}, false},
      {1, {0, 0, 1, -1}, false},
      {3, {0, 1, 0, -1}, false},
      {4, {0, 1, 1, -1}, false},
      {9, {1, 0, 0, -1}, false},
      {-1, {0, 1, 0, -1}, true}}},
    {10,
     {{0, {0, 0, 0, -1}, false},
      {1, {0, 0, 1, 2}, false},
      {3, {0, 1, 0, 2}, false},
      {4, {0, 1, 1, 2}, false},
      {5, {0, 1, 2, -1}, false},
      {6, {0, 2, 0, -1}, false},
      {7, {0, 2, 1, -1}, false},
      {9, {1, 0, 0, -1}, false},
      {11, {1, 0, 2, -1}, false},
      {15, {1, 2, 0, -1}, false}}},
    {5,
     {{0, {0, -1, -1, -1}, false},
      {3, {0, 1, -1, -1}, false},
      {5, {0, 1, 2, 3}, false},
      {6, {0, 2, -1, -1}, false},
      {-1, {0, 3, 1, -1}, false}}},
};

uint16_t Offset(const GlVertexLayout& layout, uint32_t bit) { return static_cast<uint16_t>(layout.offsets[bit]); }

// The sign test has to come first, because shifting by -1 is undefined.
bool HasSet(uint32_t mask, int32_t set) { return set >= 0 && (mask & (kFormatTexCoord0 << set)) != 0; }

void AddTexCoords(GlElementList& list, uint16_t stream, uint8_t first_index, uint32_t mask,
                  const GlVertexLayout& layout, const GlTexCoordSelectors& selectors) {
  // The usage index comes from the selector's position and not from the set, so one set can feed
  // several units. Selectors {0, 0, 1} put set 0 at TEXCOORD0 and TEXCOORD1 and set 1 at
  // TEXCOORD2; on the second stream the same places start at TEXCOORD4.
  for (uint32_t k = 0; k < selectors.size(); ++k) {
    int32_t set = selectors[k];
    if (!HasSet(mask, set)) continue;
    list.Add(stream, Offset(layout, kTexCoordBit + static_cast<uint32_t>(set)), kElementFloat2, kUsageTexCoord,
             static_cast<uint8_t>(first_index + k));
  }
}

void AddFirstStream(GlElementList& list, uint32_t mask, const GlVertexLayout& layout,
                    const GlTexCoordSelectors& selectors) {
  if (mask & kFormatPosition) list.Add(0, Offset(layout, 0), kElementFloat3, kUsagePosition, 0);
  if (mask & kFormatNormal) list.Add(0, Offset(layout, 1), kElementFloat3, kUsageNormal, 0);
  if (mask & kFormatTangent) list.Add(0, Offset(layout, 2), kElementFloat4, kUsageTangent, 0);
  AddTexCoords(list, 0, 0, mask, layout, selectors);
  if (mask & kFormatColor) list.Add(0, Offset(layout, kColorBit), kElementFloat4, kUsageColor, 0);
  if (mask & kFormatBlendWeight) list.Add(0, Offset(layout, kBlendWeightBit), kElementFloat4, kUsageBlendWeight, 0);
  if (mask & kFormatBlendIndices) {
    list.Add(0, Offset(layout, kBlendIndicesBit), kElementFloat4, kUsageBlendIndices, 0);
  } else {
    // A format without blend indices still declares that usage, as a single float at offset 0 of
    // stream 7, so the element is present in every declaration built here.
    list.Add(kBlendIndicesFallbackStream, 0, kElementFloat1, kUsageBlendIndices, 0);
  }
  if (mask & kFormatBinormal) list.Add(0, Offset(layout, kBinormalBit), kElementFloat4, kUsageBinormal, 0);
}

void AddSecondStream(GlElementList& list, uint32_t mask, const GlVertexLayout& layout,
                     const GlTexCoordSelectors& selectors) {
  if (mask & kFormatPosition) list.Add(1, Offset(layout, 0), kElementFloat3, kUsagePosition, 1);
  if (mask & kFormatNormal) list.Add(1, Offset(layout, 1), kElementFloat3, kUsageNormal, 1);
  // The second stream's colour is declared as BLENDWEIGHT 1, not as COLOR 1; a shader that reads
  // it must use that semantic.
  if (mask & kFormatColor) list.Add(1, Offset(layout, kColorBit), kElementFloat4, kUsageBlendWeight, 1);
  if (mask & kFormatTangent) list.Add(1, Offset(layout, 2), kElementFloat4, kUsageTangent, 1);
  AddTexCoords(list, 1, kSecondStreamTexCoordBase, mask, layout, selectors);
}

uint32_t TexCoordBase(uint32_t mask) {
  uint32_t base = 0;
  if (mask & kFormatPosition) base += 12;
  if (mask & kFormatNormal) base += 12;
  if (mask & kFormatTangent) base += 16;
  return base;
}

}  // namespace

// Mask 0x113 (position, normal, set 0, colour) gives offsets 0, 12, 24 and 32 and a vertex size of
// 48 bytes. Since a missing component also reads 0, test the mask before using an offset.
GlVertexLayout ComputeVertexLayout(uint32_t mask) {
  GlVertexLayout layout;
  for (uint32_t bit = 0; bit < kFormatComponentCount; ++bit) {
    if (!(mask & (1u << bit))) continue;
    layout.offsets[bit] = layout.size;
    layout.size += kComponentBytes[bit];
  }
  return layout;
}

void BuildBufferVertexDeclaration(uint32_t mask, const GlTexCoordSelectors& selectors, bool second_stream,
                                  be_u32& out) {
  GlVertexLayout layout = ComputeVertexLayout(mask);
  GlElementList list;
  AddFirstStream(list, mask, layout, selectors);
  if (second_stream) AddSecondStream(list, mask, layout, selectors);
  out = CreateDeclaration(list);
}

// Emptying each slot after its release makes a second call harmless and lets the next format fill
// only the slots it needs.
void ReleaseBufferDeclarations(GlBufferObject& record) {
  for (be_u32& declaration : record.routing_declarations) {
    if (declaration != 0) d3d::D3DResourceRelease(declaration);
    declaration = 0u;
  }
  if (record.extra_declaration != 0) d3d::D3DResourceRelease(record.extra_declaration);
  record.extra_declaration = 0u;
}

void SetBufferVertexFormatCore(GlBufferState& block, uint32_t mask, uint32_t /*unused*/) {
  GlBufferObject* record = GetBoundBuffer(block, kGlArrayBuffer);
  if (record == nullptr) return;
  // Clears all slots, not just those about to be refilled: going from three sets to one builds
  // only slot 0 and the extra declaration, and nothing of the old format may stay in the others.
  ReleaseBufferDeclarations(*record);
  // Counts mask bits 4 to 7, so the result is 0 to 4 and always has a row in the table.
  uint32_t sets = static_cast<uint32_t>(std::popcount(mask & (0xFu * kFormatTexCoord0)));
  const RoutingTable& table = kRoutingTables[sets];
  for (uint32_t i = 0; i < table.count; ++i) {
    const RoutingEntry& entry = table.entries[i];
    be_u32& place = entry.slot < 0 ? record->extra_declaration
                                   : record->routing_declarations[static_cast<uint32_t>(entry.slot)];
    BuildBufferVertexDeclaration(mask, entry.selectors, entry.second_stream, place);
  }
  record->texcoord_base = TexCoordBase(mask);
  record->flags = record->flags | kGlBufferVertexFormat;
}

void SetBufferVertexFormat(uint32_t mask) {
  GlEntryFrame([&] { SetBufferVertexFormatCore(BufferState(), mask, 0); });
}

}  // namespace korvend::render
