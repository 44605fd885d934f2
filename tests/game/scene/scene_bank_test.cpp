// Scene data banks over real loader passes: loading on the first reference,
// the reference count of acquisitions made while the load is pending, the
// last release, refused and empty loads, model ids and the frames' image
// names looked up in the name directory.

#include "game/data/file_load_request.h"
#include "game/data/scene_package_records.h"
#include "game/draw/asset_slots.h"
#include "game/draw/image_constants_banks.h"
#include "game/scene/image_constants_scene_banks.h"
#include "game/scene/scene_package_check.h"
#include "tests/game/scene/scene_bank_fixture.h"
#include "tools/name_directory_writer.h"

#include <gmock/gmock.h>

#include <vector>

namespace korvend::scene::test {
namespace {

using testing::HasSubstr;
using tools::FrameSpec;
using tools::MeshSpec;
using tools::NodeSpec;
using tools::ScenePackageSpec;
using tools::SceneModelSpec;

// One root list holding a mesh node on a mesh of the given frames.
SceneModelSpec MeshModel(const std::string& name, std::vector<FrameSpec> frames = {}) {
  // The mesh node's child is an index into the model's mesh list, so 0 names the one mesh put
  // there below.
  SceneModelSpec model;
  NodeSpec node;
  node.name = name;
  node.kind = data::kModelNodeMesh;
  node.child = 0;
  model.lists = {{{node}}};
  MeshSpec mesh;
  mesh.frames = std::move(frames);
  model.meshes = {mesh};
  return model;
}

// Three models make indexes 0 to 2 valid in a slot and 3 the first one past the end, which the
// tests below rely on.
ScenePackageSpec ThreeModels() { return {{MeshModel("a"), MeshModel("b"), MeshModel("c")}}; }

class SceneBankTest : public SceneBankFixture {
 protected:
  // What an acquisition and a release answer for a slot inside the table, even when the release is
  // refused; -1 is kept for slots outside it.
  static int32_t Paired(int32_t slot) { return (*kSceneBankAssetSlots)[slot]; }
  // Only error lines of the "data" log count here, so a warning, such as the one for a blanked
  // file, leaves this list empty.
  std::vector<std::string> Errors() const { return log_.Texts("data", spdlog::level::err); }
};

// The whole module is copied beforehand and compared byte for byte afterwards, so a stray write to
// any slot or to the fields around them shows up, not just one to a slot a test would think to
// look at.
TEST_F(SceneBankTest, SlotsOutsideTheTableAnswerWithoutChangingAnything) {
  std::vector<uint8_t> before(sizeof(SceneBankModule));
  std::memcpy(before.data(), GuestRecord<uint8_t>(gSceneBankModule.address()), before.size());
  // Slots 0 to 10 exist, so 11 is the first one past the end.
  for (int32_t slot : {-1, 11, 0x10000}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(AcquireSceneBankSlot(slot), -1);
    EXPECT_EQ(ReleaseSceneBankSlot(slot), -1);
    EXPECT_EQ(GetSceneBankSlotState(slot), 0);
    // A model id carries the slot in its upper half: 11 gives 0xB0000 and -1 gives 0xFFFF0000. For
    // 0x10000 the shift drops the slot bit and leaves id 0, which is model 0 of slot 0; that
    // answers 0 because nothing is loaded there.
    EXPECT_EQ(ResolveModelId(static_cast<uint32_t>(slot) << 16), 0u);
  }
  EXPECT_EQ(std::memcmp(before.data(), GuestRecord<uint8_t>(gSceneBankModule.address()), before.size()), 0);
  EXPECT_EQ(Errors().size(), 9u);
  // The id built from 65536 wrapped to 0 and no longer carries that number, so this last line
  // stems from one of the calls that take the slot itself.
  EXPECT_THAT(Errors().back(), HasSubstr("scene bank 65536"));
}

// Follows one bank through its whole life: two acquisitions before any loader pass, one
// completion, then two releases of which only the second empties the slot. State 1 stands for a
// pending load; 0 is answered for a loaded slot as well as for an empty one, so the table address
// and count are checked too.
TEST_F(SceneBankTest, EveryAcquisitionCountsAndTheLastReleaseDiscardsTheBank) {
  WriteBank(4, ThreeModels());
  EXPECT_EQ(AcquireSceneBankSlot(4), Paired(4));
  EXPECT_EQ(GetSceneBankSlotState(4), 1);
  EXPECT_EQ(AcquireSceneBankSlot(4), Paired(4));
  EXPECT_EQ(Bank(4).references, 2);
  Pump(4);

  EXPECT_EQ(GetSceneBankSlotState(4), 0);
  EXPECT_EQ(Bank(4).references, 2) << "the completion keeps the count of the acquisitions";
  ASSERT_NE(Bank(4).models, 0u);
  EXPECT_EQ(Bank(4).count, 3);
  for (uint32_t index = 0; index < 3; ++index) {
    // An id is the slot shifted left by 16 with the model index below it: 0x40002 is slot 4, index
    // 2, and answers the third word of the slot's model table.
    EXPECT_EQ(ResolveModelId(0x40000 | index), GuestRecord<be_u32>(Bank(4).models)[index].get());
    EXPECT_NE(ResolveModelId(0x40000 | index), 0u);
  }
  // Index 3 equals the count and is refused, so the word behind the table is not taken for a
  // model.
  EXPECT_EQ(ResolveModelId(0x40003), 0u);
  EXPECT_EQ(ResolveModelId(0x50000), 0u) << "another slot";

  EXPECT_EQ(ReleaseSceneBankSlot(4), Paired(4));
  EXPECT_NE(ResolveModelId(0x40002), 0u) << "one holder is left";
  EXPECT_EQ(ReleaseSceneBankSlot(4), Paired(4));
  EXPECT_EQ(Bank(4).models, 0u);
  EXPECT_EQ(Bank(4).count, 0);
  EXPECT_EQ(ResolveModelId(0x40000), 0u);
  // The release has to let go of the request's data as well as the table, since the models lie in
  // what the request loaded.
  EXPECT_FALSE(data::IsLoadRequestBusy(Request(4)));
  EXPECT_EQ(data::GetLoadRequestData(Request(4)), 0u);
  EXPECT_TRUE(Errors().empty());
}

// A further holder of a loaded bank must not start a second load: the table address stays the
// same, so model addresses already resolved by the first holder remain good.
TEST_F(SceneBankTest, AnAcquisitionOfALoadedBankOnlyCounts) {
  WriteBank(1, ThreeModels());
  AcquireSceneBankSlot(1);
  Pump(1);
  uint32_t models = Bank(1).models;
  AcquireSceneBankSlot(1);
  EXPECT_EQ(Bank(1).references, 2);
  EXPECT_EQ(Bank(1).models, models);
  EXPECT_EQ(GetSceneBankSlotState(1), 0);
  EXPECT_FALSE(data::IsLoadRequestBusy(Request(1)));
}

// Slot 3 goes from 2 references to 1 and keeps loading; slot 5 goes from 2 to 0 and gives up its
// load. Both are released before any loader pass, while their loads are still pending.
TEST_F(SceneBankTest, OneReleaseWhilePendingKeepsTheLoadTwoCancelIt) {
  WriteBank(3, ThreeModels());
  WriteBank(5, ThreeModels());
  AcquireSceneBankSlot(3);
  AcquireSceneBankSlot(3);
  ReleaseSceneBankSlot(3);
  AcquireSceneBankSlot(5);
  AcquireSceneBankSlot(5);
  ReleaseSceneBankSlot(5);
  ReleaseSceneBankSlot(5);
  // The state drops with the last release itself, without waiting for a loader pass.
  EXPECT_EQ(GetSceneBankSlotState(5), 0);
  Pump(3);
  // Passes after the cancel give a late completion its chance to fill slot 5; the checks below
  // show that none does.
  Pump(5);

  EXPECT_EQ(Bank(3).references, 1);
  EXPECT_EQ(Bank(3).count, 3);
  EXPECT_EQ(GetSceneBankSlotState(3), 0);
  EXPECT_EQ(Bank(5).references, 0);
  EXPECT_EQ(Bank(5).models, 0u);
  EXPECT_EQ(GetSceneBankSlotState(5), 0);
  EXPECT_EQ(ResolveModelId(0x50000), 0u);
  EXPECT_EQ(data::GetLoadRequestData(Request(5)), 0u);
}

// The count goes 1, 0, 1 with no loader pass between the release and the new acquisition, so the
// second load is asked for while the first may not yet be wound up. The end of the cancelled load
// must not clear the slot or the count of the new holder.
TEST_F(SceneBankTest, AnAcquisitionRightAfterACancellingReleaseLoadsAgain) {
  WriteBank(10, ThreeModels());
  AcquireSceneBankSlot(10);
  data::PumpLoader();  // the load is under way when its holder lets go
  ReleaseSceneBankSlot(10);
  AcquireSceneBankSlot(10);
  EXPECT_EQ(GetSceneBankSlotState(10), 1);
  Pump(10);
  EXPECT_EQ(GetSceneBankSlotState(10), 0);
  EXPECT_EQ(Bank(10).references, 1);
  EXPECT_EQ(Bank(10).count, 3);
  EXPECT_TRUE(Errors().empty());
}

// A file of zero bytes throughout reads as a package without models: taken,
// but a blanked file is worth a word.
TEST_F(SceneBankTest, APackageWithoutModelsLoadsAnEmptyTable) {
  struct Case {
    std::vector<uint8_t> bytes;
    // Whether the warning is expected. The third case also holds no models, but its last byte is
    // 1, so it is not a blanked file.
    bool warned;
  } cases[] = {{{0, 0, 0, 0}, true}, {std::vector<uint8_t>(4096, 0), true}, {{0, 0, 0, 0, 0, 0, 0, 1}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    // The recorder gathers lines over the whole test; without this the third case would still find
    // the warning of the second.
    log_.Clear();
    WriteBank(0, c.bytes);
    AcquireSceneBankSlot(0);
    Pump(0);
    EXPECT_EQ(GetSceneBankSlotState(0), 0);
    // An empty package still has a table address, which is what tells it from a failed load, where
    // the address is 0.
    EXPECT_NE(Bank(0).models, 0u);
    EXPECT_EQ(Bank(0).count, 0);
    EXPECT_EQ(ResolveModelId(0), 0u);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(log_.Contains("scene bank 0 (scene\\scn00.scb) is all zero bytes; it holds no models"), c.warned);
    // Drops the only reference, so the next round loads its own bytes instead of just counting on
    // the bank already there.
    ReleaseSceneBankSlot(0);
  }
}

// The count must stay at 0 and not go to -1: from -1 the acquisition further down would end at 0,
// and a held bank would look like a free one.
TEST_F(SceneBankTest, AReleaseWithoutAReferenceIsRefusedAndLogged) {
  WriteBank(6, ThreeModels());
  EXPECT_EQ(ReleaseSceneBankSlot(6), Paired(6));
  EXPECT_EQ(Bank(6).references, 0);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], HasSubstr("scene bank 6 holds no reference"));

  // The refused release leaves nothing behind: the next holder loads as usual.
  AcquireSceneBankSlot(6);
  Pump(6);
  EXPECT_EQ(Bank(6).references, 1);
  EXPECT_EQ(Bank(6).count, 3);
}

// Calls the completion directly, with the slot's address as its second argument, because a pass
// over a real file would deliver data.
TEST_F(SceneBankTest, ACompletionWithoutDataEmptiesTheSlotAndTheNextAcquisitionLoads) {
  // The request as the loader hands over a load that delivered nothing.
  Bank(7).references = 1;
  // One holder with a pending load, set by hand to match what an acquisition leaves behind.
  Bank(7).state = 1;
  data::LoadRequestAt(Request(7)).state = data::kLoadDataReady;
  EXPECT_EQ(SceneBankLoaded(0, SceneBankSlotAddress(7)), 0u);
  EXPECT_EQ(GetSceneBankSlotState(7), 0);
  EXPECT_EQ(Bank(7).models, 0u);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], HasSubstr("scene bank 7"));
  EXPECT_THAT(Errors()[0], HasSubstr("no data"));

  WriteBank(7, ThreeModels());
  AcquireSceneBankSlot(7);
  EXPECT_EQ(GetSceneBankSlotState(7), 1);
  Pump(7);
  EXPECT_EQ(Bank(7).count, 3);
  // The failed completion kept its holder's reference, so the new one makes 2. The load started
  // although the count was not 0: a slot without models loads again whoever still holds it.
  EXPECT_EQ(Bank(7).references, 2);
}

// A package that fails the check ends like a load without data: no table, count 0, state 0 and the
// request's data given up. The holder's reference stays at 1, so its later release still balances.
TEST_F(SceneBankTest, ARefusedPackageLeavesTheSlotAsAFailedLoad) {
  WriteBank(8, tools::BuildDamagedScenePackage(tools::ScenePackageDamage::kModelPastEnd));
  AcquireSceneBankSlot(8);
  Pump(8);
  EXPECT_EQ(GetSceneBankSlotState(8), 0);
  EXPECT_EQ(Bank(8).models, 0u);
  EXPECT_EQ(Bank(8).count, 0);
  EXPECT_EQ(Bank(8).references, 1);
  EXPECT_EQ(ResolveModelId(0x80000), 0u);
  EXPECT_EQ(data::GetLoadRequestData(Request(8)), 0u);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], HasSubstr("scene\\scn08.scb"));
  // The line names both the file and the check that refused it, here the one for records reaching
  // outside the package.
  EXPECT_THAT(Errors()[0], HasSubstr(PackageCheckName(PackageCheck::kRecordBounds)));

  WriteBank(8, ThreeModels());
  AcquireSceneBankSlot(8);
  Pump(8);
  EXPECT_EQ(Bank(8).count, 3);
}

// Traces four frames: "img_b" goes from 7 to 43 and "img_a" from 1 to 42, while "img_gone", which
// the directory lacks, keeps 9 and the frame without a name keeps 5.
TEST_F(SceneBankTest, FramesTakeTheDirectoryIndexOfTheirNameOrKeepTheirOwn) {
  const std::vector<tools::DirectoryName> names = {{"img_a", 42}, {"img_b", 43}};
  tools::BuiltDirectory directory = tools::BuildNameDirectory(names);
  ASSERT_TRUE(directory.error.empty()) << directory.error;
  folder_.Write("image/names.dir", directory.bytes);
  uint32_t request = data::CreateFileLoadRequest(draw::kDirectoryFileName.address());
  draw::gDrawAssetModule->directory_request = request;
  // The directory has to be in memory before the bank is loaded, because the indexes are looked up
  // while the bank's load completes.
  korvend::test::FreshLoader::PumpUntilIdle(request);

  WriteBank(9, {{MeshModel("a", {{"img_b", 7}, {"img_gone", 9}, {"", 5}}), MeshModel("b", {{"img_a", 1}})}});
  AcquireSceneBankSlot(9);
  Pump(9);
  std::vector<int32_t> indexes;
  for (uint32_t id : {0x90000u, 0x90001u}) {
    const data::SceneModel& model = *GuestRecord<data::SceneModel>(ResolveModelId(id));
    const data::ModelMesh& mesh = *GuestRecord<data::ModelMesh>(model.meshes);
    // Gathers the indexes in model order and then frame order, which is the order of the expected
    // list.
    for (int32_t f = 0; f < mesh.frame_count; ++f) indexes.push_back(GuestRecord<data::ModelFrame>(mesh.frames)[f].index);
  }
  EXPECT_EQ(indexes, (std::vector<int32_t>{43, 9, 5, 42}));

  data::DestroyLoadRequest(request);
  // The asset module outlives this test and the fixture's set-up clears only the scene bank
  // module, so a request left here would point later tests at a destroyed record.
  draw::gDrawAssetModule->directory_request = 0;
}

TEST_F(SceneBankTest, ResetClearsTheModuleAndLoadsBankTwo) {
  WriteBank(2, ThreeModels());
  // Marks a far slot and the module's own field, so that a reset of bank 2 alone would be noticed.
  Bank(10).references = 5;
  gSceneBankModule->object = 0x1234;
  ResetSceneDataBank();
  EXPECT_EQ(Bank(10).references, 0);
  EXPECT_EQ(gSceneBankModule->object, 0u);
  EXPECT_EQ(GetSceneBank2State(), 1);
  Pump(2);
  EXPECT_EQ(GetSceneBank2State(), 0);
  // The reset takes this reference itself; the test makes no acquisition of its own.
  EXPECT_EQ(Bank(2).references, 1);
  EXPECT_NE(ResolveModelId(0x20002), 0u);
}

}  // namespace
}  // namespace korvend::scene::test
