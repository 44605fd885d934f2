#pragma once
// The 16 sector readers: each reads a region of a file (a whole file or one
// stream bank entry) in whole sectors into a caller's buffer through one
// read request, and is brought up to date with it by every server pass. A
// trace ring records the begin and end of the main reader operations.
// Results are 0 or a count on success, -3 for a bad argument, -1 or -2 for
// other failures, with the error recorded as the library's last error.

#include <cstdint>

namespace korvend::streamplayer {

inline constexpr int32_t kReaderMaxSectors = 0x100000;

// Trace kinds.
inline constexpr uint32_t kTraceLoadByName = 1;
inline constexpr uint32_t kTraceLoadFromEntry = 2;
inline constexpr uint32_t kTraceClose = 3;
inline constexpr uint32_t kTraceStartRead = 4;
inline constexpr uint32_t kTraceStopRead = 5;

void TraceReaderEvent(uint32_t kind, uint32_t phase, uint32_t first, uint32_t second, uint32_t third);
uint32_t FindFreeSectorReader();
uint32_t AllocSectorReader();
int32_t StartReaderRead(uint32_t reader, int32_t sectors, uint32_t buffer);
int32_t IssueReaderRead(uint32_t reader, int32_t sectors, uint32_t target);
int32_t StopReaderRead(uint32_t reader);
void ReleaseReaderTarget(uint32_t reader);
void UpdateSectorReader(uint32_t reader);
void UpdateSectorReaders();
// Runs server and player passes until the reader's request is done, holds
// nothing, or has failed.
void WaitReaderIdle(uint32_t reader);
uint32_t GetReaderRequestState(uint32_t reader);
void CloseSectorReader(uint32_t reader);
void CloseAllSectorReaders();

}  // namespace korvend::streamplayer
