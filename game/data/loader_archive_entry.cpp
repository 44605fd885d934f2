// An archive entry's way to its archive: loading the archive through the
// loader's archive request (states 7 and 8), finding the entry and giving it
// a buffer (state 9), and the end of an entry that cannot be loaded.

#include "game/data/loader_archive.h"

#include "game/data/archive_directory.h"
#include "game/data/file_layer.h"
#include "game/data/loader_archive_stream.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace korvend::data {
namespace {

constexpr uint32_t kHeaderPrefix = 8;  // magic and directory size
constexpr uint32_t kSeekFromStart = 0;
// Deflate cannot expand one stored byte into more than this many bytes; an
// entry claiming more would wait for a buffer no heap can give.
constexpr uint64_t kMostInflatedPerStoredByte = 1032;

ResourceLoader& Loader() { return *GuestRecord<ResourceLoader>(*gLoaderAddress); }

uint32_t DirectoryAddress() { return GuestPtrTo(&Loader().directory).address(); }

std::string TextOf(uint32_t text) { return text != 0 ? std::string(ReadGuestString(text)) : std::string("(none)"); }

// State 5 is left out on purpose: a completed archive request still holds its data and path.
bool HoldsNothing(uint32_t state) { return state == kLoadUnset || state == kLoadIdle; }

uint32_t ReadBigEndianWord(const uint8_t* bytes) {
  // Each byte is widened before its shift; the bytes 00 00 10 00 give 4096.
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// Logs the refusal and hands the reason back; OpenResolvedFile passes it on to HandleLoadIoError,
// where it becomes part of the halt message if the open fails for the third time.
std::string RefuseArchive(const LoadRequest& archive, const std::string& why) {
  VELA_LOG("data", spdlog::level::err, "archive \"{}\" refused: {}", TextOf(archive.path), why);
  return why;
}

// Why the entry cannot be read out of an archive file of `file_size` bytes,
// or empty when it can.
std::string EntryFault(int32_t index, uint32_t offset, uint32_t stored, uint32_t unpacked, uint32_t file_size) {
  // Tested first, because the offset and sizes mean nothing for a negative index.
  if (index < 0) return "the archive holds no such entry";
  if (stored == 0 && unpacked == 0) return "the entry is empty";
  if (stored == 0) return fmt::format("the entry stores no bytes for its {} unpacked bytes", unpacked);
  // The product is formed in 64 bits, so a large stored size cannot wrap. 10 stored bytes allow up
  // to 10,320 unpacked ones. An unpacked size of 0 passes, as it marks an entry stored
  // uncompressed.
  if (unpacked > stored * kMostInflatedPerStoredByte) {
    return fmt::format("its {} stored bytes cannot inflate to {} bytes", stored, unpacked);
  }
  // Widened before adding: offset 0xFFFFFF00 plus 0x200 bytes would wrap to 0x100 in 32 bits and
  // seem to lie inside the file.
  if (uint64_t{offset} + stored > file_size) {
    return fmt::format("its {} bytes at offset {} pass the archive's {} bytes", stored, offset, file_size);
  }
  return {};
}

// Declared ahead because each step calls the next one directly, so an entry whose archive is
// already loaded passes through states 7, 8 and 9 in one step.
uint32_t StepParseDirectory(uint32_t request);
uint32_t StepLocateEntry(uint32_t request);

uint32_t StepAwaitArchive(uint32_t request) {
  LoadRequest& record = LoadRequestAt(request);
  ResourceLoader& loader = Loader();
  LoadRequest& archive = loader.archive_request;
  record.queue_class = kLoadClassEntryStepped;
  uint32_t archive_state = archive.state;
  if (HoldsNothing(archive_state)) {
    // A directory left over from an archive request released from outside
    // would point at freed memory.
    ClearArchiveDirectory(DirectoryAddress());
    // Set before the archive is opened, because IsArchiveDirectoryRequest reads the mode to decide
    // between the header block and the whole file.
    loader.whole_archive_mode = record.whole_archive;
    StartLoadRequest(ArchiveRequestAddress(), 0, record.archive_name, kArchiveHeap, record.whole_archive);
    // Class 1 sorts ahead of this entry's class 2, so the archive is served before the entry that
    // waits for it.
    archive.queue_class = kLoadClassArchive;
    record.state = kLoadParseDirectory;
    return StepParseDirectory(request);
  }
  if (loader.halted) return 1;
  // An archive still loading is left alone, even if it is not the one wanted.
  if (archive_state != kLoadComplete || archive.path == 0u) return 1;
  // Byte for byte: an archive name differing only in case is another archive.
  if (std::strcmp(GuestRecord<char>(record.archive_name), GuestRecord<char>(archive.path)) != 0) {
    // Only asks for the drop and stays in state 7. Once the archive request holds nothing, the
    // branch above starts the wanted archive.
    loader.drop_archive = 1;
    return 1;
  }
  // Withdraws a drop that another entry may have asked for, since this entry needs the loaded
  // archive.
  loader.drop_archive = 0;
  record.state = kLoadParseDirectory;
  return StepParseDirectory(request);
}

uint32_t StepParseDirectory(uint32_t request) {
  ResourceLoader& loader = Loader();
  const LoadRequest& archive = loader.archive_request;
  // A non-zero base means an earlier entry has had the directory parsed, and it is shared from
  // then on.
  if (loader.directory.base == 0u) {
    uint32_t archive_state = archive.state;
    // An archive request that is idle here could not be started or was aborted. Waiting for it
    // would never end, so the entry goes on with a header address of 0 and no data.
    if (loader.halted || !(HoldsNothing(archive_state) || archive_state == kLoadComplete)) return 1;
    bool has_data = archive_state == kLoadDataReady || archive_state == kLoadComplete;
    ParseArchiveHeader(DirectoryAddress(), has_data ? uint32_t{archive.data} : 0u, archive.size);
  }
  LoadRequestAt(request).state = kLoadLocateEntry;
  return StepLocateEntry(request);
}

uint32_t StepLocateEntry(uint32_t request) {
  LoadRequest& record = LoadRequestAt(request);
  ResourceLoader& loader = Loader();
  uint32_t directory = DirectoryAddress();
  int32_t index = FindArchiveEntry(directory, record.path);
  uint32_t unpacked = GetArchiveEntryLength(directory, index);
  uint32_t stored = GetArchiveEntryStoredSize(directory, index);
  std::string fault =
      EntryFault(index, GetArchiveEntryOffset(directory, index), stored, unpacked, loader.archive_request.full_size);
  if (!fault.empty()) return MarkEntryMissing(request, fault);

  // An unpacked length of 0 means the stored bytes are the data themselves, so their count is the
  // size.
  uint32_t size = unpacked != 0 ? unpacked : stored;
  record.full_size = size;
  bool whole = loader.whole_archive_mode != 0;
  // Only a compressed entry in directory mode is cut short: 300 stored bytes, 1,000 unpacked and
  // 400 requested give full_size 1,000 and size 400. In the other cases the requested length is
  // ignored.
  if (!whole && unpacked != 0 && record.requested_length != 0u) size = record.requested_length;
  record.size = size;
  // If the heap is merely full, the entry stays in state 9 and repeats the lookup and the
  // allocation at its next step.
  if (!AllocateLoadData(request)) {
    std::string why = LoadDataOutgrowsHeap(request);
    return why.empty() ? 1 : MarkEntryMissing(request, why);
  }
  if (!whole) {
    record.state = kLoadStartEntry;
    return 1;
  }
  // With the whole archive in memory no pieces are streamed, so the entry is produced in one call
  // and a failure can end it at once instead of going through state 15.
  if (ReadArchiveEntry(directory, record.data, index) != 1) {
    return EndArchiveEntry(request, "its bytes in the loaded archive are corrupt or do not match their trailer");
  }
  record.state = kLoadDataReady;
  return 1;
}

std::string DescribeEntry(const LoadRequest& record) {
  return fmt::format("entry \"{}\" of archive \"{}\"", TextOf(record.path), TextOf(record.archive_name));
}

}  // namespace

uint32_t ArchiveRequestAddress() {
  uint32_t loader = *gLoaderAddress;
  return loader == 0 ? 0u : loader + static_cast<uint32_t>(offsetof(ResourceLoader, archive_request));
}

bool IsArchiveDirectoryRequest(uint32_t request) {
  // The address comparison comes before Loader(), which must not be used while no loader exists; a
  // non-zero match proves that there is one.
  return request != 0 && request == ArchiveRequestAddress() && Loader().whole_archive_mode == 0;
}

std::string ReadArchiveHeaderSize(uint32_t request) {
  LoadRequest& record = LoadRequestAt(request);
  auto file = static_cast<int32_t>(uint32_t{record.file});
  if (!GetLayerFileSize(file, GuestPtrTo(&record.full_size))) return RefuseArchive(record, "its size cannot be read");
  GuestStackScratch block(kArchiveSectorSize);
  // Cleared so that a file shorter than one sector leaves zeros, not old stack contents, behind
  // its last byte.
  std::memset(block.as<uint8_t>(), 0, kArchiveSectorSize);
  if (!ReadLayerFileSync(file, kArchiveSectorSize, block.address())) {
    return RefuseArchive(record, "its first 2,048 bytes cannot be read");
  }
  const uint8_t* bytes = block.as<uint8_t>();
  uint32_t magic = ReadBigEndianWord(bytes);
  uint32_t file_size = record.full_size;
  if (file_size < kHeaderPrefix || (magic != kArchiveMagicPlain && magic != kArchiveMagicCompressed)) {
    return RefuseArchive(record, fmt::format("magic 0x{:08X} is neither FArc nor FArC", magic));
  }
  // The directory size does not count the 8-byte prefix: 0x1000 makes a header block of 4,104
  // bytes. The 64-bit sum keeps a size near 0xFFFFFFFF from wrapping to a small number and passing
  // the check below.
  uint64_t header_size = uint64_t{ReadBigEndianWord(bytes + 4)} + kHeaderPrefix;
  if (header_size > file_size) {
    return RefuseArchive(record,
                         fmt::format("its {}-byte header block passes the file's {} bytes", header_size, file_size));
  }
  if (!SeekLayerFile(file, 0, kSeekFromStart)) return RefuseArchive(record, "it cannot be read from its start");
  // Fits in 32 bits, because it was found to be no larger than the file size.
  record.size = static_cast<uint32_t>(header_size);
  return {};
}

bool IsArchiveReadInFlight() {
  if (*gLoaderAddress == 0u) return false;
  uint32_t file = Loader().archive_request.file;
  return file != 0 && GetFileIoResult(static_cast<int32_t>(file)) == kFileReading;
}

uint32_t StepArchiveEntry(uint32_t request) {
  LoadRequest& record = LoadRequestAt(request);
  uint32_t state = record.state;
  // Checked before the state is dispatched, so a cancel takes effect in every archive state. While
  // a read is in flight the entry holds its place and keeps its buffer.
  if (state == kLoadEntryMissing || record.cancel) {
    // The staging buffers stay the target of a read until it completes; the
    // next entry's first read must not overtake it.
    if (IsArchiveReadInFlight()) return 1;
    AbortLoadRequest(request);
    return 1;
  }
  switch (state) {
    case kLoadAwaitArchive: return StepAwaitArchive(request);
    case kLoadParseDirectory: return StepParseDirectory(request);
    case kLoadLocateEntry: return StepLocateEntry(request);
    case kLoadStartEntry: return StepStartEntry(request);
    case kLoadStreamStored: return StepStreamStored(request);
    case kLoadStartInflate: return StepStartInflate(request);
    case kLoadInflating: return StepInflating(request);
    case kLoadAwaitChunk: return StepAwaitChunk(request);
    default: return 0;
  }
}

uint32_t MarkEntryMissing(uint32_t request, std::string_view why) {
  LoadRequest& record = LoadRequestAt(request);
  VELA_LOG("data", spdlog::level::err, "{} cannot be loaded: {}", DescribeEntry(record), why);
  // Nothing is freed yet: the next step aborts the entry through the check in StepArchiveEntry,
  // once no archive read is in flight.
  record.state = kLoadEntryMissing;
  return 0;
}

uint32_t EndArchiveEntry(uint32_t request, std::string_view why) {
  // The names must be logged before the abort, which frees them. No wait for a read happens here,
  // so a caller must have none in flight.
  VELA_LOG("data", spdlog::level::err, "{} cannot be loaded: {}", DescribeEntry(LoadRequestAt(request)), why);
  AbortLoadRequest(request);
  return 1;
}

}  // namespace korvend::data
