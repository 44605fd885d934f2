// The actors' effect objects: the instance effect's placements, the keep
// bit's life cycle through the pool and its end callback, the fixed ids of
// the attached effect, the finish effect and the release handlers.

#include "game/actors/actor_effects.h"
#include "game/actors/actor_pool_update.h"
#include "game/effects/effect_calls.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_manager_task.h"
#include "game/effects/instance_records.h"
#include "game/effects/model_effect_common.h"
#include "game/effects/model_effect_records.h"
#include "game/effects/effect_step_time.h"
#include "game/effects/particle_pool.h"
#include "tests/game/actors/actor_pool_fixture.h"
#include "tests/game/effects/effect_pool_support.h"
#include "tests/game/camera/group_row_probe.h"
#include "tests/support/cue_requests.h"

namespace korvend::actors::test {
namespace {

// Follows the effect objects a node holds, from attaching to release, beside a live effect
// manager. A node and its instance effect can end in either order. A node released with the keep
// bit set is merely held, and OnActorInstanceEffectEnd frees it later; if the effect ends first,
// the callback clears the bit and ReleaseActorNode does the freeing. Tests that spawn through Bare
// attach their effects by hand, while a plain SpawnKind of this kind brings its own. Results are
// read from the effect call log or from the objects themselves.
constexpr int32_t kInstanceKind = 9;  // spawns with the aim, the attached and the instance effect

// Task 22 beside a live effect manager with its instance records.
class ActorEffectsTest : public ActorPoolFixture {
 protected:
  static void SetUpTestSuite() {
    ActorPoolFixture::SetUpTestSuite();
    // The block is allocated once for the whole suite; SetUp points gInstanceRecords at it and
    // initialises it again for each test.
    records_ = xapi::XPhysicalAlloc(effects::kInstanceRecordBlockSize, 0, 0, 0x20000404);
  }
  static void TearDownTestSuite() {
    xapi::XPhysicalFree(records_);
    ActorPoolFixture::TearDownTestSuite();
  }
  void SetUp() override {
    ActorPoolFixture::SetUp();
    *effects::gInstanceRecords = records_;
    // This relies on gInstanceRecords already pointing at the block, so it must follow the
    // assignment above.
    effects::InitInstanceRecords();
    for (be_u32& word : effects::gParticlePool->bits) word = 0u;
    *effects::gEffectStepTime = 1.0f;
    effects::ClearEffectCalls();
    ASSERT_EQ(effects::CreateEffectManagerTask(0), 1u);
  }
  void TearDown() override {
    // The fixture goes down before the manager and record pointers are cleared, so whatever it
    // ends can still reach them.
    ActorPoolFixture::TearDown();
    *effects::gActiveEffectManager = 0;
    *effects::gInstanceRecords = 0u;
  }
  static inline uint32_t records_ = 0;
  // A handler-less node of kInstanceKind in the given mode.
  uint32_t Bare(uint32_t mask, int32_t mode) {
    RecordingKind(kInstanceKind, false, false, false, false);
    const uint32_t node = SpawnKind(kInstanceKind, mask);
    EXPECT_NE(node, 0u);
    ActorNode& n = NodeAt(node);
    // The mode is set after the spawn and the matrices are filled in by hand, so the placement
    // checks depend on known numbers and not on what the spawn worked out for a mode.
    n.attach_mode = mode;
    SetVec(n.position, 1, 2, 3);
    SetVec(n.angles, 0, 0, 0);
    for (int i = 0; i < 16; ++i) n.frame_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    // The frame is the identity with an x shift of 10. A point taken through it has x = 1 + 10 =
    // 11, while one that skipped it keeps x = 1.
    n.frame_matrix[3] = 10.0f;
    return node;
  }
  static effects::PlacedEffectObject& Placed(uint32_t object) {
    return *GuestRecord<effects::PlacedEffectObject>(object);
  }
  static std::array<float, 3> Vec3(const be_f32* v) { return {v[0], v[1], v[2]}; }
  effects::EffectCallWatch call_watch_;  // the checks read the effect call log
};

TEST_F(ActorEffectsTest, TheInstanceEffectIsPlacedByPointAloneInModeFiveElseUnderTheFrame) {
  const uint32_t attached = Bare(0x1u, 5);
  AttachActorInstanceEffect(attached);
  const uint32_t a = NodeAt(attached).instance_effect;
  ASSERT_NE(a, 0u);
  EXPECT_EQ(Placed(a).definition, 2u) << "owner kinds in mode 5 take effect 2";
  const ActorVariantRecord& v = *GuestRecord<ActorVariantRecord>(NodeAt(attached).kind_variant);
  const float offset = v.scale[2] * v.offset_factor_z;
  // With a zero offset the emitter point would coincide with the node's own position, and the next
  // check could not tell them apart.
  ASSERT_NE(offset, 0.0f);
  EXPECT_EQ(Vec3(Placed(a).position), (std::array<float, 3>{11, 2, 3 + offset})) << "the emitter point, framed";

  struct Case {
    uint32_t mask;
    std::array<float, 3> direction;
  };
  // Outside mode 5 both masks take effect 1; they differ in the direction, which is (0, 0, 1) for
  // 0x2 and zero for 0x10.
  for (const Case& c : {Case{0x2u, {0, 0, 1}}, Case{0x10u, {0, 0, 0}}}) {
    const uint32_t node = Bare(c.mask, 3);
    AttachActorInstanceEffect(node);
    const uint32_t o = NodeAt(node).instance_effect;
    ASSERT_NE(o, 0u);
    EXPECT_EQ(Placed(o).definition, 1u);
    EXPECT_EQ(Placed(o).matrix[3], 10.0f) << "the frame matrix is given";
    EXPECT_EQ(Vec3(Placed(o).direction), c.direction) << c.mask;
    const effects::InstanceRecord* record = effects::ObjectInstanceRecord(o);
    // The callback's argument is the node's address, which is how the end of an effect finds the
    // actor it belongs to. An object without a record has nothing to compare.
    if (record != nullptr) {
      EXPECT_EQ(record->finish_callback, GuestAddressOf<&OnActorInstanceEffectEnd>());
      EXPECT_EQ(record->finish_argument, node);
    }
  }
}

TEST_F(ActorEffectsTest, AKeptNodeIsHeldUntilItsInstanceEffectEndsAndThenReused) {
  // No RecordingKind call here, so the kind's own spawn attaches the instance effect and sets the
  // keep bit.
  const uint32_t node = SpawnKind(kInstanceKind, 0x1u);
  ASSERT_NE(node, 0u);
  ActorNode& n = NodeAt(node);
  ASSERT_NE(n.instance_effect, 0u);
  ASSERT_NE(n.node_flags & kActorKeep, 0u);
  const uint32_t voice = korvend::test::HeldCueVoice(0x10077);
  n.spawn.sound_handle = voice;
  const int32_t active = Header().active_count;

  // A return of 0 means the node is still reserved, 1 that it was freed. The held node leaves the
  // active count at once but keeps its in-use bit, so its slot cannot be given to another actor
  // while the effect still refers to it.
  EXPECT_EQ(ReleaseActorNode(work_, node), 0) << "kept";
  EXPECT_NE(n.node_flags & kActorInUse, 0u);
  EXPECT_NE(n.node_flags & kActorHeld, 0u);
  EXPECT_EQ(Header().active_count, active - 1) << "no longer counted";
  EXPECT_EQ(FindFirstActorByMask(Scratch(0), 0x1u), active - 1);
  // The search writes the node it found to this address, and 0 stands for no match.
  EXPECT_EQ(*GuestRecord<be_u32>(Scratch(0)), 0u) << "nor found";
  ActorPoolDraw(work_);  // a held node is not drawn: nothing to fail on

  OnActorInstanceEffectEnd(node);
  // The callback completes the postponed release in one go: the state bits, the effect slot and
  // the sound handle are cleared and the voice is let go.
  EXPECT_EQ(n.node_flags & (kActorInUse | kActorKeep | kActorHeld | kActorExpire), 0u);
  EXPECT_EQ(n.instance_effect, 0u);
  EXPECT_EQ(n.spawn.sound_handle, 0u);
  EXPECT_TRUE(korvend::test::ReleasedHeldVoice(voice));

  const uint32_t flags = n.node_flags;
  // The keep bit is the guard. Once it is gone, a repeated call must not write to a slot that a
  // later spawn may own.
  OnActorInstanceEffectEnd(node);
  EXPECT_EQ(n.node_flags, flags) << "a second call finds no keep bit";
  EXPECT_EQ(SpawnKind(3), node) << "the freed node is the first free one";
}

TEST_F(ActorEffectsTest, AnInstanceEffectEndingBeforeTheReleaseLeavesTheNodeLinkedUntilItsRelease) {
  const uint32_t node = SpawnKind(kInstanceKind, 0x1u);
  ASSERT_NE(node, 0u);
  ActorNode& n = NodeAt(node);
  ASSERT_NE(n.node_flags & kActorKeep, 0u);
  const int32_t active = Header().active_count;

  // Nothing has released the node yet, so the callback may drop the effect and the keep bit but
  // must not free the slot.
  OnActorInstanceEffectEnd(node);
  EXPECT_EQ(n.instance_effect, 0u);
  EXPECT_NE(n.node_flags & kActorInUse, 0u) << "still in the active list";
  EXPECT_EQ(n.node_flags & kActorKeep, 0u);
  EXPECT_EQ(Header().active_count, active);
  // Handing out a slot that is still linked would put the same node into the active list twice.
  const uint32_t next = SpawnKind(3);
  EXPECT_NE(next, node) << "a linked node is never handed out again";

  EXPECT_EQ(ReleaseActorNode(work_, node), 1) << "freed by its own release";
  EXPECT_EQ(n.node_flags & kActorInUse, 0u);
  // The second spawn added one node and this release took one away, so the count is back where it
  // was.
  EXPECT_EQ(Header().active_count, active);
  uint32_t walked = 0;
  // The bound on the walk ends the loop even if the links form a ring; the count then differs from
  // active_count and the check fails.
  for (uint32_t at = Header().active_head; at != 0u && walked <= static_cast<uint32_t>(kActorNodeCount); at = NodeAt(at).next) ++walked;
  EXPECT_EQ(walked, static_cast<uint32_t>(Header().active_count)) << "the active list ends";
}

TEST_F(ActorEffectsTest, ANodeWithoutAnInstanceEffectIsNotKept) {
  const uint32_t node = Bare(0x1u, 0);
  {
    // The effect pool is held full just for this block, so the attach finds no free object. It is
    // released again before the node is.
    const effects::test::HeldEffectPool full;
    AttachActorInstanceEffect(node);
  }
  EXPECT_EQ(NodeAt(node).instance_effect, 0u);
  // The keep bit may be set only when an effect was really made. Without one no end callback would
  // come, and the node would stay held after its release.
  EXPECT_EQ(NodeAt(node).node_flags & kActorKeep, 0u);
  EXPECT_EQ(ReleaseActorNode(work_, node), 1) << "freed at once, not reserved until the stage ends";
  EXPECT_EQ(NodeAt(node).node_flags & kActorInUse, 0u);
}

TEST_F(ActorEffectsTest, ALateEndCallbackAfterThePoolEndedChangesNothing) {
  ActorNode& stray = *GuestRecord<ActorNode>(Scratch(10));
  // With these three bits set, a node of a live pool would be freed by the callback. This one lies
  // in scratch memory, so flags that stay unchanged show that the callback stops once the pool's
  // task is gone.
  stray.node_flags = kActorInUse | kActorKeep | kActorHeld;
  stray.spawn.sound_handle = 5u;
  tasks::DestroyAllTasks();
  OnActorInstanceEffectEnd(Scratch(10));
  EXPECT_EQ(stray.node_flags, kActorInUse | kActorKeep | kActorHeld);
  EXPECT_EQ(stray.spawn.sound_handle, 5u);
}

TEST_F(ActorEffectsTest, TheFixedEffectIdsNeedTheSpawnFlagAndAnOwnerClass) {
  struct Case {
    uint32_t flags;
    uint32_t mask;
    uint32_t id_a;
    uint32_t id_b;
  };
  const ActorVariantRecord& v = *GuestRecord<ActorVariantRecord>(ActorVariantAddress(0, kInstanceKind));
  // The fixed ids need both conditions: mask 0x1 and mask 0x2 each have their own pair. A mask of
  // 0x10 with the flag, or mask 0x1 without it, falls back to the ids in the kind's variant
  // record.
  for (const Case& c : {Case{kSpawnFixedEffects, 0x1u, 0x02250000u, 0x02250003u},
                        Case{kSpawnFixedEffects, 0x2u, 0x02260000u, 0x02260003u},
                        Case{kSpawnFixedEffects, 0x10u, v.effect_id_a, v.effect_id_b},
                        Case{0u, 0x1u, v.effect_id_a, v.effect_id_b}}) {
    effects::ClearEffectCalls();
    // The flags go in before Bare, because SpawnKind takes them from the spawn record.
    Spawn().spawn_flags = c.flags;
    const uint32_t node = Bare(c.mask, 0);
    AttachActorEffectObject(node);
    // Both stay 0 if the expected kind of call is not logged, so the fixed-id cases fail then too.
    uint32_t a = 0, b = 0;
    for (const effects::EffectCall& call : effects::GetEffectCalls()) {
      if (call.kind != effects::EffectCallKind::kCreateHandledEffectObjectD) continue;
      a = call.args[0];
      b = call.args[1];
      EXPECT_EQ(call.third, (std::array<float, 3>{1, 1, 1})) << "unit scale";
    }
    EXPECT_EQ(a, c.id_a) << c.flags << " " << c.mask;
    EXPECT_EQ(b, c.id_b);
    ReleaseAllActors();
  }
}

TEST_F(ActorEffectsTest, TheAttachedEffectSitsAheadOfTheNodeUnderFrameAndLocalInEveryMode) {
  for (int32_t mode : {0, 3}) {
    const uint32_t node = Bare(0u, mode);
    ActorNode& n = NodeAt(node);
    for (int i = 0; i < 16; ++i) n.local_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    n.local_matrix[7] = 2.0f;
    const ActorVariantRecord& v = *GuestRecord<ActorVariantRecord>(n.kind_variant);
    const GuestPtr<be_f32> out = Floats(1);
    UpdateActorEffectObject(node, out);
    // The 10 comes from the frame, the 2 from the local matrix and z from the variant's offset.
    // The node's position (1, 2, 3) takes no part.
    EXPECT_EQ(Vec(out.get()), (std::array<float, 3>{10, 2, v.scale[2] * v.offset_factor_z})) << mode;
  }
}

// The scale falls off with the view depth by the kind's attenuation row,
// (owner kinds A, else B), and takes the row's floor behind the viewer; with
// no current view the matrix stack's top (here the identity) stands in.
TEST_F(ActorEffectsTest, TheAttachedEffectScaleFollowsTheViewDepth) {
  const std::array<float, 16> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  struct Case {
    uint32_t mask;
    float z;
    bool view;
  };
  // The first two cases compare the two rows at the same depth, the third lies behind the viewer,
  // and the last has no view.
  for (const Case& c : {Case{0x1u, -40.0f, true}, Case{0x10u, -40.0f, true}, Case{0x1u, 3.0f, true},
                        Case{0x10u, -7.5f, false}}) {
    if (c.view) {
      SetView(identity, identity);
    } else {
      ClearView();
    }
    const uint32_t node = Bare(c.mask, 0);
    ActorNode& n = NodeAt(node);
    n.attached_effect = effects::NewModelEffectObject();  // a transform model object to take the motion
    ASSERT_NE(n.attached_effect, 0u);
    // The type is set by hand, since the update has to recognise the transform layout in order to
    // write the scale that is read back below.
    effects::ModelEffect<effects::TransformModelEffect>(n.attached_effect).head.type = effects::kTransformModelLayout;
    SetVec(n.world_position, 2, -1, c.z);
    UpdateActorEffectObject(node, Floats(1));
    const std::array<be_f32, 4>& t = c.mask == 0x1u ? *ActorAttenuationA : *ActorAttenuationB;
    const double d = -static_cast<double>(c.z);
    // For z = -40, d is 40 and a = 1600 * t[3] + 40 * t[2] + t[1], from which the scale is t[0] *
    // (1 - 1 / a). At z = 3 the depth terms drop out and a is t[1] alone, which gives the floor.
    const double a = c.z < 0.0f ? (double{t[3]} * d + double{t[2]}) * d + double{t[1]} : double{t[1]};
    const double expected = double{t[0]} * (1.0 - 1.0 / a);
    const auto& o = effects::ModelEffect<effects::TransformModelEffect>(n.attached_effect);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(o.scale[i], expected, 1e-6 * expected) << c.mask << " " << c.z;
    ReleaseAllActors();
  }
}

TEST_F(ActorEffectsTest, TheReleaseHandlersLetGoOfWhatTheNodeHolds) {
  const uint32_t empty = Bare(0u, 0);
  // A pending cue shows whether a release with an empty handle reaches a sound that is not the
  // node's.
  korvend::test::PendCue(0x10099);
  ReleaseHandlerEffects(empty);
  ReleaseHandlerEffectsAndSound(empty);
  EXPECT_FALSE(korvend::test::CueDropped(0x10099)) << "empty slots release nothing";

  // The probe has to live to the end of the test, because the finish effect is attached a second
  // time further down.
  const camera::test::GroupRowProbe finish_group(18);  // the finish effect's group, spawnable for the check
  const uint32_t node = Bare(0x1u, 0);
  AttachActorInstanceEffect(node);
  AttachActorFinishEffect(node);
  ActorNode& n = NodeAt(node);
  ASSERT_NE(n.instance_effect, 0u);
  ASSERT_NE(n.finish_effect, 0u);
  ReleaseHandlerEffects(node);
  EXPECT_NE(n.instance_effect, 0u) << "kept for the end callback";
  EXPECT_EQ(n.finish_effect, 0u);
  // The release merely starts the effect's end. The node's slot stays filled until
  // OnActorInstanceEffectEnd clears it.
  if (const effects::InstanceRecord* record = effects::ObjectInstanceRecord(n.instance_effect)) {
    EXPECT_NE(record->ending, 0u);
  }

  const uint32_t voice = korvend::test::HeldCueVoice(0x10098);
  n.loop_sound_handle = voice;
  // The first handler emptied the finish slot, so it is filled again to show that the second
  // handler clears it as well.
  AttachActorFinishEffect(node);
  ReleaseHandlerEffectsAndSound(node);
  EXPECT_EQ(n.finish_effect, 0u);
  EXPECT_EQ(n.loop_sound_handle, 0u);
  EXPECT_TRUE(korvend::test::ReleasedHeldVoice(voice));
}

}  // namespace
}  // namespace korvend::actors::test
