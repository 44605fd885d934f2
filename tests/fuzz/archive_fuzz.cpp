// An archive from the game data folder, whole in memory: whatever its bytes,
// parsing either refuses it or gives entries whose names end inside the name
// field, whose data lies inside the archive, and that read without touching
// a byte outside the archive or past their destination.

#include "fuzz_guest_memory.h"
#include "game/memory/memory_api.h"
#include "game/data/archive_directory.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/logging.h"

#include <cstdlib>
#include <cstring>

using namespace korvend;

namespace {

uint32_t Directory() {
  static const uint32_t directory = [] {
    // Every refused archive is logged; at the fuzzer's pace that would be
    // most of its work.
    vela::SetLogLevel(vela::RegisterLogCategory("data"), spdlog::level::off);
    LoadTitleImage();
    static GuestThreadContext thread;
    uint32_t record = core::OperatorNew(sizeof(data::ArchiveDirectory));
    data::ConstructArchiveDirectory(record);
    return record;
  }();
  return directory;
}

void CheckEntry(uint32_t directory, int32_t index, uint32_t archive, uint32_t size) {
  const data::ArchiveEntry& entry =
      *GuestRecord<data::ArchiveEntry>(GuestRecord<data::ArchiveDirectory>(directory)->entries_begin +
                                       static_cast<uint32_t>(index) * sizeof(data::ArchiveEntry));
  if (std::memchr(entry.name, 0, sizeof(entry.name)) == nullptr) std::abort();
  int32_t found = data::FindArchiveEntry(directory, vela::GuestMemory::GuestAddress(entry.name));
  if (found < 0 || found > index) std::abort();

  uint32_t bytes = data::GetArchiveEntryData(directory, index);
  uint32_t stored = data::GetArchiveEntryStoredSize(directory, index);
  if (bytes != 0 && (bytes < archive || uint64_t{bytes - archive} + stored > size)) std::abort();

  uint32_t length = data::GetArchiveEntryLength(directory, index);
  uint32_t destination_size = length != 0 ? length : stored;
  if (destination_size > fuzz::kRegionSize) return;
  int32_t read = data::ReadArchiveEntry(directory, fuzz::OutputBuffer(destination_size), index);
  if (read == 1 && bytes == 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize) return 0;
  uint32_t directory = Directory();
  uint32_t archive = fuzz::PlaceInput(data, size);
  if (data::ParseArchiveHeader(directory, archive, static_cast<uint32_t>(size)) == 0) {
    if (data::GetArchiveEntryCount(directory) != 0) std::abort();
    return 0;
  }
  auto count = static_cast<int32_t>(data::GetArchiveEntryCount(directory));
  for (int32_t index = 0; index < count; ++index) CheckEntry(directory, index, archive, static_cast<uint32_t>(size));
  if (data::GetArchiveEntryData(directory, count) != 0 || data::GetArchiveEntryData(directory, -1) != 0) std::abort();
  return 0;
}
