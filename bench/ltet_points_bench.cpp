// Task 'LTET' with every one of the 207 records lit over the 14 points, and
// a single offer: the per-frame cost of the light points.

#include "game/flow/image_constants_lights.h"
#include "game/flow/ltet_points.h"
#include "game/flow/ltet_pool_task.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/crt/sort_functions.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::flow {
namespace {

// Tables that fill the record array exactly: point 0 takes 8 + 6 + 11 records,
// points 1..13 take 8 + 6 each (25 + 13 x 14 = 207). They stay in place while
// the task runs, since offers and lists read the group sizes.
struct FullTables {
  FullTables() : saved(*LtetCategoryTable) {
    (*LtetCategoryTable)[0].group_size = 8;
    (*LtetCategoryTable)[1].group_size = 6;
    (*LtetCategoryTable)[2].group_size = 11;
  }
  ~FullTables() { *LtetCategoryTable = saved; }
  std::array<LtetCategoryRow, kLtetCategoryCount> saved;
};

// Every record claimed and offered, as if an object had offered it this frame.
void OfferEveryRecord() {
  for (int32_t j = 0; j < gLtetPointArea->record_count; ++j) {
    LtetRecord& record = gLtetRecords->records[j];
    record.claimed = 1;
    record.offered = 1;
  }
}

void SpreadPointsAndRecords() {
  for (int32_t point = 0; point < kLtetPointCount; ++point) gLtetPointArea->positions[point][0] = 100.0f * point;
  for (int32_t point = 0; point < kLtetPointCount; ++point) {
    for (int32_t category = 0; category < kLtetCategoryCount; ++category) {
      LtetRecord* group = gLtetPointArea->groups[point][category].get();
      if (group == nullptr) continue;
      for (int32_t k = 0; k < (*LtetCategoryTable)[category].group_size; ++k) {
        group[k].block.position[0] = 100.0f * point + 0.5f * k;
      }
    }
  }
}

void StartFullTask() {
  LtetPoolTaskInit();
  LtetTaskInit();
  SpreadPointsAndRecords();
}

void BM_LtetTaskUpdate(benchmark::State& bench) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  GuestThreadContext thread;
  const FullTables tables;
  StartFullTask();
  for (auto _ : bench) {
    OfferEveryRecord();
    LtetTaskUpdate();
  }
  bench.counters["listed"] = static_cast<double>(gLtetPointArea->list_lengths[0]);
}
BENCHMARK(BM_LtetTaskUpdate);

// The sorting share of the update: the 14 lists of a frame sorted again
// from the order in which they were gathered.
void BM_LtetListSorts(benchmark::State& bench) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  GuestThreadContext thread;
  const FullTables tables;
  StartFullTask();
  OfferEveryRecord();
  LtetTaskUpdate();
  LtetPointArea& area = *gLtetPointArea;
  static decltype(area.lists) gathered;
  std::memcpy(&gathered, &area.lists, sizeof(gathered));
  for (auto _ : bench) {
    std::memcpy(&area.lists, &gathered, sizeof(gathered));
    for (int32_t point = 0; point < kLtetPointCount; ++point) {
      crt::qsort(GuestPtrTo(&area.lists[point][0]).address(), static_cast<uint32_t>(int32_t{area.list_lengths[point]}),
                 4, GuestAddressOf<&CompareLtetRecords>());
    }
  }
}
BENCHMARK(BM_LtetListSorts);

// An offer in reach of all 14 points (the authored tables: 87 records).
// With free records it takes the first; once every group is full each offer
// looks for the farthest record, the dearest path.
void BM_OfferLtetLight(benchmark::State& bench) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  GuestThreadContext thread;
  LtetPoolTaskInit();
  LtetTaskInit();
  GuestStackScratch scratch(12);
  const GuestPtr<be_f32> position(scratch.address());
  for (int i = 0; i < 3; ++i) position[i] = 1.0f;
  const bool full = bench.range(0) != 0;
  const int32_t records = gLtetPointArea->record_count;
  for (auto _ : bench) {
    if (!full) {
      for (int32_t j = 0; j < records; ++j) gLtetRecords->records[j].offered = 0;
    }
    OfferLtetLight(0, position);
  }
}
BENCHMARK(BM_OfferLtetLight)->ArgName("full_groups")->Arg(0)->Arg(1);

}  // namespace
}  // namespace korvend::flow
