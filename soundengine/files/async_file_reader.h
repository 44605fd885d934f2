#pragma once
// The engine's file reader object over one asynchronous file object (a
// first-pool source record): loads of a named file into a caller's buffer,
// polled, cancelled and closed through its dispatch table.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

struct AsyncFileReader {
  be_u32 table;
  be_u32 handle;  // the file object, 0 for none
};
KORVEND_RECORD_SIZE(AsyncFileReader, 8);

inline constexpr uint32_t kFileReaderSlotRelease = 0;
inline constexpr uint32_t kFileReaderSlotGetSize = 1;
inline constexpr uint32_t kFileReaderSlotStartLoad = 2;
inline constexpr uint32_t kFileReaderSlotCancel = 3;
inline constexpr uint32_t kFileReaderSlotState = 4;
inline constexpr uint32_t kFileReaderSlotDelete = 5;
inline constexpr uint32_t kFileReaderSlotQuerySize = 6;
inline constexpr uint32_t kFileReaderSlotOpen = 7;
inline constexpr size_t kFileReaderSlotCount = 8;
inline constexpr uint32_t kReaderStateFailed = 3;

extern GuestClassTable<kFileReaderSlotCount> kAsyncFileReaderClass;
extern GuestClassTable<kFileReaderSlotCount> kFileReaderBaseClass;
// The engine's file reader factory, called as (allocation, file context
// word, argument): `CreateAsyncFileReader`, which reads only the allocation
// record {allocator, kind}. The file context word stays 0.
extern GuestClassTable<1> gFileReaderFactory;
extern GuestGlobal<be_u32> gFileContextWord;

// allocation: {allocator, allocator kind}.
uint32_t CreateAsyncFileReader(uint32_t allocation);
uint32_t OpenAsyncFileReader(uint32_t reader);
int32_t StartReaderLoad(uint32_t reader, uint32_t name, uint32_t open_argument, uint32_t buffer, uint32_t size);
// 0 idle, 1 running, 2 complete, 3 failed (also without a file object).
uint32_t GetReaderState(uint32_t reader);
int32_t CancelReaderLoad(uint32_t reader);
int32_t ReaderQueryFileSize(uint32_t reader, uint32_t device_argument, uint32_t name, uint32_t size);
// The size query in the order the sound table sets call it: (path,
// registry node, size).
int32_t ReaderGetSize(uint32_t reader, uint32_t path, uint32_t argument, uint32_t size);
void ReleaseAsyncFileReader(uint32_t reader);
uint32_t DeleteAsyncFileReader(uint32_t reader, uint32_t flags);
uint32_t DeleteFileReaderBase(uint32_t reader, uint32_t flags);

std::span<const GuestFunctionDef> AsyncFileReaderGuestFunctions();
std::span<GuestGlobalBase* const> AsyncFileReaderGuestGlobals();

}  // namespace korvend::soundengine
