#pragma once
// Writes sprite packages as the game loads them: the model file (version 14,
// every word little-endian, offsets instead of addresses, the data of each
// element in the order the compaction relies on) and the texture pack (new
// form through the draw data writer; the 0x13505854 form carries a table of
// texture ids). Damage variants break one rule of the model file each.

#include "tools/draw_data_writer.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace korvend::tools {

struct SpriteGroupSpec {
  uint32_t index_type = 1;  // 1: 16-bit indices, 2: 32-bit, other: no index data
  std::vector<uint32_t> indices;
  uint32_t material = 0;
  uint32_t flags = 0;
  uint32_t extra_bytes = 0;  // further bulk data of the group, after the indices
};

struct SpritePartSpec {
  uint32_t vertex_count = 0;
  // Stream kind -> its vertex_count x components floats; the format is the
  // kinds' bits unless `format` is given.
  std::map<uint32_t, std::vector<float>> streams;
  int64_t format = -1;
  std::vector<SpriteGroupSpec> groups;
};

struct SpriteStageSpec {
  int32_t texture = -1;  // index into the instance's textures; -1 = unused
  uint32_t flags = 0;
  uint32_t kind = 0;
};

// Colours are made up from the material's index m: word c of the colour
// block is m + c / 4.
struct SpriteMaterialSpec {
  uint32_t stage_count = 0;  // word 0: the stages a projected texture's search reads
  std::string shader = "std";  // at most 7 characters
  uint32_t options = 0;
  uint32_t flags = 0;
  std::array<SpriteStageSpec, 8> stages{};
};

struct SpriteElementSpec {
  std::string name;
  std::array<float, 4> rect{};
  std::vector<SpritePartSpec> parts;
  uint32_t material_count = 1;  // an element with parts needs one
  uint32_t aux_count = 0;
  // Material k's description; DefaultSpriteMaterial(k) for k past them.
  std::vector<SpriteMaterialSpec> materials{};
};

struct SpriteModelSpec {
  std::vector<SpriteElementSpec> elements;
  // File position of each element (a permutation of the indices); empty: in index order.
  std::vector<uint32_t> file_order;
};

// Where the writer put things, for tests and damage.
struct SpriteModelLayout {
  std::vector<uint32_t> elements;     // file offset per element index
  std::vector<uint32_t> extents;      // bytes per element block
  std::vector<uint32_t> names;        // file offset of each name
  std::vector<uint32_t> first_parts;  // file offset of each element's first part (0 without parts)
  std::vector<uint32_t> first_streams;  // file offset of the first element's first part's streams, per kind present
  uint32_t element_table = 0;
  uint32_t name_table = 0;
  std::vector<uint32_t> bulks;  // bytes the compaction removes, per element index
  uint32_t bulk = 0;            // in all
};

struct BuiltSpriteModel {
  std::vector<uint8_t> bytes;
  SpriteModelLayout layout;
};

// Components of stream kind k (0 for kinds 13 and above).
uint32_t SpriteStreamComponents(uint32_t kind);
// The interleaved vertex size of a format: 4 bytes per component of every
// kind 0..12 whose bit is set.
uint32_t SpriteVertexSize(uint32_t format);

BuiltSpriteModel BuildSpriteModel(const SpriteModelSpec& spec);

// Material m of no description: shader "std", stage 0 using texture m.
SpriteMaterialSpec DefaultSpriteMaterial(uint32_t m);
// An element of that name with one material and nothing else.
SpriteElementSpec MakeSpriteElement(const std::string& name);
// A group of `type` with those indices.
SpriteGroupSpec MakeSpriteGroup(uint32_t type, std::vector<uint32_t> indices);

// A part of `vertex_count` vertices with the given kinds, each stream's
// floats counting up from `first`.
SpritePartSpec MakeSpritePart(uint32_t vertex_count, std::initializer_list<uint32_t> kinds, float first = 0.0f);

enum class SpriteModelDamage {
  kVersion,               // version 13
  kTooManyElements,       // element count 65,536
  kElementTablePastEnd,   // element table offset past the block
  kElementUnaligned,      // an element offset not a multiple of 4
  kPartCountOverflow,     // a part count whose record array wraps 32 bits
  kStreamPastEnd,         // a stream passing the block's end
  kIndexAboveVertices,    // an index equal to the vertex count
  kVertexSizeMismatch,    // vertex size other than the format's
  kStreamSlotBeyondKinds, // stream slot 13 pointing into the element head
  kOverlappingStreams,    // stream 1 on top of stream 0
  kNameUnterminated,      // the last name runs to the block's end
  kGroupsBeforeParts,     // the first part's groups start inside the part records
  kNoMaterials,           // material offset 0
  kIndexWithoutData,      // a group with indices but no index offset
  kElementsOverlap,       // the second element at the first one's offset
};
// Breaks `model` (built from a description whose first element has a part with
// streams 0 and 1 and a 16-bit group, and at least two elements) in one way.
void DamageSpriteModel(BuiltSpriteModel& model, SpriteModelDamage damage);

// A texture pack of `count` white side x side RGBA textures of one level:
// the 0x13505854 form with `ids` as its id table (ids.size() == count), else
// the 0x03505854 form.
std::vector<uint8_t> BuildSpritePack(uint32_t count, const std::vector<uint32_t>& ids, bool with_id_table,
                                     uint32_t side = 8);

// The model of a demo package: `count` one-quad elements named
// "<base>_00", "<base>_01", ...
SpriteModelSpec DemoSpriteModel(const std::string& base, uint32_t count = 3);

// Extra names of the sprite directory for the demo models' sprite lists:
// "spark" and its frames "spark00".."spark02", package 5's three elements.
struct DemoSpriteAlias {
  const char* name;
  int32_t id;
};
std::vector<DemoSpriteAlias> DemoSpriteListAliases();

}  // namespace korvend::tools
