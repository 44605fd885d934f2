// The build through its own load request: the program data file from the
// game data folder, the request set up on the first run with its exit stub,
// released after the build, and a file that is no archive.

#include "platform/crt/exit_handlers.h"
#include "tests/game/render/shader_record_fixture.h"
#include "tests/support/fresh_loader.h"
#include "tests/support/game_data_folder.h"
#include "tools/program_archive_writer.h"

namespace korvend::render::test {
namespace {

constexpr const char* kProgramFile = "shader/programs.arc";

class ShaderRecordLoadTest : public ShaderRecordFixture {
 protected:
  static uint32_t GroupCount() {
    return (gShaderGroupTable->records.end - gShaderGroupTable->records.begin) / sizeof(ShaderGroupEntry);
  }
  static const data::LoadRequest& Request() { return *gProgramDataRequest; }

  korvend::test::GameDataFolder folder_;
  korvend::test::FreshLoader loader_;
};

// One test: the request is set up on the process's first build only.
TEST_F(ShaderRecordLoadTest, TheBuildLoadsTheFileReleasesItsRequestAndRegistersItsStub) {
  folder_.Write(kProgramFile, std::vector<uint8_t>{'n', 'o', 't', ' ', 'a', 'n', ' ', 'a', 'r', 'c'});
  BuildShaderRecordTable();
  EXPECT_EQ(GroupCount(), 0u) << "data that is no archive builds nothing";
  EXPECT_EQ(uint32_t{Request().state}, uint32_t{data::kLoadIdle});
  EXPECT_EQ(uint32_t{Request().data}, 0u) << "the data is given back";
  EXPECT_EQ(gProgramDataArchive->base, 0u);

  const tools::BuiltArchive archive = tools::BuildProgramArchive();
  ASSERT_EQ(archive.error, "");
  folder_.Write(kProgramFile, archive.bytes);
  BuildShaderRecordTable();
  EXPECT_EQ(GroupCount(), 5u);
  EXPECT_TRUE(log_.Contains("shader group \"std\": 1 records, 20 programs loaded"));
  EXPECT_EQ(uint32_t{Request().state}, uint32_t{data::kLoadIdle});
  EXPECT_EQ(uint32_t{Request().data}, 0u);
  EXPECT_EQ(gProgramDataArchive->base, 0u) << "the directory is emptied";

  // The exit stub releases the request: a finished request goes back to idle.
  data::LoadRequest& request = *gProgramDataRequest;
  request.state = data::kLoadComplete;
  crt::RunExitHandlers();
  EXPECT_EQ(uint32_t{request.state}, uint32_t{data::kLoadIdle}) << "stub 0x82501520 ran";
}

}  // namespace
}  // namespace korvend::render::test
