#pragma once
// Guest memory with the title image loaded and a function table that adds an
// event listener recording its calls; a guest context on the test thread; and
// the sign-in state of the console, the AppState words and the message box
// service put back to their defaults around every test.

#include "generated/default/guest_thread.h"
#include "platform/runtime/system/kernel_state.h"
#include "platform/runtime/system/runtime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvend::core::testing_support {

struct RecordedEvent {
  uint32_t context;
  uint32_t argument;
  bool operator==(const RecordedEvent&) const = default;
};

// Calls of the recording listener, in order.
extern std::vector<RecordedEvent> gRecordedEvents;
uint32_t RecordingListenerAddress();

// Loads the title image and installs the title's functions plus the
// recording listener.
void InstallSystemStateTestFunctions();

// A localised text file of `entries` strings "<prefix><id>": big-endian
// offsets, the end word, then the strings.
std::vector<uint8_t> BuildTextFile(uint32_t entries, std::string_view prefix = "text ");
void PutBigEndianWord(std::vector<uint8_t>& bytes, uint32_t at, uint32_t value);

// Copies the bytes into guest memory so that they end where a committed
// scratch region ends: reading one byte past them faults.
uint32_t PlaceAtRegionEnd(const std::vector<uint8_t>& bytes);

// A game data folder of the test's own in the temporary folder, registered
// the way the runtime registers its folder when the kernel starts; removed
// and unregistered at the end.
class GameDataFolder {
 public:
  GameDataFolder();
  ~GameDataFolder();
  GameDataFolder(const GameDataFolder&) = delete;
  GameDataFolder& operator=(const GameDataFolder&) = delete;

  void Write(const std::string& relative_path, const std::vector<uint8_t>& bytes) const;

 private:
  std::filesystem::path path_;
  std::unique_ptr<vela::Runtime> runtime_;
  std::unique_ptr<vela::system::KernelState> kernel_state_;
};

class SystemStateTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InstallSystemStateTestFunctions(); }
  void SetUp() override;
  void TearDown() override;
  // One frame of the system's duties: the notification dispatch, then the
  // services' steps (the message box service among them). The dispatch's
  // result.
  static int32_t Frame();

  GuestThreadContext thread_;
};

}  // namespace korvend::core::testing_support
