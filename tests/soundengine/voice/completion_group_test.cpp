/*
 * Checks how a completion group gathers members, is started and is then polled with
 * UpdateGroupFinished until it counts as finished. Direct members are listed in the group alone
 * and are judged by their state word. A follower made from another group copies that group's
 * members into its inherited list, enters itself in each member's own group list and waits on
 * their activity words instead. Each membership holds one reference on the group besides the
 * creator's, so the expected counts are 1 plus the memberships. Done is stricter than finished,
 * since it also needs the members to be gone.
 */
#include "soundengine/voice/completion_group.h"
#include "soundengine/voice/stream_voice_constants.h"
#include "tests/soundengine/mix_fixture.h"

#include <gtest/gtest.h>

namespace korvend::soundengine::test {
namespace {

// Members stand in for the engine's voices: the activity word, the state
// word and the list of the groups the member belongs to.
class CompletionGroupTest : public MixTest {
 protected:
  // The member is only raw memory reaching as far as its group list, whose allocator and kind must
  // be set before a group can enter itself there. Passing another allocator lets a test make that
  // list fail to grow.
  uint32_t Member(uint32_t allocator = 0) {
    const uint32_t member = Scratch(kMemberGroupListOffset + sizeof(PayloadList));
    PayloadList& list = GroupsOf(member);
    list.allocator = allocator != 0u ? allocator : heap_;
    list.kind = kGroupListKind;
    return member;
  }
  static PayloadList& GroupsOf(uint32_t member) { return *GuestRecord<PayloadList>(member + kMemberGroupListOffset); }
  static be_u32& Word(uint32_t member, uint32_t offset) { return *GuestRecord<be_u32>(member + offset); }
  static CompletionGroup& G(uint32_t group) { return *GuestRecord<CompletionGroup>(group); }
};

TEST_F(CompletionGroupTest, AStartedGroupFinishesOnceEveryMemberIsDone) {
  const uint32_t group = CreateCompletionGroup(heap_, 9);
  ASSERT_NE(group, 0u);
  EXPECT_EQ(G(group).refCount, 1);
  EXPECT_EQ(G(group).key, 9u);
  UpdateGroupFinished(group);  // not started: nothing, even with no member
  EXPECT_EQ(IsGroupFinished(group), 0u);
  EXPECT_EQ(IsGroupDone(group), 0u);
  const uint32_t member = Member();
  ASSERT_EQ(AddGroupMember(group, member), 1u);
  EXPECT_EQ(G(group).refCount, 2);
  StartGroup(group);
  // 2 is simply a state other than kMemberStateDone, so the started group has to keep waiting.
  Word(member, kMemberStateOffset) = 2;
  UpdateGroupFinished(group);
  EXPECT_EQ(IsGroupFinished(group), 0u);
  Word(member, kMemberStateOffset) = kMemberStateDone;
  UpdateGroupFinished(group);
  EXPECT_EQ(IsGroupFinished(group), 1u);
  EXPECT_EQ(IsGroupDone(group), 0u);  // a member is still listed
  RemoveGroupMember(group, member);
  EXPECT_EQ(IsGroupDone(group), 1u);
  // Removing the member gave its reference back, so this release takes the count from 1 to 0.
  ReleaseSharedObject(group);
}

TEST_F(CompletionGroupTest, AnEmptyStartedGroupFinishesAtOnceAndAMemberHeldTwiceIsRemovedTwice) {
  const int32_t before = HeapUsed();
  const uint32_t empty = CreateCompletionGroup(heap_, 1);
  StartGroup(empty);
  UpdateGroupFinished(empty);
  EXPECT_EQ(IsGroupFinished(empty), 1u);
  EXPECT_EQ(IsGroupDone(empty), 1u);
  ReleaseSharedObject(empty);  // refCount 1: drained and deleted
  EXPECT_EQ(HeapUsed(), before);

  const uint32_t group = CreateCompletionGroup(heap_, 2);
  const uint32_t member = Member();
  const uint32_t other = Member();
  AddGroupMember(group, member);
  AddGroupMember(group, other);
  AddGroupMember(group, member);
  // The creator's reference plus three memberships, as the repeated member is counted each time.
  EXPECT_EQ(G(group).refCount, 4);
  // One call drops both entries of the member, 4 - 2 = 2, and leaves only the other one listed.
  RemoveGroupMember(group, member);
  EXPECT_EQ(G(group).refCount, 2);
  EXPECT_EQ(G(group).members.count, 1u);
  // Releases down to 0 drain what is left and delete the group.
  const int32_t withGroup = HeapUsed();
  // 2 to 1: the group is still held, so no memory may come back yet.
  ReleaseSharedObject(group);
  EXPECT_EQ(HeapUsed(), withGroup);
  ReleaseSharedObject(group);
  // The drop must exceed the size of the group record alone, because the member still listed is
  // drained too.
  EXPECT_LT(HeapUsed(), withGroup - int32_t{sizeof(CompletionGroup)});
}

TEST_F(CompletionGroupTest, AFollowerInheritsTheMembersAndWaitsForTheirActivityToStop) {
  const uint32_t source = CreateCompletionGroup(heap_, 1);
  const uint32_t a = Member();
  const uint32_t b = Member();
  AddGroupMember(source, a);
  AddGroupMember(source, b);
  const uint32_t follower = CreateCompletionGroupFrom(heap_, 2, source);
  ASSERT_NE(follower, 0u);
  EXPECT_EQ(G(follower).refCount, 3);
  EXPECT_EQ(G(follower).inherited.count, 2u);
  // Only the follower is entered here; the source holds the same member without appearing in the
  // member's own list.
  EXPECT_EQ(GroupsOf(a).count, 1u);
  StartGroup(follower);
  // The state words are never set to done in this test, so only activity can be holding the
  // follower back.
  Word(a, kMemberActivityOffset) = 1;
  UpdateGroupFinished(follower);
  EXPECT_EQ(IsGroupFinished(follower), 0u);
  Word(a, kMemberActivityOffset) = 0;
  UpdateGroupFinished(follower);
  EXPECT_EQ(IsGroupFinished(follower), 1u);
  // Leaving undoes both sides: the member's list loses the group, and the group loses the
  // inherited entry and one reference.
  LeaveMemberGroup(a, follower);
  EXPECT_EQ(GroupsOf(a).count, 0u);
  EXPECT_EQ(G(follower).refCount, 2);
  EXPECT_EQ(G(follower).inherited.count, 1u);
}

TEST_F(CompletionGroupTest, AFailedCopyRollsBackEveryMembershipAndReleasesTheFollower) {
  const uint32_t source = CreateCompletionGroup(heap_, 1);
  const uint32_t a = Member();
  const uint32_t b = Member(counting_);  // its group list cannot grow
  AddGroupMember(source, a);
  AddGroupMember(source, b);
  // Reset after the source is filled, so that request 1, the refused one, falls inside the copy,
  // when b's list has to grow.
  Counting().requests = 0;
  Counting().refuseAt = 1;
  const int32_t before = HeapUsed();
  EXPECT_EQ(CreateCompletionGroupFrom(heap_, 2, source), 0u);
  EXPECT_EQ(GroupsOf(a).count, 0u);
  EXPECT_EQ(GroupsOf(b).count, 0u);
  // Neither the follower nor any list entry made for a may stay allocated after the failure.
  EXPECT_EQ(HeapUsed(), before);
  // The source keeps its creator's reference and its two memberships, untouched by the rollback.
  EXPECT_EQ(G(source).refCount, 3);
  EXPECT_EQ(G(source).members.count, 2u);
}

}  // namespace
}  // namespace korvend::soundengine::test
