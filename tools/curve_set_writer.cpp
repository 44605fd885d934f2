/*
 * Builds both kinds of curve table by filling a ColumnTableSpec and handing it to
 * WriteColumnTable. Point tables come first, as a finished image, prelude included, is the block
 * that a CurveRow carries into the set. In both functions the values are matched to columns by
 * index alone, so the pushes must follow the order of the column list.
 */
#include "tools/curve_set_writer.h"

#include "tools/column_table_writer.h"

namespace korvend::tools {
namespace {

constexpr uint8_t kTypeU8 = 0;
constexpr uint8_t kTypeU16 = 2;
constexpr uint8_t kTypeFloat = 8;
constexpr uint8_t kTypeData = 11;

TableColumn Column(uint8_t type, const char* name) { return TableColumn{type, name, true, std::nullopt, {}}; }

}  // namespace

std::vector<uint8_t> WriteCurvePointTable(const std::vector<CurveSample>& samples) {
  ColumnTableSpec spec{"points", static_cast<uint32_t>(samples.size()), {Column(kTypeU16, "u"), Column(kTypeU16, "w")}};
  for (const CurveSample& s : samples) {
    spec.columns[0].rows.push_back(TableInteger(s.u));
    spec.columns[1].rows.push_back(TableInteger(s.w));
  }
  return WriteColumnTable(spec);
}

std::vector<uint8_t> WriteCurveSetTable(const std::vector<CurveRow>& rows) {
  ColumnTableSpec spec{"curves",
                       static_cast<uint32_t>(rows.size()),
                       {Column(kTypeU8, "id"), Column(kTypeFloat, "xFull"), Column(kTypeFloat, "xZero"),
                        Column(kTypeFloat, "yFull"), Column(kTypeFloat, "yZero"), Column(kTypeData, "points")}};
  for (const CurveRow& r : rows) {
    spec.columns[0].rows.push_back(TableInteger(r.id));
    spec.columns[1].rows.push_back(TableFloat(r.xFull));
    spec.columns[2].rows.push_back(TableFloat(r.xZero));
    spec.columns[3].rows.push_back(TableFloat(r.yFull));
    spec.columns[4].rows.push_back(TableFloat(r.yZero));
    // The row holds just the block's offset and length, so it is 1 + 4 * 4 + 8 = 25 bytes wide;
    // the blocks themselves follow each other in the data pool.
    spec.columns[5].rows.push_back(TableData(r.pointTable));
  }
  return WriteColumnTable(spec);
}

}  // namespace korvend::tools
