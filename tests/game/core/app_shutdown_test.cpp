// The title's shutdown: services drained, then the framework taken down and
// the launch of another image, which ends the title's main thread.

#include "app_test_support.h"
#include "game/core/service_list.h"
#include "game/data/event_bus.h"
#include "game/data/file_layer.h"
#include "game/render/gl/gl_device_setup.h"
#include "platform/kernel/object_table.h"
#include "platform/kernel/thread_exit.h"
#include "platform/xapi/file_cache.h"
#include "recording_service.h"

namespace korvend::core::test {
namespace {

class AppShutdownTest : public AppFixture {
 public:
  AppShutdownTest() : AppFixture({kRecordingServiceFunctions}) {}
};

// A service that takes two steps to finish is stepped to the end before
// anything goes down; the framework then presents one last empty frame,
// takes audio, files and network down and launches the image of the launch
// path, which does not come back.
TEST_F(AppShutdownTest, ServicesFinishBeforeTheFrameworkGoesDownAndTheTitleEnds) {
  uint32_t service = StartRecordingService(*this, 2);
  uint32_t app = GuestBlock(sizeof(GameApp));
  ConstructGameApp(GuestPtr<GameApp>(app), 0, GuestPtr<GuestPtr<char>>(0));
  UpdateServices();  // init and the first run step
  data::gEventTable->initialised = 1u;
  data::InitFileLayer();
  ASSERT_EQ(render::InitGraphicsDevice(), 1u);
  uint32_t presented = SwapsQueued();
  Events().clear();

  try {
    ShutdownGameApp(GuestPtr<GameApp>(app));
    ADD_FAILURE() << "ShutdownGameApp returned";
  } catch (const kernel::GuestThreadExit& exit) {
    EXPECT_EQ(exit.code, 0u);
  }

  EXPECT_EQ(Events(), (std::vector<std::string>{
                          "service finish", "service finish", "Shutdown: last frame", "Shutdown: audio front end",
                          "Shutdown: file layer", "Shutdown: network",
                          R"(Title launches image "game:\default.xex" (flags 0x0): the title ends)"}));
  EXPECT_FALSE(IsServiceListed(service));
  EXPECT_EQ(int32_t{ServiceAt(service).phase}, kServiceFinished);
  EXPECT_EQ(uint32_t{data::gEventTable->initialised}, 0u);
  EXPECT_FALSE(xapi::GetFileCacheState().running);
  for (const data::FileLayerRecord& record : data::gFileLayerTable->records) {
    EXPECT_EQ(kernel::LookupHandle(record.event), nullptr) << "event of file record " << record.id;
  }
  EXPECT_EQ(SwapsQueued(), presented + 1);
}

}  // namespace
}  // namespace korvend::core::test
