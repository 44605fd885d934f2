// Read pumps: each keeps its read request reading ahead of the source that
// decodes from its read target. When the part of the target the source has
// decoded is at least the request's threshold (the read factor times the
// buffer), the bytes still to decode move to the target's start and the
// request reads on behind them; when the source loops to bytes the target
// no longer holds, the request goes back to the sector that holds them.

#include "platform/runtime/guest_memory.h"
#include "streamplayer/buffer_targets.h"
#include "streamplayer/read_requests.h"
#include "streamplayer/reading_globals.h"
#include "streamplayer/reading_records.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_objects.h"
#include "streamplayer/stream_playback.h"

#include <cstring>

namespace korvend::streamplayer {
namespace {

// The source decoding from `target` through its pump, null for none.
StreamSource* SourceOfTarget(uint32_t target) {
  for (StreamSource& s : *gStreamSources) {
    if (s.in_use != 0u && uint32_t{s.read_target} == target && uint32_t{s.data} == target &&
        s.decode_state != kSourceIdle) {
      return &s;
    }
  }
  return nullptr;
}

uint8_t* Host(uint32_t address) { return static_cast<uint8_t*>(vela::GuestMemory::HostAddress(address)); }

void GoBack(StreamSource& s, StreamReadRequest& r, uint32_t request, uint32_t target) {
  const int32_t sector = static_cast<int32_t>(uint32_t{s.seek_offset} / kSectorBytes);
  ResetBufferTarget(target);
  ClampReadRequestChunk(request, sector);
  r.done = 0;
  s.fill_offset = static_cast<uint32_t>(sector) * kSectorBytes;
  s.seek_pending = 0;
  s.data_final = 0;
  StartReadRequest(request, kOpenEndedSectors);
}

void ReadOn(StreamReadRequest& r, uint32_t request, BufferTarget& t, StreamSource& s) {
  const uint32_t taken = t.read_position;
  const uint32_t held = uint32_t{t.write_position} - taken;
  const uint32_t room = uint32_t{t.size} - held;
  if (room < uint32_t{r.notify_a} || room < kSectorBytes) return;
  if (held != 0u) std::memmove(Host(t.memory), Host(uint32_t{t.memory} + taken), held);
  s.fill_offset = s.fill_offset + taken;
  t.write_position = held;
  t.read_position = 0;
  StartReadRequest(request, static_cast<int32_t>(room / kSectorBytes));
  r.transferred_bytes = held;
}

void Pump(const StreamReadPump& pump) {
  const uint32_t request = pump.request;
  const uint32_t target = pump.read_target;
  if (request == 0u || target == 0u) return;
  StreamSource* source = SourceOfTarget(target);
  if (source == nullptr) return;
  StreamReadRequest& r = gReadRequests->at(ReadRequestIndex(request));
  BufferTarget& t = *GuestRecord<BufferTarget>(target);
  if (r.file != 0u) source->file_size = static_cast<uint32_t>(uint64_t{r.byte_size});
  if (r.transfer_counts != 0u || r.pending != 0u) return;  // a read is in flight or the file is opening
  if (r.state == kRequestFailed) {
    source->data_final = 1;
    return;
  }
  if (source->seek_pending != 0u) {
    GoBack(*source, r, request, target);
    return;
  }
  source->data_final = r.done;
  if (r.state == kRequestFinished && r.done == 0u) ReadOn(r, request, t, *source);
}

}  // namespace

void RunLibraryTickPass() {
  LibraryLock lock;
  for (const StreamReadPump& pump : *gStreamReadPumps) {
    if (pump.in_use != 0u) Pump(pump);
  }
}

// A pump stops with its request: nothing is read ahead until the next start.
void StopStreamReadPump(uint32_t pump) {
  if (pump == 0u) return;
  const uint32_t request = PumpAt(pump).request;
  if (request != 0u) HaltReadRequest(request);
}

}  // namespace korvend::streamplayer
