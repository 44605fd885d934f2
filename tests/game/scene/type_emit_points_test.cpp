// The emit points: which point fires, from which frame, what it makes by the
// actor kind's flags, and the countdown object of instance flag 0x1.

#include "game/camera/effects/spawn_objects.h"
#include "game/effects/effect_calls.h"
#include "game/scene/model_mount_matrix.h"
#include "game/scene/type_emit_points.h"
#include "tests/game/camera/group_row_probe.h"
#include "tests/game/scene/model_feature_fixture.h"

#include <gtest/gtest.h>

namespace korvend::scene::test {
namespace {

using effects::EffectCallKind;

// Turns local Z into world X and moves by (1, 2, 3).
constexpr Matrix kOwner = {0, 0, 1, 1, 0, 1, 0, 2, -1, 0, 0, 3, 0, 0, 0, 1};
constexpr int32_t kActorKind = 4;

// Sets up one instance, its owner and a list of two emit points. Tests choose the kind flags, arm
// the trigger and call Update, then read the recorded effect calls.
class TypeEmitPointsTest : public ModelFeatureFixture {
 protected:
  void SetUp() override {
    ModelFeatureFixture::SetUp();
    StoreMatrix(Owner().matrix, kOwner);
    Owner().actor_kind = kActorKind;
    // A type that fires from the owner's matrix itself; the mounted types get a test of their own.
    Instance().type = 27;
    // Two points, then the end marker.
    TypeEmitPoint* points = At<TypeEmitPoint>(List());
    // Marker, local position and factor. The two points differ in all but the marker, so a
    // recorded call shows which of them fired.
    points[0] = {0, {0.5f, 0.0f, 0.0f}, 2.0f};
    points[1] = {0, {0.0f, 0.0f, 4.0f}, 3.0f};
    points[2].marker = -1;
    At<TypeEmitSlot>(Slot())->list = List();
  }
  uint32_t Slot() const { return Lists(); }
  uint32_t List() const { return Lists() + 0x10; }
  // These flags belong to the table entry of the actor kind, not to the owner, which refers to it
  // by number.
  void SetKindFlags(uint32_t flags) { actors::ActorKindTableEntry(kActorKind).kind_flags = flags; }
  void Fire(int32_t index) {
    // Nothing fires until the next Update. The assignment replaces all owner flags, and a test
    // that wants no further firing clears them again.
    Owner().flags = kParamsFireEmitPoint;
    Owner().emit_index = index;
  }
  void Update() { UpdateTypeEmitPoints(InstancePtr(), GuestPtr<TypeEmitSlot>(Slot()), OwnerPtr()); }

  // Type 24's mount: node 49 moved by (0, 0, 10) in the owner's frame.
  void GiveMount() {
    // The node and override lists go 0x100 and 0x300 into the block that also holds the slot and
    // the points, clear of both.
    Instance().model = MakeModel(Lists() + 0x100, {Node(kMountNodeId, {0, 0, 10}, {})});
    Owner().overrides = MakeOverrides(Lists() + 0x300, {Override(kMountNodeId, 0, {}, {})});
  }
};

TEST_F(TypeEmitPointsTest, MatrixEffectWinsAndFiresTheSelectedPointFromTheOwnerMatrix) {
  // Both kinds of effect are allowed here, so the single matrix call shows which takes precedence.
  SetKindFlags(kActorKindMatrixEffect | kActorKindEffectGroup);
  Fire(1);
  Update();
  const auto calls = CallsOf(EffectCallKind::kSpawnEffectObjectAtMatrix);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(calls[0].result, 0u);
  // The owner's matrix is passed by its own address, not as a copy. The position goes along
  // untransformed, in local coordinates.
  EXPECT_EQ(calls[0].args[0], GuestPtrTo(&Owner().matrix[0]).address());
  EXPECT_EQ(calls[0].matrix, kOwner);
  EXPECT_EQ(calls[0].position, (std::array<float, 3>{0.0f, 0.0f, 4.0f}));
  EXPECT_EQ(calls[0].factor, 3.0f);
  // Firing starts the countdown even for this instance, which does not have the flag that uses it.
  EXPECT_EQ(float{Instance().countdown}, float{*kEmitCountdownStart});
}

TEST_F(TypeEmitPointsTest, EffectGroupGoesAlongTheFramesLocalZ) {
  const camera::test::GroupRowProbe group(kEmitEffectGroupKind);
  SetKindFlags(kActorKindEffectGroup);
  Fire(0);
  Update();
  ASSERT_EQ(camera::test::gAcceptedGroups.size(), 1u);
  const auto& o = *GuestRecord<camera::GroupObject>(camera::test::gAcceptedGroups[0]);
  EXPECT_EQ(o.frame.kind_param, kEmitEffectGroupKind);
  EXPECT_EQ(o.frame.record_index, 1);
  // Local (0.5, 0, 0) through kOwner: x stays at 1, y at 2, and z is 3 - 0.5 = 2.5. Unlike the
  // matrix effect, the group gets a world position.
  EXPECT_EQ((std::array<float, 3>{o.frame.position[0], o.frame.position[1], o.frame.position[2]}),
            (std::array<float, 3>{1.0f, 2.0f, 2.5f}));
  const float length = *kEmitLength;
  // Local z is world x in this frame, so the whole length appears in the first component.
  EXPECT_EQ((std::array<float, 3>{o.direction[0], o.direction[1], o.direction[2]}),
            (std::array<float, 3>{length, 0.0f, 0.0f}));
}

TEST_F(TypeEmitPointsTest, NothingFiresWithoutTriggerOrMatchingIndexOrKindFlag) {
  struct Case {
    const char* name;
    uint32_t owner_flags;
    int32_t index;
    uint32_t kind_flags;
  };
  // Each case breaks one condition and keeps the others. Index 2 is the place of the end marker,
  // so it also shows that the marker itself never fires.
  const Case cases[] = {
      {"index past the list", kParamsFireEmitPoint, 2, kActorKindMatrixEffect},
      {"trigger clear", 0, 0, kActorKindMatrixEffect},
      {"neither kind flag", kParamsFireEmitPoint, 0, 0x2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    effects::ClearEffectCalls();
    SetKindFlags(c.kind_flags);
    Owner().flags = c.owner_flags;
    Owner().emit_index = c.index;
    Update();
    EXPECT_TRUE(effects::GetEffectCalls().empty());
  }
}

TEST_F(TypeEmitPointsTest, MountedTypesFireFromNode49AndOthersFromTheOwner) {
  SetKindFlags(kActorKindMatrixEffect);
  GiveMount();
  Matrix mounted = kOwner;
  mounted[3] = 11.0f;  // local (0, 0, 10) is world (10, 0, 0)
  struct Case {
    int32_t type;
    bool mounted;
  };
  const Case cases[] = {{24, true}, {10, true}, {19, true}, {30, true}, {27, false}, {11, false}, {18, false}, {31, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    effects::ClearEffectCalls();
    // The mount is present in all cases, so the type alone decides which frame is used.
    Instance().type = c.type;
    Fire(0);
    Update();
    const auto calls = CallsOf(EffectCallKind::kSpawnEffectObjectAtMatrix);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].matrix, c.mounted ? mounted : kOwner);
  }
}

TEST_F(TypeEmitPointsTest, MountedTypeWithoutOwnerListFiresFromTheOwnerMatrix) {
  SetKindFlags(kActorKindMatrixEffect);
  GiveMount();
  // The model still has node 49, but without the owner's list the mount cannot be resolved and the
  // owner's matrix stands in, passed as a copy at another address.
  Owner().overrides = GuestPtr<NodeOverride>{};
  Instance().type = 24;
  Fire(0);
  Update();
  const auto calls = CallsOf(EffectCallKind::kSpawnEffectObjectAtMatrix);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(calls[0].args[0], GuestPtrTo(&Owner().matrix[0]).address());  // a stored copy
  EXPECT_EQ(calls[0].matrix, kOwner);
}

TEST_F(TypeEmitPointsTest, MissingOrEmptyListDoesNothingAtAll) {
  // With this flag and a running countdown, any work done past the list check would change the
  // countdown. It must still be 5 after a null slot, a list that begins with its end marker, and a
  // slot without a list.
  Instance().flags = kModelKindA;
  Instance().countdown = 5.0f;
  SetKindFlags(kActorKindMatrixEffect);
  Fire(0);
  UpdateTypeEmitPoints(InstancePtr(), GuestPtr<TypeEmitSlot>{}, OwnerPtr());
  At<TypeEmitPoint>(List())->marker = -1;
  Update();
  At<TypeEmitSlot>(Slot())->list = 0;
  Update();
  EXPECT_TRUE(effects::GetEffectCalls().empty());
  EXPECT_EQ(float{Instance().countdown}, 5.0f);
}

TEST_F(TypeEmitPointsTest, KindAFiresOnlyEntryZeroThenKeepsTheCountdownObject) {
  Instance().flags = kModelKindA;
  SetKindFlags(kActorKindMatrixEffect);
  Fire(1);  // entry 1 is never reached
  Update();
  EXPECT_TRUE(CallsOf(EffectCallKind::kSpawnEffectObjectAtMatrix).empty());
  // A point that does not fire leaves the countdown at 0, so no object is created for it either.
  EXPECT_EQ(Instance().countdown_slot, 0u);  // countdown 0: nothing to keep

  Fire(0);
  Update();
  ASSERT_EQ(CallsOf(EffectCallKind::kSpawnEffectObjectAtMatrix).size(), 1u);
  const auto creations = CallsOf(EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(creations.size(), 1u);
  EXPECT_EQ(creations[0].args[0], kCountdownEffectId);
  EXPECT_EQ(creations[0].args[1], 0xFFFFFFFFu);
  // The object is created at the fired point's local position and given the owner's matrix, as the
  // effect is.
  EXPECT_EQ(creations[0].position, (std::array<float, 3>{0.5f, 0.0f, 0.0f}));
  EXPECT_EQ(creations[0].second, (std::array<float, 3>{0.0f, float{*kCountdownVectorY}, float{*kCountdownVectorZ}}));
  EXPECT_EQ(creations[0].matrix, kOwner);
  EXPECT_NE(Instance().countdown_slot, 0u);
  EXPECT_EQ(Instance().countdown_slot, creations[0].result);
}

TEST_F(TypeEmitPointsTest, CountdownEndsAfterItsStepsEvenFromAFractionalStart) {
  Instance().flags = kModelKindA;
  SetKindFlags(kActorKindMatrixEffect);
  struct Case {
    float start;
    int applies;  // updates the object is refreshed before it is let go
  };
  // Stepping down by one, 3 passes 3, 2, 1 and 2.5 passes 2.5, 1.5, 0.5. Both have three values
  // above zero, hence three refreshes; a fraction is not cut off.
  for (const Case& c : {Case{3.0f, 3}, Case{2.5f, 3}}) {
    SCOPED_TRACE(c.start);
    effects::ClearEffectCalls();
    effects::ClearLinkedObjectCalls();
    *kEmitCountdownStart = c.start;
    Fire(0);
    Update();
    const uint32_t object = Instance().countdown_slot;
    ASSERT_NE(object, 0u);
    // With the trigger still set, each update would fire again and restart the countdown, and the
    // object would never be let go.
    Owner().flags = 0;
    // One update more than there are refreshes: the last one finds the countdown over, releases
    // the object and empties the slot.
    for (int i = 0; i < c.applies + 1; ++i) Update();
    EXPECT_EQ(CallsOf(EffectCallKind::kApplyObjectTransform).size(), static_cast<size_t>(c.applies));
    EXPECT_EQ(Instance().countdown_slot, 0u);
    const auto released = effects::GetLinkedObjectCalls();
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].kind, effects::LinkedObjectCall::Kind::kMarkUsed);
    EXPECT_EQ(released[0].address, object);
    EXPECT_EQ(released[0].a, 0u);
    // Free the stand-in object again.
    effect_pool_.Reset();
  }
}

TEST_F(TypeEmitPointsTest, RefusedCountdownObjectIsTriedAgain) {
  Instance().flags = kModelKindA;
  SetKindFlags(0);  // the firing only re-arms the countdown
  {
    // The pool is held full just for this block, so the first creation is refused and the later
    // one can succeed.
    const effects::test::HeldEffectPool full;
    Fire(0);
    Update();
  }
  EXPECT_EQ(Instance().countdown_slot, 0u);
  Owner().flags = 0;
  // The trigger is clear by now, so the second attempt comes from the countdown that is still
  // running while the slot is empty.
  Update();
  EXPECT_NE(Instance().countdown_slot, 0u);
  // The refused attempt is recorded as well, which makes two creations for one object.
  EXPECT_EQ(CallsOf(EffectCallKind::kCreateEffectObject).size(), 2u);
}

}  // namespace
}  // namespace korvend::scene::test
