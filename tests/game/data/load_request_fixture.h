#pragma once
// A resource loader created afresh for every test over a game data folder of
// the test's own, two idle requests and their paths in guest memory, and
// guest callbacks that record each call together with what the request let
// its owner read at that moment.

#include "game/memory/heap_set.h"
#include "game/memory/inline_heap.h"
#include "game/memory/memory_api.h"
#include "game/data/growable_array.h"
#include "game/data/load_request.h"
#include "game/data/resource_loader.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/guest_memory.h"
#include "platform/xapi/file_io_thread.h"
#include "tests/support/fresh_loader.h"
#include "tests/support/game_data_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <deque>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace korvend::data::testing_support {

constexpr uint32_t kRegion = 0x6C300000;
constexpr uint32_t kRegionSize = 0x10000;
constexpr uint32_t kRequestA = kRegion;
constexpr uint32_t kRequestB = kRegion + 0x100;
constexpr uint32_t kPathA = kRegion + 0x1000;
constexpr uint32_t kPathB = kRegion + 0x1400;

struct CallbackCall {
  uint32_t slot;
  uint32_t data;     // the callback's first argument
  uint32_t context;  // the request's address in these tests
  uint32_t state;    // the request's state during the call
  uint32_t readable_data;
  uint32_t readable_size;
  bool operator==(const CallbackCall&) const = default;
};

inline void PrintTo(const CallbackCall& call, std::ostream* os) {
  *os << "{slot " << call.slot << ", data " << call.data << ", context " << call.context << ", state " << call.state
      << ", readable " << call.readable_data << "/" << call.readable_size << "}";
}

inline std::vector<CallbackCall> gCallbackCalls;
// Results of the next completion calls; 0 once used up.
inline std::deque<uint8_t> gCompletionResults;

inline CallbackCall Observe(uint32_t slot, uint32_t data, uint32_t request) {
  return {slot, data, request, LoadRequestAt(request).state, GetLoadRequestData(request), GetLoadRequestSize(request)};
}

inline uint8_t RecordCompletion(uint32_t data, uint32_t request) {
  gCallbackCalls.push_back(Observe(kLoadCallbackCompletion, data, request));
  if (gCompletionResults.empty()) return 0;
  uint8_t result = gCompletionResults.front();
  gCompletionResults.pop_front();
  return result;
}

inline void RecordAbort(uint32_t data, uint32_t request) {
  gCallbackCalls.push_back(Observe(kLoadCallbackAbort, data, request));
}

// A completion that gives its own request up.
inline uint8_t CancelOwnRequest(uint32_t data, uint32_t request) {
  gCallbackCalls.push_back(Observe(kLoadCallbackCompletion, data, request));
  CancelLoadRequest(request, 0);
  return 0;
}

inline const GuestFunctionDef kLoadRequestTestFunctions[] = {
    GUEST_FUNCTION(RecordCompletion), GUEST_FUNCTION(RecordAbort), GUEST_FUNCTION(CancelOwnRequest)};

class LoadRequestTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadTitleImage();
    static const GuestFunctionTable table = TitleFunctionsWith(kLoadRequestTestFunctions);
    InstallGuestFunctionTable(table);
    vela::GuestMemory::Commit(kRegion, kRegionSize, "load request test");
  }

  void SetUp() override {
    for (uint32_t request : {kRequestA, kRequestB}) {
      std::memset(vela::GuestMemory::HostAddress(request), 0, sizeof(LoadRequest));
      InitLoadRequest(request);
    }
    gCallbackCalls.clear();
    gCompletionResults.clear();
  }

  static uint32_t Path(uint32_t at, const std::string& text) {
    WriteGuestString(at, text, 0x400);
    return at;
  }

  // A file of `size` bytes with byte i = i * 7 + 3.
  std::vector<uint8_t> WriteFile(const std::string& relative_path, uint32_t size) const {
    std::vector<uint8_t> bytes(size);
    for (uint32_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    folder_.Write(relative_path, bytes);
    return bytes;
  }

  static uint32_t State(uint32_t request) { return LoadRequestAt(request).state; }

  static void PumpUntilIdle(uint32_t request) { test::FreshLoader::PumpUntilIdle(request); }

  // Runs passes until the completion callback has been called once.
  static void PumpUntilFirstCompletion(uint32_t request) {
    for (int i = 0; i < 10'000 && gCallbackCalls.empty(); ++i) {
      PumpLoader();
      if (State(request) == kLoadReading) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(gCallbackCalls.empty()) << "the completion callback never ran";
  }

  static std::vector<uint8_t> Bytes(uint32_t address, uint32_t size) {
    const uint8_t* host = vela::GuestMemory::HostAddress(address);
    return {host, host + size};
  }

  // How many times the loader's queue holds the request.
  static uint32_t QueueEntries(uint32_t request) {
    uint32_t queue = *gLoaderAddress + static_cast<uint32_t>(offsetof(ResourceLoader, queue));
    uint32_t count = GrowableArrayCount(queue, sizeof(be_u32));
    uint32_t entries = 0;
    for (uint32_t i = 0; i < count; ++i) {
      if (*GuestRecord<be_u32>(GrowableArrayAt(queue, sizeof(be_u32), static_cast<int32_t>(i))) == request) ++entries;
    }
    return entries;
  }

  // Blocks in use in the general game heap (both its ends).
  static uint32_t GameHeapBlocksInUse() {
    uint32_t heap = (*core::gHeapSlots)[core::kGameHeapSlot];
    return GuestRecord<core::HeapStats>(core::InlineHeapStats(heap))->used_blocks;
  }

  // Takes every block of the slot's heap that a load buffer could use; give
  // them back with GiveBack.
  static std::vector<uint32_t> TakeHeap(uint32_t slot) {
    std::vector<uint32_t> taken;
    for (uint32_t size : {0x100000u, 0x800u}) {
      for (uint32_t block; (block = core::AllocFromHeap(slot, size, 0, 0)) != 0;) taken.push_back(block);
    }
    return taken;
  }
  static void GiveBack(uint32_t slot, const std::vector<uint32_t>& taken) {
    for (uint32_t block : taken) core::FreeToHeap(slot, block);
  }

  static uint32_t GameHeapBlockSize(uint32_t block) {
    return core::InlineHeapBlockSize((*core::gHeapSlots)[core::kGameHeapSlot], block);
  }

  test::GameDataFolder folder_;
  GuestThreadContext thread_;
  test::FreshLoader loader_;
};

}  // namespace korvend::data::testing_support
