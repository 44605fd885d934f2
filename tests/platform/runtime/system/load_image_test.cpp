/*
 * Builds title images in memory, writes them to a scratch data folder and loads them through the
 * runtime by guest path. One test first pins the byte layout of a default image, because the
 * broken cases patch that image at fixed offsets. Loading is judged by three things: the status,
 * the title id left in the kernel state and the errors logged. The last tests cover how a guest
 * path is resolved, ignoring case and refusing to leave the data folder.
 */
#include "platform/runtime/system/runtime.h"
#include "tests/platform/runtime/system/system_test_support.h"
#include "tests/support/log_recorder.h"
#include "tools/title_image_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vela {
namespace {

using korvend::tools::BuildTitleImage;
using korvend::tools::TitleImageFields;
using korvend::test::LogRecorder;
using testing_support::ScratchDir;
using testing_support::WriteImage;

// Reads four bytes, highest first: 00 01 01 00 gives 0x00010100. The leading bytes are widened
// before the shift, since a byte of 0x80 or more shifted by 24 would not fit a signed int. There
// is no bounds check; the caller makes sure that offset + 4 lies within the image.
uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t offset) {
  return uint32_t{bytes[offset]} << 24 | uint32_t{bytes[offset + 1]} << 16 | uint32_t{bytes[offset + 2]} << 8 |
         bytes[offset + 3];
}

// The reverse of GetU32, with the same duty on the caller. The shift runs 24, 16, 8, 0, so 1000 is
// stored as 00 00 03 E8.
void PutU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

class LoadImageTest : public testing::Test {
 protected:
  std::filesystem::path ImagePath() const { return data_.path() / "default.xex"; }

  ScratchDir data_;
  // Declared after data_ because its initialiser uses that folder; members are built in order and
  // destroyed in reverse, so the folder also outlives the runtime.
  std::unique_ptr<Runtime> runtime_ = testing_support::MakeSetUpRuntime(data_.path());
};

// The writer's bytes at the documented offsets, independent of the shared
// format constants, so that writer and reader cannot drift together.
TEST(TitleImageWriterTest, BuiltImageHasTheDocumentedLayout) {
  std::vector<uint8_t> image = BuildTitleImage(TitleImageFields{});
  // 48 bytes are the 24-byte header and three table entries of 8 bytes each, which keeps the
  // fixed-offset reads below within the image.
  ASSERT_GE(image.size(), 48u);
  EXPECT_EQ(std::string(image.begin(), image.begin() + 4), "XEX2");
  EXPECT_EQ(GetU32(image, 4), 0u);
  EXPECT_LT(GetU32(image, 8), image.size());
  EXPECT_LT(GetU32(image, 16), image.size());
  ASSERT_EQ(GetU32(image, 20), 3u);
  // Each entry is a key followed by a value, so the keys stand at 24, 32 and 40. The second value
  // is not data itself but the offset of a 24-byte record, which holds the title id at byte 12.
  EXPECT_EQ(GetU32(image, 24), 0x00010100u);
  EXPECT_EQ(GetU32(image, 28), 0x82502000u);
  EXPECT_EQ(GetU32(image, 32), 0x00040006u);
  uint32_t execution_info = GetU32(image, 36);
  ASSERT_LE(execution_info + 24, image.size());
  EXPECT_EQ(GetU32(image, execution_info + 12), 0x4B560001u);
  EXPECT_EQ(GetU32(image, 40), 0x00020200u);
  EXPECT_EQ(GetU32(image, 44), 256u * 1024u);
}

TEST_F(LoadImageTest, AcceptsABuiltImageAndTakesItsTitleId) {
  TitleImageFields fields;
  fields.title_id = 0x12345678;
  WriteImage(ImagePath(), BuildTitleImage(fields));
  LogRecorder log;

  EXPECT_EQ(runtime_->LoadXexImage("game:\\default.xex"), kStatusSuccess);
  EXPECT_EQ(runtime_->kernel_state()->title_id(), 0x12345678u);
  EXPECT_TRUE(log.Texts("core", spdlog::level::err).empty());
}

TEST_F(LoadImageTest, AnImageWithoutExecutionInfoHasTitleIdZero) {
  TitleImageFields fields;
  fields.title_id.reset();
  WriteImage(ImagePath(), BuildTitleImage(fields));
  // A nonzero id is planted first; without it, a load that left the id alone would pass as well.
  runtime_->kernel_state()->set_title_id(0x11111111);

  EXPECT_EQ(runtime_->LoadXexImage("game:\\default.xex"), kStatusSuccess);
  EXPECT_EQ(runtime_->kernel_state()->title_id(), 0u);
}

struct BrokenImageCase {
  std::string name;
  std::function<std::vector<uint8_t>()> make;  // null: no file at all
  uint32_t status;
  std::string reason;
};

// Every call starts from a fresh default image, so a case carries just the one fault its patch
// makes.
std::vector<uint8_t> Patched(std::function<void(std::vector<uint8_t>&)> patch) {
  std::vector<uint8_t> image = BuildTitleImage(TitleImageFields{});
  patch(image);
  return image;
}

std::vector<uint8_t> WithEntryPoint(std::optional<uint32_t> entry_point) {
  TitleImageFields fields;
  fields.entry_point = entry_point;
  return BuildTitleImage(fields);
}

// The offsets sit at the edge of what must be refused. The PE data offset equals the file size,
// the first value past the end. Execution info at size - 10 leaves 10 bytes for a 24-byte record.
// At 0xFFFFFFF0, adding 24 in 32 bits wraps to 8, which a careless bounds check would accept.
TEST_F(LoadImageTest, RefusesBrokenImagesAndLogsWhy) {
  // Offsets of the default layout, which BuiltImageHasTheDocumentedLayout pins.
  const BrokenImageCase cases[] = {
      {"missing file", nullptr, kStatusNoSuchFile, "no file"},
      {"truncated", [] { return Patched([](auto& b) { b.resize(10); }); }, kStatusInvalidImageFormat,
       "the file is 10 bytes, shorter than the 24-byte header"},
      {"wrong magic", [] { return Patched([](auto& b) { b[3] = '1'; }); }, kStatusInvalidImageFormat,
       "magic 58 45 58 31 is not XEX2"},
      {"table past the end", [] { return Patched([](auto& b) { PutU32(b, 20, 1000); }); }, kStatusInvalidImageFormat,
       "optional-header table of 1000 entries"},
      {"PE data past the end", [] { return Patched([](auto& b) { PutU32(b, 8, static_cast<uint32_t>(b.size())); }); },
       kStatusInvalidImageFormat, "PE data offset"},
      {"security info past the end", [] { return Patched([](auto& b) { PutU32(b, 16, 0xFFFFFFF0); }); },
       kStatusInvalidImageFormat, "security info offset 0xFFFFFFF0"},
      {"execution info past the end",
       [] { return Patched([](auto& b) { PutU32(b, 36, static_cast<uint32_t>(b.size()) - 10); }); },
       kStatusInvalidImageFormat, "execution info"},
      {"execution info offset wraps", [] { return Patched([](auto& b) { PutU32(b, 36, 0xFFFFFFF0); }); },
       kStatusInvalidImageFormat, "execution info at 0xFFFFFFF0"},
      {"wrong entry point", [] { return WithEntryPoint(0x82500000); }, kStatusInvalidImageFormat,
       "entry point 0x82500000 is not a function of this program"},
      {"no entry point", [] { return WithEntryPoint(std::nullopt); }, kStatusInvalidImageFormat,
       "the image names no entry point"},
  };
  for (const BrokenImageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The runtime and folder are shared by all cases, so the previous image has to go or the
    // missing-file case would find it.
    std::filesystem::remove(ImagePath());
    // An empty std::function tests as false, which leaves the folder without an image.
    if (c.make) WriteImage(ImagePath(), c.make());
    LogRecorder log;

    EXPECT_EQ(runtime_->LoadXexImage("game:\\default.xex"), c.status);
    std::vector<std::string> errors = log.Texts("core", spdlog::level::err);
    // One refusal gives one error, naming both the file and the reason; the assertion also guards
    // the indexing that follows.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("default.xex"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
  }
  // After all the refusals nothing of a broken image may remain: no title id, and no thread to
  // launch.
  EXPECT_EQ(runtime_->kernel_state()->title_id(), 0u);
  EXPECT_EQ(runtime_->PrepareModuleLaunch(), nullptr);
}

TEST_F(LoadImageTest, FindsTheImageWhateverTheCaseOfItsName) {
  WriteImage(data_.path() / "DEFAULT.XEX", BuildTitleImage(TitleImageFields{}));
  EXPECT_EQ(runtime_->LoadXexImage("game:\\default.xex"), kStatusSuccess);
}

TEST_F(LoadImageTest, RefusesAGuestPathThatLeavesTheDataFolder) {
  ScratchDir outside;
  WriteImage(outside.path() / "default.xex", BuildTitleImage(TitleImageFields{}));
  // Climbs out of the data folder and names the other scratch folder. The status is the same as
  // for a missing file, so only the log message shows that the path was refused.
  std::string guest_path = "game:\\..\\" + outside.path().filename().string() + "\\default.xex";
  LogRecorder log;

  EXPECT_EQ(runtime_->LoadXexImage(guest_path), kStatusNoSuchFile);
  std::vector<std::string> errors = log.Texts("core", spdlog::level::err);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("leaves the game data folder"), std::string::npos) << errors[0];
}

TEST_F(LoadImageTest, ResolvesGuestPathsUnderTheDataFolderOnly) {
  ScratchDir outside;
  const std::filesystem::path& root = data_.path();
  std::vector<uint8_t> image = BuildTitleImage(TitleImageFields{});
  WriteImage(root / "DEFAULT.XEX", image);
  WriteImage(root / "Sub" / "Default.Xex", image);
  WriteImage(root / "media" / "clip.bin", image);
  WriteImage(outside.path() / "default.xex", image);
  std::string outside_name = outside.path().filename().string();
  std::string outside_absolute = outside.path().string();
  // With backslashes, the absolute path reads as a guest path. Once \"game:\\\" is dropped, the
  // rest still starts with a separator, and std::filesystem discards the left side when an
  // absolute path is joined to it. Such a path must come back empty.
  std::replace(outside_absolute.begin(), outside_absolute.end(), '/', '\\');

  struct Case {
    std::string guest_path;
    std::filesystem::path expected;  // empty: not found or refused
  };
  const Case cases[] = {
      {"game:\\default.xex", root / "DEFAULT.XEX"},
      {"d:\\Sub\\default.xex", root / "Sub" / "Default.Xex"},
      {"game:\\sub\\default.XEX", root / "Sub" / "Default.Xex"},  // every component ignores case
      {"media\\clip.bin", root / "media" / "clip.bin"},
      {"game:\\missing.xex", {}},
      {"game:\\Sub", {}},  // a folder is not an image
      {"game:\\..\\" + outside_name + "\\default.xex", {}},
      {"d:\\Sub\\..\\..\\" + outside_name + "\\default.xex", {}},
      {"game:\\" + outside_absolute + "\\default.xex", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.guest_path);
    EXPECT_EQ(runtime_->ResolveGuestPath(c.guest_path), c.expected);
  }
}

}  // namespace
}  // namespace vela
