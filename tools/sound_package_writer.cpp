/*
 * Serializes the tables used for package lookups, and packs such tables into a test input for the
 * fuzz program. The table functions share one path: Column turns a vector of rows into a column
 * through a small lambda, and Write adds the table name and row count before calling
 * WriteColumnTable. WritePackageFuzzInput stands apart: it takes tables already in byte form and
 * writes a plain big-endian stream around them.
 */
#include "tools/sound_package_writer.h"

#include "tools/column_table_writer.h"

namespace korvend::tools {
namespace {

constexpr uint8_t kU16 = 2;
constexpr uint8_t kS32 = 5;
constexpr uint8_t kU32 = 4;
constexpr uint8_t kU64 = 6;
constexpr uint8_t kText = 10;

// Value is deduced, so a lambda passes straight in with its own type. One cell is pushed per row,
// which keeps the column as long as the row count given by Write.
template <typename Row, typename Value>
TableColumn Column(uint8_t type, std::string name, const std::vector<Row>& rows, Value value) {
  TableColumn column{type, std::move(name), true, std::nullopt, {}};
  column.rows.reserve(rows.size());
  for (const Row& row : rows) column.rows.push_back(value(row));
  return column;
}

// Going through uint32_t keeps the 32-bit pattern, so -3 becomes 4294967293 and doesn't
// sign-extend if converted to a wider unsigned type.
TableValue Signed(int32_t value) { return TableInteger(static_cast<uint32_t>(value)); }

// Writes the low bytes of value, highest first: 0x1234 with bytes = 2 gives 0x12, 0x34. bytes must
// be at most 4, as a larger shift is undefined for a 32-bit value.
void PutBig(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int k = bytes - 1; k >= 0; --k) out.push_back(static_cast<uint8_t>(value >> (8 * k)));
}

// The rows serve only for the count, so the columns must be built from that same vector.
template <typename Row>
std::vector<uint8_t> Write(std::string name, const std::vector<Row>& rows, std::vector<TableColumn> columns) {
  return WriteColumnTable({std::move(name), static_cast<uint32_t>(rows.size()), std::move(columns)});
}

}  // namespace

// Offset is the one 64-bit column, letting an entry start past 4 GiB while its sizes stay within
// 32 bits.
std::vector<uint8_t> WritePackageDirectory(const std::vector<PackageEntrySpec>& e) {
  using E = PackageEntrySpec;
  return Write("directory", e,
               {Column(kText, "dir", e, [](const E& r) { return TableText(r.dir); }),
                Column(kText, "file", e, [](const E& r) { return TableText(r.file); }),
                Column(kU32, "size", e, [](const E& r) { return TableInteger(r.size); }),
                Column(kU32, "xsize", e, [](const E& r) { return TableInteger(r.xsize); }),
                Column(kU64, "offset", e, [](const E& r) { return TableInteger(r.offset); }),
                Column(kU32, "id", e, [](const E& r) { return TableInteger(r.id); }),
                Column(kText, "utext", e, [](const E& r) { return TableText(r.utext); }),
                Column(kU32, "uvalue", e, [](const E& r) { return TableInteger(r.uvalue); })});
}

// The ID column is 16 bits in both forms, so IDs must not exceed 65535 although the spec field is
// wider. The same limit applies to both sizes unless wide is set.
std::vector<uint8_t> WriteIdIndexTable(const std::vector<IdIndexEntrySpec>& e, bool wide) {
  using E = IdIndexEntrySpec;
  const uint8_t size_type = wide ? kU32 : kU16;
  return Write(wide ? "ids_b" : "ids_a", e,
               {Column(kU16, "", e, [](const E& r) { return TableInteger(r.id); }),
                Column(size_type, "", e, [](const E& r) { return TableInteger(r.size); }),
                Column(size_type, "", e, [](const E& r) { return TableInteger(r.xsize); }),
                Column(kU32, "", e, [](const E& r) { return TableInteger(r.uvalue); })});
}

// IDs take 32 bits here, unlike in the index tables.
std::vector<uint8_t> WriteIdMap(const std::vector<IdMapEntrySpec>& e) {
  using E = IdMapEntrySpec;
  return Write("id_map", e,
               {Column(kU32, "", e, [](const E& r) { return TableInteger(r.id); }),
                Column(kU32, "", e, [](const E& r) { return TableInteger(r.row); })});
}

// Both links need the signed type, since the sign of child selects its meaning: -5 leads to node
// 5, while 3 is item slot 3.
std::vector<uint8_t> WriteIndexNodes(const std::vector<IndexNodeSpec>& n) {
  using N = IndexNodeSpec;
  return Write("nodes", n,
               {Column(kText, "name", n, [](const N& r) { return TableText(r.name); }),
                Column(kS32, "", n, [](const N& r) { return Signed(r.sibling); }),
                Column(kS32, "", n, [](const N& r) { return Signed(r.child); })});
}

// Next and row go through Signed so that negative values keep their bits; group and value are
// unsigned.
std::vector<uint8_t> WriteIndexItems(const std::vector<IndexItemSpec>& i) {
  using I = IndexItemSpec;
  return Write("items", i,
               {Column(kU16, "", i, [](const I& r) { return TableInteger(r.group); }),
                Column(kS32, "", i, [](const I& r) { return Signed(r.next); }),
                Column(kS32, "", i, [](const I& r) { return Signed(r.row); }),
                Column(kU32, "", i, [](const I& r) { return TableInteger(r.value); })});
}

std::vector<uint8_t> WriteIndexGroups(const std::vector<IndexGroupSpec>& g) {
  using G = IndexGroupSpec;
  return Write("groups", g,
               {Column(kText, "group", g, [](const G& r) { return TableText(r.name); }),
                Column(kU16, "align", g, [](const G& r) { return TableInteger(r.align); })});
}

// Header order is fixed by the two lists: four 2-byte fields and eight 4-byte fields make the 40
// bytes of kPackageFuzzHeaderSize. A new field means changing that constant too.
std::vector<uint8_t> WritePackageFuzzInput(const PackageFuzzInput& in) {
  std::vector<uint8_t> out;
  for (const uint16_t half : {in.version, in.sorted, in.id_mode, in.alignment}) PutBig(out, half, 2);
  // A braced list needs a single element type, hence the casts; a negative count such as -1 is
  // written as four 0xFF bytes.
  for (const uint32_t word :
       {in.data_offset, in.data_base, static_cast<uint32_t>(in.fixed_alignment), static_cast<uint32_t>(in.dir_count),
        static_cast<uint32_t>(in.count_a), static_cast<uint32_t>(in.count_b), static_cast<uint32_t>(in.group_count),
        in.id}) {
    PutBig(out, word, 4);
  }
  // An empty table still writes its length, four zero bytes, so the tables after it keep their
  // place in the sequence.
  for (const std::vector<uint8_t>& table : in.tables) {
    PutBig(out, static_cast<uint32_t>(table.size()), 4);
    out.insert(out.end(), table.begin(), table.end());
  }
  // The path has no length field and so must come last, taking up the rest of the input.
  out.insert(out.end(), in.path.begin(), in.path.end());
  return out;
}

}  // namespace korvend::tools
