/*
 * Prepares guest memory, a recording event listener and clean console state for the core tests.
 * The suite set-up loads the title image and installs a function table that includes RecordEvent,
 * whose calls land in gRecordedEvents. SetUp then resets the shared globals before each test, and
 * TearDown closes what the test left open. The builders for text files and data folders stand
 * apart and are called by the tests that need them.
 */
#include "system_state_test_support.h"

#include "game/core/app_state.h"
#include "game/core/service_manager.h"
#include "game/core/service_object.h"
#include "game/core/system_notifications.h"
#include "game/core/system_state.h"
#include "game/services/system_ui_requests.h"
#include "generated/default/function_table.h"
#include "generated/default/title_image.h"
#include "platform/kernel/game_files.h"
#include "platform/kernel/object_table.h"
#include "platform/kernel/video_interrupt.h"
#include "platform/runtime/system/initialize_kernel.h"
#include "platform/xam/message_box.h"
#include "platform/xam/user.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <span>

namespace korvend::core::testing_support {

std::vector<RecordedEvent> gRecordedEvents;

namespace {

void RecordEvent(uint32_t context, uint32_t argument) { gRecordedEvents.push_back({context, argument}); }

// Entering the recorder in the function table gives it a guest address, which is what
// RecordingListenerAddress hands out for registration.
const GuestFunctionDef kTestFunctions[] = {GUEST_FUNCTION(RecordEvent)};

template <typename T>
void ClearGlobal(GuestGlobal<T>& global) {
  // Zeroes the record in place, so guest addresses that point to it stay valid.
  std::memset(GuestRecord<uint8_t>(global.address()), 0, sizeof(T));
}

}  // namespace

std::vector<uint8_t> BuildTextFile(uint32_t entries, std::string_view prefix) {
  // Room for one offset per string and the end word, which stays 0. With two entries the strings
  // start at byte 12: "text 0" takes 7 bytes with its terminator, so the second offset is 19.
  std::vector<uint8_t> bytes((entries + 1) * 4, 0);
  for (uint32_t id = 0; id < entries; ++id) {
    // The offset is the current size of the file, so it must be stored before the text is
    // appended.
    PutBigEndianWord(bytes, id * 4, static_cast<uint32_t>(bytes.size()));
    std::string text = fmt::format("{}{}", prefix, id);
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
  }
  return bytes;
}

void PutBigEndianWord(std::vector<uint8_t>& bytes, uint32_t at, uint32_t value) {
  // Overwrites four existing bytes, highest first; the vector is not grown.
  for (uint32_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

uint32_t PlaceAtRegionEnd(const std::vector<uint8_t>& bytes) {
  constexpr uint32_t kRegion = 0x6E000000;
  constexpr uint32_t kRegionSize = 0x10000;
  // The region is committed once per process and used again by each call, so a later file
  // overwrites an earlier one where they overlap.
  static const bool committed = [] {
    vela::GuestMemory::Commit(kRegion, kRegionSize, "text file scratch");
    return true;
  }();
  EXPECT_TRUE(committed);
  EXPECT_LE(bytes.size(), kRegionSize);
  // The start follows from the size and need not be aligned: 0x101 bytes begin at 0x6E00FEFF.
  uint32_t at = kRegion + kRegionSize - static_cast<uint32_t>(bytes.size());
  if (!bytes.empty()) std::memcpy(GuestRecord<uint8_t>(at), bytes.data(), bytes.size());
  return at;
}

uint32_t RecordingListenerAddress() { return GuestAddressOf<&RecordEvent>(); }

void InstallSystemStateTestFunctions() {
  LoadTitleImage();
  // Built on the first call only; later suites install the same table again.
  static const GuestFunctionTable table = TitleFunctionsWith(kTestFunctions);
  InstallGuestFunctionTable(table);
}

// The process id keeps runs of the tests from several build trees at once out
// of each other's folders.
GameDataFolder::GameDataFolder()
    : path_(std::filesystem::temp_directory_path() /
            ("korvend_data_" + std::to_string(getpid()) + "_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))),
      runtime_(std::make_unique<vela::Runtime>(path_, path_, path_, path_, path_)),
      kernel_state_(std::make_unique<vela::system::KernelState>()) {
  // The folder name comes from the running test's name, so the object can only be created inside a
  // test.
  std::filesystem::create_directories(path_);
  vela::kernel::InitializeKernel(runtime_.get(), kernel_state_.get());
  // Started with the kernel; nothing here waits for vertical blanks.
  kernel::SystemVblankSource().Stop();
}

GameDataFolder::~GameDataFolder() {
  // The resolver goes first, so that no game file lookup is directed at a folder being deleted.
  // The kernel state and then the runtime are destroyed after this body.
  kernel::SetGameFileResolver({});
  std::filesystem::remove_all(path_);
}

void GameDataFolder::Write(const std::string& relative_path, const std::vector<uint8_t>& bytes) const {
  std::filesystem::path file = path_ / relative_path;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void SystemStateTest::SetUp() {
  // The manager is created once and kept between tests; only its list is emptied each time.
  if (!*gServiceManager) CreateServiceManager();
  ClearServiceList();
  gRecordedEvents.clear();
  xam::RestoreDefaultSignins();
  ClearGlobal(gAppState);
  ClearGlobal(gSystemState);
  ClearGlobal(services::gMessageBoxRequest);
  // Zeroing wiped the request's service fields, so it is constructed again. Its own class table is
  // set last, so that it is the one left in place.
  ConstructService(services::gMessageBoxRequest.address());
  services::gMessageBoxRequest->base.class_table = services::kMessageBoxRequestClass.address();
  *gActivePadIndex = -1;
}

void SystemStateTest::TearDown() {
  // The handle must be closed here, because the next SetUp zeroes the only word that holds it.
  if (uint32_t listener = gAppState->notification_listener) kernel::CloseKernelHandle(listener);
  // A box a test left open would keep every later box from opening.
  xam::AnswerMessageBox(0);
  xam::HoldMessageBoxes(false);
  xam::RestoreDefaultSignins();
  ClearServiceList();
}

int32_t SystemStateTest::Frame() {
  // The dispatch runs before the services, so what a service posts during its step is seen by a
  // later frame's dispatch.
  int32_t result = DispatchSystemNotification();
  UpdateServices();
  return result;
}

}  // namespace korvend::core::testing_support
