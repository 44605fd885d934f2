#pragma once
// Content packages on the hard drive: one host folder per (user, content
// type, file name) under the user content folder, holding the package's
// files and three metadata files (display name, creator, thumbnail). A
// package is opened or created under a root name, which lends the folder to
// guest paths "root:\file" (see platform/kernel/content_roots.h). Names from
// outside (file names of records, root names) are plain names only, so no
// package or file lies outside the content folder.
//
// The asynchronous forms complete at once: they answer kErrorIoPending with
// the record's status and count written and its event signalled.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"
#include "platform/xam/overlapped.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace korvend::xam {

inline constexpr uint32_t kContentTypeSavedGame = 1;
inline constexpr uint32_t kContentTypeMarketplace = 2;
inline constexpr uint32_t kContentFlagOpenExisting = 3;
inline constexpr uint32_t kContentFlagCreateAlways = 0x12;
inline constexpr uint32_t kContentNameBytes = 42;
inline constexpr uint32_t kContentDisplayUnits = 128;
inline constexpr uint32_t kContentRecordBytes = 308;
// Far above any enumeration the title makes; no listing grows past it.
inline constexpr uint32_t kMaxEnumeratedContents = 1024;
inline constexpr uint32_t kMaxThumbnailBytes = 16 * 1024;
inline constexpr uint32_t kErrorNoMoreFiles = 18;
inline constexpr uint32_t kContentCreated = 1;
inline constexpr uint32_t kContentOpened = 2;

struct XContentData {
  be_u32 device_id;
  be_u32 content_type;
  be_u16 display_name[kContentDisplayUnits];
  char file_name[kContentNameBytes];
  uint8_t pad[2];
};
KORVEND_RECORD_SIZE(XContentData, kContentRecordBytes);
KORVEND_FIELD_AT(XContentData, file_name, 264);

// The folder of a package of `user`: a saved game (type 1) in the content
// folder, or downloaded content (type 2, the same for every user) in the
// game data folder's `dlc`, read-only like the rest of the game's data.
// Nothing for another type, a name that is not plain, or no such folder.
std::optional<std::filesystem::path> ContentPackageFolder(uint32_t user, uint32_t content_type,
                                                          const std::string& file_name);

// Where a save of the older one-file layout (UserContentPath) goes: the
// package `package_name` with its data in `data_file` (plain names). From
// then on the first listing of a user's saved games moves that user's old
// file into the package when the package has no data file yet; the old file
// is removed only once the package's file is committed.
void SetContentTakeOver(const std::string& package_name, const std::string& data_file);

// An enumerator of `user`'s packages of `content_type` on `device_id` (0 =
// every device): a handle, closed with CloseHandle. Type 2 (downloadable
// content) has no packages here. kErrorInvalidParameter for a user outside
// 0..3, no handle word or a count of 0. Listing saved games (a sign-in's
// load begins with it) removes the metadata temporaries ("display_name.tmp",
// "creator.tmp", "thumbnail.tmp") that a write killed before its rename left
// in a package; nothing else is touched.
uint32_t XContentCreateEnumerator(uint32_t user, uint32_t device_id, uint32_t content_type, uint32_t flags,
                                  uint32_t count, GuestPtr<be_u32> buffer_size, GuestPtr<be_u32> handle);
// The next at most `buffer_bytes` / 308 records (and never more than the
// enumerator's count) into `buffer`; kErrorNoMoreFiles once none are left.
// A package whose display name is damaged is listed with an empty name.
uint32_t XEnumerate(uint32_t handle, uint32_t buffer, uint32_t buffer_bytes, GuestPtr<be_u32> count,
                    GuestPtr<XOverlapped> overlapped);

// Opens (flags 3: it must exist, else kErrorFileNotFound) or creates or
// rewrites (0x12: the folder made, the display name and creator replaced,
// the files kept until a new one replaces each) `record`'s package and
// lends its folder to `root_name`. kErrorInvalidParameter for a bad user,
// root, record or flags; kErrorDeviceNotConnected off device 1.
uint32_t XContentCreate(uint32_t user, uint32_t root_name, GuestPtr<XContentData> record, uint32_t flags,
                        GuestPtr<be_u32> disposition, GuestPtr<be_u32> license, GuestPtr<XOverlapped> overlapped);
// Takes the folder back from `root_name`; kErrorInvalidParameter when it had none.
uint32_t XContentClose(uint32_t root_name, GuestPtr<XOverlapped> overlapped);
uint32_t XContentSetThumbnail(uint32_t user, GuestPtr<XContentData> record, uint32_t data, uint32_t size,
                              GuestPtr<XOverlapped> overlapped);
// 1 in `is_creator` when `user` created the package; 0 for a missing or
// damaged creator file.
uint32_t XContentGetCreator(uint32_t user, GuestPtr<XContentData> record, GuestPtr<be_u32> is_creator,
                            GuestPtr<be_u64> xuid, GuestPtr<XOverlapped> overlapped);

// The result of a request: kErrorIoIncomplete while pending (with `wait`,
// these requests never are), else its status with its count in `result`.
uint32_t XGetOverlappedResult(GuestPtr<XOverlapped> overlapped, GuestPtr<be_u32> result, uint32_t wait);

}  // namespace korvend::xam
