/*
 * Turns a column table spec into its byte image, and patches finished images to make broken ones.
 * Build does the layout work: it fills the two pools while it emits the descriptors and then the
 * rows, and computes the offsets only when every section has its final length. The other writers
 * start from Build's result and overwrite header words at fixed image positions, so a change to
 * the header's order must be carried into those positions too.
 */
#include "tools/column_table_writer.h"

#include <bit>
#include <map>

namespace korvend::tools {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kMagic = 0x40555446;
constexpr uint32_t kPrelude = 8;
constexpr uint32_t kHeader = 24;
constexpr uint8_t kText = 10;
constexpr uint8_t kData = 11;

// Appends the low `width` bytes of the value, highest first: 0x1234 at width 2 adds 0x12, 0x34.
// Higher bits are dropped, width 0 adds nothing, and the width must not exceed 8.
void PutBig(Bytes& out, uint64_t value, uint32_t width) {
  for (uint32_t i = 0; i < width; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * (width - 1 - i))));
}

void SetBig(Bytes& out, size_t at, uint64_t value, uint32_t width) {
  for (uint32_t i = 0; i < width; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * (width - 1 - i)));
}

// The string pool: offset 0 is the empty text, equal texts share a place.
struct StringPool {
  Bytes bytes{0};
  std::map<std::string, uint32_t> placed;
  uint32_t Place(const std::string& text) {
    if (text.empty()) return 0;
    // The pool's current size is where a new text will start; for a known text emplace keeps the
    // old entry and nothing is appended. After the leading zero byte a first text "points" gets
    // offset 1 and the next new text 8, past six letters and the terminating zero.
    auto [it, added] = placed.emplace(text, static_cast<uint32_t>(bytes.size()));
    if (added) {
      bytes.insert(bytes.end(), text.begin(), text.end());
      bytes.push_back(0);
    }
    return it->second;
  }
};

struct Pools {
  StringPool strings;
  Bytes data;
  void PutValue(Bytes& out, uint8_t type, const TableValue& value) {
    if (type == kText) {
      PutBig(out, value.text ? strings.Place(*value.text) : 0u, 4);
    } else if (type == kData && value.reference) {
      PutBig(out, value.reference->offset, 4);
      PutBig(out, value.reference->length, 4);
    } else if (type == kData) {
      // The offset is taken before the bytes are appended, so it is the block's start. Blocks are
      // neither shared nor aligned: {1, 2, 3} after a 10-byte block is stored as offset 10, length
      // 3.
      PutBig(out, data.size(), 4);
      PutBig(out, value.data.size(), 4);
      data.insert(data.end(), value.data.begin(), value.data.end());
    } else {
      PutBig(out, value.bits, TableTypeWidth(type));
    }
  }
};

struct Layout {
  Bytes image;
  size_t descriptors;  // image offset of the first descriptor
  size_t first_name;   // image offset of the first column name word, 0 for none
};

Layout Build(const ColumnTableSpec& spec) {
  Pools pools;
  const uint32_t name = pools.strings.Place(spec.name);
  Bytes descriptors;
  size_t first_name = 0;
  uint32_t row_size = 0;
  for (const TableColumn& c : spec.columns) {
    const uint8_t flags = static_cast<uint8_t>((c.type & 15) | (c.name.empty() ? 0 : 0x10) | (c.constant ? 0x20 : 0) |
                                               (c.per_row ? 0x40 : 0));
    descriptors.push_back(flags);
    if (!c.name.empty()) {
      // The flags byte is already in, so this is the place of the name word itself: 8 + 24 + 1 =
      // 33 when the first column is named. It is never 0, which leaves 0 free to mean no named
      // column.
      if (first_name == 0) first_name = kPrelude + kHeader + descriptors.size();
      PutBig(descriptors, pools.strings.Place(c.name), 4);
    }
    // A column may carry both a constant and row values, as the sample's "gain" does: flags 0x78
    // and a descriptor of 1 + 4 + 4 = 9 bytes.
    if (c.constant) pools.PutValue(descriptors, c.type, *c.constant);
    if (c.per_row) row_size += TableTypeWidth(c.type);
  }
  Bytes rows;
  for (uint32_t r = 0; r < spec.row_count; ++r) {
    for (const TableColumn& c : spec.columns) {
      // A short list of row values is padded with empty ones (zero bits, text offset 0 or a block
      // of length 0), so the rows keep the width that the header states.
      if (c.per_row) pools.PutValue(rows, c.type, r < c.rows.size() ? c.rows[r] : TableValue{});
    }
  }
  // Offsets and the table size count from the end of the prelude: without columns the row data is
  // at 24, and the whole image is 8 bytes longer than `size`.
  const uint32_t row_data = kHeader + static_cast<uint32_t>(descriptors.size());
  const uint32_t string_pool = row_data + static_cast<uint32_t>(rows.size());
  const uint32_t data_pool = string_pool + static_cast<uint32_t>(pools.strings.bytes.size());
  const uint32_t size = data_pool + static_cast<uint32_t>(pools.data.size());
  Layout layout;
  Bytes& out = layout.image;
  PutBig(out, kMagic, 4);
  PutBig(out, size, 4);
  PutBig(out, 0, 2);
  // This offset, the column count and the row size have two bytes each and must stay below 65536,
  // as PutBig drops the higher bits.
  PutBig(out, row_data, 2);
  PutBig(out, string_pool, 4);
  PutBig(out, data_pool, 4);
  PutBig(out, name, 4);
  PutBig(out, spec.columns.size(), 2);
  PutBig(out, row_size, 2);
  PutBig(out, spec.row_count, 4);
  out.insert(out.end(), descriptors.begin(), descriptors.end());
  out.insert(out.end(), rows.begin(), rows.end());
  out.insert(out.end(), pools.strings.bytes.begin(), pools.strings.bytes.end());
  out.insert(out.end(), pools.data.begin(), pools.data.end());
  layout.descriptors = kPrelude + kHeader;
  layout.first_name = first_name;
  return layout;
}

uint32_t GetBig(const Bytes& in, size_t at, uint32_t width) {
  uint32_t value = 0;
  for (uint32_t i = 0; i < width; ++i) value = value << 8 | in[at + i];
  return value;
}

}  // namespace

TableValue TableInteger(uint64_t bits) { return TableValue{bits, std::nullopt, {}, std::nullopt}; }
TableValue TableFloat(float value) { return TableInteger(std::bit_cast<uint32_t>(value)); }
TableValue TableDouble(double value) { return TableInteger(std::bit_cast<uint64_t>(value)); }
TableValue TableText(std::string text) { return TableValue{0, std::move(text), {}, std::nullopt}; }
TableValue TableNoText() { return TableValue{}; }
TableValue TableData(std::vector<uint8_t> data) { return TableValue{0, std::nullopt, std::move(data), std::nullopt}; }
TableValue TableDataReference(uint32_t offset, uint32_t length) {
  return TableValue{0, std::nullopt, {}, TableBlockReference{offset, length}};
}

uint32_t TableTypeWidth(uint8_t type) {
  // Type 10 takes a 4-byte string offset and type 11 a 4-byte offset with a 4-byte length,
  // matching what PutValue writes; types 12 to 15 take no bytes.
  static constexpr uint8_t kWidths[16] = {1, 1, 2, 2, 4, 4, 8, 8, 4, 8, 4, 8, 0, 0, 0, 0};
  return kWidths[type & 15];
}

std::vector<uint8_t> WriteColumnTable(const ColumnTableSpec& spec) { return Build(spec).image; }

TableColumn TableConstant(uint8_t type, std::string name, TableValue value) {
  return {type, std::move(name), false, std::move(value), {}};
}

std::vector<uint8_t> WriteColumnTableClaimingRows(const ColumnTableSpec& spec, uint32_t rows) {
  Layout layout = Build(spec);
  // Image byte 28 is the row count. The row bytes, the offsets and the table size stay those of
  // spec.row_count.
  SetBig(layout.image, kPrelude + 20, rows, 4);
  return layout.image;
}

std::vector<uint8_t> WriteDamagedColumnTable(const ColumnTableSpec& spec, ColumnTableDamage damage) {
  Layout layout = Build(spec);
  Bytes& out = layout.image;
  const uint32_t size = GetBig(out, 4, 4);
  switch (damage) {
    case ColumnTableDamage::kBadMagic: out[3] ^= 0x01; break;
    case ColumnTableDamage::kShortByOne: out.pop_back(); break;
    case ColumnTableDamage::kShorterThanHeader: out.resize(kPrelude + kHeader - 1); break;
    case ColumnTableDamage::kSizeBelowHeader: SetBig(out, 4, kHeader - 1, 4); break;
    // A descriptor takes at least one byte, so `size` extra columns cannot fit in the table. The
    // sum must stay below 65536, since SetBig stores 16 bits of it.
    case ColumnTableDamage::kDescriptorsPast: SetBig(out, 24, GetBig(out, 24, 2) + size, 2); break;
    case ColumnTableDamage::kRowsPast: SetBig(out, 28, GetBig(out, 28, 4) + size, 4); break;
    case ColumnTableDamage::kStringPoolPast: SetBig(out, 12, size + 1, 4); break;
    case ColumnTableDamage::kDataPoolPast: SetBig(out, 16, size + 1, 4); break;
    // Name offsets count from the string pool's start and the pool is shorter than the table, so
    // `size` lies past its end.
    case ColumnTableDamage::kTableNamePast: SetBig(out, 20, size, 4); break;
    case ColumnTableDamage::kColumnNamePast:
      if (layout.first_name != 0) SetBig(out, layout.first_name, size, 4);
      break;
    // Needs a per-row column of nonzero width: a row size of 0 would wrap to 65535.
    case ColumnTableDamage::kRowTooNarrow: SetBig(out, 26, GetBig(out, 26, 2) - 1, 2); break;
  }
  return out;
}

ColumnTableSpec SampleColumnTable() {
  ColumnTableSpec inner{"inner", 1, {{kText, "word", true, std::nullopt, {TableText("nested")}}}};
  ColumnTableSpec spec{"sample", 3, {}};
  spec.columns.push_back({kText, "name", true, std::nullopt, {TableText("alpha"), TableText("beta"), TableNoText()}});
  spec.columns.push_back({4, "id", true, std::nullopt, {TableInteger(7), TableInteger(0xFFFFFFFF), TableInteger(0)}});
  spec.columns.push_back({0, "level", false, TableInteger(9), {}});
  // All ones is cut to each type's width, and 0x80 sets just the top bit of a one-byte value.
  for (uint8_t type : {0, 1, 2, 3, 5, 6, 7}) {
    spec.columns.push_back({type, "", true, std::nullopt, {TableInteger(~0ull), TableInteger(1), TableInteger(0x80)}});
  }
  spec.columns.push_back({8, "gain", true, TableFloat(0.5f), {TableFloat(1.5f), TableFloat(-2.0f), TableFloat(0.0f)}});
  spec.columns.push_back({9, "", true, std::nullopt, {TableDouble(2.5), TableDouble(-1.0), TableDouble(0.0)}});
  spec.columns.push_back({kData, "data", true, std::nullopt,
                          {TableData(WriteColumnTable(inner)), TableData({1, 2, 3}), TableData({})}});
  spec.columns.push_back({12, "", true, std::nullopt, {}});
  return spec;
}

}  // namespace korvend::tools
