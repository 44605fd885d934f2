/*
 * Creates handles that bind a definition row's template node in a loaded bank, then follows them
 * through registration, use counting, detaching and release. Each handle takes one use of its
 * bank, and registered handles also stand on a global list through which a bank that goes away
 * finds and unbinds them. The tests watch four things together: the handle's own fields, the
 * bank's use count, the list and the heap's used bytes. A handle must be released even after its
 * last use is dropped or its bank is detached, since neither step frees it.
 */
#include "soundengine/objects/bank_sound_handles.h"

#include "soundengine/core/allocator.h"
#include "soundengine/objects/bank_sound_handle_texts.h"
#include "soundengine/tree/sound_nodes.h"
#include "tests/soundengine/bound_sounds_fixture.h"

#include <gtest/gtest.h>

namespace korvend::soundengine::test {
namespace {

class BankSoundHandleTest : public BoundSoundsTest {
 protected:
  void SetUp() override {
    // The handle list is a global outside the fixture's own storage, so it is emptied for each
    // test and the counts below start from 0.
    BoundSoundsTest::SetUp();
    *GuestRecord<EngineList>(gBankSoundHandles.address()) = EngineList{};
  }
  uint32_t Create(const std::string& name, uint32_t set = 0) {
    // The row is looked up in the first set whichever set is asked for. That works because both
    // sets are loaded from the same image.
    return CreateBankSoundHandle(heap_, 2, SetAt(set), Record(name), result_.address());
  }
  static BankSoundHandle& Handle(uint32_t handle) { return *GuestRecord<BankSoundHandle>(handle); }
  static const EngineList& Handles() { return *GuestRecord<EngineList>(gBankSoundHandles.address()); }
  void Release(uint32_t handle) {
    GuestStackScratch out(4);
    *out.as<be_u32>() = handle;
    // The release slot takes the address of a cell holding the handle, not the handle itself, and
    // zeroes that cell so the caller keeps no stale address.
    CallVirtual<void>(handle, kHandleSlotRelease, out.address());
    EXPECT_EQ(uint32_t{*out.as<be_u32>()}, 0u);
  }
};

TEST_F(BankSoundHandleTest, CreationBindsTheTemplateNodeAndTakesOneBankUse) {
  // "chirp" is used because its template has another name, "rise". With equal names the checks
  // could not tell whether the handle carries the definition's name or the template's.
  const uint32_t record = Record("chirp");
  const RowRecord row = *GuestRecord<RowRecord>(record);
  const uint32_t handle = CreateBankSoundHandle(heap_, 2, SetAt(0), record, result_.address());
  ASSERT_NE(handle, 0u);
  EXPECT_EQ(Result(), 0);
  const BankSoundHandle& h = Handle(handle);
  EXPECT_EQ(uint32_t{h.table}, kBankSoundHandleClass.address());
  EXPECT_EQ(uint32_t{h.allocator}, heap_);
  EXPECT_EQ(std::string(GuestRecord<const char>(h.descriptor.name)), "rise");
  EXPECT_EQ(uint32_t{h.descriptor.infoA}, uint32_t{row.name});
  EXPECT_EQ(uint32_t{h.descriptor.infoB}, 0x10089u);
  EXPECT_EQ(h.refCount, 1);
  EXPECT_EQ(uint32_t{h.registered}, 0u);
  EXPECT_EQ(Uses(SetAt(0)), 1);
  EXPECT_EQ(CallVirtual<uint32_t>(handle, kHandleSlotGetSourceTable), SetAt(0));
  const uint32_t node = CallVirtual<uint32_t>(handle, kHandleSlotGetTemplate);
  ASSERT_NE(node, 0u);
  EXPECT_EQ(std::string(GuestRecord<const char>(GuestRecord<SoundNode>(node)->rowKey)), "rise");
  EXPECT_TRUE(ReportTexts().empty());

  Release(handle);
  EXPECT_EQ(Uses(SetAt(0)), 0);
  EXPECT_EQ(HeapUsed(), baseline_);
}

TEST_F(BankSoundHandleTest, AKeyTheBankLacksIsReportedOnceAndLeavesNoHandleNorUse) {
  // The definition exists but names a template "gone" that the bank lacks. The result cell still
  // reads 0, so a caller learns of the failure from the null handle and the report, which carries
  // the template's name.
  EXPECT_EQ(Create("lost"), 0u);
  EXPECT_EQ(Result(), 0);
  ASSERT_EQ(gSeenReports.size(), 1u);
  EXPECT_EQ(gSeenReports[0].text, EngineTest::Text(kTextHandleRowNotFound));
  EXPECT_EQ(std::string(GuestRecord<const char>(gSeenReports[0].value1)), "gone");
  EXPECT_EQ(Uses(SetAt(0)), 0);
  EXPECT_EQ(HeapUsed(), baseline_);
}

TEST_F(BankSoundHandleTest, AnUnregisteredHandleWithUsersIsReleasedWithoutWarning) {
  const uint32_t handle = Create("shot");
  for (int i = 0; i < 4; ++i) CallVirtual<void>(handle, kHandleSlotAddUse);
  // Creation counts as one and the four added uses make 5. Release does not count down: one call
  // frees the handle at any count, and the warning is reserved for registered handles.
  ASSERT_EQ(Handle(handle).refCount, 5);
  Release(handle);
  EXPECT_TRUE(ReportTexts().empty());
  EXPECT_EQ(Handles().count, 0u);
  EXPECT_EQ(Uses(SetAt(0)), 0);
  EXPECT_EQ(HeapUsed(), baseline_);
}

TEST_F(BankSoundHandleTest, DroppingTheLastUseAnswersZeroAndKeepsTheHandle) {
  const uint32_t handle = Create("shot");
  CallVirtual<void>(handle, kHandleSlotAddUse);
  // Despite its name this slot changes the count: it goes from 2 to 1 and answers 1, then from 1
  // to 0 and answers 0. The handle and its bank use remain until Release.
  EXPECT_EQ(CallVirtual<int32_t>(handle, kHandleSlotIsInUse), 1);
  EXPECT_EQ(CallVirtual<int32_t>(handle, kHandleSlotIsInUse), 0);
  EXPECT_EQ(uint32_t{Handle(handle).table}, kBankSoundHandleClass.address());
  EXPECT_EQ(Uses(SetAt(0)), 1);
  Release(handle);
  EXPECT_EQ(HeapUsed(), baseline_);
}

TEST_F(BankSoundHandleTest, RegistrationPutsAHandleOnTheListOnce) {
  const uint32_t a = Create("shot");
  const uint32_t b = Create("blip");
  RegisterInstanceWithDefinition(a, 0);
  RegisterInstanceWithDefinition(b, 0);
  RegisterInstanceWithDefinition(a, 0);
  EXPECT_EQ(Handles().count, 2u);
  // New handles go to the head, so b stands before a. Registering a again neither adds a second
  // link nor moves it forward.
  EXPECT_EQ(HandleOfLink(Handles().head), b);
  EXPECT_NE(uint32_t{Handle(a).registered}, 0u);
  Release(a);
  EXPECT_EQ(Handles().count, 1u);
  EXPECT_EQ(HandleOfLink(Handles().head), b);
  Release(b);
  EXPECT_EQ(Handles().count, 0u);
  EXPECT_EQ(HeapUsed(), baseline_);
}

TEST_F(BankSoundHandleTest, DetachUnbindsOnlyTheBanksHandlesAndTheirReleaseSkipsBankAndNode) {
  const uint32_t first = Create("shot", 0);
  const uint32_t second = Create("shot", 1);
  RegisterInstanceWithDefinition(first, 0);
  RegisterInstanceWithDefinition(second, 0);
  CallVirtual<void>(first, kHandleSlotAddUse);
  const int32_t used = HeapUsed();

  // The address lies past both sets and serves only as a value that matches no handle's bank.
  DetachBankFromHandles(SetAt(1) + 4 * sizeof(SoundTableSet));  // a bank no handle uses
  EXPECT_EQ(HeapUsed(), used);
  EXPECT_EQ(Uses(SetAt(0)), 1);
  EXPECT_EQ(Uses(SetAt(1)), 1);

  DetachBankFromHandles(SetAt(0));
  EXPECT_EQ(Uses(SetAt(0)), 0);
  EXPECT_EQ(uint32_t{Handle(first).bank}, 0u);
  EXPECT_EQ(uint32_t{Handle(first).soundObject}, 0u);
  // Detaching gives back the bank's use and clears the bank and node, but the count of 1 + 1 and
  // the place on the list stay, because the handle's users still hold it.
  EXPECT_EQ(Handle(first).refCount, 2);
  EXPECT_EQ(Handles().count, 2u);
  EXPECT_EQ(uint32_t{Handle(second).bank}, SetAt(1));
  EXPECT_NE(uint32_t{Handle(second).soundObject}, 0u);

  // Nobody is bound to it: the warning, then nothing else to unbind.
  Release(first);
  EXPECT_EQ(Reports(kTextHandleStillReferenced), 1u);
  EXPECT_EQ(Uses(SetAt(0)), 0);
  EXPECT_EQ(Handles().count, 1u);
  Release(second);
  EXPECT_EQ(Uses(SetAt(1)), 0);
  EXPECT_EQ(HeapUsed(), baseline_);
}

TEST_F(BankSoundHandleTest, UnloadingABankDetachesItsHandles) {
  const uint32_t handle = Create("blip");
  RegisterInstanceWithDefinition(handle, 0);
  UnloadInPlace(SetAt(0), result_.address());
  // Unloading has to detach first, or the handle would go on pointing at a node of a bank that is
  // gone. baseline_ was taken with both sets loaded, so no heap figure is compared here.
  EXPECT_EQ(uint32_t{Handle(handle).bank}, 0u);
  EXPECT_EQ(uint32_t{Handle(handle).soundObject}, 0u);
  EXPECT_EQ(Uses(SetAt(0)), 0);
  Release(handle);
  EXPECT_EQ(Handles().count, 0u);
}

TEST_F(BankSoundHandleTest, TheSiblingsDestructorFreesItsTwelveBytes) {
  const uint32_t sibling = AllocTaggedBlock(kHandleSiblingSize, heap_, 2, kTagBankSoundHandle.address(), 4);
  ASSERT_NE(sibling, 0u);
  // A flag of 0 destroys without freeing, so the block is still allocated and the second call may
  // use the same address; a flag of 1 also returns the memory.
  EXPECT_EQ(DeleteHandleSibling(sibling, 0), sibling);
  EXPECT_NE(HeapUsed(), baseline_);
  DeleteHandleSibling(sibling, 1);
  EXPECT_EQ(HeapUsed(), baseline_);
}

}  // namespace
}  // namespace korvend::soundengine::test
