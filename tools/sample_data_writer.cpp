/*
 * Places a column table that describes the regions ahead of the raw sample bytes, using the column
 * table writer for the table itself.
 */
#include "tools/sample_data_writer.h"

#include "tools/column_table_writer.h"

namespace korvend::tools {
namespace {

constexpr uint8_t kTypeU8 = 0;
constexpr uint8_t kTypeData = 11;

std::vector<uint8_t> WriteRegionTable(const SampleDataSpec& spec) {
  ColumnTableSpec table;
  table.row_count = static_cast<uint32_t>(spec.regions.size());
  TableColumn blocks{kTypeData, "", true, std::nullopt, {}};
  TableColumn loops{kTypeU8, "", true, std::nullopt, {}};
  uint32_t offset = 0;
  for (const SampleRegion& region : spec.regions) {
    blocks.rows.push_back(TableDataReference(offset, region.size));
    loops.rows.push_back(TableInteger(region.loops ? 1u : 0u));
    // Each region starts where the one before it ended: sizes 100 and 50 give offsets 0 and 100,
    // counted from the first sample byte.
    offset += region.size;
  }
  table.columns.push_back(std::move(blocks));
  if (spec.loopColumn) table.columns.push_back(std::move(loops));
  return WriteColumnTable(table);
}

}  // namespace

std::vector<uint8_t> WriteSampleData(const SampleDataSpec& spec) {
  std::vector<uint8_t> out = WriteRegionTable(spec);
  out.insert(out.end(), spec.samples.begin(), spec.samples.end());
  return out;
}

// Builds the whole table just to measure it, so the result matches what WriteSampleData puts in
// front.
uint32_t SampleDataTableBytes(const SampleDataSpec& spec) {
  return static_cast<uint32_t>(WriteRegionTable(spec).size());
}

}  // namespace korvend::tools
