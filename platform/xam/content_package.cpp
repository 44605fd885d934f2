/*
 * Keeps content packages as host folders. A saved game's package lies under its user's folder,
 * with a files folder for the title's data beside small metadata files; downloaded packages lie in
 * the game's own data. A guest record is turned into a host path by FolderOfRecord, and
 * XContentCreate maps the files folder to a root name that XContentClose unmaps. A listing is
 * taken whole when its enumerator is created and dealt out by XEnumerate. Package calls finish
 * their work before returning, and Answer either returns the status or completes the overlapped
 * record and reports pending.
 */
#include "platform/xam/content_package.h"

#include "generated/default/guest_atomic.h"
#include "generated/default/guest_string.h"
#include "platform/kernel/content_roots.h"
#include "platform/kernel/game_files.h"
#include "platform/kernel/object_table.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"
#include "platform/xam/content_device.h"
#include "platform/xam/online_layer.h"
#include "platform/xam/user.h"
#include "platform/xam/user_content.h"
#include "platform/xapi/event.h"
#include "platform/xapi/file_records.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <system_error>
#include <vector>

namespace korvend::xam {
namespace {

constexpr std::string_view kDisplayNameFile = "display_name";
constexpr std::string_view kCreatorFile = "creator";
constexpr std::string_view kThumbnailFile = "thumbnail";
constexpr std::string_view kFilesFolder = "files";
constexpr std::string_view kTemporarySuffix = ".tmp";
// A UTF-16 unit needs at most three UTF-8 bytes and a surrogate pair four, so this bounds any name
// EncodeUtf8 makes.
constexpr size_t kMaxDisplayNameBytes = 4 * kContentDisplayUnits;
// The largest 64-bit number, 18446744073709551615, has 20 digits.
constexpr size_t kMaxCreatorBytes = 20;
constexpr size_t kMaxRootName = 42;
constexpr size_t kMaxTakenOverBytes = 1 << 20;
constexpr std::string_view kDownloadFolder = "dlc";

// A listing fixed at creation: packages added or removed later do not change it. next_ never
// passes the number of records, so the subtraction in Next cannot wrap.
class ContentEnumerator final : public kernel::KernelObject {
 public:
  ContentEnumerator(std::vector<XContentData> records, uint32_t count) : records_(std::move(records)), count_(count) {}
  // Up to `room` records from where the last request stopped.
  std::span<const XContentData> Next(uint32_t room) {
    // With 5 records, a count of 2 and ample room, successive calls give 2, 2, 1 and then 0
    // records.
    size_t take = std::min<size_t>({room, count_, records_.size() - next_});
    std::span<const XContentData> part(records_.data() + next_, take);
    next_ += take;
    return part;
  }

 private:
  std::vector<XContentData> records_;
  uint32_t count_;
  size_t next_ = 0;
};

// TypeFolder checks that the content folder is set before calling this; joined to an empty path
// the result would be relative to the working directory.
std::filesystem::path UserFolder(uint32_t user) {
  return UserContentFolder() / fmt::format("user{}", user) / fmt::format("{:08X}", kContentTypeSavedGame);
}

// The folder that holds the packages of `content_type`; empty when there is
// none.
std::filesystem::path TypeFolder(uint32_t user, uint32_t content_type) {
  // Downloads belong to the game, so the user plays no part in their path.
  if (content_type == kContentTypeMarketplace) return kernel::FindGameEntry(kDownloadFolder).path;
  if (content_type != kContentTypeSavedGame || UserContentFolder().empty()) return {};
  return UserFolder(user);
}

// At most `limit` bytes of a regular file (never through a link, never
// blocking on a pipe); nothing otherwise.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, size_t limit) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  std::optional<std::string> text;
  // The open descriptor is examined, not the path, so the file judged is the file read. The size
  // is checked before memory is taken for it.
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && static_cast<uint64_t>(status.st_size) <= limit) {
    std::string bytes(static_cast<size_t>(status.st_size), '\0');
    ssize_t got = ::read(fd, bytes.data(), bytes.size());
    // A short read counts as a failure, so no caller gets part of a file. An empty file gives an
    // empty text, not nothing.
    if (got == static_cast<ssize_t>(bytes.size())) text = std::move(bytes);
  }
  ::close(fd);
  return text;
}

// Takes the error as an argument because cleanup before the call may change errno.
std::string NotWritten(const std::filesystem::path& path, int error) {
  return fmt::format("{} not written: {}", vela::path_to_utf8(path), std::strerror(error));
}

// A metadata file replaced whole: a temporary file, flushed, renamed. Empty
// on success, else which file was not written and why (the errno of the
// call that failed).
std::string WriteSmallFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::filesystem::path temporary = path;
  // The temporary lies beside its target, so the rename stays within one file system and replaces
  // the file in one step.
  temporary += kTemporarySuffix;
  ::unlink(temporary.c_str());
  // O_EXCL insists on a new file; the unlink before it clears a temporary left by an earlier run.
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return NotWritten(path, errno);
  int error = 0;
  const ssize_t put = ::write(fd, bytes.data(), bytes.size());
  if (put < 0) {
    error = errno;
  } else if (static_cast<size_t>(put) != bytes.size()) {
    // A write that takes fewer bytes than asked sets no errno, so it is reported as a full disk.
    error = ENOSPC;
  } else if (::fsync(fd) != 0) {
    error = errno;
  }
  // Closing can report a late write error; an earlier error is kept, being the first cause.
  if (::close(fd) != 0 && error == 0) error = errno;
  // Only a file written, flushed and closed without error takes the real name, so until then a
  // failure leaves the old content in place.
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) == 0) return {};
  if (error == 0) error = errno;
  ::unlink(temporary.c_str());
  return NotWritten(path, error);
}

// A kill between a metadata file's temporary write and its rename leaves the
// temporary: only those names of ours go, and only files.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
  for (std::string_view name : {kDisplayNameFile, kCreatorFile, kThumbnailFile}) {
    std::filesystem::path temporary = folder / name;
    temporary += kTemporarySuffix;
    struct stat status {};
    // lstat examines the name itself, so a link is removed rather than followed. A missing
    // temporary, the usual case, is passed over without a log line.
    if (::lstat(temporary.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) continue;
    if (::unlink(temporary.c_str()) == 0) {
      VELA_LOG("io", spdlog::level::info, "content package: leftover {} removed", vela::path_to_utf8(temporary));
    } else {
      VELA_LOG("io", spdlog::level::warn, "content package: leftover {} not removed: {}",
               vela::path_to_utf8(temporary), std::strerror(errno));
    }
  }
}

// Strict UTF-8 to UTF-16, at most `units` code units; nothing for damaged
// bytes or a text that does not fit.
std::optional<std::u16string> DecodeUtf8(std::string_view text, size_t units) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<uint8_t>(text[i]);
    // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 14, so
    // three. Zero marks a byte that cannot start a sequence.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    // Drops the length bits from the lead: for two bytes the mask is 0x7F >> 2 = 0x1F. C3 A9 gives
    // 3, then (3 << 6) | 0x29 = 0xE9.
    uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      code = (code << 6) | (next & 0x3Fu);
    }
    // The least code point that needs each length, indexed by length. A smaller one is an overlong
    // form: C0 80 decodes to 0, below 0x80, and is refused. Surrogates and codes past 0x10FFFF are
    // refused too.
    static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    if (code >= 0x10000) {
      // 0x1F600 less 0x10000 is 0xF600; its upper ten bits give 0xD83D and its lower ten 0xDE00.
      out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
    i += length;
  }
  // Counted in code units, so a surrogate pair takes two. A text that is too long is refused
  // whole, not cut.
  if (out.size() > units) return std::nullopt;
  return out;
}

// UTF-16 to UTF-8, up to the first zero unit or `count` units, so a name that fills its field
// without a terminator is still read within bounds.
std::string EncodeUtf8(const be_u16* units, size_t count) {
  std::string out;
  for (size_t i = 0; i < count && units[i] != 0; ++i) {
    uint32_t code = units[i];
    // The test of i + 1 keeps the look-ahead inside the array. D83D DE00 joins to 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600, and the extra step skips the second half.
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (uint32_t{units[i + 1]} - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      // A surrogate without its partner becomes the replacement character; encoded as it stands,
      // it would make DecodeUtf8 refuse the whole name.
      code = 0xFFFD;
    }
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return out;
}

// A view of the string's own bytes, valid only while that string lives unchanged.
std::span<const uint8_t> BytesOf(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The field may be full with no terminator, so the search for one stops at the field's end.
std::string RecordName(const XContentData& record) {
  return std::string(record.file_name, strnlen(record.file_name, kContentNameBytes));
}

// The package folder of a record the guest hands in; nothing (logged) for a
// record that names no package of `user` on the hard drive.
std::optional<std::filesystem::path> FolderOfRecord(uint32_t user, const XContentData& record) {
  std::optional<std::filesystem::path> folder =
      ContentPackageFolder(user, record.content_type, RecordName(record));
  if (!folder || record.device_id != kHardDriveDevice) {
    VELA_LOG("io", spdlog::level::warn, "content package {:?} of type {} on device {} refused", RecordName(record),
             uint32_t{record.content_type}, uint32_t{record.device_id});
    return std::nullopt;
  }
  return folder;
}

// A display name that is missing, oversized or damaged leaves its field zero; the package is
// listed all the same.
XContentData ListedRecord(const std::filesystem::path& folder, std::string_view name, uint32_t content_type) {
  XContentData record{};
  record.device_id = kHardDriveDevice;
  record.content_type = content_type;
  std::copy(name.begin(), name.end(), record.file_name);
  std::optional<std::string> text = ReadSmallFile(folder / kDisplayNameFile, kMaxDisplayNameBytes);
  // One unit is held back so that the zeroed field keeps a terminator after the longest name.
  std::optional<std::u16string> display = text ? DecodeUtf8(*text, kContentDisplayUnits - 1) : std::nullopt;
  if (display) std::copy(display->begin(), display->end(), record.display_name);
  return record;
}

std::vector<XContentData> ListPackages(uint32_t user, uint32_t device_id, uint32_t content_type) {
  std::vector<XContentData> records;
  const std::filesystem::path folder = TypeFolder(user, content_type);
  // Device 0 is accepted like the hard drive's own id; any other device gives an empty listing.
  if (folder.empty() || (device_id != 0 && device_id != kHardDriveDevice)) return records;
  std::error_code error;
  // With the error code, a folder that cannot be opened, such as that of a user who has saved
  // nothing, gives an empty listing instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (records.size() == kMaxEnumeratedContents) break;
    std::string name = vela::path_to_utf8(entry.path().filename());
    // A name that ContentPackageFolder would refuse is left out, since no later call could open
    // it.
    if (!kernel::IsPlainContentName(name) || !entry.is_directory(error) || entry.is_symlink(error)) continue;
    // Metadata is written only into saved games, so download folders have no temporaries of ours
    // to clear.
    if (content_type == kContentTypeSavedGame) RemoveLeftoverTemporaries(entry.path());
    records.push_back(ListedRecord(entry.path(), name, content_type));
  }
  // Directory entries come in no set order; sorting by name makes the listing repeatable.
  std::sort(records.begin(), records.end(),
            [](const XContentData& a, const XContentData& b) { return RecordName(a) < RecordName(b); });
  return records;
}

// The synchronous answer, or the pending one with the record completed.
uint32_t Answer(GuestPtr<XOverlapped> overlapped, uint32_t status, uint32_t count) {
  if (!overlapped) return status;
  XOverlapped& request = *overlapped;
  // Count and status go in before internal_low, which XGetOverlappedResult polls, and the event is
  // set last, so whoever sees completion finds the other fields filled.
  request.internal_high = count;
  request.extended_error = status;
  AtomicStore(request.internal_low, status);
  if (request.event != 0u) xapi::SetEvent(request.event);
  // Failures are reported as pending too; the guest finds the real status in the record.
  return xapi::kErrorIoPending;
}

// Opening and closing both read the root name through here, so they accept the same names.
std::optional<std::string> RootName(uint32_t address) {
  if (address == 0) return std::nullopt;
  std::string root(ReadGuestString(address, kMaxRootName + 1));
  if (!kernel::IsPlainContentName(root)) return std::nullopt;
  return root;
}

// Empty on success, else the first file not written and why.
std::string WriteMetadata(uint32_t user, const std::filesystem::path& folder, const XContentData& record) {
  std::string display = EncodeUtf8(record.display_name, kContentDisplayUnits);
  // Stored in decimal, as XContentGetCreator parses it; 0 when nobody is signed in.
  std::string creator = std::to_string(SignedInXuid(user).value_or(0));
  std::string failure = WriteSmallFile(folder / kDisplayNameFile, BytesOf(display));
  if (failure.empty()) failure = WriteSmallFile(folder / kCreatorFile, BytesOf(creator));
  return failure;
}

// Where an old single-file save is moved to. An empty package name, the starting state, switches
// the move off.
struct TakeOver {
  std::string package_name;
  std::string data_file;
};

TakeOver& TakeOverTarget() {
  static TakeOver target;
  return target;
}

// The old file's bytes (bounded) become the package's data file; the old
// file goes only after that file and its metadata are on the disk.
void TakeOverOldSave(uint32_t user) {
  const TakeOver& target = TakeOverTarget();
  if (target.package_name.empty()) return;
  const std::filesystem::path old_file = UserContentPath(user);
  std::error_code error;
  std::optional<std::filesystem::path> folder =
      ContentPackageFolder(user, kContentTypeSavedGame, target.package_name);
  // Once a save has moved there is no old file, so this ordinary case returns without a log line.
  if (old_file.empty() || !folder || !std::filesystem::is_regular_file(old_file, error)) return;
  const std::filesystem::path data = *folder / kFilesFolder / vela::utf8_to_path(target.data_file);
  // A data file already in the package wins: the old file is neither copied over it nor removed.
  if (std::filesystem::exists(data, error)) return;
  std::optional<std::vector<uint8_t>> bytes = ReadUserContent(user, kMaxTakenOverBytes);
  if (!bytes) return;
  std::filesystem::create_directories(data.parent_path(), error);
  // The blank record gives the package an empty display name.
  XContentData record{};
  std::string failure = error ? fmt::format("{}: {}", vela::path_to_utf8(data.parent_path()), error.message())
                              : WriteMetadata(user, *folder, record);
  // The data file is written last because its presence is what stops another attempt. If anything
  // fails earlier, the old file stays and the next enumeration of saved games tries again.
  if (failure.empty()) failure = WriteSmallFile(data, *bytes);
  if (!failure.empty()) {
    VELA_LOG("io", spdlog::level::warn, "saved content of user {}: {} not taken over: {}", user,
             vela::path_to_utf8(old_file), failure);
    return;
  }
  std::filesystem::remove(old_file, error);
  VELA_LOG("io", spdlog::level::info, "saved content of user {}: {} taken over as package {}", user,
           vela::path_to_utf8(old_file), target.package_name);
}

}  // namespace

void SetContentTakeOver(const std::string& package_name, const std::string& data_file) {
  // Both names become parts of a path; if either is not plain, the previous target stays.
  if (!kernel::IsPlainContentName(package_name) || !kernel::IsPlainContentName(data_file)) return;
  TakeOverTarget() = {package_name, data_file};
}

std::optional<std::filesystem::path> ContentPackageFolder(uint32_t user, uint32_t content_type,
                                                          const std::string& file_name) {
  if (user > 3 || !kernel::IsPlainContentName(file_name)) return std::nullopt;
  const std::filesystem::path folder = TypeFolder(user, content_type);
  if (folder.empty()) return std::nullopt;
  // The path is only put together; the folder may not exist, and callers look for it themselves.
  return folder / vela::utf8_to_path(file_name);
}

uint32_t XContentCreateEnumerator(uint32_t user, uint32_t device_id, uint32_t content_type, uint32_t /*flags*/,
                                  uint32_t count, GuestPtr<be_u32> buffer_size, GuestPtr<be_u32> handle) {
  if (user > 3 || !handle || count == 0) return xapi::kErrorInvalidParameter;
  if (device_id != 0 && XContentGetDeviceState(device_id) != xapi::kErrorSuccess) {
    return xapi::kErrorDeviceNotConnected;
  }
  // The buffer size that lets one XEnumerate call return a full `count` of records.
  if (buffer_size) *buffer_size = count * kContentRecordBytes;
  // Done before the listing so that a save taken over now already appears in it.
  if (content_type == kContentTypeSavedGame) TakeOverOldSave(user);
  *handle = kernel::CreateHandle(
      std::make_shared<ContentEnumerator>(ListPackages(user, device_id, content_type), count));
  return xapi::kErrorSuccess;
}

uint32_t XEnumerate(uint32_t handle, uint32_t buffer, uint32_t buffer_bytes, GuestPtr<be_u32> count,
                    GuestPtr<XOverlapped> overlapped) {
  std::shared_ptr<ContentEnumerator> enumerator = kernel::LookupHandleAs<ContentEnumerator>(handle);
  if (!enumerator) {
    // Any other handle is offered to the online layer; the answer stays invalid handle unless that
    // call changes it.
    uint32_t answer = xapi::kErrorInvalidHandle;
    EnumerateOnline(handle, buffer, buffer_bytes, count, overlapped, answer);
    return answer;
  }
  if (!vela::GuestMemory::IsCommitted(buffer, buffer_bytes)) return xapi::kErrorInvalidParameter;
  // Only whole records are handed out: a buffer of two and a half records takes two.
  std::span<const XContentData> part = enumerator->Next(buffer_bytes / kContentRecordBytes);
  if (!part.empty()) std::memcpy(vela::GuestMemory::HostAddress(buffer), part.data(), part.size_bytes());
  const auto listed = static_cast<uint32_t>(part.size());
  if (count) *count = listed;
  // Zero records is how the end of the listing shows, so an empty listing reports no more files on
  // the first call.
  return Answer(overlapped, listed == 0 ? kErrorNoMoreFiles : xapi::kErrorSuccess, listed);
}

// Arguments, device, package name and content type are checked in turn, and no package folder is
// made or root mapped until they all pass.
uint32_t XContentCreate(uint32_t user, uint32_t root_name, GuestPtr<XContentData> record, uint32_t flags,
                        GuestPtr<be_u32> disposition, GuestPtr<be_u32> /*license*/, GuestPtr<XOverlapped> overlapped) {
  std::optional<std::string> root = RootName(root_name);
  if (!root || !record || (flags != kContentFlagOpenExisting && flags != kContentFlagCreateAlways)) {
    return Answer(overlapped, xapi::kErrorInvalidParameter, 0);
  }
  if (XContentGetDeviceState(record->device_id) != xapi::kErrorSuccess) {
    return Answer(overlapped, xapi::kErrorDeviceNotConnected, 0);
  }
  std::optional<std::filesystem::path> folder = FolderOfRecord(user, *record);
  if (!folder) return Answer(overlapped, xapi::kErrorInvalidParameter, 0);
  // Downloaded content is part of the game's data: opened, never made.
  if (flags == kContentFlagCreateAlways && record->content_type != kContentTypeSavedGame) {
    return Answer(overlapped, xapi::kErrorAccessDenied, 0);
  }
  std::error_code error;
  // Must be asked before the folders are made below, or a new package would be reported as opened.
  // The files folder is the test, so a package folder holding only metadata counts as missing.
  const bool exists = std::filesystem::is_directory(*folder / kFilesFolder, error);
  if (flags == kContentFlagOpenExisting && !exists) return Answer(overlapped, xapi::kErrorFileNotFound, 0);
  if (flags == kContentFlagCreateAlways) {
    std::filesystem::create_directories(*folder / kFilesFolder, error);
    std::string failure = error ? fmt::format("{}: {}", vela::path_to_utf8(*folder / kFilesFolder), error.message())
                                : WriteMetadata(user, *folder, *record);
    if (!failure.empty()) {
      VELA_LOG("io", spdlog::level::warn, "content package {} not created: {}", vela::path_to_utf8(*folder), failure);
      return Answer(overlapped, xapi::kErrorAccessDenied, 0);
    }
  }
  // The root leads to the files folder, one level below the metadata, so a title's file called
  // creator does not collide with ours.
  kernel::MapContentRoot(*root, *folder / kFilesFolder);
  const uint32_t outcome = exists ? kContentOpened : kContentCreated;
  if (disposition) *disposition = outcome;
  return Answer(overlapped, xapi::kErrorSuccess, outcome);
}

// Takes away the root name only; nothing in the package's folder is touched.
uint32_t XContentClose(uint32_t root_name, GuestPtr<XOverlapped> overlapped) {
  std::optional<std::string> root = RootName(root_name);
  bool closed = root && kernel::UnmapContentRoot(*root);
  return Answer(overlapped, closed ? xapi::kErrorSuccess : xapi::kErrorInvalidParameter, 0);
}

uint32_t XContentSetThumbnail(uint32_t user, GuestPtr<XContentData> record, uint32_t data, uint32_t size,
                              GuestPtr<XOverlapped> overlapped) {
  // A size of 0 needs no address and stores an empty thumbnail file.
  if (!record || size > kMaxThumbnailBytes || (size != 0 && !vela::GuestMemory::IsCommitted(data, size))) {
    return Answer(overlapped, xapi::kErrorInvalidParameter, 0);
  }
  if (record->content_type != kContentTypeSavedGame) return Answer(overlapped, xapi::kErrorAccessDenied, 0);
  std::optional<std::filesystem::path> folder = FolderOfRecord(user, *record);
  std::error_code error;
  // The package must exist already, since WriteSmallFile makes no folders. A refused record gets
  // the same answer as a missing package.
  if (!folder || !std::filesystem::is_directory(*folder, error)) return Answer(overlapped, xapi::kErrorFileNotFound, 0);
  std::span<const uint8_t> bytes;
  if (size != 0) bytes = {vela::GuestMemory::HostAddress(data), size};
  std::string failure = WriteSmallFile(*folder / kThumbnailFile, bytes);
  if (!failure.empty()) {
    VELA_LOG("io", spdlog::level::warn, "content package {}: {}", vela::path_to_utf8(*folder), failure);
  }
  return Answer(overlapped, failure.empty() ? 0u : xapi::kErrorAccessDenied, 0);
}

uint32_t XContentGetCreator(uint32_t user, GuestPtr<XContentData> record, GuestPtr<be_u32> is_creator,
                            GuestPtr<be_u64> xuid, GuestPtr<XOverlapped> overlapped) {
  if (!record || !is_creator) return Answer(overlapped, xapi::kErrorInvalidParameter, 0);
  std::optional<std::filesystem::path> folder = FolderOfRecord(user, *record);
  if (!folder) return Answer(overlapped, xapi::kErrorInvalidParameter, 0);
  std::optional<std::string> text = ReadSmallFile(*folder / kCreatorFile, kMaxCreatorBytes);
  uint64_t creator = 0;
  // The number must reach the end of the text: for 123x parsing stops at the x and the creator
  // counts as unread.
  bool read = text && !text->empty() &&
              std::from_chars(text->data(), text->data() + text->size(), creator).ptr == text->data() + text->size();
  // A failed parse can leave leading digits behind, such as 123 from 123x, so they are cleared.
  // The call still succeeds, with creator 0 and is_creator 0.
  if (!read) creator = 0;
  std::optional<uint64_t> own = SignedInXuid(user);
  *is_creator = read && own && *own == creator ? 1u : 0u;
  if (xuid) *xuid = creator;
  return Answer(overlapped, xapi::kErrorSuccess, 0);
}

uint32_t XGetOverlappedResult(GuestPtr<XOverlapped> overlapped, GuestPtr<be_u32> result, uint32_t /*wait*/) {
  if (!overlapped) return xapi::kErrorInvalidParameter;
  XOverlapped& request = *overlapped;
  // The status is read first and the result only once it is no longer pending, mirroring the order
  // in which Answer writes them.
  const uint32_t status = AtomicLoad(request.internal_low);
  if (status == xapi::kErrorIoPending) return xapi::kErrorIoIncomplete;
  // internal_high holds the record count after XEnumerate and the disposition after
  // XContentCreate.
  if (result) *result = uint32_t{request.internal_high};
  return status;
}

}  // namespace korvend::xam
