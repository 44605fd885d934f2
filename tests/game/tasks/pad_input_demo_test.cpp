/*
 * Runs recorded pad input from a file through the loader into the pad states, and from the
 * recorder back into the player. A test writes frames to a temporary folder that the game file
 * resolver serves, calls StartDemo and pumps the loader until its callback has marked the demo
 * loaded. A loaded player starts out held, so SetDemoHold(0) must come before a build takes
 * frames. Builds then put the recording into State(0) while Live(0) keeps the controller's own
 * sample, and StartDemo(-1) gives the state back to the controller.
 */
#include "game/tasks/pad_input_demo.h"

#include "game/controllers/image_constants_controller.h"
#include "game/data/load_request.h"
#include "game/data/resource_loader.h"
#include "platform/kernel/game_files.h"
#include "platform/runtime/system/guest_file.h"
#include "platform/xam/dirty_disc.h"
#include "tests/support/fresh_loader.h"
#include "tests/support/log_recorder.h"
#include "pad_input_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace korvend::tasks::test {
namespace {

// Values as a demo frame stores them: 0 is -1, 32767 is +1.
constexpr int16_t kAxisMin = 0;
constexpr int16_t kAxisMax = 32767;
constexpr int16_t kAxisMid = 16384;
// Stored values have no exact zero: 16384 reads back as 2 * 16384 / 32767 - 1, about 0.00003, so
// decoded values are compared within a tolerance.
constexpr float kAxisTolerance = 1e-3f;

// Writes the lowest byte first whatever the host's byte order: 0x100 with width 4 becomes 00 01 00
// 00.
void PutLittleEndian(std::vector<uint8_t>& bytes, uint64_t value, int width) {
  for (int i = 0; i < width; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// One frame takes 12 bytes: a 4-byte button word, three 2-byte values and 2 closing bytes. Value 2
// has no place in it, which is why the parameters skip from v1 to v3.
void AddFrame(std::vector<uint8_t>& file, uint32_t bits, int16_t v0, int16_t v1, int16_t v3) {
  PutLittleEndian(file, bits, 4);
  for (int16_t v : {v0, v1, v3}) PutLittleEndian(file, static_cast<uint16_t>(v), 2);
  // The closing bytes are not zero, so a player that took them for value 2 could not arrive at the
  // live 0.5 that the playback test expects.
  PutLittleEndian(file, 0xFFFF, 2);
}

class PadDemoTest : public PadInputFixture {
 protected:
  void SetUp() override {
    PadInputFixture::SetUp();
    std::filesystem::create_directories(folder_ / "demo");
    // The lambda holds its own copy of the folder path, so it does not depend on the fixture
    // object while it is installed.
    kernel::SetGameFileResolver(
        [root = folder_](std::string_view guest_path) { return vela::system::FindGuestFile(root, guest_path); });
  }
  void TearDown() override {
    // The demo is stopped first, while the resolver, the folder and the module it uses still
    // exist; the base fixture is torn down last.
    StartDemo(-1);
    kernel::SetGameFileResolver({});
    std::filesystem::remove_all(folder_);
    PadInputFixture::TearDown();
  }

  // The stream closes on return, so the bytes are written out before a test calls StartDemo. An
  // existing file of that name is replaced, which the tests that reuse one number rely on.
  void WriteDemo(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(folder_ / "demo" / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  static DemoPlayer& Player() { return gPadInputModule->player; }
  static uint32_t Request() { return GuestPtrTo(&gPadInputModule->demo_request).address(); }

  // The live controller holds record bit 0x8 and these values.
  static void LiveBuild() {
    // The values are set again for every live build. 0.5 and bit 0x8 appear in no frame of the
    // playback test, so live and recorded input can be told apart.
    for (int v = 0; v < 4; ++v) Sample(0).values[v] = 0.5f;
    Build(0x8);
  }

  // The process id and the test name keep test processes that run at the same time out of each
  // other's folders.
  const std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() /
      ("korvend_pad_" + std::to_string(getpid()) + "_" +
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  korvend::test::FreshLoader loader_;
};

// 25 bytes: two whole frames and one byte that is no frame.
TEST_F(PadDemoTest, DemoPlaysItsWholeFramesThenStandsStillUntilStopped) {
  std::vector<uint8_t> file;
  AddFrame(file, 0x00000001, kAxisMax, kAxisMin, kAxisMid);
  AddFrame(file, 0x00000100, kAxisMin, kAxisMax, kAxisMax);
  file.push_back(0x5A);
  WriteDemo("demo0012.bin", file);

  // The file opened for 10012 is demo0012.bin, so the ten-thousands digit is not part of the name.
  StartDemo(10012);
  EXPECT_EQ(IsDemoLoaded(), 0u) << "loaded only by the loader's callback";
  data::PumpLoader();
  EXPECT_EQ(IsDemoLoaded(), 0u) << "the file is read in a later pass";
  korvend::test::FreshLoader::PumpUntilIdle(Request());
  ASSERT_EQ(IsDemoLoaded(), 1u);
  EXPECT_EQ(Player().frame_count, 2);

  LiveBuild();
  EXPECT_EQ(State(0).held, 0x8u) << "a held player leaves the live sample";
  EXPECT_EQ(Player().frames_played, 0);

  SetDemoHold(0);
  LiveBuild();
  EXPECT_EQ(State(0).held, 0x1u);
  EXPECT_NEAR(State(0).values[0], 1.0f, kAxisTolerance);
  EXPECT_NEAR(State(0).values[1], -1.0f, kAxisTolerance);
  EXPECT_NEAR(State(0).values[3], 0.0f, kAxisTolerance);
  EXPECT_EQ(State(0).values[2], 0.5f) << "a value the frame does not carry stays live";
  EXPECT_EQ(Live(0).held, 0x8u) << "the live records never see the demo";

  LiveBuild();
  // The frame stores bits in the sample's layout, and the build moves them: 0x100 arrives as
  // record bit 0x40, while 0x1 kept its place.
  EXPECT_EQ(State(0).held, 0x40u);
  EXPECT_NEAR(State(0).values[0], -1.0f, kAxisTolerance);
  EXPECT_NEAR(State(0).values[3], 1.0f, kAxisTolerance);

  // Past the last frame the axes read the off level rather than the live 0.5 or the last frame's
  // values. Three builds show that the player neither starts over nor counts on beyond 2.
  const float off = *core::kVibrationOffLevel;
  for (int build = 0; build < 3; ++build) {
    SCOPED_TRACE(build);
    LiveBuild();
    EXPECT_EQ(State(0).held, 0u);
    EXPECT_EQ(State(0).values[0], off);
    EXPECT_EQ(State(0).values[1], off);
    EXPECT_EQ(State(0).values[3], off);
    EXPECT_EQ(Player().frames_played, 2);
  }

  StartDemo(-1);
  EXPECT_EQ(IsDemoLoaded(), 0u);
  EXPECT_EQ(data::GetLoadRequestData(Request()), 0u);
  LiveBuild();
  EXPECT_EQ(State(0).held, 0x8u);
}

// A recording with nothing to play, or cut inside a frame, is played as far
// as it goes, with one warning naming it.
TEST_F(PadDemoTest, AnEmptyOrCutRecordingIsPlayedWithAWarning) {
  std::vector<uint8_t> whole;
  AddFrame(whole, 0x1, kAxisMid, kAxisMid, kAxisMid);
  std::vector<uint8_t> cut = whole;
  AddFrame(cut, 0x2, kAxisMid, kAxisMid, kAxisMid);
  // Two frames are 24 bytes; without the last 5, 19 remain: one whole frame and 7 bytes of the
  // second, the numbers the warning names.
  cut.resize(cut.size() - 5);
  struct Case {
    std::vector<uint8_t> bytes;
    int32_t frames;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {whole, 1, {}},
      {{}, 0, {"pad recording \"demo\\demo0005.bin\" of 0 bytes holds no whole frame; the demo plays no input"}},
      {std::vector<uint8_t>(7, 0x11), 0,
       {"pad recording \"demo\\demo0005.bin\" of 7 bytes holds no whole frame; the demo plays no input"}},
      {cut, 1,
       {"pad recording \"demo\\demo0005.bin\" of 19 bytes is cut inside frame 2; its last 7 bytes are not played"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    WriteDemo("demo0005.bin", c.bytes);
    // A new recorder for each case keeps the warnings of earlier cases out of the comparison.
    korvend::test::LogRecorder log;
    StartDemo(5);
    korvend::test::FreshLoader::PumpUntilIdle(Request());
    ASSERT_EQ(IsDemoLoaded(), 1u);
    EXPECT_EQ(Player().frame_count, c.frames);
    EXPECT_EQ(log.Texts("tasks", spdlog::level::warn), c.warnings);
    // Stopping clears the loaded flag, so the next case's check can only pass on its own load of
    // the same file name.
    StartDemo(-1);
  }
}

// Zero bytes would hold every stick at its far end for the whole demo, and
// a recording that ends before its stage does leaves the player standing
// for the rest: each is refused, named, and its player stands still.
TEST_F(PadDemoTest, ABlankOrTooShortRecordingIsRefusedNamingIt) {
  // The lambda returns nothing because ASSERT_EQ needs a void function around it.
  const auto Load = [&](const std::vector<uint8_t>& bytes) {
    WriteDemo("demo0002.bin", bytes);
    StartDemo(2);
    korvend::test::FreshLoader::PumpUntilIdle(Request());
    ASSERT_EQ(IsDemoLoaded(), 1u);
  };
  korvend::test::LogRecorder log;
  // 120 bytes would be ten whole frames by size, so the count of 0 comes from the content and not
  // from the length.
  Load(std::vector<uint8_t>(120, 0));
  EXPECT_EQ(Player().frame_count, 0);
  EXPECT_EQ(log.Texts("tasks", spdlog::level::err),
            std::vector<std::string>{
                "pad recording \"demo\\demo0002.bin\" refused: its 120 bytes are all zero; the demo plays no input"});
  // A refused demo still counts as loaded and keeps control of the state: once released it gives
  // no buttons, not the live 0x8.
  SetDemoHold(0);
  LiveBuild();
  EXPECT_EQ(State(0).held, 0u) << "standing still";
  EXPECT_EQ(State(0).values[0], *core::kVibrationOffLevel);
  StartDemo(-1);

  std::vector<uint8_t> ten;
  for (int f = 0; f < 10; ++f) AddFrame(ten, 0x1, kAxisMid, kAxisMid, kAxisMid);
  Load(ten);
  // Drops the refusal of the blank file, so that the list compared below holds just the one about
  // the length.
  log.Clear();
  // The limit is inclusive: ten frames are enough for a stage of 10 and too few for one of 11.
  EXPECT_FALSE(RefuseDemoShorterThan(10, "the demo stage"));
  EXPECT_EQ(Player().frame_count, 10);
  EXPECT_TRUE(RefuseDemoShorterThan(11, "the demo stage"));
  EXPECT_EQ(Player().frame_count, 0);
  EXPECT_EQ(log.Texts("tasks", spdlog::level::err),
            std::vector<std::string>{"pad recording \"demo\\demo0002.bin\" refused: its 10 frames end before the 11 "
                                     "frames of the demo stage; the demo plays no input"});
  // The count is 0 by now, which is also below 11, yet the second call returns false and reports
  // nothing more.
  EXPECT_FALSE(RefuseDemoShorterThan(11, "the demo stage")) << "refused once";
}

TEST_F(PadDemoTest, DemoStoppedBeforeItsCallbackNeverStarts) {
  std::vector<uint8_t> file;
  AddFrame(file, 0x1, kAxisMid, kAxisMid, kAxisMid);
  WriteDemo("demo0003.bin", file);
  StartDemo(3);
  // Stopped before the loader is pumped, so the request must go back to idle and no later pass may
  // activate the player.
  StartDemo(-1);
  korvend::test::FreshLoader::PumpUntilIdle(Request());
  EXPECT_EQ(data::LoadRequestAt(Request()).state, data::kLoadIdle);
  EXPECT_EQ(IsDemoLoaded(), 0u);
  EXPECT_EQ(Player().active, 0);
}

// A missing file halts the loader and shows the disc error screen, which
// here is only counted.
TEST_F(PadDemoTest, MissingDemoLeavesThePlayerInactive) {
  xam::KeepTitleAfterDirtyDisc(true);
  uint32_t screens = xam::DirtyDiscScreensShown();
  StartDemo(4);
  // The loop does not pump the loader, so the missing file has to be noticed on another thread.
  // The wait gives up after 10,000 sleeps of 1 ms, at least ten seconds.
  for (int i = 0; i < 10'000 && xam::DirtyDiscScreensShown() == screens; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  xam::KeepTitleAfterDirtyDisc(false);
  EXPECT_TRUE(data::IsLoaderHalted());
  EXPECT_EQ(xam::DirtyDiscScreensShown(), screens + 1);
  data::PumpLoader();
  EXPECT_EQ(IsDemoLoaded(), 0u);
  EXPECT_EQ(Player().active, 0);
  // The hold is released first, so that live input below shows there is no active player rather
  // than one that is merely held.
  SetDemoHold(0);
  LiveBuild();
  EXPECT_EQ(State(0).held, 0x8u);
}

// The recorder writes frames that the player reads back.
TEST_F(PadDemoTest, RecordedFramesPlayBack) {
  // There is room for three frames although the limit is two, so a recorder that ran past its
  // limit would still write inside the scratch buffer.
  GuestStackScratch buffer(3 * sizeof(DemoFrame));
  DemoRecorder& recorder = gPadInputModule->recorder;
  recorder.active = 1;
  recorder.frame_limit = 2;
  recorder.write_at = GuestPtr<DemoFrame>(buffer.address());
  // Value 2 is 9.0, outside the range a frame can store. Frames do not carry it, so playback
  // compares only values 0, 1 and 3.
  const float recorded[3][4] = {{0.5f, -0.25f, 9.0f, 1.0f}, {-1.0f, 0.0f, 9.0f, -0.75f}, {1, 1, 1, 1}};
  const uint32_t bits[3] = {0x1, 0x8, 0x20};
  for (int frame = 0; frame < 3; ++frame) {
    for (int v = 0; v < 4; ++v) Sample(0).values[v] = recorded[frame][v];
    Build(bits[frame]);
  }
  EXPECT_EQ(recorder.frames_written, 2) << "the limit stops the recorder";
  recorder.active = 0;

  DemoPlayer& player = Player();
  player.active = 1;
  player.frame_count = 2;
  // The player is set up by hand on the recorder's buffer, without file or loader; reading starts
  // at the first frame.
  player.data = player.read_at = GuestPtr<DemoFrame>(buffer.address());
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    Build(0);
    EXPECT_EQ(State(0).held, bits[frame]);
    for (int v : {0, 1, 3}) EXPECT_NEAR(State(0).values[v], recorded[frame][v], kAxisTolerance) << "value " << v;
  }
}

}  // namespace
}  // namespace korvend::tasks::test
