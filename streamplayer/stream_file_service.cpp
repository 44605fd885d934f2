/*
 * Moves file jobs through the states free, queued, running and done, and holds the two device
 * handlers that do the work. A job is filled while no thread may claim it, then published by an
 * atomic store to its state word. Whoever wins the compare-exchange on that word, a file thread or
 * the queuing caller, calls the job's device and stores done last. The handlers take their input
 * from the job record and write their results back into it, counting reads in whole sectors.
 */
#include "streamplayer/stream_file_service.h"

#include "generated/default/guest_atomic.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/guest_memory.h"
#include "platform/xapi/close_handle.h"
#include "platform/xapi/file.h"
#include "streamplayer/reading_records.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_texts.h"

#include <algorithm>
#include <cctype>
#include <array>
#include <cstring>
#include <string>

namespace korvend::streamplayer {
namespace {

GuestGlobal<std::array<FileJob, kReadRequestCount>> gFileJobs{"StreamFileJobs"};

// The handler gets the job by guest address, and any nonzero answer is stored as 1.
void RunFileJob(FileJob& job) {
  const uint32_t ok = CallGuest<uint32_t>(uint32_t{job.device}, uint32_t{job.context},
                                          vela::GuestMemory::GuestAddress(&job));
  job.ok = ok != 0u ? 1u : 0u;
}

bool ClaimAndRun(FileJob& job) {
  uint32_t expected = kFileJobQueued;
  // Several threads may look at the same job; the compare-exchange lets just one take it from
  // queued to running.
  if (!AtomicCompareExchange(job.state, expected, kFileJobRunning)) return false;
  RunFileJob(job);
  // Stored after the results, so whoever sees done can read ok and the handler's output.
  AtomicStore(job.state, kFileJobDone);
  return true;
}

// Zero-fills what a read left of its last sector past the file's end.
uint32_t SectorsFilled(uint32_t buffer, uint32_t bytes) {
  // Rounds up: one byte more than a full sector gives 2 sectors and a tail of kSectorBytes - 1
  // zeros, while 0 bytes give 0 sectors and no tail. The buffer must have room for the whole last
  // sector.
  const uint32_t sectors = (bytes + kSectorBytes - 1) / kSectorBytes;
  const uint32_t tail = sectors * kSectorBytes - bytes;
  if (tail != 0u) std::memset(GuestRecord<uint8_t>(buffer + bytes), 0, tail);
  return sectors;
}

// The game data folder path of a name: its device prefix dropped, below the
// base directory when one is set.
std::string GamePath(const char* name) {
  // With the base directory "D:\data\", the name "GAME:/music/a.bin" becomes
  // "game:\data\music/a.bin". Both parts lose their prefix and leading slashes, so the result has
  // one device name and one separator at the join.
  std::string rest(name, strnlen(name, kStreamTextSize));
  if (const size_t colon = rest.find(':'); colon != std::string::npos) rest.erase(0, colon + 1);
  rest.erase(0, rest.find_first_not_of("\\/"));
  std::string base = StreamBaseDirectory();
  if (const size_t colon = base.find(':'); colon != std::string::npos) base.erase(0, colon + 1);
  base.erase(0, base.find_first_not_of("\\/"));
  while (!base.empty() && (base.back() == '\\' || base.back() == '/')) base.pop_back();
  return "game:\\" + (base.empty() ? rest : base + "\\" + rest);
}

bool OpenGameFile(FileJob& job) {
  const std::string path = GamePath(StreamTextAt(job.name));
  // The length must leave room for the terminating zero in the kMaxPath bytes of scratch.
  if (path.size() >= xapi::kMaxPath) return false;
  // One scratch block holds the path and, behind it, the 64-bit file position.
  GuestStackScratch scratch(xapi::kMaxPath + sizeof(be_u64));
  std::memcpy(scratch.as<char>(), path.c_str(), path.size() + 1);
  const uint32_t handle = xapi::CreateFileA(scratch.address(), xapi::kGenericRead, xapi::kFileShareRead, 0,
                                            xapi::kOpenExisting, xapi::kFileAttributeNormal, 0);
  if (handle == xapi::kInvalidHandleValue) return false;
  const GuestPtr<be_u64> end(scratch.address() + xapi::kMaxPath);
  // Seeking to the end yields the file's size. If that fails the handle is closed here, because
  // job.file has not been set and nobody else could close it.
  if (xapi::SetFilePointerLarge(handle, 0, end, xapi::kFileEnd) == 0u) {
    xapi::CloseHandle(handle);
    return false;
  }
  job.file = handle;
  job.size = uint64_t{*end};
  return true;
}

bool ReadGameFile(FileJob& job) {
  const uint32_t handle = job.file;
  const uint32_t bytes = job.sectors * kSectorBytes;
  // The position is set from the start of the file for every read; the open left it at the end.
  // The sector is widened first, so the offset does not overflow 32 bits.
  if (xapi::SetFilePointerLarge(handle, int64_t{job.sector} * kSectorBytes, GuestPtr<be_u64>(), xapi::kFileBegin) ==
      0u) {
    return false;
  }
  GuestStackScratch scratch(sizeof(be_u32));
  if (xapi::ReadFile(handle, job.buffer, bytes, GuestPtr<be_u32>(scratch.address()), GuestPtr<xapi::Overlapped>()) ==
      0u) {
    return false;
  }
  // A short read at the end of the file is a success, counted by the bytes that arrived.
  job.done_sectors = SectorsFilled(job.buffer, *scratch.as<be_u32>());
  return true;
}

// A memory file's pair, when it and its data are committed.
const MemoryFile* MemoryFileAt(uint32_t address) {
  // An empty file passes without a look at its data address, since nothing will be read from it.
  if (address == 0u || !vela::GuestMemory::IsCommitted(address, sizeof(MemoryFile))) return nullptr;
  const MemoryFile* file = GuestRecord<MemoryFile>(address);
  if (file->size != 0u && !vela::GuestMemory::IsCommitted(file->data, file->size)) return nullptr;
  return file;
}

}  // namespace

FileJob& FileJobAt(uint32_t index) { return (*gFileJobs)[index]; }
uint32_t FileJobState(uint32_t index) { return AtomicLoad(FileJobAt(index).state); }

bool FileJobBusy(uint32_t index) {
  const uint32_t state = FileJobState(index);
  return state == kFileJobQueued || state == kFileJobRunning;
}

FileJob& PrepareFileJob(uint32_t index, uint32_t op) {
  FileJob& job = FileJobAt(index);
  // Starts behind the state word, which must therefore stay the first member of FileJob.
  std::memset(reinterpret_cast<uint8_t*>(&job) + sizeof(job.state), 0, sizeof(FileJob) - sizeof(job.state));
  job.op = op;
  return job;
}

void QueueFileJob(uint32_t index) {
  FileJob& job = FileJobAt(index);
  job.ok = 0;
  // The store that publishes the job: all other fields have to be filled before it.
  AtomicStore(job.state, kFileJobQueued);
  if (StreamFileThreadsAlive() == 0u) {
    // Goes through the same claim as the threads, so the job still runs only once if a thread has
    // come up in the meantime.
    ClaimAndRun(job);
    return;
  }
  WakeStreamFileService();
}

void ClearFileJob(uint32_t index) { AtomicStore(FileJobAt(index).state, kFileJobFree); }

// Makes one pass over the jobs in index order, on the calling thread.
uint32_t RunQueuedFileJobs() {
  uint32_t ran = 0;
  for (FileJob& job : *gFileJobs) ran += ClaimAndRun(job) ? 1u : 0u;
  return ran;
}

bool FindFileDevice(uint32_t name, uint32_t* handler, uint32_t* context) {
  const char* text = StreamTextAt(name);
  const auto* colon = static_cast<const char*>(std::memchr(text, ':', strnlen(text, kStreamTextSize)));
  // The prefix needs at least one character and must leave room for the terminator. "mem:x" is
  // looked up as "MEM"; a missing, overlong or unregistered prefix leads to the default device.
  if (colon != nullptr && colon > text && static_cast<size_t>(colon - text) < kDeviceNameSize) {
    char prefix[kDeviceNameSize] = {};
    std::transform(text, colon, prefix, [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    if (FindStreamDevice(prefix, handler, context)) return true;
  }
  return FindStreamDevice(DefaultStreamDeviceName(), handler, context);
}

uint32_t MemoryStreamDevice(uint32_t /*context*/, uint32_t job_address) {
  FileJob& job = *GuestRecord<FileJob>(job_address);
  const uint32_t op = job.op;
  if (op == kFileOpClose) return 1;
  // An open takes the pair's address from open_param and keeps it in job.file, where later reads
  // find it. The pair is checked again on each of them.
  const MemoryFile* file = MemoryFileAt(op == kFileOpOpen ? uint32_t{job.open_param} : uint32_t{job.file});
  if (file == nullptr) return 0;
  if (op == kFileOpOpen) {
    job.file = job.open_param;
    job.size = uint64_t{file->size};
    return 1;
  }
  const uint64_t offset = uint64_t{job.sector} * kSectorBytes;
  // Cuts the read to what the file still holds. With a file of 2.5 sectors, a read of 4 sectors at
  // sector 2 copies half a sector, zeroes the other half and reports 1 sector done. At or past the
  // end it copies nothing and still succeeds.
  const uint32_t bytes = offset >= file->size ? 0u
                                              : static_cast<uint32_t>(std::min<uint64_t>(
                                                    uint64_t{job.sectors} * kSectorBytes, file->size - offset));
  if (bytes != 0u) std::memcpy(GuestRecord<uint8_t>(job.buffer), GuestRecord<uint8_t>(file->data + offset), bytes);
  job.done_sectors = SectorsFilled(job.buffer, bytes);
  return 1;
}

uint32_t GameStreamDevice(uint32_t /*context*/, uint32_t job_address) {
  FileJob& job = *GuestRecord<FileJob>(job_address);
  switch (uint32_t{job.op}) {
    case kFileOpOpen:
      return OpenGameFile(job) ? 1u : 0u;
    case kFileOpRead:
      return ReadGameFile(job) ? 1u : 0u;
    case kFileOpClose:
      return xapi::CloseHandle(job.file) != 0u ? 1u : 0u;
    default:
      return 0;
  }
}

std::span<GuestGlobalBase* const> FileServiceGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gFileJobs};
  return globals;
}

}  // namespace korvend::streamplayer
