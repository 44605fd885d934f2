// The group release routines on EF6's recorded link calls: each routine's
// words in its order, which of them are let finish, detached or unlinked
// (only unlinking clears a word), the emitter released; and the model
// group's update.

#include "game/camera/effects/emitter_slots.h"
#include "game/camera/effects/group_releases.h"
#include "tests/game/camera/group_fixture.h"

#include <map>

namespace korvend::camera::test {
namespace {

using Kind = effects::LinkedObjectCall::Kind;

// Fixture for the release routines. Tests put stand-alone pool objects into a group's words by
// byte offset, run a release and compare the logged link calls and the words left behind.
class GroupReleasesTest : public GroupFixture {
 protected:
  // A group whose word at each offset holds a child of its own.
  uint32_t GroupWith(std::initializer_list<uint32_t> offsets) {
    const uint32_t object = GroupObjectOf(5);
    int32_t node = 100;
    // Each child gets a node number of its own, counting up from 100, so two words never share a
    // child.
    for (uint32_t at : offsets) *GuestRecord<be_u32>(object + at) = pool_.FakeObject(node++);
    return object;
  }
  static uint32_t WordAt(uint32_t object, uint32_t at) { return *GuestRecord<be_u32>(object + at); }
  uint32_t EmitterInto(uint32_t object, uint32_t at) {
    // The handle is the group's own word at the offset. A release finds the emitter through it and
    // clears it.
    return SpawnEmitterIntoHandle(0, -1, Words({Floats({0, 0, 0}), 0, 0, 0}), object + at);
  }
};

// One expected call: `let` = let finish, `detach`, or `unlink` of the word at
// the offset.
struct Step {
  // These names are not the log's. kLet and kDetach are both logged as Kind::kMarkUsed, with a = 0
  // and a = 1, while kUnlink is the one logged as Kind::kDetach.
  enum Op { kLet, kDetach, kUnlink } op;
  uint32_t at;
};

TEST_F(GroupReleasesTest, EachReleaseEndsItsWordsInItsOrderAndOnlyUnlinkingClearsThem) {
  struct Case {
    const char* name;
    void (*release)(uint32_t);
    std::vector<Step> steps;
    uint32_t emitter_at;  // 0: none
  };
  using S = Step;
  // The steps stand in the order the calls must come. In the fading row 132 and 184 appear twice,
  // let finish at the start and detached at the end, while 236 is only let finish. The row with
  // six parts differs from the one with five by word 308, between 292 and 296.
  const Case cases[] = {
      {"cluster", ReleaseModelCluster, {{S::kLet, 172}, {S::kLet, 224}, {S::kLet, 276}}, 328},
      {"debris and five",
       ReleaseDebrisAndFiveParts,
       {{S::kDetach, 132}, {S::kDetach, 184}, {S::kDetach, 236}, {S::kDetach, 288}, {S::kDetach, 292},
        {S::kDetach, 296}, {S::kDetach, 300}, {S::kDetach, 304}},
       312},
      {"debris and six",
       ReleaseDebrisAndSixParts,
       {{S::kDetach, 132}, {S::kDetach, 184}, {S::kDetach, 236}, {S::kDetach, 288}, {S::kDetach, 292},
        {S::kDetach, 308}, {S::kDetach, 296}, {S::kDetach, 300}, {S::kDetach, 304}},
       312},
      {"fading debris and six",
       ReleaseFadingDebrisAndSixParts,
       {{S::kLet, 132}, {S::kLet, 184}, {S::kLet, 236}, {S::kDetach, 288}, {S::kDetach, 292}, {S::kDetach, 308},
        {S::kDetach, 296}, {S::kDetach, 300}, {S::kDetach, 304}, {S::kDetach, 132}, {S::kDetach, 184}},
       312},
      {"wave list", ReleaseWaveListGroup, {{S::kDetach, 288}, {S::kDetach, 300}}, 0},
      {"model group", ReleaseModelGroup, {{S::kUnlink, 288}, {S::kDetach, 292}, {S::kDetach, 300}}, 312},
      {"four children", ReleaseFourChildGroup, {{S::kUnlink, 132}, {S::kUnlink, 136}, {S::kUnlink, 140}, {S::kUnlink, 144}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty pool, so objects of the previous routine neither use up room
    // nor show up in the checks. The group has to be allocated after this.
    pool_.Reset();
    std::vector<uint32_t> offsets;
    for (const Step& s : c.steps) offsets.push_back(s.at);
    const uint32_t object = GroupObjectOf(5);
    int32_t node = 100;
    for (uint32_t at : offsets) {
      // An offset may be listed twice, as 132 is in the fading row. Filling only empty words keeps
      // the first child, so both steps expect the same address.
      if (WordAt(object, at) == 0u) *GuestRecord<be_u32>(object + at) = pool_.FakeObject(node++);
    }
    std::map<uint32_t, uint32_t> child;
    // Taken before the release, because unlinking clears the word and the child could not be read
    // from it afterwards.
    for (uint32_t at : offsets) child[at] = WordAt(object, at);
    const uint32_t emitter = c.emitter_at != 0u ? EmitterInto(object, c.emitter_at) : 0u;
    ASSERT_TRUE(c.emitter_at == 0u || emitter != 0u);
    // Cleared after the children and the emitter are in place, so only calls made by the release
    // are compared.
    effects::ClearLinkedObjectCalls();
    c.release(object);
    const auto calls = effects::GetLinkedObjectCalls();
    std::vector<effects::LinkedObjectCall> own;
    for (const auto& call : calls) {
      // Releasing the emitter makes link calls too. They are left out whether the emitter is the
      // call's address or its argument, so the rest matches the steps one to one.
      if (emitter == 0u || (call.address != emitter && call.a != emitter)) own.push_back(call);
    }
    // Has to stop the test on a mismatch, since the loop below indexes own by step number.
    ASSERT_EQ(own.size(), c.steps.size());
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      SCOPED_TRACE(s.at);
      const effects::LinkedObjectCall& call = own[i];
      if (s.op == Step::kUnlink) {
        EXPECT_EQ(call.kind, Kind::kDetach);
        // For an unlink the call's address is that of the word inside the group and the child is
        // the argument. For the other two kinds the address is the child itself.
        EXPECT_EQ(call.address, object + s.at);
        EXPECT_EQ(call.a, child[s.at]);
        EXPECT_EQ(WordAt(object, s.at), 0u) << "unlinking clears the word";
      } else {
        EXPECT_EQ(call.kind, Kind::kMarkUsed);
        EXPECT_EQ(call.address, child[s.at]);
        EXPECT_EQ(call.a, s.op == Step::kDetach ? 1u : 0u);
        EXPECT_EQ(WordAt(object, s.at), child[s.at]) << "the word is kept";
      }
    }
    if (emitter != 0u) {
      EXPECT_EQ(WordAt(object, c.emitter_at), 0u) << "the emitter's release clears its handle";
      // The emitter's record_index leads to its slot, which must be free again and not just cut
      // off from the group.
      EXPECT_EQ(Slot(Frame(emitter).record_index).slot_in_use, 0u);
    }
  }
}

TEST_F(GroupReleasesTest, FiveLeavesTheRingRunningAndTheModelGroupSkipsANullEmitter) {
  // Word 308 is detached by the routine for six parts but not by this one, so its child must still
  // be live afterwards.
  const uint32_t five = GroupWith({308});
  ReleaseDebrisAndFiveParts(five);
  EXPECT_TRUE(Live(WordAt(five, 308)));
  const uint32_t group = GroupWith({288});
  effects::ClearLinkedObjectCalls();
  ReleaseModelGroup(group);  // +312 is 0: no emitter release
  // Words 292 and 300 are null here, yet all three steps are logged: a null child still gets its
  // call, and only the emitter's release depends on its word being set.
  EXPECT_EQ(effects::GetLinkedObjectCalls().size(), 3u);
}

TEST_F(GroupReleasesTest, TheModelGroupFinishesWithItsThreeChildrenAndCarriesThemMeanwhile) {
  const uint32_t group = GroupWith({292, 300});  // A (+288) null
  const uint32_t b = WordAt(group, 292), c = WordAt(group, 300);
  // A is null and B is now finished, so C alone keeps the group running. Once C is marked too, the
  // next update ends the group.
  Frame(b).flags = Frame(b).flags | effects::kEffectFinished;
  UpdateModelGroup(group);
  EXPECT_EQ(Frame(group).flags & effects::kEffectFinished, 0u) << "C runs on";
  Frame(c).flags = Frame(c).flags | effects::kEffectFinished;
  UpdateModelGroup(group);
  EXPECT_NE(Frame(group).flags & effects::kEffectFinished, 0u);

  // Null A and B, a live C: carried by reference point 4 of group 1 per rate.
  const uint32_t carried = GroupWith({300});
  Frame(carried).record_index = 1;
  const uint32_t emitter = EmitterInto(carried, 312);
  ASSERT_NE(emitter, 0u);
  // Entry 10 is point 4 of group 1, at six points to a group: 6 + 4. The group is chosen by the
  // record_index of 1 set above.
  for (int a = 0; a < 3; ++a) (*figures::gBrmvPointTable)[10].position[a] = static_cast<float>(a + 1);
  tasks::gGameClock->rate = 2.0f;
  effects::ClearEffectCalls();
  UpdateModelGroup(carried);
  EXPECT_EQ(Frame(carried).flags & effects::kEffectFinished, 0u);
  const auto positions = CallsOf(effects::EffectCallKind::kSetInstancePosition);
  // Only B and C are moved this way. B is null but still gets its call, with address 0, so C's
  // call is the second.
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_EQ(positions[0].args[0], 0u) << "B first, null";
  EXPECT_EQ(positions[1].args[0], WordAt(carried, 300));
  // The point (1, 2, 3) divided by the rate of 2 gives (0.5, 1, 1.5). The emitter is handed the
  // same step as its drift.
  EXPECT_EQ(positions[1].position, (std::array<float, 3>{0.5f, 1.0f, 1.5f}));
  EXPECT_EQ(Read3(Slot(Frame(emitter).record_index).drift), (Vec3{0.5f, 1.0f, 1.5f}));
}

}  // namespace
}  // namespace korvend::camera::test
