// A stream bank file on the memory device, whatever its bytes: loaded with
// both table kinds through the sector readers and polled with server passes,
// the load ends loaded or failed (with its error text) within the polls its
// size allows, never reads or writes past the file or the index record
// (which ends at the edge of committed memory), and leaves no reader,
// request or buffer target behind. Every entry of a loaded bank is found.

#include "fuzz_guest_memory.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "streamplayer/buffer_targets.h"
#include "streamplayer/read_requests.h"
#include "streamplayer/reading_globals.h"
#include "streamplayer/reading_layer.h"
#include "streamplayer/stream_bank_index.h"
#include "streamplayer/stream_bank_loader.h"
#include "streamplayer/stream_file_service.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_server_pass.h"
#include "streamplayer/stream_texts.h"

#include <cstdlib>
#include <cstring>

using namespace korvend;
using namespace korvend::streamplayer;

namespace {

constexpr uint32_t kRecordBytes = 284 + 4 * 65535;
constexpr uint32_t kPair = fuzz::kOutputRegion;
constexpr uint32_t kName = fuzz::kOutputRegion + 16;
constexpr uint32_t kOuts = fuzz::kOutputRegion + 64;
constexpr int32_t kSlot = 17;
// Two polls a buffer of the largest table, and a few to open.
constexpr uint32_t kMaxPolls = 2 * ((8 * 65535 + 12) / 2048 + 2) + 8;

void Ready() {
  static const bool ready = [] {
    LoadTitleImage();
    static GuestThreadContext thread;
    InitStreamDeviceTables();
    RegisterStreamDevice(kMemoryDeviceName.address(), GuestAddressOf<&MemoryStreamDevice>(), 0);
    SetDefaultStreamDevice(kMemoryDeviceName.address());
    AcquireStreamLibraryLock();
    StartReadRequestPool();
    StartBufferTargetPool();
    StartReadingLayer();
    fuzz::CommitRegions();
    std::memcpy(GuestRecord<char>(kName), "MEM:bank", 9);
    RegisterStreamBankRecord(fuzz::OutputBuffer(kRecordBytes), kRecordBytes);
    return true;
  }();
  (void)ready;
}

int32_t PollUntilEnd() {
  for (uint32_t polls = 0; polls < kMaxPolls; ++polls) {
    const int32_t status = PollStreamBankLoad(kSlot);
    if (status == kLoadDone || status == kLoadFailed) return status;
    RunStreamServerPass();
  }
  std::abort();  // a load that never ends
}

void LoadWithKind(int32_t kind, uint32_t file_size) {
  const uint32_t record = fuzz::OutputBuffer(kRecordBytes);
  const int32_t begun = BeginStreamBankLoad(kSlot, 0, 0, kName, kPair, 0, kOpenEndedSectors, record,
                                            gBankLoaderBuffer.address(), kSectorBytes, kind);
  if (begun != 0) std::abort();
  const int32_t status = PollUntilEnd();
  if (status == kLoadFailed && StreamLastError()[0] == '\0') std::abort();
  if (gReadingLayer->loader_reader != 0u || ReadRequestsInUse() != 0u || BufferTargetsInUse() != 0u) std::abort();
  if (status != kLoadDone) return;
  const auto count = static_cast<int32_t>(uint32_t{GuestRecord<StreamBankIndex>(record)->entry_count});
  if (count != 0 && uint64_t(count) * 8 + 8 > file_size) std::abort();  // entries taken from past the file
  for (int32_t entry = 0; entry < count; ++entry) {
    if (FindStreamBankEntry(kSlot, entry, 0, kOuts, kOuts + 4, kOuts + 8, kOuts + 12) != 0) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize) return 0;
  Ready();
  const uint32_t file = fuzz::PlaceInput(data, size);
  *GuestRecord<MemoryFile>(kPair) = MemoryFile{be_u32{file}, be_u32{static_cast<uint32_t>(size)}};
  for (int32_t kind : {0, 1}) LoadWithKind(kind, static_cast<uint32_t>(size));
  if (size != 0 && std::memcmp(GuestRecord<uint8_t>(file), data, size) != 0) std::abort();
  return 0;
}
