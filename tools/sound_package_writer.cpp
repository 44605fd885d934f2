#include "tools/sound_package_writer.h"

#include "tools/column_table_writer.h"

namespace korvend::tools {
namespace {

constexpr uint8_t kU16 = 2;
constexpr uint8_t kS32 = 5;
constexpr uint8_t kU32 = 4;
constexpr uint8_t kU64 = 6;
constexpr uint8_t kText = 10;

template <typename Row, typename Value>
TableColumn Column(uint8_t type, std::string name, const std::vector<Row>& rows, Value value) {
  TableColumn column{type, std::move(name), true, std::nullopt, {}};
  column.rows.reserve(rows.size());
  for (const Row& row : rows) column.rows.push_back(value(row));
  return column;
}

TableValue Signed(int32_t value) { return TableInteger(static_cast<uint32_t>(value)); }

template <typename Row>
std::vector<uint8_t> Write(std::string name, const std::vector<Row>& rows, std::vector<TableColumn> columns) {
  return WriteColumnTable({std::move(name), static_cast<uint32_t>(rows.size()), std::move(columns)});
}

}  // namespace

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

std::vector<uint8_t> WriteIdIndexTable(const std::vector<IdIndexEntrySpec>& e, bool wide) {
  using E = IdIndexEntrySpec;
  const uint8_t size_type = wide ? kU32 : kU16;
  return Write(wide ? "ids_b" : "ids_a", e,
               {Column(kU16, "", e, [](const E& r) { return TableInteger(r.id); }),
                Column(size_type, "", e, [](const E& r) { return TableInteger(r.size); }),
                Column(size_type, "", e, [](const E& r) { return TableInteger(r.xsize); }),
                Column(kU32, "", e, [](const E& r) { return TableInteger(r.uvalue); })});
}

std::vector<uint8_t> WriteIdMap(const std::vector<IdMapEntrySpec>& e) {
  using E = IdMapEntrySpec;
  return Write("id_map", e,
               {Column(kU32, "", e, [](const E& r) { return TableInteger(r.id); }),
                Column(kU32, "", e, [](const E& r) { return TableInteger(r.row); })});
}

std::vector<uint8_t> WriteIndexNodes(const std::vector<IndexNodeSpec>& n) {
  using N = IndexNodeSpec;
  return Write("nodes", n,
               {Column(kText, "name", n, [](const N& r) { return TableText(r.name); }),
                Column(kS32, "", n, [](const N& r) { return Signed(r.sibling); }),
                Column(kS32, "", n, [](const N& r) { return Signed(r.child); })});
}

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

}  // namespace korvend::tools
