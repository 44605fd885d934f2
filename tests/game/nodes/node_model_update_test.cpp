// The model instance update's record (fields, flags word, the turret part
// list, type 25's spin, type 27's pair offset, the strength ratio) and the
// node drawing's gates.

#include "presentation_fixture.h"

#include "game/flow/light_set_stack.h"
#include "game/math/angles.h"
#include "game/math/matrix_stack.h"
#include "game/nodes/image_constants_node_presentation.h"
#include "game/nodes/node_drawing.h"
#include "game/nodes/node_model_update.h"
#include "game/scene/model_instance.h"
#include "game/scene/scene_object_records.h"
#include "game/scene/scene_part_table.h"
#include "game/tasks/frame_timer.h"

#include <bit>
#include <cmath>

namespace korvend::nodes::test {
namespace {

// Checks how a node's state becomes the parameter record for its model instance, how that record
// is handed over, and what gets drawn. Typed builds a node with a kind entry and a zeroed instance
// of its own, and Compose fills the record and the part list in one scratch block. That block is
// reused by each Compose in a test, so a returned reference shows the latest node's values only.
// The later tests go through UpdateNodeModelInstance and DrawNode, and judge them by the marks
// they leave on instances and part tables.
class NodeModelUpdateTest : public PresentationTest {
 protected:
  // A scoring node whose kind entry names model type `type` and full
  // strength `full`, with a model instance of its own.
  Task7Node& Typed(int32_t type, uint32_t flags = 0, int32_t full = 4) {
    Task7Node& n = Make(5, kNodeScoring | flags);
    // A private entry lets a test pick the model type and full strength without changing the
    // shared kind table.
    const uint32_t entry = core::OperatorNew(sizeof(NodeKindEntry));
    *GuestRecord<NodeKindEntry>(entry) = NodeKindEntry{};
    GuestRecord<NodeKindEntry>(entry)->model_type = type;
    GuestRecord<NodeKindEntry>(entry)->full_strength = full;
    n.kind_entry = entry;
    const uint32_t instance = core::OperatorNew(sizeof(scene::ModelInstance));
    // Starting from zero means that a flag found later was set by the code under test or by the
    // test itself.
    std::memset(GuestRecord<uint8_t>(instance), 0, sizeof(scene::ModelInstance));
    n.model_instance = instance;
    return n;
  }
  static uint32_t InstanceFlags(const Task7Node& n) { return GuestRecord<scene::ModelInstance>(n.model_instance)->flags; }
  const scene::ModelUpdateParams& Compose(Task7Node& n) {
    ComposeNodeModelParams(n, params(), parts());
    return *params();
  }
  GuestPtr<scene::ModelUpdateParams> params() const { return GuestPtr<scene::ModelUpdateParams>(scratch_.address()); }
  GuestPtr<scene::NodeOverride> parts() const {
    // The part list starts directly behind the record, so the two must stay within the one block.
    return GuestPtr<scene::NodeOverride>(scratch_.address() + static_cast<uint32_t>(sizeof(scene::ModelUpdateParams)));
  }
  // Three list slots are needed: two turret parts and the end marker.
  GuestStackScratch scratch_{sizeof(scene::ModelUpdateParams) + 3 * sizeof(scene::NodeOverride)};
};

TEST_F(NodeModelUpdateTest, TheRecordCarriesTheNodesPlacementAndState) {
  Task7Node& n = Typed(5);
  n.strength = 3;
  for (int i = 0; i < 16; ++i) {
    n.world_matrix[i] = static_cast<float>(i);
    // Negated values tell the local matrix from the world matrix, so swapping the two would fail
    // the checks.
    n.local_matrix[i] = static_cast<float>(-i);
  }
  // The numbers run on from 1 to 15 across the five vectors, so a component copied from the wrong
  // vector or axis gives a wrong value.
  Set(n.position, 1, 2, 3);
  Set(n.rotation, 4, 5, 6);
  Set(n.secondary_vector, 7, 8, 9);
  Set(n.anchor_point, 10, 11, 12);
  Set(n.hit_point, 13, 14, 15);
  n.hitting_actor_kind = 6;
  n.last_launch_kind = 2;
  n.last_launch_point = 5;
  PlayerAt(20, 21, 22);
  const scene::ModelUpdateParams& p = Compose(n);
  EXPECT_EQ(p.matrix[5], 5.0f);
  EXPECT_EQ(p.local_matrix[5], -5.0f);
  EXPECT_EQ(p.position[2], 3.0f);
  EXPECT_EQ(p.angles[0], 4.0f);
  EXPECT_EQ(p.facing[1], 8.0f);
  EXPECT_EQ(p.view_offset[2], 12.0f);
  EXPECT_EQ(p.player_position[0], 20.0f);
  EXPECT_EQ(p.key_index, 6);
  EXPECT_EQ(p.point[1], 14.0f);
  EXPECT_EQ(p.fade, 0.75f) << "strength over full strength";
  EXPECT_EQ(p.actor_kind, 2);
  EXPECT_EQ(p.emit_index, 5);
  EXPECT_EQ(p.main_input, 0.0f) << "the words the node does not fill stay zero";
  EXPECT_EQ(p.speed, 0.0f);
  EXPECT_EQ(p.mounted_kind, 0);
  EXPECT_FALSE(p.overrides);
  EXPECT_EQ(p.offset[0], 0.0f);
}

TEST_F(NodeModelUpdateTest, TheFlagsWordFollowsTheNodeAndItsModelType) {
  struct Case {
    int32_t type, kind;
    uint32_t flags, motion_flags;
    int32_t link;
    uint32_t word;
  };
  constexpr uint32_t spawner = kNodeLoopingSpawner;
  // The top bit is set in each row. A shot hit adds 0x20000000, a path launch 0x10000000, and
  // motion flag 0x00100000 appears one bit higher. Type 27 adds 0x40000000 only as a looping
  // spawner with a nonzero link id, and kind 23 then adds 0x00400000. Type 33 needs just the
  // spawner flag for 0x00800000.
  const Case cases[] = {
      {5, 5, 0, 0, 0, 0x80000000},
      {5, 5, kNodeShotHit, 0, 0, 0xA0000000},
      {5, 5, kNodePathLaunched, 0, 0, 0x90000000},
      {5, 5, 0, 0x00100000, 0, 0x80200000},
      {27, 5, spawner, 0, 3, 0xC0000000},
      {27, 23, spawner, 0, 3, 0xC0400000},
      {27, 23, spawner, 0, 0, 0x80000000},
      {27, 23, 0, 0, 3, 0x80000000},
      {33, 5, spawner, 0, 0, 0x80800000},
      {33, 5, 0, 0, 0, 0x80000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " kind " << c.kind << " flags " << c.flags);
    Task7Node& n = Typed(c.type, c.flags);
    n.kind = c.kind;
    n.motion_block.motion_flags = c.motion_flags;
    n.link_id = c.link;
    Set(n.position, 1, 2, 3);
    Set(n.pair_offset, 10, 20, 30);
    const scene::ModelUpdateParams& p = Compose(n);
    EXPECT_EQ(p.flags, c.word);
    const bool paired = (c.word & 0x40000000u) != 0u;
    // The offset is the position plus the pair offset, 1 + 10 = 11 in x and 3 + 30 = 33 in z;
    // without the bit it stays 0 although the node has a pair offset.
    EXPECT_EQ(p.offset[0], paired ? 11.0f : 0.0f) << "the pair's offset only with the capture";
    EXPECT_EQ(p.offset[2], paired ? 33.0f : 0.0f);
  }
}

TEST_F(NodeModelUpdateTest, TurretTypesGetTheirTwoPartsAndType25KeepsTurning) {
  for (int32_t type = 1; type <= 42; ++type) {
    SCOPED_TRACE(type);
    Task7Node& n = Typed(type);
    n.part_yaw = 0.25f;
    n.part_yaw_offset = 0.5f;
    n.part_pitch = -0.125f;
    n.part_pitch_offset = 0.25f;
    const scene::ModelUpdateParams& p = Compose(n);
    // The range leaves a gap at 28, so types 29 and 30 are listed apart.
    const bool turret = type == 10 || (type >= 19 && type <= 27) || type == 29 || type == 30;
    EXPECT_EQ(static_cast<bool>(p.overrides), turret);
    EXPECT_EQ((InstanceFlags(n) & 0x2000u) != 0u, turret);
    if (!turret) continue;
    const float unit = *kNodeAngleUnit;
    const scene::NodeOverride* list = &*parts();
    EXPECT_EQ(p.overrides.address(), parts().address());
    EXPECT_EQ(list[0].node_id, 48);
    EXPECT_EQ(list[0].flags, 4u);
    EXPECT_EQ(list[0].angles[0], 0.0f);
    // The yaw is read back from the node instead of using 0.25, because composing type 25 advances
    // it first; for the other types the sum is 0.25 + 0.5 = 0.75.
    EXPECT_EQ(list[0].angles[1], unit * (n.part_yaw + 0.5f));
    EXPECT_EQ(list[1].node_id, 49);
    EXPECT_EQ(list[1].flags, 6u);
    // Pitch and its offset add up to -0.125 + 0.25 = 0.125, scaled by the same unit as the yaw.
    EXPECT_EQ(list[1].angles[0], unit * 0.125f);
    EXPECT_EQ(list[1].angles[1], list[0].angles[1]);
    // The third slot ends the list.
    EXPECT_EQ(list[2].node_id, -1);
  }
  const float rate = tasks::gFrameTimer->rate_factor;
  // A fixed rate makes each Compose turn the part by the same step; the old rate is put back once
  // the spin is done.
  tasks::gFrameTimer->rate_factor = 1.0f;
  Task7Node& spinner = Typed(25);
  // Just below pi, close to the point where the angle has to wrap.
  spinner.part_yaw = 3.1f;
  for (int frame = 0; frame < 200; ++frame) Compose(spinner);
  EXPECT_NE(spinner.part_yaw, 3.1f);
  // Wrapping an angle already in range returns it unchanged, so equality shows that the stored
  // value was wrapped.
  EXPECT_EQ(spinner.part_yaw, math::WrapAngle(spinner.part_yaw)) << "kept in the principal range";
  EXPECT_LE(std::fabs(spinner.part_yaw), 3.1416f);
  tasks::gFrameTimer->rate_factor = rate;
  // Type 24 is a turret too, which shows that the turning belongs to type 25 and not to turrets as
  // a group.
  Task7Node& other = Typed(24);
  other.part_yaw = 0.5f;
  Compose(other);
  EXPECT_EQ(other.part_yaw, 0.5f);
}

TEST_F(NodeModelUpdateTest, AZeroFullStrengthGivesTheUnitRatioAndANonScoringNodeIsLeftAlone) {
  // Full strength 0 would make the ratio 3 / 0, so the record must fall back to 1.
  Task7Node& n = Typed(5, 0, 0);
  n.strength = 3;
  EXPECT_EQ(Compose(n).fade, 1.0f);
  // Type 25 is chosen because composing would turn its yaw and set the turret flag; both staying
  // as they were shows that the update returned before composing.
  Task7Node& idle = Typed(25);
  idle.flags = idle.flags & ~kNodeScoring;
  idle.part_yaw = 0.5f;
  UpdateNodeModelInstance(idle);
  EXPECT_EQ(idle.part_yaw, 0.5f);
  EXPECT_EQ(InstanceFlags(idle), 0u);
}

TEST_F(NodeModelUpdateTest, TheUpdateHandsTheRecordToTheInstanceByItsType) {
  Task7Node& n = Typed(5);
  scene::ModelInstance& m = *GuestRecord<scene::ModelInstance>(n.model_instance);
  m.flags = scene::kModelNoMotionStep;
  m.state_word = 7;
  Set(n.position, 1, 2, 3);
  Set(n.rotation, 4, 5, 6);
  UpdateNodeModelInstance(n);
  for (int i = 0; i < 6; ++i) {
    // The instance keeps its parameters as raw 32-bit words, so the bits are reinterpreted as
    // floats; a numeric conversion would give other values.
    EXPECT_EQ(std::bit_cast<float>(uint32_t{m.params[i]}), static_cast<float>(i + 1)) << "position, then angles: " << i;
  }
  // The state word of 7 set above is copied here after the record has been handled, so finding it
  // shows that the update ran to its end.
  EXPECT_EQ(m.previous_state_word.get(), 7u) << "the update's last step";
}

TEST_F(NodeModelUpdateTest, OnlyAnActiveNodeIsDrawnAndTheDrawLeavesTheStacksBalanced) {
  EXPECT_EQ(IsNodeManagerSwitchSet(), 0u);
  Task7Node& shown = Typed(5);
  Task7Node& waiting = Typed(5);
  waiting.flags = waiting.flags & ~kNodeActive;
  for (Task7Node* n : {&shown, &waiting}) {
    // Set on both instances beforehand: the draw clears this bit while the manager's switch is
    // clear, so a bit still set marks a node that was passed over.
    GuestRecord<scene::ModelInstance>(n->model_instance)->flags = 0x8000u;
    for (int i = 0; i < 16; ++i) n->world_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    n->entry_id = 255;
  }
  // Both stacks are shared with the rest of the drawing, so each push made for a node needs its
  // pop, also when the node is skipped.
  const int32_t depth = (*math::gCurrentMatrixStack)->depth;
  const uint32_t context = flow::ContextStackGet();
  // Mask 0 and mask 3 take different drawing paths, and both have to leave the stacks as they
  // found them.
  for (uint32_t mask : {0u, 3u}) {
    flow::gGameState->mask_word = mask;
    DrawNode(GuestPtrTo(&shown).address());
    DrawNode(GuestPtrTo(&waiting).address());
  }
  EXPECT_EQ(InstanceFlags(shown) & 0x8000u, 0u) << "the switch is clear";
  EXPECT_EQ(InstanceFlags(waiting) & 0x8000u, 0x8000u) << "a waiting node is not touched";
  EXPECT_EQ((*math::gCurrentMatrixStack)->depth, depth);
  EXPECT_EQ(flow::ContextStackGet(), context);
}

// Each of the node's five scene objects is drawn unless mask 3 hides them
// (either of its bits: the model is drawn alone then), and C only while the node is not locked.
// An object reached by the draw has its part table's name cache emptied.
TEST_F(NodeModelUpdateTest, TheSceneObjectsFollowMaskThreeAndCWaitsWhileLocked) {
  Task7Node& n = Typed(5);
  for (int i = 0; i < 16; ++i) n.world_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
  n.entry_id = 255;
  // The order matters: index 2 is C, the slot expected to be false for a locked node.
  scene::SceneObjectHandle* objects[] = {&n.scene_object_a, &n.scene_object_b, &n.scene_object_c, &n.scene_object_d,
                                         &n.scene_object_e};
  std::vector<scene::ScenePartTable*> tables;
  for (scene::SceneObjectHandle* handle : objects) {
    const uint32_t object = core::OperatorNew(sizeof(scene::SceneObject));
    std::memset(GuestRecord<uint8_t>(object), 0, sizeof(scene::SceneObject));
    const uint32_t table = core::OperatorNew(sizeof(scene::ScenePartTable));
    // Each object has its own zeroed table, so the tables show separately which objects were
    // reached.
    std::memset(GuestRecord<uint8_t>(table), 0, sizeof(scene::ScenePartTable));
    GuestRecord<scene::SceneObject>(object)->parts = GuestPtr<scene::ScenePartTable>(table);
    *handle = scene::SceneObjectHandle(object);
    tables.push_back(GuestRecord<scene::ScenePartTable>(table));
  }
  const auto reached = [&](uint32_t mask, uint32_t flags) {
    // Set to 1 again before each draw, since a count emptied by an earlier call would otherwise be
    // taken for a new draw.
    for (scene::ScenePartTable* t : tables) t->cache_count = 1u;
    flow::gGameState->mask_word = mask;
    // The flags are rebuilt from scratch, so a lock passed to one call does not carry over into
    // the next.
    n.flags = kNodeInUse | kNodeActive | kNodeScoring | flags;
    DrawNode(GuestPtrTo(&n).address());
    std::vector<bool> drawn;
    for (scene::ScenePartTable* t : tables) drawn.push_back(t->cache_count == 0u);
    return drawn;
  };
  EXPECT_EQ(reached(0u, 0u), std::vector<bool>(5, true));
  EXPECT_EQ(reached(3u, 0u), std::vector<bool>(5, false)) << "mask 3 draws the model only";
  EXPECT_EQ(reached(1u, 0u), std::vector<bool>(5, false)) << "either bit of mask 3 hides them";
  // 4 & 3 is 0, so the objects stay visible even though the mask word is not zero.
  EXPECT_EQ(reached(4u, 0u), std::vector<bool>(5, true)) << "another bit does not";
  EXPECT_EQ(reached(0u, kNodeLocked), (std::vector<bool>{true, true, false, true, true})) << "a locked node skips C";
}

}  // namespace
}  // namespace korvend::nodes::test
