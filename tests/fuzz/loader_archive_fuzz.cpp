// An archive file and an entry name submitted to the resource loader and
// pumped under a cap on passes: whatever the archive holds, the request ends
// (loaded, or given up like an abort, or the loader halts on the archive) and
// nothing is written past the bytes the request's buffer was sized for.
//
// Input: mode byte (bit 0 whole-archive mode; bits 1-2 pick the requested
// length), the entry name's length byte and bytes, then the archive file.

#include "game/memory/heap_set.h"
#include "game/data/file_layer.h"
#include "game/data/load_request.h"
#include "game/data/loader_archive.h"
#include "game/data/resource_loader.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/kernel/game_files.h"
#include "platform/kernel/game_path.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"
#include "platform/xam/dirty_disc.h"
#include "platform/xapi/file_io_thread.h"
#include "tests/support/new_loader.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

using namespace korvend;

namespace {

constexpr size_t kMaxArchive = 4096;  // keeps a claimed unpacked size (at most 1,032 per byte) small
constexpr int kPassCap = 400;
constexpr uint32_t kRegion = 0x6E400000;
constexpr uint32_t kRequest = kRegion;
constexpr uint32_t kArchiveName = kRegion + 0x100;
constexpr uint32_t kEntryName = kRegion + 0x200;
constexpr uint32_t kRequestedLengths[] = {0, 100, 4096, 0};
constexpr uint8_t kCanary = 0xA5;

struct Harness {
  std::filesystem::path root;
  GuestThreadContext* thread = nullptr;
  uint32_t serial = 0;

  Harness() : root(std::filesystem::temp_directory_path() / ("korvend_loader_fuzz_" + std::to_string(getpid()))) {
    for (const char* category : {"data", "xam", "io", "services"}) {
      vela::SetLogLevel(vela::RegisterLogCategory(category), spdlog::level::off);
    }
    std::filesystem::create_directories(root);
    kernel::SetGameFileResolver([r = root](std::string_view path) { return kernel::ResolveGamePath(r, path); });
    InstallGuestFunctionTable(LoadTitleImage().functions);
    thread = new GuestThreadContext();
    core::InitHeapSet();
    vela::GuestMemory::Commit(kRegion, 0x1000, "loader archive fuzz");
    xam::KeepTitleAfterDirtyDisc(true);
    data::InitFileLayer();
    NewLoader();
  }

  // A halted loader stays halted; the next input gets a new one.
  static void NewLoader() {
    if (*data::gLoaderAddress != 0u) {
      data::gResourceLoaderStorage->halted = 0;
      data::ShutdownLoader();
    }
    test::ConstructNewLoader();
    std::memset(vela::GuestMemory::HostAddress(kRequest), 0, sizeof(data::LoadRequest));
    data::InitLoadRequest(kRequest);
  }
};

Harness& TheHarness() {
  static Harness harness;
  return harness;
}

void WaitArchiveRead() {
  uint32_t file = data::LoadRequestAt(data::ArchiveRequestAddress()).file;
  if (file != 0) xapi::WaitForFileRead(data::gFileLayerTable->records[file - 1].overlapped);
}

void WaitForDiscErrorScreen(uint32_t shown_before) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (xam::DirtyDiscScreensShown() == shown_before) {
    if (std::chrono::steady_clock::now() > deadline) std::abort();  // the screen's thread never ran
    std::this_thread::yield();
  }
}

// The bytes between the request's size and its buffer's end, filled once the
// buffer exists and before anything is streamed into it.
struct Slack {
  uint32_t start = 0;
  uint32_t end = 0;

  void Fill(const data::LoadRequest& record) {
    start = record.data + record.size;
    end = record.data + data::LoadBufferSize(record.size);
    if (end > start) std::memset(GuestRecord<uint8_t>(start), kCanary, end - start);
  }
  bool Intact() const {
    for (uint32_t at = start; at < end; ++at) {
      if (*GuestRecord<uint8_t>(at) != kCanary) return false;
    }
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 2 || size - 2 < bytes[1]) return 0;
  size_t name_length = bytes[1];
  size_t archive_size = size - 2 - name_length;
  if (archive_size > kMaxArchive) return 0;
  Harness& harness = TheHarness();
  uint8_t mode = bytes[0];

  // A new archive name each time: the loaded archive is kept for later
  // entries of the same name.
  std::string archive_name = "a" + std::to_string(++harness.serial) + ".far";
  std::filesystem::path file = harness.root / archive_name;
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes + 2 + name_length), static_cast<std::streamsize>(archive_size));
  WriteGuestString(kArchiveName, archive_name, 64);
  std::string entry(reinterpret_cast<const char*>(bytes + 2), name_length);
  WriteGuestString(kEntryName, entry.substr(0, entry.find('\0')), 0x100);

  if (!data::StartLoadRequest(kRequest, kArchiveName, kEntryName, core::kGameHeapSlot, mode & 1)) std::abort();
  data::LoadRequest& record = data::LoadRequestAt(kRequest);
  record.requested_length = kRequestedLengths[(mode >> 1) & 3];
  Slack slack;
  uint32_t screens_shown = xam::DirtyDiscScreensShown();
  for (int pass = 0; pass < kPassCap && data::IsLoadRequestBusy(kRequest) && !data::IsLoaderHalted(); ++pass) {
    data::PumpLoader();
    if (record.state == data::kLoadStartEntry && slack.end == 0) slack.Fill(record);
    WaitArchiveRead();
  }
  if (data::IsLoaderHalted()) {
    // The program halts once; here every input may halt. The screen's thread
    // reads the noted reason, so it is let finish before the next halt notes
    // another.
    WaitForDiscErrorScreen(screens_shown);
    data::ReleaseLoadRequest(kRequest);
    Harness::NewLoader();
  } else {
    if (data::IsLoadRequestBusy(kRequest)) std::abort();
    if (record.state == data::kLoadComplete && !slack.Intact()) std::abort();
    data::ReleaseLoadRequest(kRequest);
  }
  std::filesystem::remove(file);
  return 0;
}
