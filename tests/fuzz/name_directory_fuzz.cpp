// A name directory file as its load request delivers it: whatever its bytes,
// the completion callback either refuses the block, which then finds nothing,
// or converts it, and every stored name then lies inside the block and is
// found again by its value; no lookup reads past the block.

#include "fuzz_guest_memory.h"
#include "game/data/load_request.h"
#include "game/data/name_directory.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace korvend;

namespace {

constexpr int32_t kNotFound = -1;
constexpr uint32_t kEntriesChecked = 64;
const char* const kNames[] = {"", "a", "0", "~x", "\x7F", "\x80", "/", "sprite_01"};

uint32_t NameText() {
  static const uint32_t text = [] {
    // Every refused block is logged; at the fuzzer's pace that would be most
    // of its work.
    vela::SetLogLevel(vela::RegisterLogCategory("data"), spdlog::level::off);
    return fuzz::OutputBuffer(0x1000);
  }();
  return text;
}

int32_t Lookup(uint32_t block, const char* name) {
  std::memcpy(GuestRecord<char>(NameText()), name, std::strlen(name) + 1);
  int32_t value = data::LookupNameDirectory(block, NameText(), kNotFound);
  (void)data::FindNameInHashedDirectory(block, NameText(), kNotFound);
  return value;
}

void CheckRefused(uint32_t block) {
  const data::DirectoryHeader& header = *GuestRecord<data::DirectoryHeader>(block);
  if (header.magic != data::kDirectoryMagic || header.organisation != data::kDirectoryEmpty) std::abort();
  for (const char* name : kNames) {
    if (Lookup(block, name) != kNotFound) std::abort();
  }
  if (data::FindDirectoryNameByValue(block, 0) != 0) std::abort();
}

// The stored entries (bucketed) or slots (hashed) of a converted block.
std::vector<data::DirectoryEntry> StoredEntries(uint32_t block) {
  const data::DirectoryHeader& header = *GuestRecord<data::DirectoryHeader>(block);
  const data::DirectoryEntry* entries = nullptr;
  int32_t count = 0;
  if (header.magic == data::kDirectoryMagic && header.organisation != data::kDirectoryBucketed) {
    entries = GuestRecord<data::DirectoryEntry>(header.table);
    count = header.slot_count;
  } else {
    uint32_t table = header.magic == data::kDirectoryMagic ? static_cast<uint32_t>(header.table) : block;
    const data::DirectoryBucket& all = GuestRecord<data::DirectoryBucket>(table)[data::kDirectoryAllEntriesBucket];
    entries = GuestRecord<data::DirectoryEntry>(all.entries);
    count = all.count;
  }
  auto checked = static_cast<uint32_t>(std::clamp<int32_t>(count, 0, kEntriesChecked));
  return {entries, entries + checked};
}

void CheckConverted(uint32_t block, uint32_t size) {
  for (const data::DirectoryEntry& entry : StoredEntries(block)) {
    if (entry.name == 0) continue;
    if (entry.name < block || entry.name - block >= size) std::abort();
    if (std::memchr(GuestRecord<char>(entry.name), 0, block + size - entry.name) == nullptr) std::abort();
    uint32_t found = data::FindDirectoryNameByValue(block, entry.value);
    if (found == 0 || found < block || found - block >= size) std::abort();
    (void)data::LookupNameDirectory(block, entry.name, kNotFound);
    (void)data::FindNameInHashedDirectory(block, entry.name, kNotFound);
  }
  for (const char* name : kNames) (void)Lookup(block, name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize) return 0;
  // The loader's buffers hold at least 2,048 bytes, so a refused block always
  // has room for the empty directory's header.
  std::vector<uint8_t> bytes(data, data + size);
  bytes.resize(std::max<size_t>(size, sizeof(data::DirectoryHeader)));
  uint32_t block = fuzz::PlaceInput(bytes.data(), bytes.size());
  uint32_t request = NameText() + 0x800;
  *GuestRecord<data::LoadRequest>(request) = data::LoadRequest{};
  GuestRecord<data::LoadRequest>(request)->size = static_cast<uint32_t>(size);

  bool accepted = data::CheckDirectoryBlock(block, static_cast<uint32_t>(size)).empty();
  if (data::OnDirectoryLoaded(block, request) != 0) std::abort();
  if (accepted) {
    CheckConverted(block, static_cast<uint32_t>(size));
  } else {
    CheckRefused(block);
  }
  return 0;
}
