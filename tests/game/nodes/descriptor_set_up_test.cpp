// A node filled from its spawn descriptor: the descriptor flags turned into
// node flags, the kinds' rules, the placement in screen space, from the
// frame origin and on player 1's side, and stage 9's raised kind.

#include "node_fixture.h"

#include "game/app_modes/app_mode_record.h"
#include "game/nodes/descriptor_set_up.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_data_records.h"
#include "game/settings/settings_records.h"
#include "game/ui/front_end_mode.h"
#include "game/views/view_table.h"
#include "tests/support/hand_made_view.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>

namespace korvend::nodes {
namespace {

using Vec3 = std::array<float, 3>;

// Holds one descriptor in guest memory that every node of a test is filled from. D() rewrites it,
// Again() adds a new node and fills it from the descriptor's present contents, and the SetUp
// overload with arguments does both. A test that needs more fields calls D(), edits the returned
// record and then calls Again().
class DescriptorSetUpTest : public test::NodeFixture {
 protected:
  void SetUp() override {
    NodeFixture::SetUp();
    work_ = &StartTask();
    descriptor_ = core::OperatorNew(sizeof(NodeDescriptor));
  }
  // Puts back the globals that KindRules changes, so that a later test does not run with the
  // option still on.
  void TearDown() override {
    app_modes::gAppModeRecord->current_mode = 0;
    *ui::gFrontEndMode = -1;
    settings::gSettingsBlockA->options.bytes[9] = 0;
    NodeFixture::TearDown();
  }
  // The record is cleared first, so nothing carries over from an earlier case. The sprite
  // animation is set to -1 because 0 is a usable animation: with descriptor flag 0x8 it would add
  // a node flag.
  NodeDescriptor& D(uint8_t kind, uint32_t flags, const Vec3& at = {}) {
    NodeDescriptor& d = *GuestRecord<NodeDescriptor>(descriptor_);
    d = NodeDescriptor{};
    d.kind = kind;
    d.flags = flags;
    d.sprite_anim = -1;
    for (int i = 0; i < 3; ++i) d.position[i] = at[static_cast<size_t>(i)];
    return d;
  }
  Task7Node& SetUp(uint8_t kind, uint32_t flags, const Vec3& at = {}) {
    D(kind, flags, at);
    return Again();
  }
  // Leaves the descriptor alone, so a test can change other state, such as the current player, and
  // fill a second node from the same data.
  Task7Node& Again() {
    Task7Node& n = *AddTask7Node(*work_);
    SetUpNodeFromDescriptor(*work_, n, descriptor_);
    return n;
  }
  static Vec3 V(const be_f32* v) { return {v[0], v[1], v[2]}; }

  NodeManagerWork* work_ = nullptr;
  uint32_t descriptor_ = 0;
};

// Node flags are compared for equality, so an extra bit fails as surely as a missing one.
// Descriptor flag 0x4000 adds no node flag but must still be kept in descriptor_flags, and only
// 0x10000 and 0x80000 touch the visibility flags.
TEST_F(DescriptorSetUpTest, DescriptorFlagsBecomeNodeFlags) {
  // Present on each node of kind 5, so the table lists only what the descriptor flag adds: 0x10 is
  // expected to give kBase | 0x02080000.
  constexpr uint32_t kBase = kNodeInUse | kNodeScoring;
  struct Case {
    uint32_t descriptor, node, visibility;
  };
  // Kind 5 has no kind flag and no kind rule.
  for (const Case& c : {Case{0x10, 0x02080000, 0}, Case{0x1, 0x00900000, 0}, Case{0x40, 0x00400000, 0},
                        Case{0x2000, 0x00020000, 0}, Case{0x1000, 0x02040000, 0}, Case{0x80, 0x00200000, 0},
                        Case{0x800, 0x00008000, 0}, Case{0x400, 0x00000400, 0}, Case{0x10000, 0x02750400, 0x40000000},
                        Case{0x20000, 0x02450000, 0}, Case{0x40000, 0x02040000, 0}, Case{0x80000, 0x02250400, 0x40000000},
                        Case{0x100000, 0x02440000, 0}, Case{0x200000, 0x02000000, 0}, Case{0x4000, 0, 0}}) {
    const Task7Node& n = SetUp(5, c.descriptor);
    EXPECT_EQ(n.flags, kBase | c.node) << std::hex << c.descriptor;
    EXPECT_EQ(n.visibility_flags, c.visibility) << std::hex << c.descriptor;
    EXPECT_EQ(n.descriptor_flags, c.descriptor);
  }
}

TEST_F(DescriptorSetUpTest, TheFieldsComeFromTheDescriptorAndTheKindEntry) {
  NodeDescriptor& d = D(6, 0, {1, 2, 3});
  // Delay and countdown become floats in the node, and the countdown keeps its sign: -4 gives
  // -4.0.
  d.start_delay = 12;
  d.countdown = -4;
  d.link_id = 9;
  d.link_target_id = 3;
  d.events = 0x1234;
  const Task7Node& n = Again();
  EXPECT_EQ(float{n.start_delay}, 12.0f);
  EXPECT_EQ(float{n.countdown}, -4.0f);
  // The descriptor sets no strength here; the value belongs to kind 6.
  EXPECT_EQ(n.strength, 10);
  EXPECT_EQ(n.kind_entry, GetTask7TableEntry(6));
  EXPECT_EQ(n.link_id, 9);
  EXPECT_EQ(n.link_target_id, 3);
  EXPECT_EQ(n.event_cursor, 0x1234u);
  EXPECT_EQ(V(n.position), (Vec3{1, 2, 3})) << "placed at activation; the position is the placement";
  EXPECT_EQ(V(n.spawn_position), (Vec3{1, 2, 3}));
  EXPECT_EQ(n.descriptor, descriptor_);
}

// Only the bits named in set and clear are checked; other flags may take any value. Kind 15 shows
// the effect of the sprite animation: without it 0x100 must be absent, with it 0x100 and
// 0x01000000 are both present.
TEST_F(DescriptorSetUpTest, KindRules) {
  struct Case {
    uint8_t kind;
    uint32_t descriptor;
    bool option;
    uint32_t set, clear;
    int32_t behaviour;
  };
  // Descriptor flag 0x8 with a sprite animation gives 0x01000000 at set-up.
  for (const Case& c : {Case{0, 0, false, 0x00020000, kNodeScoring, 0}, Case{15, 0, false, 0x1000, 0x100, 6},
                        Case{15, 0x8, false, 0x01001100, 0, 6}, Case{22, 0, true, 0x00020400, 0x1000, 0},
                        Case{22, 0, false, 0x00021400, 0, 6}, Case{24, 0, false, 0x00021400, 0, 6},
                        Case{29, 0, false, 0x00020420, 0x1000, 0}, Case{34, 0, false, 0, kNodeScoring, 0},
                        Case{30, 0, false, 0x1000, 0, 6}, Case{28, 0, false, kNodeScoring, 0x1000, 0}}) {
    SCOPED_TRACE(testing::Message() << int{c.kind} << " " << c.descriptor << " " << c.option);
    // Only the mode changes with the option; the front-end mode and option byte 9 are the same in
    // every case. For kind 22, mode 7 removes flag 0x1000 and leaves behaviour 0, while mode 0
    // sets the flag and gives behaviour 6.
    app_modes::gAppModeRecord->current_mode = c.option ? 7 : 0;
    *ui::gFrontEndMode = 0;
    settings::gSettingsBlockA->options.bytes[9] = 3;
    NodeDescriptor& d = D(c.kind, c.descriptor);
    if (c.descriptor == 0x8) d.sprite_anim = 0;
    const Task7Node& n = Again();
    EXPECT_EQ(n.flags & c.set, c.set);
    EXPECT_EQ(n.flags & c.clear, 0u);
    EXPECT_EQ(n.behaviour_state, c.behaviour);
  }
}

// The frame origin is subtracted from x and z but not from y: 10 - 5 = 5, 20 stays 20 although the
// origin's y is 100, and 30 - (-7) = 37. For the second player x is first shifted by -60, giving a
// placement of -50 and a position of -55, while spawn_position keeps the descriptor's unshifted
// values.
TEST_F(DescriptorSetUpTest, FrameRelativeNodesOnPlayerOnesSideShiftAndLeaveTheFrameOrigin) {
  work_->frame_origin[0] = 5.0f;
  work_->frame_origin[1] = 100.0f;
  work_->frame_origin[2] = -7.0f;
  const Task7Node& p0 = SetUp(5, 0x1 | 0x8, {10, 20, 30});
  EXPECT_EQ(V(p0.placement), (Vec3{10, 20, 30}));
  EXPECT_EQ(V(p0.position), (Vec3{5, 20, 37}));
  EXPECT_NE(p0.flags & 0x00100000, 0u);
  player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(1));
  // Same descriptor as before; only the current player differs, so the changes in the results come
  // from the player's side.
  const Task7Node& p1 = Again();
  EXPECT_EQ(V(p1.placement), (Vec3{10 - 60.0f, 20, 30})) << "the second player's offset";
  EXPECT_EQ(V(p1.position), (Vec3{10 - 60.0f - 5, 20, 37}));
  EXPECT_EQ(V(p1.world_position), V(p1.placement)) << "its motion is set up at once";
  EXPECT_EQ(V(p1.spawn_position), (Vec3{10, 20, 30}));
}

// The raise is 12, from 1 to 13, and needs both conditions: kind 15 on stage 9 and kind 16 on
// stage 8 stay at 1.
TEST_F(DescriptorSetUpTest, KindSixteenIsRaisedOnStageNine) {
  flow::SetStageNumber(9);
  EXPECT_EQ(SetUp(16, 0, {0, 1, 0}).placement[1], 13.0f);
  EXPECT_EQ(SetUp(15, 0, {0, 1, 0}).placement[1], 1.0f);
  flow::SetStageNumber(8);
  EXPECT_EQ(SetUp(16, 0, {0, 1, 0}).placement[1], 1.0f);
}

TEST_F(DescriptorSetUpTest, AScreenSpaceNodeAtTheViewCentreLandsOnTheTranslationPlusItsDepth) {
  views::ViewRecord& view = korvend::test::MakeCurrentView(0);
  view.centre_pixels[0] = 640.0f;
  view.centre_pixels[1] = 360.0f;
  view.proj_scale = 2.0f;
  // Stored row by row, with the translation in elements 3, 7 and 11. At the view centre the x and
  // y offsets are 0, so only the third column times the depth is added: 10 + 16 = 26, 20 + 32 =
  // 52, 30 + 6 = 36.
  const float m[16] = {0.5f, 1, 2, 10, 3, 0.25f, 4, 20, 5, 6, 0.75f, 30, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) work_->placement_matrix[i] = m[i];
  const Task7Node& centre = SetUp(5, 0x2, {640, 360, 8});
  EXPECT_EQ(V(centre.position), (Vec3{10 + 2 * 8.0f, 20 + 4 * 8.0f, 30 + 0.75f * 8.0f}));

  // Off centre, bit for bit the fused sums in their order.
  const Task7Node& n = SetUp(5, 0x2, {650, 340, 8});
  // Pixel offsets are scaled by depth over projection scale and negated: d = 4, so 10 pixels right
  // gives X = -40 and 20 pixels up gives Y = 80. The depth itself goes in unscaled.
  const float d = 8.0f / 2.0f;
  const float X = (650.0f - 640.0f) * -d;
  const float Y = (340.0f - 360.0f) * -d;
  const float z = 8.0f;
  // A fused multiply-add rounds once, so the nesting can decide the last bit. The first two rows
  // start from the z product, the third from the X product, and the translation is added last in a
  // separate step. The results here are 86, -48 and 316.
  const Vec3 want{std::fmaf(m[0], X, std::fmaf(m[1], Y, m[2] * z)) + m[3],
                  std::fmaf(m[4], X, std::fmaf(m[5], Y, m[6] * z)) + m[7],
                  std::fmaf(m[10], z, std::fmaf(m[9], Y, m[8] * X)) + m[11]};
  // Comparing bit patterns is stricter than comparing floats, which would take 0.0 and -0.0 as
  // equal.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(std::bit_cast<uint32_t>(V(n.position)[i]), std::bit_cast<uint32_t>(want[i])) << i;
  }
}

}  // namespace
}  // namespace korvend::nodes
