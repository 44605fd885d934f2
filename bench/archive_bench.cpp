// Archive reads beside their host floor: a 4 MiB gzip entry (text-like data,
// level 6) through ReadArchiveEntry, trailer check included, beside zlib's raw
// inflate of the same deflate bytes into the same buffer; a 4 MiB stored entry
// beside memcpy; and a lookup that misses in 2,000 entries.

#include "game/memory/memory_api.h"
#include "game/data/archive_directory.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/guest_memory.h"
#include "tools/archive_writer.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace korvend::data {
namespace {

constexpr uint32_t kEntryBytes = 4u << 20;
// The guest addresses are laid end to end: archives from 0x64000000, the 4 MiB output buffer from
// 0x65000000, and the name text from 0x65400000.
constexpr uint32_t kArchiveRegion = 0x64000000;
constexpr uint32_t kArchiveRegionSize = 16u << 20;
constexpr uint32_t kDestination = kArchiveRegion + kArchiveRegionSize;
constexpr uint32_t kNameText = kDestination + kEntryBytes;
constexpr uint32_t kLookupEntries = 2000;

// Builds the same bytes on every run, since the seed is fixed. The first step gives 1103527590,
// whose bits from 16 up are 16838; modulo 8 that is 6, so the text begins with "light ". The low
// bits are skipped because they repeat quickly in this kind of generator. The last word is cut off
// where the size is reached.
std::vector<uint8_t> TextLikeBytes(size_t size) {
  static const char* const kWords[] = {"stage ", "actor ", "model ", "sprite ", "0.125 ", "\n", "light ", "\t"};
  std::vector<uint8_t> bytes;
  bytes.reserve(size);
  uint32_t seed = 1;
  while (bytes.size() < size) {
    seed = seed * 1103515245u + 12345u;
    for (const char* c = kWords[(seed >> 16) % 8]; *c != 0 && bytes.size() < size; ++c) bytes.push_back(*c);
  }
  return bytes;
}

// Starting at 10000 keeps every number five digits long for the indices used here, so the names
// differ only in their digits.
std::string EntryName(uint32_t i) { return "stage\\object_" + std::to_string(10000 + i) + ".bin"; }

struct BenchArchives {
  uint32_t big = 0;     // directory: entry 0 gzip, entry 1 stored
  uint32_t many = 0;    // directory of kLookupEntries entries
  uint32_t deflate = 0; // the gzip entry's raw deflate bytes
  uint32_t deflate_size = 0;

  BenchArchives() {
    LoadTitleImage();
    // Static, so the thread context remains for the benchmarks that run after this constructor
    // returns.
    static GuestThreadContext thread;
    // One commit covers both archives, the output buffer and a last 0x1000 bytes for the name.
    vela::GuestMemory::Commit(kArchiveRegion, kArchiveRegionSize + kEntryBytes + 0x1000, "archive bench");
    std::vector<uint8_t> text = TextLikeBytes(kEntryBytes);
    std::vector<tools::ArchiveFile> files = {{.name = "packed.txt", .data = text, .compress = true},
                                             {.name = "stored.txt", .data = text}};
    tools::BuiltArchive built = tools::BuildArchive(tools::ArchiveKind::kCompressed, files);
    uint32_t at = kArchiveRegion;
    std::memcpy(GuestRecord<uint8_t>(at), built.bytes.data(), built.bytes.size());
    big = Parsed(at, static_cast<uint32_t>(built.bytes.size()));
    // Skips the fixed 10-byte gzip header to reach the raw deflate data.
    deflate = at + built.data_offsets[0] + 10;  // no optional header fields
    // The next entry's offset marks the end of this one; the header's 10 bytes and the trailer's 8
    // come off. Offsets 100 and 1000 would give 882 bytes.
    deflate_size = built.data_offsets[1] - built.data_offsets[0] - 10 - 8;

    std::vector<tools::ArchiveFile> small;
    for (uint32_t i = 0; i < kLookupEntries; ++i) small.push_back({.name = EntryName(i), .data = {1}});
    tools::BuiltArchive listed = tools::BuildArchive(tools::ArchiveKind::kPlain, small);
    // The second archive goes right behind the first, whose bytes must stay in place because the
    // benchmarks still read them.
    at += static_cast<uint32_t>(built.bytes.size());
    std::memcpy(GuestRecord<uint8_t>(at), listed.bytes.data(), listed.bytes.size());
    many = Parsed(at, static_cast<uint32_t>(listed.bytes.size()));
    // Indices stop at 1999, so number 2000 yields object_12000, a name that is absent yet shares
    // its beginning with every entry.
    std::strcpy(GuestRecord<char>(kNameText), EntryName(kLookupEntries).c_str());
  }

  static uint32_t Parsed(uint32_t block, uint32_t size) {
    uint32_t directory = core::OperatorNew(sizeof(ArchiveDirectory));
    ConstructArchiveDirectory(directory);
    if (ParseArchiveHeader(directory, block, size) != 1) std::abort();
    return directory;
  }
};

const BenchArchives& Archives() {
  // Built on the first call, which each benchmark makes before its timed loop, so the set-up is
  // not measured.
  static BenchArchives archives;
  return archives;
}

void BM_ReadArchiveEntryGzip(benchmark::State& state) {
  const BenchArchives& archives = Archives();
  for (auto _ : state) {
    if (ReadArchiveEntry(archives.big, kDestination, 0) != 1) state.SkipWithError("read failed");
  }
  state.SetBytesProcessed(int64_t{state.iterations()} * kEntryBytes);
}
BENCHMARK(BM_ReadArchiveEntryGzip)->Unit(benchmark::kMillisecond);

void BM_RawZlibInflate(benchmark::State& state) {
  const BenchArchives& archives = Archives();
  for (auto _ : state) {
    // A stream is used up by one inflate, so each iteration sets up a new one, and that cost is
    // timed too.
    z_stream stream{};
    stream.next_in = vela::GuestMemory::HostAddress(archives.deflate);
    stream.avail_in = archives.deflate_size;
    stream.next_out = vela::GuestMemory::HostAddress(kDestination);
    stream.avail_out = kEntryBytes;
    // Negative window bits select raw deflate with a 32 KiB window: zlib expects no header and
    // checks no trailer.
    inflateInit2(&stream, -15);
    // The output buffer holds the whole entry, so a single call can finish; any result but
    // Z_STREAM_END means the data was incomplete or damaged.
    if (inflate(&stream, Z_FINISH) != Z_STREAM_END) state.SkipWithError("inflate failed");
    inflateEnd(&stream);
  }
  // Counts the unpacked bytes, as the gzip benchmark does, so the two rates compare directly.
  state.SetBytesProcessed(int64_t{state.iterations()} * kEntryBytes);
}
BENCHMARK(BM_RawZlibInflate)->Unit(benchmark::kMillisecond);

void BM_ReadArchiveEntryStored(benchmark::State& state) {
  const BenchArchives& archives = Archives();
  for (auto _ : state) {
    if (ReadArchiveEntry(archives.big, kDestination, 1) != 1) state.SkipWithError("read failed");
  }
  state.SetBytesProcessed(int64_t{state.iterations()} * kEntryBytes);
}
BENCHMARK(BM_ReadArchiveEntryStored)->Unit(benchmark::kMicrosecond);

void BM_MemcpyStored(benchmark::State& state) {
  const BenchArchives& archives = Archives();
  // Copies from the stored entry's own bytes inside the archive, so source and destination match
  // those of the stored read.
  const uint8_t* source = vela::GuestMemory::HostAddress(GetArchiveEntryData(archives.big, 1));
  uint8_t* destination = vela::GuestMemory::HostAddress(kDestination);
  for (auto _ : state) {
    std::memcpy(destination, source, kEntryBytes);
    // Makes the compiler assume the copied bytes are read, so it cannot drop the repeated copies.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t{state.iterations()} * kEntryBytes);
}
BENCHMARK(BM_MemcpyStored)->Unit(benchmark::kMicrosecond);

void BM_FindArchiveEntryMissing(benchmark::State& state) {
  const BenchArchives& archives = Archives();
  for (auto _ : state) {
    if (FindArchiveEntry(archives.many, kNameText) != -1) state.SkipWithError("found a missing name");
  }
}
BENCHMARK(BM_FindArchiveEntryMissing)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::data
