#pragma once
// The file layer started over a game data folder of the test's own, with
// guest memory for paths, string objects and read buffers, and a guest stack
// on the test thread for the layer's locals.

#include "game/data/file_layer.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/guest_memory.h"
#include "platform/xapi/file_io_thread.h"
#include "tests/support/game_data_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace korvend::data {

constexpr uint32_t kTestRegion = 0x6C000000;
constexpr uint32_t kTestRegionSize = 0x20000;
constexpr uint32_t kPathAddress = kTestRegion;
constexpr uint32_t kWordAddress = kTestRegion + 0x800;
constexpr uint32_t kBufferAddress = kTestRegion + 0x1000;
constexpr uint32_t kBufferSize = 0x8000;
constexpr uint8_t kUntouched = 0xEE;

class FileLayerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadTitleImage();
    vela::GuestMemory::Commit(kTestRegion, kTestRegionSize, "file layer test");
  }
  void SetUp() override {
    InitFileLayer();
    std::memset(vela::GuestMemory::HostAddress(kBufferAddress), kUntouched, kBufferSize);
  }
  void TearDown() override {
    xapi::HoldFileReads(false);
    xapi::FailNextFileRead(0);
    for (uint32_t id = 1; id <= kFileLayerRecords; ++id) {
      if (Record(id).in_use) CloseLayerFile(static_cast<int32_t>(id));
    }
    ShutdownFileLayer();
  }

  static uint32_t Path(const std::string& text) {
    WriteGuestString(kPathAddress, text, 0x800);
    return kPathAddress;
  }
  static FileLayerRecord& Record(uint32_t id) { return gFileLayerTable->records[id - 1]; }
  static const uint8_t* Buffer() { return vela::GuestMemory::HostAddress(kBufferAddress); }
  static GuestPtr<be_u32> Word() { return GuestPtr<be_u32>(kWordAddress); }

  // Polls as a frame loop would until the read is no longer in flight.
  static int32_t PollUntilSettled(int32_t id) {
    for (int i = 0; i < 10'000; ++i) {
      int32_t state = GetFileIoResult(id);
      if (state != kFileReading) return state;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return GetFileIoResult(id);
  }

  // A file of `size` bytes with byte i = i * 13 + 1.
  std::vector<uint8_t> WriteFile(const std::string& relative_path, uint32_t size) {
    std::vector<uint8_t> bytes(size);
    for (uint32_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 13 + 1);
    folder_.Write(relative_path, bytes);
    return bytes;
  }

  test::GameDataFolder folder_;
  GuestThreadContext thread_;
};

}  // namespace korvend::data
