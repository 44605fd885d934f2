// Sound package lookups: an entry found by path in a sorted 4,096-row
// directory, and by ID through an ID index of 4,096 entries (odd IDs in
// table A, even ones in table B), looking up a different entry each time.

#include "bench/physical_blocks.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/files/package_lookup.h"
#include "soundengine/files/sound_package.h"
#include "soundengine/tables/column_table.h"
#include "tools/sound_package_writer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace korvend::soundengine {
namespace {

// Both benchmarks fill a SoundPackage by hand in guest memory and open its tables from images made
// by the tools' writers, so no package file is read. The loops then call the lookup with a new
// path or ID each time, stepping by a fixed stride. After the loop, one lookup with a known answer
// is checked, so a run that finds the wrong entry is reported as an error. All guest memory
// belongs to BenchPackage and is given back with it.
constexpr uint32_t kPhysicalFlags = 0x20000404;
constexpr uint32_t kEntries = 4096;
constexpr uint32_t kHeapBytes = 0x10000;
// Lookups visit entries in a stride that is prime to the count.
constexpr uint32_t kStride = 1543;

// A package over its tables, with room for the tables' images and headers,
// in physical blocks given back when it ends.
struct BenchPackage {
  BenchPackage() {
    heap = CreateEngineHeapInBuffer(GuestBlock(kHeapBytes), kHeapBytes);
    package = GuestBlock(sizeof(SoundPackage) + 64);
    Package().kind = kSoundPackageKind;
    Package().header.version = 8;
  }
  // Each image gets a block of its own that stays in place as long as the package does, so the
  // opened table can keep referring to it.
  uint32_t Open(const std::vector<uint8_t>& image) {
    const uint32_t at = GuestBlock(static_cast<uint32_t>(image.size()));
    std::memcpy(GuestRecord<uint8_t>(at), image.data(), image.size());
    return OpenColumnTable(heap, 1, at, static_cast<uint32_t>(image.size()));
  }
  SoundPackage& Package() { return *GuestRecord<SoundPackage>(package); }
  uint32_t GuestBlock(uint32_t size) { return blocks.TakeZeroed(size, kPhysicalFlags); }

  bench::PhysicalBlocks blocks;
  uint32_t heap = 0;
  uint32_t package = 0;
};

void BM_FindPackageEntryByPathSorted4096(benchmark::State& bench) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  GuestThreadContext thread;
  BenchPackage p;
  std::vector<tools::PackageEntrySpec> entries(kEntries);
  char name[32];
  for (uint32_t r = 0; r < kEntries; ++r) {
    std::snprintf(name, sizeof(name), "voice_%05u.wav", r);
    // The rows come out in sorted order without a sort: "sound/music" comes before "sound/sfx",
    // and the zero-padded numbers sort as text just as they do by value. The sorted flag set below
    // depends on this. Each offset is 128 times the row.
    entries[r] = {r < kEntries / 2 ? "sound/music" : "sound/sfx", name, 100, 100, r * 128ull, r, "", 0};
  }
  p.Package().header.sorted = 1;
  p.Package().header.directory = 1;
  // The last value is the guest address of the header inside this same package.
  p.Package().directory = {p.Open(tools::WritePackageDirectory(entries)), static_cast<int32_t>(kEntries),
                           p.package + static_cast<uint32_t>(offsetof(SoundPackage, header))};
  // Each path has 32 bytes. The longest take 28 with the terminator, such as
  // "sound/music\voice_00007.wav".
  const uint32_t paths = p.GuestBlock(kEntries * 32);
  for (uint32_t r = 0; r < kEntries; ++r) {
    // The directory keeps its forward slash while a backslash joins it to the file name, so the
    // lookup meets both separators in one path.
    std::snprintf(GuestRecord<char>(paths + r * 32), 32, "%s\\%s", entries[r].dir.c_str(), entries[r].file.c_str());
  }
  const uint32_t location = p.GuestBlock(sizeof(PackageEntryLocation));
  uint32_t row = 0;
  for (auto _ : bench) {
    // The rows run 1543, 3086, 533 and so on, and all 4,096 are visited before one repeats.
    // Neighbouring lookups are therefore far apart in the directory.
    row = (row + kStride) % kEntries;
    benchmark::DoNotOptimize(FindPackageEntryByPath(p.package, location, paths + row * 32));
  }
  // Row 7 was written with offset 7 * 128, so the lookup must return 896.
  if (FindPackageEntryByPath(p.package, location, paths + 7 * 32) != 7 * 128u) bench.SkipWithError("wrong entry");
}
BENCHMARK(BM_FindPackageEntryByPathSorted4096);

void BM_FindPackageEntryByIdIndex4096(benchmark::State& bench) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  GuestThreadContext thread;
  BenchPackage p;
  std::vector<tools::IdIndexEntrySpec> a;
  std::vector<tools::IdIndexEntrySpec> b;
  // IDs start at 1 and rise within each table: the first gets 1, 3, 5 up to 4095, the second 2, 4,
  // 6 up to 4096.
  for (uint32_t id = 1; id <= kEntries; ++id) (id % 2 != 0 ? a : b).push_back({id, 1000 + id, 2000 + id, id});
  p.Package().header.id_index = 1;
  p.Package().id_index = {p.Open(tools::WriteIdIndexTable(a, false)),
                          p.Open(tools::WriteIdIndexTable(b, true)),
                          static_cast<int32_t>(a.size()),
                          static_cast<int32_t>(b.size()),
                          2048,
                          0,
                          4096};
  const uint32_t info = p.GuestBlock(sizeof(PackageEntryInfo));
  const uint32_t location = p.GuestBlock(sizeof(PackageEntryLocation));
  uint32_t id = 0;
  for (auto _ : bench) {
    id = (id + kStride) % kEntries;
    // The counter runs from 0 to 4095, so one is added to reach the IDs 1 to 4096.
    benchmark::DoNotOptimize(FindPackageEntryById(p.package, info, location, id + 1));
  }
  // Data starts at 4096 in units of 2,048 bytes. IDs 1 and 2 fill one unit each, though they come
  // from different tables, so ID 3 must lie at 8192. The check thus covers both tables' part in
  // working out an offset.
  if (FindPackageEntryById(p.package, info, location, 3) != 1u ||
      GuestRecord<PackageEntryLocation>(location)->offset != 4096u + 2 * 2048u)
    bench.SkipWithError("wrong entry");
}
BENCHMARK(BM_FindPackageEntryByIdIndex4096);

}  // namespace
}  // namespace korvend::soundengine
