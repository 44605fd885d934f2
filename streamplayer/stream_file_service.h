#pragma once
// The file service's work: one job record per read request, which the
// server pass fills and queues and one of the file service's two threads
// carries out through the file's device (the threads do the waiting; a pass
// never blocks). Without a running file thread the queuing caller carries a
// job out itself, so nothing waits on a thread that never runs.
//
// A device handler is called as (context, job) and answers 1 for success, 0
// for failure. "GAME" opens a file of the game data folder through the
// console's file calls (names resolve inside the folder, below the base
// directory when one is set); "MEM" opens a memory file whose open parameter
// is the guest address of a {data address, byte size} pair of committed
// memory.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::streamplayer {

inline constexpr uint32_t kFileJobFree = 0;
inline constexpr uint32_t kFileJobQueued = 1;
inline constexpr uint32_t kFileJobRunning = 2;
inline constexpr uint32_t kFileJobDone = 3;

inline constexpr uint32_t kFileOpOpen = 1;   // name, open_param -> file, size
inline constexpr uint32_t kFileOpRead = 2;   // file, sector, sectors, buffer -> done_sectors
inline constexpr uint32_t kFileOpClose = 3;  // file

struct FileJob {
  be_u32 state;
  be_u32 op;
  be_u32 ok;
  be_u32 device;
  be_u32 context;
  be_u32 name;
  be_u32 open_param;
  be_u32 file;
  be_u32 sector;
  be_u32 sectors;
  be_u32 buffer;
  be_u32 done_sectors;
  be_u64 size;
};
KORVEND_RECORD_SIZE(FileJob, 56);

// The memory file a "MEM" open parameter points at.
struct MemoryFile {
  be_u32 data;
  be_u32 size;
};
KORVEND_RECORD_SIZE(MemoryFile, 8);

FileJob& FileJobAt(uint32_t index);
uint32_t FileJobState(uint32_t index);
bool FileJobBusy(uint32_t index);
// The job of request `index`, cleared for `op` (its state word untouched:
// the file threads look at it).
FileJob& PrepareFileJob(uint32_t index, uint32_t op);
// Makes the filled job visible to the file threads and wakes them.
void QueueFileJob(uint32_t index);
void ClearFileJob(uint32_t index);
// Carries out every queued job a thread can claim; the number carried out.
uint32_t RunQueuedFileJobs();

// The device of a file name: the registered device its "NAME:" prefix
// names, else the default device. False when there is none.
bool FindFileDevice(uint32_t name, uint32_t* handler, uint32_t* context);

uint32_t MemoryStreamDevice(uint32_t context, uint32_t job);
uint32_t GameStreamDevice(uint32_t context, uint32_t job);

std::span<GuestGlobalBase* const> FileServiceGuestGlobals();

}  // namespace korvend::streamplayer
