#pragma once
// The save storage task's talks with the storage system: the device
// selector, the listing of content packages, and the read and the write of
// a package's data file. Each keeps its handles and buffer in the task, so
// an operation that answers kContentPending is finished by its companion on
// later frames.

#include <cstdint>

namespace korvend::services {

// Result codes of the read and write operations.
inline constexpr uint32_t kContentDone = 0;
inline constexpr uint32_t kContentPending = 997;
inline constexpr uint32_t kContentStillPending = 996;
inline constexpr uint32_t kContentRejected = 1627;  // no buffer, or the data callback refused the bytes
inline constexpr uint32_t kContentNotBegun = 0xFFFFFFFF;
inline constexpr uint32_t kContentDiskFull = 112;
inline constexpr uint32_t kContentFileDamaged = 1392;
inline constexpr uint32_t kContentDiskDamaged = 1393;

// 1 when the selector shows (the platform writes the device id when it
// closes); 0 while a system screen shows or is asked for, or when it could
// not be shown this time.
uint32_t ShowStorageDeviceSelector(uint32_t task);
// Issues the first listing request of `content_type` on the task's device
// (it must still answer) or, with `all_devices`, on every device; 1 when
// issued.
uint32_t BeginContentEnumeration(uint32_t task, uint32_t content_type, uint32_t all_devices);
// 0 while listing; 1 once ended. Keeps the records whose file name holds
// `filter` (a guest string; 0 keeps all), at most 1,024 in all.
uint32_t ContinueContentEnumeration(uint32_t task, uint32_t filter);
// Opens the package of `record`, reads the file at `path` and hands its
// bytes to the data callback. At most the task's file size is read: a
// longer file cannot be a save of this task and is refused unread. Every
// refusal and failed read is logged with the host file and the reason.
uint32_t ReadSaveContent(uint32_t task, uint32_t record, uint32_t path);
uint32_t FinishContentRead(uint32_t task);
// Creates a package (record 0) or rewrites `record`'s and writes the framed
// payload to the task's file path, with the thumbnail of save_thumbnail.h
// (an empty one, logged, when the archive's entry is damaged). The data file is
// written on the I/O thread (kContentPending; FinishContentWrite polls it),
// so the frame never waits for the storage. A write that moves fewer bytes
// than the file size fails with kContentDiskFull (message 8) and leaves the
// previous file.
uint32_t WriteSaveContent(uint32_t task, uint32_t record);
uint32_t FinishContentWrite(uint32_t task);
// 1 when the task's user created the package of `record`.
uint32_t CheckContentCreator(uint32_t task, uint32_t record);

}  // namespace korvend::services
