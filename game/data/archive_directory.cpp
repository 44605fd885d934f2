/*
 * Turns an archive's header block into an array of fixed-size entries. ParseArchiveHeader empties
 * the directory, checks the magic and the sizes, then walks the variable-length entries, each one
 * giving the offset of the next. Only names and numbers are copied; the entries' data stays in the
 * caller's block, found later through base and block_size.
 */
#include "game/data/archive_directory.h"

#include "game/data/growable_array.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cstring>

namespace korvend::data {
namespace {

// Directory offsets are counted from block offset 8; entries start at 12.
constexpr uint32_t kDirectoryStart = 8;
constexpr uint32_t kHeaderSize = 12;
constexpr uint32_t kFirstEntryPosition = 4;

// The same block seen twice: the guest address serves the log lines, the host pointer the reads.
struct HeaderBlock {
  uint32_t address;
  const uint8_t* bytes;
  uint32_t size;
};

// Built byte by byte because the words follow names of any length and so may lie at any alignment.
uint32_t ReadBigEndianWord(const uint8_t* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// Appends the entry at block offset `at`; the offset of the next entry, or 0
// when the entry does not fit the block (logged).
uint32_t ParseEntry(uint32_t directory, const HeaderBlock& block, uint32_t at, bool unpacked) {
  // The caller keeps `at` below the block's size, so the subtraction cannot wrap and at least one
  // byte is searched. The limit of 128 counts the terminator.
  uint32_t name_limit = std::min(block.size - at, kArchiveNameSize);
  const uint8_t* name = block.bytes + at;
  const void* terminator = std::memchr(name, 0, name_limit);
  if (terminator == nullptr) {
    VELA_LOG("data", spdlog::level::err,
             "archive at 0x{:08X}: the entry name at block offset {} has no terminator within {} bytes",
             block.address, at, name_limit);
    return 0;
  }
  uint32_t name_length = static_cast<uint32_t>(static_cast<const uint8_t*>(terminator) - name);
  uint32_t words_at = at + name_length + 1;
  // A plain entry has two words after its name, a compressed archive's entry three. The name
  // "a.bin" at offset 12 puts the words at 18 and the next entry at 26, or at 30 with the third
  // word.
  uint64_t next = uint64_t{words_at} + (unpacked ? 12 : 8);
  if (next > block.size) {
    VELA_LOG("data", spdlog::level::err,
             "archive at 0x{:08X}: the entry at block offset {} ends at {}, past the block's {} bytes", block.address,
             at, next, block.size);
    return 0;
  }
  // The slot is taken only after the entry is known to fit, so an entry that does not fit adds
  // nothing to the array.
  uint32_t slot = TryAppendGrowableArray(directory + kArchiveEntriesAt, sizeof(ArchiveEntry));
  if (slot == 0) {
    VELA_LOG("data", spdlog::level::err,
             "archive at 0x{:08X}: no memory to hold its directory past {} entries of {} bytes each", block.address,
             GetArchiveEntryCount(directory), sizeof(ArchiveEntry));
    return 0;
  }
  // Zeroing first supplies the name's terminator, since only the characters are copied, and leaves
  // `data` at 0, which makes readers use base + offset.
  ArchiveEntry entry{};
  std::memcpy(entry.name, name, name_length);
  entry.data_offset = ReadBigEndianWord(block.bytes + words_at);
  entry.stored_size = ReadBigEndianWord(block.bytes + words_at + 4);
  entry.unpacked_size = unpacked ? ReadBigEndianWord(block.bytes + words_at + 8) : 0;
  *GuestRecord<ArchiveEntry>(slot) = entry;
  // Never 0 here, as an entry takes at least nine bytes, so 0 is free to mean failure.
  return static_cast<uint32_t>(next);
}

// Reads the directory's entries; false (logged) when one does not fit.
bool ParseEntries(uint32_t directory, const HeaderBlock& block) {
  const ArchiveDirectory& record = *GuestRecord<ArchiveDirectory>(directory);
  bool unpacked = record.magic == kArchiveMagicCompressed;
  uint32_t directory_size = record.directory_size;
  // Positions stay below D, which fits the block, so no sum here wraps.
  for (uint32_t position = kFirstEntryPosition; position < directory_size;) {
    // Position 4 is block offset 12, the first byte after the header. D counts from offset 8, so
    // the header word takes its first four bytes and a D of 4 or less gives an archive without
    // entries.
    uint32_t next = ParseEntry(directory, block, kDirectoryStart + position, unpacked);
    if (next == 0) return false;
    position = next - kDirectoryStart;
  }
  return true;
}

}  // namespace

void ConstructArchiveDirectory(uint32_t directory) {
  ConstructGrowableArray(directory + kArchiveEntriesAt);
  // This word lies inside the array's header, at +20, so it is set after the array is constructed.
  GuestRecord<ArchiveDirectory>(directory)->block_size = 0;
}

void ClearArchiveDirectory(uint32_t directory) {
  ArchiveDirectory& record = *GuestRecord<ArchiveDirectory>(directory);
  record.base = 0;
  record.directory_size = 0;
  record.header_word = 0;
  record.block_size = 0;
  ClearGrowableArray(directory + kArchiveEntriesAt);
}

void DestroyArchiveDirectory(uint32_t directory) {
  ClearArchiveDirectory(directory);
  DestroyGrowableArray(directory + kArchiveEntriesAt);
}

int32_t ParseArchiveHeader(uint32_t directory, uint32_t block, uint32_t block_size) {
  if (block == 0) return 0;
  // Clearing comes before the checks, so a refused block leaves no entries of an earlier archive
  // behind.
  ClearArchiveDirectory(directory);
  ArchiveDirectory& record = *GuestRecord<ArchiveDirectory>(directory);
  record.base = block;
  if (block_size < kHeaderSize) {
    VELA_LOG("data", spdlog::level::err, "archive at 0x{:08X}: {} bytes are too short for the 12-byte header",
             block, block_size);
    return 0;
  }
  const uint8_t* bytes = vela::GuestMemory::HostAddress(block);
  record.magic = ReadBigEndianWord(bytes);
  if (record.magic != kArchiveMagicPlain && record.magic != kArchiveMagicCompressed) {
    VELA_LOG("data", spdlog::level::err, "archive at 0x{:08X}: magic 0x{:08X} is neither FArc nor FArC", block,
             static_cast<uint32_t>(record.magic));
    return 0;
  }
  uint32_t directory_size = ReadBigEndianWord(bytes + 4);
  // Summed in 64 bits: a directory size of 0xFFFFFFF8 plus 8 would wrap to 0 in 32 bits and pass
  // the test.
  if (uint64_t{directory_size} + kDirectoryStart > block_size) {
    VELA_LOG("data", spdlog::level::err, "archive at 0x{:08X}: directory size {} passes the block's {} bytes", block,
             directory_size, block_size);
    return 0;
  }
  record.directory_size = directory_size;
  record.header_word = ReadBigEndianWord(bytes + 8);
  // Stays 0 until the header has passed its checks; EntrySource measures offsets against it.
  record.block_size = block_size;
  if (!ParseEntries(directory, HeaderBlock{block, bytes, block_size})) {
    // A refused directory may have grown large storage; none is kept.
    FreeGrowableArrayStorage(directory + kArchiveEntriesAt);
    return 0;
  }
  return 1;
}

}  // namespace korvend::data
