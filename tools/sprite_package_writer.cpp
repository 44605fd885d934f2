/*
 * Lays out a sprite model in one growing byte vector in which places are named by offsets, not
 * pointers. ModelWriter reserves the header and element table, appends the element blocks, then
 * the names and their table, and fills in each offset once the position is known. Inside an
 * element offsets count from the element's start; the tables and header count from the file's. The
 * positions also go into the layout, which DamageSpriteModel uses to overwrite chosen words.
 * Texture packs come from BuildTexturePack, with an id table appended on request.
 */
#include "tools/sprite_package_writer.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace korvend::tools {
namespace {

constexpr uint32_t kVersion = 14;
constexpr uint32_t kHeaderSize = 20;
constexpr uint32_t kElementSize = 48;
constexpr uint32_t kPartSize = 184;
constexpr uint32_t kGroupSize = 92;
constexpr uint32_t kMaterialSize = 816;
constexpr uint32_t kAuxSize = 100;
// Indexed by stream kind; the loops and bounds of 13 elsewhere must match its length. Kinds 0 and
// 4 together give 3 + 2 floats, a 20-byte vertex.
constexpr uint32_t kComponents[] = {3, 3, 4, 3, 2, 2, 2, 2, 4, 4, 4, 4, 4};

uint32_t Align4(uint32_t value) { return (value + 3) & ~3u; }

// Only ever extends. New bytes are zero, and the writers rely on that: a field they don't set
// reads 0. Growing may move the buffer, so positions are kept as offsets.
void Grow(std::vector<uint8_t>& bytes, uint32_t size) {
  if (bytes.size() < size) bytes.resize(size);
}

// The two bytes must exist already. Only the low 16 bits are kept: 0x12345 is stored as 0x2345.
void PutHalf(std::vector<uint8_t>& bytes, uint32_t offset, uint32_t value) {
  bytes[offset] = static_cast<uint8_t>(value);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void PutFloat(std::vector<uint8_t>& bytes, uint32_t offset, float value) {
  PutWord(bytes, offset, std::bit_cast<uint32_t>(value));
}

// An explicit format wins even when it disagrees with the streams. Otherwise streams 0 and 4 give
// bits 0x01 and 0x10, format 0x11. Kinds must stay below 32 for the shift.
uint32_t PartFormat(const SpritePartSpec& part) {
  if (part.format >= 0) return static_cast<uint32_t>(part.format);
  uint32_t format = 0;
  for (const auto& [kind, values] : part.streams) format |= 1u << kind;
  return format;
}

// Material m: its stages with identity matrices, colours from m.
void WriteMaterial(std::vector<uint8_t>& bytes, uint32_t at, uint32_t m, const SpriteMaterialSpec& material) {
  PutWord(bytes, at, material.stage_count);
  // Copying at most 7 characters leaves the eighth byte at the zero it was grown with, so the name
  // stays terminated.
  std::memcpy(&bytes[at + 8], material.shader.data(), std::min<size_t>(material.shader.size(), 7));
  PutWord(bytes, at + 16, material.options);
  PutWord(bytes, at + 724, material.flags);
  // Eight stages of 88 bytes from offset 20 end at 724, exactly where the material's flags word
  // lies.
  for (uint32_t k = 0; k < 8; ++k) {
    uint32_t stage = at + 20 + 88 * k;
    PutWord(bytes, stage, material.stages[k].flags);
    PutWord(bytes, stage + 4, static_cast<uint32_t>(material.stages[k].texture));
    PutWord(bytes, stage + 8, material.stages[k].kind);
    // A step of 20 bytes is one row of four floats plus one column, so this sets the diagonal; the
    // other twelve floats are already zero.
    for (uint32_t d = 0; d < 4; ++d) PutFloat(bytes, stage + 24 + 20 * d, 1.0f);
  }
  for (uint32_t c = 0; c < 18; ++c) PutFloat(bytes, at + 728 + 4 * c, static_cast<float>(m) + 0.25f * static_cast<float>(c));
}

// Good for a single Build, which moves the result out. It holds the description by reference, so
// that must outlive the writer.
class ModelWriter {
 public:
  explicit ModelWriter(const SpriteModelSpec& spec) : spec_(spec) {}

  BuiltSpriteModel Build() {
    uint32_t count = static_cast<uint32_t>(spec_.elements.size());
    // A given order must name each index exactly once. The tables are filled by index, so an
    // element left out would keep offset 0.
    std::vector<uint32_t> order = spec_.file_order;
    if (order.empty()) {
      for (uint32_t i = 0; i < count; ++i) order.push_back(i);
    }
    // The element table has to be reserved before any element is appended. With three elements it
    // covers bytes 20 to 31 and the first block starts at 32.
    Grow(out_.bytes, kHeaderSize + 4 * count);
    PutWord(out_.bytes, 0, kVersion);
    PutWord(out_.bytes, 4, count);
    PutWord(out_.bytes, 8, 0);
    out_.layout.element_table = kHeaderSize;
    out_.layout.elements.assign(count, 0);
    out_.layout.extents.assign(count, 0);
    out_.layout.first_parts.assign(count, 0);
    out_.layout.bulks.assign(count, 0);
    for (uint32_t i : order) {
      // No padding is needed here: records, streams and padded index data all take multiples of 4
      // bytes, so every block starts aligned.
      uint32_t at = static_cast<uint32_t>(out_.bytes.size());
      out_.layout.elements[i] = at;
      out_.layout.first_parts[i] = spec_.elements[i].parts.empty() ? 0 : at + kElementSize;
      current_ = i;
      // The flag follows the index, not the file position: element 0's streams are recorded even
      // when file_order puts it last.
      WriteElement(spec_.elements[i], at, i == 0);
      out_.layout.extents[i] = static_cast<uint32_t>(out_.bytes.size()) - at;
      PutWord(out_.bytes, kHeaderSize + 4 * i, at);
    }
    // Names have any length, so they come after all the elements, where they can't upset the
    // alignment. Three names of 8 characters take 27 bytes with their zeros, and the table after
    // them starts one byte further on.
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t at = static_cast<uint32_t>(out_.bytes.size());
      out_.layout.names.push_back(at);
      const std::string& name = spec_.elements[i].name;
      out_.bytes.insert(out_.bytes.end(), name.begin(), name.end());
      out_.bytes.push_back(0);
    }
    uint32_t table = Align4(static_cast<uint32_t>(out_.bytes.size()));
    Grow(out_.bytes, table + 4 * count);
    for (uint32_t i = 0; i < count; ++i) PutWord(out_.bytes, table + 4 * i, out_.layout.names[i]);
    out_.layout.name_table = table;
    PutWord(out_.bytes, 12, kHeaderSize);
    PutWord(out_.bytes, 16, table);
    // A plain return of a member would copy the bytes and the layout; the move leaves the writer
    // spent.
    return std::move(out_);
  }

 private:
  // Head, parts, each part's groups and bulk (streams, indices, further
  // data), materials, auxiliary records.
  void WriteElement(const SpriteElementSpec& element, uint32_t at, bool first) {
    uint32_t part_count = static_cast<uint32_t>(element.parts.size());
    // All part records are reserved at once so that they stay contiguous; WritePart then appends
    // behind them. With two parts, the first one's groups start at 48 + 2 x 184 = 416 from the
    // element.
    Grow(out_.bytes, at + kElementSize + kPartSize * part_count);
    PutWord(out_.bytes, at + 0, 0x11);
    PutWord(out_.bytes, at + 4, 0x22);
    for (uint32_t k = 0; k < 4; ++k) PutFloat(out_.bytes, at + 8 + 4 * k, element.rect[k]);
    PutWord(out_.bytes, at + 24, part_count);
    PutWord(out_.bytes, at + 28, part_count != 0 ? kElementSize : 0);
    for (uint32_t j = 0; j < part_count; ++j) {
      WritePart(element.parts[j], at, at + kElementSize + kPartSize * j, first && j == 0);
    }
    uint32_t materials = static_cast<uint32_t>(out_.bytes.size());
    // The count decides, not the number of descriptions: count 3 with one description writes that
    // one and two defaults, and descriptions past the count are ignored.
    uint32_t material_count = element.material_count;
    Grow(out_.bytes, materials + kMaterialSize * material_count);
    for (uint32_t m = 0; m < material_count; ++m) {
      WriteMaterial(out_.bytes, materials + kMaterialSize * m, m,
                    m < element.materials.size() ? element.materials[m] : DefaultSpriteMaterial(m));
    }
    PutWord(out_.bytes, at + 32, material_count);
    // Set even when the count is 0, unlike the part and auxiliary offsets, which are 0 when there
    // is nothing to point to.
    PutWord(out_.bytes, at + 36, materials - at);
    uint32_t aux = static_cast<uint32_t>(out_.bytes.size());
    Grow(out_.bytes, aux + kAuxSize * element.aux_count);
    for (uint32_t a = 0; a < element.aux_count; ++a) {
      // Each word tells its record and place: word 3 of record 1 is 0x203. The last 32 of the
      // record's 100 bytes stay zero.
      for (uint32_t w = 0; w < 17; ++w) PutWord(out_.bytes, aux + kAuxSize * a + 4 * w, 0x100 * (a + 1) + w);
    }
    PutWord(out_.bytes, at + 40, element.aux_count);
    PutWord(out_.bytes, at + 44, element.aux_count != 0 ? aux - at : 0);
  }

  // Fills the reserved record at `at` and appends the rest at the end of the file; `element` is
  // the base its offsets count from.
  void WritePart(const SpritePartSpec& part, uint32_t element, uint32_t at, bool record_streams) {
    uint32_t group_count = static_cast<uint32_t>(part.groups.size());
    uint32_t groups = static_cast<uint32_t>(out_.bytes.size());
    uint32_t format = PartFormat(part);
    PutWord(out_.bytes, at + 20, group_count);
    PutWord(out_.bytes, at + 24, groups - element);
    PutWord(out_.bytes, at + 28, format);
    PutWord(out_.bytes, at + 32, SpriteVertexSize(format));
    PutWord(out_.bytes, at + 36, part.vertex_count);
    Grow(out_.bytes, groups + kGroupSize * group_count);
    // Taken after the group records are reserved, so they are not counted as bulk.
    uint32_t bulk_start = static_cast<uint32_t>(out_.bytes.size());
    // The map walks its kinds in ascending order, so the file order doesn't depend on the order of
    // insertion. The number of values is not compared with vertex_count.
    for (const auto& [kind, values] : part.streams) {
      uint32_t stream = static_cast<uint32_t>(out_.bytes.size());
      Grow(out_.bytes, stream + 4 * static_cast<uint32_t>(values.size()));
      for (size_t v = 0; v < values.size(); ++v) PutFloat(out_.bytes, stream + 4 * static_cast<uint32_t>(v), values[v]);
      PutWord(out_.bytes, at + 40 + 4 * kind, stream - element);
      if (record_streams) out_.layout.first_streams.push_back(stream);
    }
    for (uint32_t n = 0; n < group_count; ++n) WriteGroup(part.groups[n], element, groups + kGroupSize * n);
    // The bulk runs from the first stream to the next part's groups (or the
    // materials); without streams nothing of it is removed.
    if (!part.streams.empty()) {
      // Includes the groups' index and further data with padding. A quad with streams 0 and 4 and
      // six 16-bit indices counts 48 + 32 + 12 = 92 bytes.
      uint32_t bulk = static_cast<uint32_t>(out_.bytes.size()) - bulk_start;
      out_.layout.bulks[current_] += bulk;
      out_.layout.bulk += bulk;
    }
  }

  void WriteGroup(const SpriteGroupSpec& group, uint32_t element, uint32_t at) {
    for (uint32_t k = 0; k < 4; ++k) PutFloat(out_.bytes, at + 4 + 4 * k, 1.0f + static_cast<float>(k));
    PutWord(out_.bytes, at + 20, group.material);
    std::memset(&out_.bytes[at + 24], 0xFF, 8);
    out_.bytes[at + 24] = 0;
    PutWord(out_.bytes, at + 48, group.index_type);
    PutWord(out_.bytes, at + 52, static_cast<uint32_t>(group.indices.size()));
    PutWord(out_.bytes, at + 60, group.flags);
    uint32_t width = group.index_type == 1 ? 2 : 4;
    // For other index types the count above is still written, but the data offset stays 0.
    if (!group.indices.empty() && (group.index_type == 1 || group.index_type == 2)) {
      uint32_t data = static_cast<uint32_t>(out_.bytes.size());
      // Three 16-bit indices take 6 bytes and are padded to 8, which keeps whatever is appended
      // next on a multiple of 4.
      Grow(out_.bytes, Align4(data + width * static_cast<uint32_t>(group.indices.size())));
      for (size_t i = 0; i < group.indices.size(); ++i) {
        uint32_t offset = data + width * static_cast<uint32_t>(i);
        if (width == 2) {
          PutHalf(out_.bytes, offset, group.indices[i]);
        } else {
          PutWord(out_.bytes, offset, group.indices[i]);
        }
      }
      PutWord(out_.bytes, at + 56, data - element);
    }
    if (group.extra_bytes != 0) {
      uint32_t extra = static_cast<uint32_t>(out_.bytes.size());
      // Resized directly because Grow would fill with zeros. The padding gets 0xEE too: 5 extra
      // bytes become 8.
      out_.bytes.resize(Align4(extra + group.extra_bytes), 0xEE);
      PutWord(out_.bytes, at + 36, extra - element);
    }
  }

  const SpriteModelSpec& spec_;
  BuiltSpriteModel out_;
  // Index of the element being written, set by Build before WriteElement so that WritePart books
  // its bulk to the right one.
  uint32_t current_ = 0;
};

}  // namespace

uint32_t SpriteStreamComponents(uint32_t kind) { return kind < 13 ? kComponents[kind] : 0; }

uint32_t SpriteVertexSize(uint32_t format) {
  uint32_t size = 0;
  for (uint32_t kind = 0; kind < 13; ++kind) {
    if (format & (1u << kind)) size += 4 * kComponents[kind];
  }
  return size;
}

BuiltSpriteModel BuildSpriteModel(const SpriteModelSpec& spec) { return ModelWriter(spec).Build(); }

SpriteMaterialSpec DefaultSpriteMaterial(uint32_t m) {
  SpriteMaterialSpec material;
  material.stages[0].texture = static_cast<int32_t>(m);
  return material;
}

SpriteElementSpec MakeSpriteElement(const std::string& name) {
  SpriteElementSpec element;
  element.name = name;
  return element;
}

SpriteGroupSpec MakeSpriteGroup(uint32_t type, std::vector<uint32_t> indices) {
  SpriteGroupSpec group;
  group.index_type = type;
  group.indices = std::move(indices);
  return group;
}

SpritePartSpec MakeSpritePart(uint32_t vertex_count, std::initializer_list<uint32_t> kinds, float first) {
  SpritePartSpec part;
  part.vertex_count = vertex_count;
  float value = first;
  // The count runs on from kind to kind: 4 vertices with kinds 0 and 4 from 0 give 0 to 11, then
  // 12 to 19.
  for (uint32_t kind : kinds) {
    std::vector<float>& values = part.streams[kind];
    for (uint32_t i = 0; i < vertex_count * SpriteStreamComponents(kind); ++i) values.push_back(value++);
  }
  return part;
}

void DamageSpriteModel(BuiltSpriteModel& model, SpriteModelDamage damage) {
  std::vector<uint8_t>& bytes = model.bytes;
  const SpriteModelLayout& layout = model.layout;
  // These offsets are read before the damage is chosen, so every variant needs a first element
  // with a part and a group.
  uint32_t element = layout.elements[0];
  uint32_t part = layout.first_parts[0];
  uint32_t groups = element + GetWord(bytes, part + 24);
  uint32_t indices = element + GetWord(bytes, groups + 56);
  uint32_t size = static_cast<uint32_t>(bytes.size());
  switch (damage) {
    case SpriteModelDamage::kVersion: PutWord(bytes, 0, 13); break;
    case SpriteModelDamage::kTooManyElements: PutWord(bytes, 4, 0x10000); break;
    // The offset itself is still inside the file, but only one entry fits there; with two or more
    // elements the table runs out.
    case SpriteModelDamage::kElementTablePastEnd: PutWord(bytes, 12, size - 4); break;
    case SpriteModelDamage::kElementUnaligned: PutWord(bytes, layout.element_table, element + 2); break;
    // The full product is 4,294,967,376. Cut to 32 bits, the array seems smaller than a single
    // record.
    case SpriteModelDamage::kPartCountOverflow: PutWord(bytes, element + 24, 0x01642C86); break;  // x 184 wraps to 80
    // Eight bytes remain, less than the 12 that one vertex of stream 0 takes.
    case SpriteModelDamage::kStreamPastEnd: PutWord(bytes, part + 40, size - element - 8); break;
    case SpriteModelDamage::kIndexAboveVertices: PutHalf(bytes, indices, GetWord(bytes, part + 36)); break;
    case SpriteModelDamage::kVertexSizeMismatch: PutWord(bytes, part + 32, GetWord(bytes, part + 32) + 4); break;
    case SpriteModelDamage::kStreamSlotBeyondKinds: PutWord(bytes, part + 40 + 4 * 13, 4); break;
    case SpriteModelDamage::kOverlappingStreams: PutWord(bytes, part + 44, GetWord(bytes, part + 40)); break;
    case SpriteModelDamage::kNameUnterminated:
      // The name table ends the file and every name before it has its zero, so an open name has to
      // be added: `size`, taken before the push, is where the new byte lands.
      bytes.push_back('x');
      PutWord(bytes, layout.name_table + 4 * (GetWord(bytes, 4) - 1), size);
      break;
    case SpriteModelDamage::kGroupsBeforeParts: PutWord(bytes, part + 24, kElementSize + 4); break;
    case SpriteModelDamage::kNoMaterials: PutWord(bytes, element + 36, 0); break;
    case SpriteModelDamage::kIndexWithoutData: PutWord(bytes, groups + 56, 0); break;
    case SpriteModelDamage::kElementsOverlap: PutWord(bytes, layout.element_table + 4, element); break;
  }
}

std::vector<uint8_t> BuildSpritePack(uint32_t count, const std::vector<uint32_t>& ids, bool with_id_table,
                                     uint32_t side) {
  PackForm form = with_id_table ? PackForm::kNewV13 : PackForm::kNew;
  std::vector<PackTextureSpec> textures;
  for (uint32_t k = 0; k < count; ++k) textures.push_back(MakePackTexture(form, 2, side, side, 1));
  std::vector<uint8_t> bytes = BuildTexturePack(form, textures);
  if (with_id_table) {
    uint32_t table = Align4(static_cast<uint32_t>(bytes.size()));
    bytes.resize(table + 4 * count);
    // ids.at throws std::out_of_range when there are fewer ids than textures. Without the table
    // the ids are not read.
    for (uint32_t k = 0; k < count; ++k) PutWord(bytes, table + 4 * k, ids.at(k));
    PutWord(bytes, 8, table);
  }
  return bytes;
}

SpriteModelSpec DemoSpriteModel(const std::string& base, uint32_t count) {
  SpriteModelSpec spec;
  for (uint32_t i = 0; i < count; ++i) {
    char suffix[16];
    std::snprintf(suffix, sizeof(suffix), "_%02u", i);
    SpriteElementSpec element = MakeSpriteElement(base + suffix);
    element.rect = {-1.0f, -1.0f, 1.0f, 1.0f};
    // The counted-up values are replaced below; the replacements must keep 4 x 3 and 4 x 2 floats
    // to match the vertex count.
    SpritePartSpec quad = MakeSpritePart(4, {0, 4});
    // In the XY plane, the plane a sprite turned to the view shows.
    quad.streams[0] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    quad.streams[4] = {0, 0, 1, 0, 1, 1, 0, 1};
    quad.groups.push_back(MakeSpriteGroup(1, {0, 1, 2, 0, 2, 3}));
    element.parts.push_back(quad);
    spec.elements.push_back(element);
  }
  return spec;
}

std::vector<DemoSpriteAlias> DemoSpriteListAliases() {
  // The package number sits in the upper 16 bits and the element index in the lower, so "spark02"
  // is 0x50002.
  constexpr int32_t kPackage = 5 << 16;
  return {{"spark", kPackage}, {"spark00", kPackage}, {"spark01", kPackage | 1}, {"spark02", kPackage | 2}};
}

}  // namespace korvend::tools
