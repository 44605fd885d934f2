#pragma once
// The library's read requests: a pool of 80 records, each reading a region
// of one file in whole sectors into an attached buffer target. The
// operations program a request; the server pass opens its file, hands its
// reads to the file service and takes their outcome back. Every operation
// runs under the library lock.

#include <cstdint>

namespace korvend::streamplayer {

void StartReadRequestPool();
void StopReadRequestPool();
// A free request tied to `target`, or 0 when none is free.
uint32_t CreateReadRequest(uint32_t target, uint32_t word);
void SetSectorReadRequest(uint32_t request, uint32_t file_name, uint32_t open_param, int32_t first_sector,
                          uint64_t byte_size);
void BeginReadRequest(uint32_t request);
uint32_t StartReadRequest(uint32_t request, int32_t sectors);
int32_t ClampReadRequestChunk(uint32_t request, int32_t sector);
void SetReadRequestLimit(uint32_t request, int32_t end);
uint32_t SetReadRequestNotify(uint32_t request, uint32_t first, uint32_t second);
uint32_t SetReadRequestParam(uint32_t request, uint32_t word);
void SetReadRequestFlag(uint32_t request, uint32_t flag);
void SetReadRequestTarget(uint32_t request, uint32_t target);
uint32_t GetReadRequestState(uint32_t request);
int32_t GetReadRequestPosition(uint32_t request);
int32_t GetReadRequestSectorCount(uint32_t request);
int32_t GetStreamObjectState(uint32_t request);
uint32_t IsReadRequestBusy(uint32_t request);
void HaltReadRequest(uint32_t request);
void AbortReadRequest(uint32_t request);
void CancelStreamReadRequest(uint32_t request);
void FinishReadRequest(uint32_t request);
void ResetStreamReadRequest(uint32_t request, uint32_t first, uint32_t second);
void DestroyStreamHandleRecord(uint32_t request);

// The pool index of a request's record.
uint32_t ReadRequestIndex(uint32_t request);
uint32_t ReadRequestsInUse();

}  // namespace korvend::streamplayer
