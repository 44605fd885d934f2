// Entries: keys and instance numbers, refused keys, the pools' limits, the
// group an entry starts in, transform-slot bindings, the placement table,
// and task 14's init and exit.

#include "game/data/load_request.h"
#include "game/memory/heap_stats.h"
#include "game/memory/inline_heap.h"
#include "game/memory/memory_api.h"
#include "game/models/image_constants_models.h"
#include "game/models/model_accessors.h"
#include "game/models/model_animation.h"
#include "game/models/model_entries.h"
#include "game/models/model_package_data.h"
#include "generated/default/guest_call.h"
#include "tests/game/models/models_fixture.h"
#include "tests/support/log_recorder.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace korvend::models::test {
namespace {

using RegistryTest = ModelsTest;

// A key reads from the top as bank, model, instance and an unused byte: 0x01010200 is bank 1,
// model 1, instance 2. The instance number comes from one set shared by the whole registry, so it
// differs even between entries of different models.
TEST_F(RegistryTest, InstanceNumbersAreUniqueAndReused) {
  ASSERT_EQ(stage().LoadBank(1, {Simple(1), Simple(2)}), 2u);
  const uint32_t a = Create(0x01000000);
  const uint32_t b = Create(0x01000000);
  const uint32_t c = Create(0x01010000);
  EXPECT_EQ(a, 0x01000000u);
  EXPECT_EQ(b, 0x01000100u);
  EXPECT_EQ(c, 0x01010200u) << "numbers are unique over every model";
  EXPECT_EQ(registry().entry_count, 3u);
  // An entry takes a part for its root node and one for each child: two for the first model and
  // three for the second.
  EXPECT_EQ(registry().part_count, 2u + 2u + 3u);
  EXPECT_EQ(DestroyModel(a), 1u);
  EXPECT_EQ(DestroyModel(a), 0u) << "gone";
  // The number freed by an entry of model 0 goes to an entry of model 1.
  EXPECT_EQ(Create(0x01010000), 0x01010000u) << "instance 0 is free again";
  EXPECT_EQ(LookupModelEntry(b | 0x5A), LookupModelEntry(b)) << "the low byte is ignored";
  EXPECT_EQ(Create(0x0101007F) & 0xFF, 0u) << "a caller's low byte never reaches the entry's key";
}

// A key is found only while its entry is listed: not after its destruction,
// not in a record taken outside the list, and again once it is re-added in
// another record (also as the head, with nothing before it).
TEST_F(RegistryTest, AKeyIsFoundWhileListedAndAgainWhenReAdded) {
  ASSERT_EQ(stage().LoadBank(1, {Simple(1), Simple(2)}), 2u);
  // Comparing with places in the pool shows which record an entry took, which the key alone does
  // not tell.
  ModelEntry* pool = GuestRecord<ModelEntry>(registry().entry_pool);
  const uint32_t a = Create(0x01000000);
  const uint32_t b = Create(0x01010000);
  EXPECT_EQ(LookupModelEntry(a), &pool[0]);
  EXPECT_EQ(LookupModelEntry(b), &pool[1]);
  // Instance 0 exists but belongs to model 0, so the lookup has to compare the model as well as
  // the instance number.
  EXPECT_EQ(LookupModelEntry(0x01010000), nullptr) << "b's model under a's instance number";
  ASSERT_EQ(DestroyModel(a), 1u);
  EXPECT_EQ(LookupModelEntry(a), nullptr);
  EXPECT_EQ(LookupModelEntry(b), &pool[1]);
  // Marking record 0 as taken makes the next creation pass it over. Record 1 still holds b, so the
  // new entry lands in record 2 under the key that record 0 also still carries.
  pool[0].in_use = 1;  // still holding a's key, but never listed again
  const uint32_t again = Create(0x01000000);
  EXPECT_EQ(again, a) << "instance 0 is free again";
  EXPECT_EQ(LookupModelEntry(again), &pool[2]);
  // Removes the entry in front of the new one, which makes record 2 the head of the list.
  ASSERT_EQ(DestroyModel(b), 1u);
  EXPECT_EQ(registry().head, AddressOf(pool[2]));
  EXPECT_EQ(LookupModelEntry(again), &pool[2]) << "the head has no predecessor";
  EXPECT_EQ(LookupModelEntry(b), nullptr);
  // Takes the mark back, so record 0 counts as free again.
  pool[0].in_use = 0;
  EXPECT_EQ(DestroyModel(again), 1u);
  EXPECT_EQ(LookupModelEntry(again), nullptr);
  EXPECT_EQ(registry().head, 0u);
}

TEST_F(RegistryTest, KeysOutsideTheBanksAreRefused) {
  ASSERT_EQ(stage().LoadBank(1, {Simple()}), 1u);
  ASSERT_EQ(stage().LoadBank(2, {Simple()}), 1u);
  // The first two keys name bank 0, the next two name banks past the last one, and the final two
  // name models 1 and 5 in banks that hold only model 0.
  for (uint32_t key : {0x00000000u, 0x00FF0000u, 0x03000000u, 0xFF000000u, 0x01010000u, 0x02050000u}) {
    EXPECT_EQ(Create(key), 0u) << std::hex << key;
  }
  registry().banks[2].loaded = 0;
  EXPECT_EQ(Create(0x02000000), 0u) << "bank not loaded";
  EXPECT_EQ(registry().entry_count, 0u);
  EXPECT_EQ(registry().head, 0u);
  const ModelEntry* pool = GuestRecord<ModelEntry>(registry().entry_pool);
  EXPECT_EQ(pool[0].in_use, 0u) << "a failed creation leaves its record free";
  // Setting the flag back is enough to make the same key work, so the flag alone was the reason
  // for the refusal.
  registry().banks[2].loaded = 1;
  EXPECT_NE(Create(0x02000000), 0u);
}

TEST_F(RegistryTest, TheEntryPoolHoldsTwoHundredFiftySix) {
  ASSERT_EQ(stage().LoadBank(1, {Simple()}), 1u);
  // The instance byte of a key has 256 values, 0 to 255, so a full pool also uses up the instance
  // numbers.
  for (int i = 0; i < 256; ++i) ASSERT_NE(Create(0x01000000), 0u) << i;
  EXPECT_EQ(Create(0x01000000), 0u) << "the 257th";
  EXPECT_EQ(registry().entry_count, 256u);
}

TEST_F(RegistryTest, AModelWithoutNodesStillNeedsAFreePartRecord) {
  ASSERT_EQ(stage().LoadBank(1, {StageModelSpec{}}), 1u);
  ModelPart* parts = GuestRecord<ModelPart>(registry().part_pool);
  // Fills the part pool by its marks alone, without creating entries.
  for (uint32_t i = 0; i < kModelPartCapacity; ++i) parts[i].in_use = 1;
  EXPECT_EQ(Create(0x01000000), 0u);
  // One free record is enough for the creation to pass, although the model has no node to put into
  // it and the part count stays 0.
  parts[kModelPartCapacity - 1].in_use = 0;
  const uint32_t key = Create(0x01000000);
  ASSERT_NE(key, 0u);
  EXPECT_EQ(registry().part_count, 0u);
  EXPECT_EQ(SelectModelAnimation(AddressOf(Entry(key)), 0), 0u) << "no tree in any group";
}

TEST_F(RegistryTest, AnEntryStartsInGroupOneWhenItHasOne) {
  StageModelSpec both = Simple(1);
  // The second model has two nodes in group 0 and one in group 1, so its entry needs three parts
  // in a row.
  both.groups[1] = {0.0f, 5.0f, {StageNodeSpec{}}};
  ASSERT_EQ(stage().LoadBank(1, {Simple(1), both}), 2u);
  const ModelEntry& plain = Entry(Create(0x01000000));
  EXPECT_EQ(plain.group_index, 0u);
  EXPECT_EQ(plain.root.child, plain.group_first[0]);
  // A group without nodes has 0 as its first part, which is how the start group can be told to be
  // missing.
  EXPECT_EQ(plain.group_first[1], 0u);
  const ModelEntry& grouped = Entry(Create(0x01010000));
  EXPECT_EQ(grouped.group_index, 1u);
  EXPECT_EQ(grouped.root.child, grouped.group_first[1]);
  // The parts lie in group order, so group 1 begins two records after the start of the entry's
  // block.
  EXPECT_EQ(grouped.group_first[1], grouped.parts + 2 * sizeof(ModelPart)) << "after group 0's two parts";
}

// Records of type 4 bind their part's slot; the type-3 record between them
// binds nothing, and so does the part number past the model.
TEST_F(RegistryTest, BindingsAddAndRemoveExactlyTheirSlots) {
  StageModelSpec model = Simple(1);
  // The model has two parts. The first and third records bind parts 1 and 2, while the last asks
  // for part 9, which does not exist.
  model.attachments = {{4, 1, 0x41, 1}, {3, 1, 0x42, 2}, {4, 1, 0x43, 2}, {4, 1, 0x44, 9}};
  ASSERT_EQ(stage().LoadBank(1, {model}), 1u);
  // A slot that belongs to no model; it must survive the destruction of the entry.
  const uint32_t other = collision::AddTransformSlot(0x45, 0, 0);
  ASSERT_NE(other, 0u);
  const uint32_t key = Create(0x01000000);
  ModelEntry& entry = Entry(key);
  // The foreign slot plus the two that were bound.
  EXPECT_EQ(collision::TransformSlotCount(), 3);
  EXPECT_NE(ResolveModelPart(entry, 1)->slot, 0u);
  EXPECT_NE(ResolveModelPart(entry, 2)->slot, 0u);
  // The root built into the entry is not one of the numbered parts and gets no slot.
  EXPECT_EQ(entry.root.slot, 0u);
  EXPECT_EQ(DestroyModel(key), 1u);
  EXPECT_EQ(collision::TransformSlotCount(), 1);
  EXPECT_EQ(collision::SlotAt(0).key, other);
}

TEST_F(RegistryTest, DestroyingAllLeavesAnEmptyListThatGrowsAgain) {
  ASSERT_EQ(stage().LoadBank(1, {Simple(1)}), 1u);
  for (int i = 0; i < 3; ++i) Create(0x01000000);
  EXPECT_EQ(DestroyAllModelEntries(stage().work()), 1u);
  EXPECT_EQ(registry().head, 0u);
  EXPECT_EQ(registry().tail, 0u) << "a stale tail would link new entries to free records";
  const uint32_t a = Create(0x01000000);
  const uint32_t b = Create(0x01000000);
  // Destroying the older entry leaves b alone, so it has to be head with both links 0. A link left
  // from the entries destroyed in bulk would show here.
  EXPECT_EQ(DestroyModel(a), 1u);
  EXPECT_EQ(registry().head, AddressOf(Entry(b)));
  EXPECT_EQ(Entry(b).next, 0u);
  EXPECT_EQ(Entry(b).prev, 0u);
}

TEST_F(RegistryTest, ClassRecordsGiveHandlersAndLimits) {
  // Model 0x1F must exist for its entry to be created further down, so the bank needs 0x20 models.
  ASSERT_EQ(stage().LoadBank(1, std::vector<StageModelSpec>(0x20, Simple())), 0x20u);
  // A class record takes 32 bytes, which puts that of model 0x1F at 0x1F * 32 = 992 bytes into its
  // bank's table.
  EXPECT_EQ(GetModelClassRecord(0x011F0000), kModelClassTableBank1.address() + 0x1F * 32);
  // Bank 2 was not loaded here: the class record follows from the key alone. A bank without a
  // table gives 0.
  EXPECT_EQ(GetModelClassRecord(0x02030000), kModelClassTableBank2.address() + 3 * 32);
  EXPECT_EQ(GetModelClassRecord(0x03000000), 0u);
  // The limit is copied from the class record at creation; this class has one of 120 while model 0
  // gets -1.
  EXPECT_EQ(Entry(Create(0x011F0000)).frame_limit, 120);
  EXPECT_EQ(Entry(Create(0x01000000)).frame_limit, -1);
}

TEST_F(RegistryTest, TagsFindTheFirstEntry) {
  ASSERT_EQ(stage().LoadBank(1, {Simple()}), 1u);
  ModelPlacement placement{};
  placement.key = 0x01000000;
  placement.tag = 0x50525030;
  const uint32_t first = CreateModelEntry(placement);
  // A second entry with the same tag, so that the search has two to choose from and has to return
  // the earlier one.
  CreateModelEntry(placement);
  EXPECT_EQ(GetModelEntryKeyByTag(0x50525030), first);
  EXPECT_EQ(GetModelEntryKeyByTag(0x1234), 0u);
  EXPECT_EQ(Entry(first).placement.tag, 0x50525030u);
}

// Runs the registry's init and exit on a work block, with the load request filled in by hand in
// place of a real load.
class RegistryTaskTest : public ModelsTest {
 protected:
  // The loaded file as the start-up load leaves it in the request.
  void LoadRequestWith(const std::vector<uint8_t>& bytes) {
    // The block comes from the heap that the request names below, so that whoever releases the
    // request can free it there.
    const uint32_t block = core::AllocFromHeap(kModelPackageHeap, static_cast<uint32_t>(bytes.size()), 0, 0);
    std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), bytes.size());
    data::LoadRequest& request = data::LoadRequestAt(gModelPackageRequest.address());
    // Starts from an empty request, which also drops a path left by an earlier load.
    request = data::LoadRequest{};
    request.state = data::kLoadComplete;
    request.heap = kModelPackageHeap;
    request.data = block;
    request.size = static_cast<uint32_t>(bytes.size());
  }
  void TearDown() override {
    // Clears the request before the base fixture goes, so that no later test finds the address of
    // this test's block in it.
    data::LoadRequestAt(gModelPackageRequest.address()) = data::LoadRequest{};
    ModelsTest::TearDown();
  }
};

TEST_F(RegistryTaskTest, InitPlacesTheStageModelsAndExitLeavesEveryWordZero) {
  LoadRequestWith(tools::BuildModelPackage(tools::DemoModelPackage()).bytes);
  const uint32_t work = core::AllocFromHeap(kModelPackageHeap, sizeof(ModelRegistry), 0, 0);
  ModelRegistryInit(work);
  ModelRegistry& live = *GuestRecord<ModelRegistry>(work);
  EXPECT_EQ(*gModelRegistryPointer, work);
  // Both banks are filled from the one file and so hold the same number of models, 0x2B.
  EXPECT_EQ(live.banks[1].model_count, 0x2Bu);
  EXPECT_EQ(live.banks[2].model_count, 0x2Bu);
  EXPECT_NE(live.banks[1].data, live.banks[2].data) << "one copy per bank";
  EXPECT_EQ(live.placements, kStageModelPlacements.address());
  EXPECT_EQ(live.entry_count, 3u) << "the props of a non-zero start kind";
  EXPECT_EQ(IsModelPlaying(0x01000000), 1u) << "a looping prop plays from its creation";
  const uint32_t hidden = GetModelEntryKeyByTag(0x50525032);  // 'PRP2'
  // Bank 2, model 2, instance 2: the third entry made, although the two before it belong to other
  // models.
  EXPECT_EQ(hidden, 0x02020200u) << "instance numbers run over every model";
  EXPECT_NE(Entry(hidden).root.flags & kPartHidden, 0u) << "start kind 2";
  EXPECT_EQ(Entry(GetModelEntryKeyByTag(0x50525031)).root.flags & kPartHidden, 0u);
  EXPECT_EQ(Entry(GetModelEntryKeyByTag(0x50525031)).placement.index, 1);
  // The placement with this tag waits for its own start mode and is missing until the call for
  // mode 3.
  EXPECT_EQ(GetModelEntryKeyByTag(0x50525033), 0u);
  CreatePlacedModels(3);
  // Three entries exist already, so this one gets instance 3.
  EXPECT_EQ(GetModelEntryKeyByTag(0x50525033), 0x01030300u) << "start mode 3";
  // The ground layers' effects find their models in bank 2.
  for (uint32_t key : {0x020D0000u, 0x02100000u, 0x021C0000u, 0x021D0000u, 0x021E0000u, 0x022A0000u}) {
    // The highest key asks for model 0x2A, the last of the bank's 0x2B. Each entry that was made
    // is destroyed again, so the loop does not fill the pool.
    const uint32_t made = CreateModel(key, GuestPtr<be_f32>(), GuestPtr<be_f32>());
    EXPECT_NE(made, 0u) << std::hex << key;
    if (made != 0u) DestroyModel(made);
  }

  ModelRegistryExit(work);
  const uint8_t* bytes = GuestRecord<uint8_t>(work);
  // Exit has to clear the whole block, not only the counters, since the next init may get the same
  // memory.
  EXPECT_TRUE(std::all_of(bytes, bytes + sizeof(ModelRegistry), [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(*gModelRegistryPointer, 0u);
  // The query has to cope with having no registry and then answers 0.
  EXPECT_EQ(IsModelPlaying(0x01000000), 0u);
}

TEST_F(RegistryTaskTest, ARefusedFileLoadsNoBankAndTheSkipWordOnlyOnce) {
  LoadRequestWith(tools::BuildDamagedModelPackage(tools::ModelDamage::kNodeCountWrong));
  const uint32_t work = core::AllocFromHeap(kModelPackageHeap, sizeof(ModelRegistry), 0, 0);
  ModelRegistryInit(work);
  ModelRegistry& live = *GuestRecord<ModelRegistry>(work);
  EXPECT_EQ(live.banks[1].loaded, 0u);
  EXPECT_EQ(live.banks[1].data, 0u);
  EXPECT_EQ(live.entry_count, 0u);
  ModelRegistryExit(work);

  // The first init was given the refused file, so the request is filled anew before the part with
  // the skip word.
  LoadRequestWith(tools::BuildModelPackage(tools::DemoModelPackage()).bytes);
  *gModelRegistrySkipOnce = 1;
  // With the skip word set, init publishes the registry but loads no bank, and it clears the word
  // itself, so the next init works normally.
  ModelRegistryInit(work);
  EXPECT_EQ(*gModelRegistryPointer, work);
  EXPECT_EQ(live.banks[1].loaded, 0u);
  EXPECT_EQ(*gModelRegistrySkipOnce, 0u);
  ModelRegistryExit(work);
  // The request was not filled again: the skipped run left the file in place for this one. The
  // reference still fits because the same work block is used.
  ModelRegistryInit(work);
  EXPECT_EQ(live.banks[1].loaded, 1u);
  ModelRegistryExit(work);
}

// A blanked file reads as one without models; a warning names it.
TEST_F(RegistryTaskTest, AnAllZeroFileLoadsNoModelsWithAWarning) {
  LoadRequestWith(std::vector<uint8_t>(256, 0));
  // The recorder has to exist before init runs, or the warning would be missed.
  korvend::test::LogRecorder log;
  const uint32_t work = core::AllocFromHeap(kModelPackageHeap, sizeof(ModelRegistry), 0, 0);
  ModelRegistryInit(work);
  EXPECT_EQ(GuestRecord<ModelRegistry>(work)->entry_count, 0u);
  EXPECT_THAT(log.Texts("models", spdlog::level::warn),
              testing::Contains(testing::HasSubstr("is all zero bytes; it holds no models")));
  ModelRegistryExit(work);
}

// The start-up's poll checks the file once its load ends: a refused file is
// named and let go, so that no stage copies it; a good one stays loaded.
TEST_F(RegistryTaskTest, TheStartUpRefusesAFileNoStageCouldUseNamingIt) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    // The text expected within the error message; the first case fails on having no models, the
    // second on a wrong node count.
    const char* fault;  // nullptr: taken
  };
  const Case cases[] = {
      {"all zero bytes", std::vector<uint8_t>(256, 0), "its model table lists no model"},
      {"damaged", tools::BuildDamagedModelPackage(tools::ModelDamage::kNodeCountWrong), "node count"},
      {"the demo's", tools::BuildModelPackage(tools::DemoModelPackage()).bytes, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRequestWith(c.bytes);
    const uint32_t path = core::AllocFromHeap(data::kLoadNameHeap, 32, 0, 0);
    std::strcpy(GuestRecord<char>(path), "model\\stage.mdl");
    // Filling the request cleared its path, so one is set here; the error message has to quote it.
    data::LoadRequestAt(gModelPackageRequest.address()).path = path;
    *gModelPackageLoaded = 0;
    korvend::test::LogRecorder log;
    // The poll answers 1 for the refused files too, since a 0 would keep the start-up waiting for
    // a load that has already ended.
    EXPECT_EQ(IsModelRegistryDataLoaded(), 1u);
    const std::vector<std::string> errors = log.Texts("models", spdlog::level::err);
    if (c.fault == nullptr) {
      EXPECT_TRUE(errors.empty());
      // The good file is still attached to the request, ready for a stage to copy.
      EXPECT_NE(data::GetLoadRequestData(gModelPackageRequest.address()), 0u);
      continue;
    }
    // Stops here unless there is exactly one error, because the lines below read the first one.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::StartsWith("stage model file \"model\\stage.mdl\" (" +
                                               std::to_string(c.bytes.size()) + " bytes) refused: "));
    EXPECT_THAT(errors[0], testing::HasSubstr(c.fault));
    EXPECT_EQ(data::GetLoadRequestData(gModelPackageRequest.address()), 0u) << "let go";
    // A second poll finds the request already emptied and still has to answer 1.
    EXPECT_EQ(IsModelRegistryDataLoaded(), 1u) << "the start-up goes on";
  }
}

TEST_F(RegistryTaskTest, TheRequestRowReadiesTheRequestAndItsStubReleasesIt) {
  data::LoadRequestAt(gModelPackageRequest.address()).state = 0;
  CallGuest(0x824FBAE0);
  EXPECT_EQ(data::LoadRequestAt(gModelPackageRequest.address()).state, data::kLoadIdle);
  EXPECT_EQ(data::LoadRequestAt(gModelPackageRequest.address()).heap, 4u);
  // Gives the request a real block, so that the second call has something to release.
  LoadRequestWith(tools::BuildModelPackage({Simple()}).bytes);
  CallGuest(0x82501430);
  // The release frees the data and leaves the request idle, ready for another load.
  EXPECT_EQ(data::LoadRequestAt(gModelPackageRequest.address()).data, 0u);
  EXPECT_EQ(data::LoadRequestAt(gModelPackageRequest.address()).state, data::kLoadIdle);
}

}  // namespace
}  // namespace korvend::models::test
