// The table set's row lookups: a definition found by its alternate key in
// a 512-row definition table (a linear search), and a template found by
// name through the template table's index and read into its record.

#include "bench/physical_blocks.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/sounds/table_rows.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/sounds/template_rows.h"
#include "soundengine/tables/column_table.h"
#include "soundengine/tables/table_holder.h"
#include "tools/column_table_writer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kPhysicalFlags = 0x20000404;
constexpr uint32_t kRows = 512;

// A set record whose one holder is open on the written table, in physical
// blocks given back when it ends.
struct BenchSet {
  bench::PhysicalBlocks blocks;
  uint32_t GuestBlock(uint32_t size) { return blocks.TakeZeroed(size, kPhysicalFlags); }

  uint32_t heap = CreateEngineHeapInBuffer(GuestBlock(256 * 1024), 256 * 1024);
  uint32_t set = GuestBlock(sizeof(SoundTableSet));

  uint32_t Holder(const tools::ColumnTableSpec& spec) {
    const std::vector<uint8_t> image = tools::WriteColumnTable(spec);
    const uint32_t at = GuestBlock(static_cast<uint32_t>(image.size()));
    std::memcpy(GuestRecord<uint8_t>(at), image.data(), image.size());
    const uint32_t holder = AllocTaggedBlock(sizeof(TableHolder), heap, kAllocKindLow, 0u, 4);
    GuestRecord<TableHolder>(holder)->table_class = kTableHolderTable.address();
    OpenTableHolder(holder, heap, at, static_cast<uint32_t>(image.size()));
    return holder;
  }
};

// Definitions keyed 0x10000 upwards; the keys asked in turn, so that the
// search runs half the table on average.
void BM_FindRowRecordByAltKey(benchmark::State& bench) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  GuestThreadContext thread;
  BenchSet s;
  tools::ColumnTableSpec spec{"definitions", kRows, {}};
  spec.columns.push_back({kColumnText, "name", true, std::nullopt, {}});
  spec.columns.push_back({kColumnU32, "key", true, std::nullopt, {}});
  spec.columns.push_back({kColumnText, "template", true, std::nullopt, {}});
  spec.columns.push_back({kColumnText, "extra", true, std::nullopt, {}});
  spec.columns.push_back({kColumnU8, "flags", true, std::nullopt, {}});
  for (uint32_t i = 0; i < kRows; ++i) {
    spec.columns[0].rows.push_back(tools::TableText("cue_" + std::to_string(i)));
    spec.columns[1].rows.push_back(tools::TableInteger(0x10000 + i));
    spec.columns[2].rows.push_back(tools::TableText("blip"));
    spec.columns[3].rows.push_back(tools::TableNoText());
    spec.columns[4].rows.push_back(tools::TableInteger(i & 1));
  }
  GuestRecord<SoundTableSet>(s.set)->definition_table = s.Holder(spec);
  const uint32_t record = s.GuestBlock(sizeof(RowRecord));
  uint32_t next = 0;
  for (auto _ : bench) {
    if (FindRowRecordByAltKey(s.set, 0x10000 + next, record) == 0u) bench.SkipWithError("a key was not found");
    next = next + 1 == kRows ? 0 : next + 1;
  }
}
BENCHMARK(BM_FindRowRecordByAltKey)->Unit(benchmark::kMicrosecond);

// An indexed 87-column template table of 512 rows, the names asked in turn.
void BM_LoadTableRowByKey(benchmark::State& bench) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  GuestThreadContext thread;
  BenchSet s;
  tools::ColumnTableSpec spec{"templates", kRows, {}};
  for (uint32_t c = 0; c < 87; ++c) {
    const bool text = c == 0 || c == 3 || c == 4;
    spec.columns.push_back({static_cast<uint8_t>(text ? kColumnText : kColumnU16), "c" + std::to_string(c), true,
                            std::nullopt, {}});
    for (uint32_t i = 0; i < kRows; ++i) {
      spec.columns[c].rows.push_back(c == 0 ? tools::TableText("template_" + std::to_string(i))
                                     : text ? tools::TableText("wave")
                                            : tools::TableInteger((i * 7 + c) & 0xFF));
    }
  }
  const uint32_t holder = s.Holder(spec);
  BuildColumnIndex(GuestRecord<TableHolder>(holder)->table, 0, 0);
  GuestRecord<SoundTableSet>(s.set)->template_table = holder;
  const uint32_t keys = s.GuestBlock(kRows * 16);
  for (uint32_t i = 0; i < kRows; ++i) {
    const std::string key = "template_" + std::to_string(i);
    std::memcpy(GuestRecord<char>(keys + 16 * i), key.c_str(), key.size() + 1);
  }
  const uint32_t record = s.GuestBlock(sizeof(TemplateRecord));
  uint32_t next = 0;
  for (auto _ : bench) {
    if (LoadTableRowByKey(s.set, keys + 16 * next, record) == 0u) bench.SkipWithError("a name was not found");
    next = next + 1 == kRows ? 0 : next + 1;
  }
}
BENCHMARK(BM_LoadTableRowByKey)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::soundengine
