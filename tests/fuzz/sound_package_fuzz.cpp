// A sound package as its file delivers it: a header and the directory, ID
// index, ID map and name-index tables, whatever their bytes and counts.
// Every lookup answers inside the tables (results, texts and rows), the
// name index's results stay in their array, and a looked-up path goes
// through the comparison and the path builders into fixed buffers, which
// end where committed memory ends.

#include "fuzz_sound_engine.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/files/package_lookup.h"
#include "soundengine/files/package_name_index.h"
#include "soundengine/files/path_text.h"
#include "soundengine/files/sound_package.h"
#include "soundengine/tables/column_table.h"
#include "tools/sound_package_writer.h"

#include <cstdlib>
#include <cstring>

using namespace korvend;
using namespace korvend::soundengine;

namespace {

constexpr uint32_t kHeapBytes = 0x40000;
constexpr uint32_t kResults = 8;
constexpr uint32_t kPathBytes = 64;
// The path text may run to 511 bytes plus its terminator, far longer than the 64-byte path
// buffers, so the path builders also get texts that cannot fit.
constexpr uint32_t kPathCopyBytes = 512;
// Output region, from its end down: the results, two path buffers, the
// package and its scratch, then the heap.
constexpr uint32_t kResultBytes = kResults * sizeof(NameIndexResult);
constexpr uint32_t kScratchBytes = 0x1000;

// OutputBuffer(0) yields the address just past the output region, and the helpers below subtract
// from it. Changing one size moves everything placed under it.
uint32_t End() { return fuzz::OutputBuffer(0); }
uint32_t Results() { return End() - kResultBytes; }
uint32_t JoinBuffer() { return Results() - kPathBytes; }
uint32_t CopyBuffer() { return JoinBuffer() - kPathBytes; }
uint32_t Scratch() { return CopyBuffer() - kScratchBytes; }
// Scratch() is split at fixed offsets: the location at 64, the info at 128, the query at 192, the
// package at 256 and the path text at 1024. Each of the first three must fit in 64 bytes and the
// package in 768, or it overlaps its neighbour.
uint32_t PackageAt() { return Scratch() + 256; }
uint32_t PathText() { return Scratch() + 1024; }
uint32_t Location() { return Scratch() + 64; }
uint32_t Info() { return Scratch() + 128; }
uint32_t Query() { return Scratch() + 192; }

uint32_t Heap() { return fuzz::SharedEngineHeap(Scratch() - kHeapBytes, kHeapBytes); }
int32_t HeapUsed() { return fuzz::EngineHeapUsed(Heap()); }

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  // Reads a big-endian number, with zeros standing in for bytes past the end: if only 01 02
  // remain, Big(4) gives 0x01020000.
  uint32_t Big(int bytes) {
    uint32_t value = 0;
    for (int k = 0; k < bytes; ++k) value = value << 8 | (at < size ? data[at++] : 0u);
    return value;
  }
};

// The tables' images lie back to back at the end of the input region, as
// their bytes came.
uint32_t OpenTable(uint32_t image, uint32_t length) {
  // An image below the minimum length gives 0, the same value that marks an absent table, so the
  // lookups also run with tables missing.
  return length >= kColumnTableMinimumImage ? OpenColumnTable(Heap(), 1, image, length) : 0u;
}

void CheckText(uint32_t text) {
  if (text == 0u) return;
  const bool in_input = text >= fuzz::kInputRegion && text < fuzz::kInputRegion + fuzz::kRegionSize;
  // The start address is tested before strlen runs, so a wild address aborts here instead of being
  // read. The length checked after it includes the terminator.
  if (!in_input) std::abort();
  fuzz::CheckInside(text, std::strlen(GuestRecord<const char>(text)) + 1, fuzz::kInputRegion, fuzz::kRegionSize);
}

// Found or not, the location's offset is the answer (an entry can lie at
// offset 0 of its file).
void CheckLocation(uint64_t result) {
  if (GuestRecord<PackageEntryLocation>(Location())->offset != result) std::abort();
}

void RunDirectoryLookups(uint32_t package, uint32_t path, int32_t count, uint32_t id) {
  CheckLocation(FindPackageEntryByPath(package, Location(), path));
  // First, last, one past the last and the largest row. With a count of 0, count - 1 wraps to
  // 0xFFFFFFFF and row 0 is itself past the end.
  for (const uint32_t row : {0u, static_cast<uint32_t>(count) - 1u, static_cast<uint32_t>(count), 0xFFFFFFFFu}) {
    CheckLocation(GetPackageEntryAtRow(package, Location(), row));
    if (ReadPackageDirectoryRow(package + offsetof(SoundPackage, directory), Info(), row) == 1u) {
      const PackageEntryInfo& info = *GuestRecord<PackageEntryInfo>(Info());
      for (uint32_t text : {uint32_t{info.dir_text}, uint32_t{info.file_text}, uint32_t{info.user_text}}) CheckText(text);
      ComparePathWithEntry(path, info.dir_text, info.file_text);
      JoinPath(JoinBuffer(), kPathBytes, info.dir_text, path);
    }
  }
  SoundPackage& p = *GuestRecord<SoundPackage>(package);
  // Both modes are computed before the loop writes id_mode, so the second is the input's value
  // with the map bit flipped. That flipped value stays in the header for the name index lookups
  // that follow.
  for (const uint16_t mode : {uint16_t{p.header.id_mode}, uint16_t(p.header.id_mode ^ kPackageIdModeMap)}) {
    p.header.id_mode = mode;
    for (const uint32_t wanted : {id, 0u, 1u, 2u, id + 1u}) {
      const uint32_t found = FindPackageEntryById(package, Info(), Location(), wanted);
      const PackageEntryInfo& info = *GuestRecord<PackageEntryInfo>(Info());
      // Info() is reused by each lookup, so a miss that left an earlier hit's size or offset in
      // place would abort here.
      if (found == 0u && (info.stored_size != 0u || info.offset != 0u)) std::abort();
      if (found == 1u && info.offset != GuestRecord<PackageEntryLocation>(Location())->offset) std::abort();
      CheckText(info.dir_text);
      CheckText(info.file_text);
    }
  }
}

void RunNameIndex(uint32_t package, uint32_t path, int32_t dir_count) {
  const uint32_t index = package + offsetof(SoundPackage, name_index);
  GuestStackScratch node(sizeof(NameIndexNode));
  WalkIndexPath(index, node.address(), path);
  // The answers of these three lookups are not examined; they run for the memory they touch.
  FindPackageEntryByIdInPath(package, path, 0u, 1u, Location());
  FindPackageEntryByPathIndex(package, 0u, 0u, path, Location());
  FindPackageEntryByPathIndex(package, path, path, path, Location());
  for (const uint16_t kind : {kNameQueryByPath, kNameQueryById}) {
    for (const uint32_t mode : {0u, kNameIndexFilePositions}) {
      // Cleared before each of the four searches, so results left by the previous one cannot pass
      // for new ones.
      std::memset(GuestRecord<uint8_t>(Results()), 0, kResultBytes);
      *GuestRecord<NameIndexQuery>(Query()) = {0u, 0u, kind == kNameQueryByPath ? 0u : path, Results(),
                                               static_cast<int32_t>(kResults), 1u, kind};
      const int32_t found = SearchNameIndex(index, Query(), mode);
      // Tested before the loop, which would otherwise read past the eight results. A negative
      // count passes and visits nothing.
      if (found > static_cast<int32_t>(kResults)) std::abort();
      for (int32_t k = 0; k < found; ++k) {
        const NameIndexResult& r = GuestRecord<NameIndexResult>(Results())[k];
        // The row shares its word with other bits, so it is masked first. The limit is the usable
        // row count, so with no usable rows a single result aborts.
        if ((r.row & kResultRowMask) >= static_cast<uint32_t>(dir_count)) std::abort();
        CheckText(r.dir_text);
        CheckText(r.file_text);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize || size < tools::kPackageFuzzHeaderSize) return 0;
  const uint32_t heap = Heap();
  // Taken before any table is opened; the same figure must come back once they are all destroyed.
  const int32_t used = HeapUsed();
  const uint32_t image = fuzz::PlaceInput(data, size);
  Reader in{data, size};
  const uint32_t package = PackageAt();
  std::memset(GuestRecord<uint8_t>(package), 0, sizeof(SoundPackage));
  SoundPackage& p = *GuestRecord<SoundPackage>(package);
  p.kind = kSoundPackageKind;
  // The order and widths of these reads are the input format: four 2-byte fields, then eight
  // 4-byte ones, 40 bytes in all. The counts are taken as they come, so FFFFFFFF becomes -1.
  p.header.version = static_cast<uint16_t>(in.Big(2));
  p.header.sorted = static_cast<uint16_t>(in.Big(2));
  p.header.id_mode = static_cast<uint16_t>(in.Big(2));
  p.id_index.alignment = static_cast<uint16_t>(in.Big(2));
  p.header.data_offset = in.Big(4);
  p.id_index.data_base = in.Big(4);
  p.name_index.fixed_alignment = static_cast<int32_t>(in.Big(4));
  const auto dir_count = static_cast<int32_t>(in.Big(4));
  p.id_index.count_a = static_cast<int32_t>(in.Big(4));
  p.id_index.count_b = static_cast<int32_t>(in.Big(4));
  p.name_index.group_count = static_cast<int32_t>(in.Big(4));
  const uint32_t id = in.Big(4);
  uint32_t tables[tools::kPackageFuzzTableCount] = {};
  // Each table is a 4-byte length followed by its image, so the first image starts at offset 44.
  // The position moves past the image even when no table was opened from it.
  for (uint32_t& table : tables) {
    const uint32_t length = std::min<uint32_t>(in.Big(4), static_cast<uint32_t>(size - std::min(in.at, size)));
    table = OpenTable(image + static_cast<uint32_t>(in.at), length);
    in.at += length;
  }
  p.header.directory = tables[0] != 0u ? 1u : 0u;
  p.header.id_index = tables[1] != 0u || tables[2] != 0u ? 1u : 0u;
  // The directory keeps the raw count from the input and points back at the header inside the
  // package, so the package must stay at this address.
  p.directory = {tables[0], dir_count, package + static_cast<uint32_t>(offsetof(SoundPackage, header))};
  p.id_index.table_a = tables[1];
  p.id_index.table_b = tables[2];
  p.name_index.node_table = tables[3];
  p.name_index.item_table = tables[4];
  p.name_index.group_table = tables[5];
  p.name_index.directory = package + static_cast<uint32_t>(offsetof(SoundPackage, directory));

  // The rest is the path: copied through the path builders into buffers
  // that end at the end of committed memory.
  const size_t path_length = std::min<size_t>(size - std::min(in.at, size), kPathCopyBytes - 1);
  const uint32_t path = PathText();
  std::memcpy(GuestRecord<char>(path), data + std::min(in.at, size), path_length);
  GuestRecord<char>(path)[path_length] = 0;
  // The input may hold zero bytes, so the length passed is that up to the first zero, not
  // path_length.
  CopyPathText(CopyBuffer(), kPathBytes, path, static_cast<uint32_t>(std::strlen(GuestRecord<const char>(path))));
  JoinPath(JoinBuffer(), kPathBytes, path, path);

  // The raw count can be negative or exceed what the table holds, so the row checks below work
  // with the usable count instead.
  const int32_t usable = static_cast<int32_t>(UsableRowCount(tables[0], dir_count));
  RunDirectoryLookups(package, path, usable, id);
  RunNameIndex(package, path, usable);

  // Entries left at 0 were never opened. The tables go only after the last lookup, since the
  // package still refers to them.
  for (const uint32_t table : tables) {
    if (table != 0u) DestroyColumnTable(table);
  }
  if (HeapUsed() != used) std::abort();
  (void)heap;
  return 0;
}
