// Task 49's creation and init through the task manager, over a loader that
// accepts the two loads the init starts (never pumped, so both stay pending).

#include "name_entry_fixture.h"

#include "tests/support/fresh_loader.h"
#include "tests/support/game_data_folder.h"

namespace korvend::name_entry::test {
namespace {

TEST_F(NameEntryTest, CreateTask49RegistersTheHandlersAndTheInitTakesBothReferences) {
  TearDown();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  korvend::test::GameDataFolder folder;
  folder.Write("image/bank08.bnk", "unread");
  folder.Write("scene/scn06.scb", "unread");
  korvend::test::FreshLoader loader;
  ASSERT_EQ(CreateTask49(), 1u);
  const tasks::TaskPtr task = tasks::FindLiveTask(kNameEntryTaskId);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->init_handler, GuestAddressOf<&Task49Init>());
  EXPECT_EQ(task->update_handler, GuestAddressOf<&Task49Update>());
  EXPECT_EQ(task->exit_handler, GuestAddressOf<&Task49Exit>());
  EXPECT_EQ(task->draw_handler, GuestAddressOf<&Task49Draw>());
  Work().set_up = 1;
  tasks::RunTaskPass();
  EXPECT_EQ(draw::AssetSlotAt(kNameEntryAssetSlot).references, 1);
  EXPECT_EQ(scene::gSceneBankModule->slots[kNameEntrySceneBank].references, 1);
  // Both loads are pending, so the update's set-up waits.
  EXPECT_EQ(Work().set_up, 0);
  EXPECT_EQ(Work().frame, 0);
  tasks::KillTask(task);
  tasks::RunTaskPass();
  EXPECT_EQ(draw::AssetSlotAt(kNameEntryAssetSlot).references, 0);
  EXPECT_EQ(scene::gSceneBankModule->slots[kNameEntrySceneBank].references, 0);
}

}  // namespace
}  // namespace korvend::name_entry::test
