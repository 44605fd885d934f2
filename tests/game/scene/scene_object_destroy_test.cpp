// The bank module's exit-time destructor over real loader passes: its own
// object goes, and every slot's load request is released, pending or loaded.

#include "game/data/load_request.h"
#include "game/scene/scene_object.h"
#include "tests/game/scene/scene_bank_fixture.h"
#include "tests/game/scene/scene_object_fixture.h"

namespace korvend::scene::test {
namespace {

using SceneBankModuleExitTest = SceneBankFixture;

TEST_F(SceneBankModuleExitTest, DestroysTheModuleObjectAndReleasesEveryRequest) {
  WriteBank(3, {{SmallModel()}});
  WriteBank(7, {{SmallModel()}});
  AcquireSceneBankSlot(7);
  Pump(7);
  AcquireSceneBankSlot(3);
  ASSERT_EQ(GetSceneBankSlotState(3), 1) << "pending";
  ASSERT_NE(data::GetLoadRequestData(Request(7)), 0u);
  const SceneHandlePtr handle(gSceneBankModule.address() + offsetof(SceneBankModule, object));
  ASSERT_EQ(CreateSceneObjectFromData(handle, 7u << 16, 3.0f), 0u);
  ASSERT_TRUE(gSceneBankModule->object);

  DestroySceneBankModule(gSceneBankModule.address());

  EXPECT_EQ(gSceneBankModule->object, 0u);
  EXPECT_EQ(GetSceneBankSlotState(3), 0) << "the pending load was aborted";
  EXPECT_EQ(data::GetLoadRequestData(Request(3)), 0u);
  EXPECT_EQ(data::GetLoadRequestData(Request(7)), 0u) << "the loaded block was freed";
}

}  // namespace
}  // namespace korvend::scene::test
