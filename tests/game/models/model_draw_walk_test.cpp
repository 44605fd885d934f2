// The draw walk: which parts draw with which alpha, the facing modes on the
// matrix stack's top, the fade factors and the sprite parameter word, over
// parts linked by hand; then the registry's pass over its entries.

#include "game/models/model_entries.h"
#include "game/models/model_registry.h"
#include "game/models/model_registry_draw.h"
#include "game/sprites/sprite_draw_params.h"
#include "tests/game/models/model_draw_fixture.h"
#include "tests/support/model_registry_stage.h"

#include <numbers>

namespace korvend::models::test {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

using DrawWalkTest = ModelDrawFixture;

// Three ways of not drawing meet in one tree. Suppressed part 1 and hidden part 5 take their
// children with them, while part 3, whose node has kNoSprite, is only passed over, so its child 4
// still draws.
TEST_F(DrawWalkTest, HiddenAndSuppressedPartsSkipTheirSubtreesAndAlphasMultiplyDown) {
  // 0 { 1 (suppressed) { 2 }, 3 (no sprite) { 4 }, 5 (hidden) { 6 }, 7 }
  Link(0, {1, 3, 5, 7});
  Link(1, {2});
  Link(3, {4});
  Link(5, {6});
  Part(1).flags = kPartSuppressed;
  Node(3).sprite_id = kNoSprite;
  Part(5).flags = kPartHidden;
  Part(0).alpha = 0.5f;
  Part(3).alpha = 0.5f;
  Part(7).alpha = 0.25f;
  // Traced: the root ends at 0.5 * 0.8 = 0.4. Part 4 sets no alpha of its own here and ends at
  // 0.2, part 3's 0.5 applied to the 0.4. Part 7 ends at 0.25 * 0.4 = 0.1.
  DrawModelPart(PartAddress(0), 0, 0.8f);
  EXPECT_EQ(DrawnOrder(), (std::vector<int>{0, 4, 7}));
  EXPECT_FLOAT_EQ(Drawn(0).alpha, 0.4f);
  EXPECT_FLOAT_EQ(Drawn(4).alpha, 0.4f * 0.5f) << "under a part without sprite, its alpha still applies";
  EXPECT_FLOAT_EQ(Drawn(7).alpha, 0.4f * 0.25f);
  EXPECT_EQ(math::gMatrixStack->depth, 0) << "balanced";
}

TEST_F(DrawWalkTest, FaceViewTurnsTheWholeSubtreeToTheViewKeepingPositionAndScale) {
  Link(0, {1});
  Link(1, {2});
  Part(0).flags = kPartFaceView;
  // The rotations differ (0.3, 0.6 and 0.9) at one position and scale, so a child that kept its
  // own rotation would show another Z column than the root.
  for (int i = 0; i < 3; ++i) SetWorld(i, Placed(0.3f * static_cast<float>(i + 1), {1.0f, 2.0f, 3.0f}, 2.0f));
  // Seen from the parts, the view stands at (4, 3, 0), a distance of 5, which gives the unit
  // direction (0.8, 0.6, 0).
  SetView({1.0f + 4.0f, 2.0f + 3.0f, 3.0f}, kIdentity);
  DrawModelPart(PartAddress(0), 0, 1.0f);
  ASSERT_EQ(DrawnOrder(), (std::vector<int>{0, 1, 2}));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const std::array<float, 3> z = Column(i, 2);
    // The column is as long as the scale, so dividing by 2 leaves the bare direction.
    ExpectNear({z[0] / 2, z[1] / 2, z[2] / 2}, {0.8f, 0.6f, 0.0f}, "local Z at the view");
    // The translation sits in elements 3, 7 and 11, the last entry of each of the first three
    // rows.
    const Matrix& m = Drawn(i).top;
    ExpectNear({m[3], m[7], m[11]}, {1.0f, 2.0f, 3.0f}, "position");
  }
}

TEST_F(DrawWalkTest, TurnZKeepsTheRotationAndTurnsAboutTheLocalZAxis) {
  Part(0).flags = kPartTurnZ;
  SetWorld(0, Placed(0.5f, {0.0f, 0.0f, 0.0f}));
  // The view lies off the XZ plane, so turning towards it has to give the X axis a Y component.
  SetView({3.0f, 4.0f, 0.0f}, kIdentity);
  DrawModelPart(PartAddress(0), 0, 1.0f);
  ExpectNear(Column(0, 2), {std::sin(0.5f), 0.0f, std::cos(0.5f)}, "the part's own Z axis, not cleared");
  // A rotation of 0.5 about Y leaves X at (cos 0.5, 0, -sin 0.5). Its Y component is zero before
  // the draw, so a value above 0.1 can only come from the turn.
  const std::array<float, 3> x = Column(0, 0);
  EXPECT_GT(std::fabs(x[1]), 0.1f) << "the X axis left the XZ plane: turned about Z";
}

TEST_F(DrawWalkTest, FaceViewYStandsThePartUprightFacingTheViewAcrossTheGround) {
  Part(0).flags = kPartFaceViewY;
  Matrix tilted = kIdentity;  // rotated about X by a quarter turn, scale 3
  // Read by columns, Y points along (0, 0, 3) and Z along (0, -3, 0), so neither axis is where the
  // test expects it until the draw has turned the part.
  tilted = {3, 0, 0, 0, 0, 0, -3, 0, 0, 3, 0, 0, 0, 0, 0, 1};
  SetWorld(0, tilted);
  // The view is 6 away along -X and 5 up. The height has to drop out, leaving the direction (-1,
  // 0, 0), which the scale of 3 stretches to (-3, 0, 0).
  SetView({-6.0f, 5.0f, 0.0f}, kIdentity);
  DrawModelPart(PartAddress(0), 0, 1.0f);
  ExpectNear(Column(0, 1), {0.0f, 3.0f, 0.0f}, "upright");
  ExpectNear(Column(0, 2), {-3.0f, 0.0f, 0.0f}, "facing the view within the ground plane");
}

TEST_F(DrawWalkTest, RollTurnsTheYAxisToTheViewAndNothingWithTheViewOnTheZAxis) {
  Part(0).flags = kPartRoll;
  SetView({0.0f, 0.0f, 10.0f}, kIdentity);
  DrawModelPart(PartAddress(0), 0, 1.0f);
  EXPECT_EQ(Drawn(0).top, kIdentity) << "d.x = d.y = 0: no turn";

  // Cleared so that part 0's entry read below is the second draw and not the first.
  g_drawn_parts.clear();
  // The 2 along Z must not tilt the part: only d.x = 10 and d.y = 0 count, so Y goes to (1, 0, 0)
  // while Z stays where it was.
  SetView({10.0f, 0.0f, 2.0f}, kIdentity);
  DrawModelPart(PartAddress(0), 0, 1.0f);
  ExpectNear(Column(0, 1), {1.0f, 0.0f, 0.0f}, "Y towards the view");
  ExpectNear(Column(0, 2), {0.0f, 0.0f, 1.0f}, "about its own Z axis");
}

TEST_F(DrawWalkTest, TheFadeModesFollowHowThePartFacesTheView) {
  struct Case {
    uint32_t mode;
    float angle;  // of the part about Y; the view looks along -Z
    float factor;
  };
  // With d the cosine of the angle, the factors fit 1 - d, 1 - d^2 and 1 - d^4 for modes 1, 2 and
  // 3. At a third of pi, d is 1/2, which gives 0.5, 0.75 and 1 - 1/16 = 0.9375.
  const Case cases[] = {
      {1, 0.0f, 0.0f},       {2, 0.0f, 0.0f},         {3, 0.0f, 0.0f},          // along the view
      {1, kPi / 2, 1.0f},    {2, kPi / 2, 1.0f},      {3, kPi / 2, 1.0f},       // across it
      {1, kPi / 3, 0.5f},    {2, kPi / 3, 0.75f},     {3, kPi / 3, 0.9375f},    // d = 1/2
      {0, kPi / 3, 1.0f},                                                        // no fade
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " angle " << c.angle);
    g_drawn_parts.clear();
    // The mode takes the top two bits of the word, which leaves room for exactly the values 0 to 3
    // used in the cases.
    Part(0).mode = c.mode << 30;
    SetWorld(0, Placed(c.angle, {0.0f, 0.0f, 0.0f}));
    DrawModelPart(PartAddress(0), 0, 0.8f);
    EXPECT_NEAR(Drawn(0).alpha, 0.8f * c.factor, 1e-5f);
  }
  g_drawn_parts.clear();
  Part(0).mode = 1u << 30;
  // At angle 0, mode 1 would give the factor 0. An alpha of exactly 0.8 therefore shows that the
  // fade was skipped: with scale 0 the Z axis has no length and so no direction to compare.
  SetWorld(0, Placed(0.0f, {0.0f, 0.0f, 0.0f}, 0.0f));
  DrawModelPart(PartAddress(0), 0, 0.8f);
  EXPECT_EQ(Drawn(0).alpha, 0.8f) << "a part scaled to nothing is not faded";
}

TEST_F(DrawWalkTest, AFadingPartPassesItsFadedAlphaToItsChildrenAndTheSiblingsAfterIt) {
  // 0 { 1 (fading, factor 1/2) { 2 }, 3 }, 4 after 0
  Link(0, {1, 3});
  Link(1, {2});
  // Part 4 hangs beside the root, outside the list that part 1 is in. It also shows that the walk
  // goes on to the siblings of the part it is given.
  Part(0).sibling = PartAddress(4);
  Part(1).mode = 1u << 30;
  Part(1).alpha = 0.5f;
  SetWorld(1, Placed(kPi / 3, {0.0f, 0.0f, 0.0f}));
  // Traced: part 1 receives 1.0 and its factor of 1/2 turns that into 0.5, which replaces the
  // incoming alpha for the rest of its sibling list. Its own alpha of 0.5 comes on top for itself
  // and its child, giving 0.25, and does not reach part 3.
  DrawModelPart(PartAddress(0), 0, 1.0f);
  ASSERT_EQ(DrawnOrder(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_NEAR(Drawn(1).alpha, 0.5f * 0.5f, 1e-6f);
  EXPECT_NEAR(Drawn(2).alpha, 0.5f * 0.5f, 1e-6f) << "the child: the part's alpha times the faded alpha";
  EXPECT_NEAR(Drawn(3).alpha, 0.5f, 1e-6f) << "the sibling after it: the faded alpha";
  EXPECT_EQ(Drawn(4).alpha, 1.0f) << "the root's sibling is not under the fade";
}

TEST_F(DrawWalkTest, TheParameterWordIsSetForFlaggedPartsAndResetAfterEachDraw) {
  Link(0, {1});
  Part(0).flags = kPartSpriteParam;
  Part(0).frame = 3;
  // Part 1 has a frame but not the flag. A 7 in its parameter would mean the flag was not looked
  // at, and a 3 that the word was not reset after part 0.
  Part(1).frame = 7;
  DrawModelPart(PartAddress(0), 0, 1.0f);
  EXPECT_EQ(Drawn(0).param, 3);
  EXPECT_EQ(Drawn(1).param, -1) << "reset after the flagged part, not set by an unflagged one";
  EXPECT_EQ(sprites::gSpriteQueueState->params.model_param, -1);
}

// Puts a live registry on top of the recording fixture, so that entries created from a loaded bank
// draw into the same lists as parts linked by hand.
class RegistryDrawTest : public ModelDrawFixture {
 protected:
  void SetUp() override {
    ModelDrawFixture::SetUp();
    stage_ = std::make_unique<korvend::test::ModelRegistryStage>();
    tools::StageModelSpec model;
    tools::StageNodeSpec root;
    // One child below the root gives an entry two parts, the number the draw count relies on.
    root.children.resize(1);
    model.groups[0] = {0.0f, 10.0f, {root}};
    // The same model twice lets the keys 0x01000000 and 0x01010000 name two different models with
    // equal trees.
    ASSERT_EQ(stage_->LoadBank(1, {model, model}), 2u);
  }
  void TearDown() override {
    // Entries are destroyed first, while the registry they live in still exists; the base fixture
    // goes last because SetUp started it first.
    DestroyAllModelEntries(stage_->work());
    stage_.reset();
    ModelDrawFixture::TearDown();
  }
  // An entry whose parts draw through the recorder, with the class draw
  // handler noted.
  ModelEntry& Make(uint32_t key) {
    // The key has to name one of the two loaded models, since the lookup's result is dereferenced
    // at once.
    ModelEntry& entry = *LookupModelEntry(CreateModel(key, GuestPtr<be_f32>(), GuestPtr<be_f32>()));
    // Following child links alone reaches the whole tree only because it is a single chain; a
    // sibling would keep its own draw routine and miss the recorder.
    for (uint32_t part = entry.root.child; part != 0; part = GuestRecord<ModelPart>(part)->child) {
      ModelPart& record = *GuestRecord<ModelPart>(part);
      record.draw = GuestAddressOf<&NotePartDraw>();
      // The walk passes over parts without a sprite, so the node needs an id. It is written to the
      // bank's node, which entries of the same model share.
      GuestRecord<ModelSourceNode>(record.node)->sprite_id = 0x00050000u;
    }
    entry.on_draw = GuestAddressOf<&NoteClassDraw>();
    return entry;
  }
  std::unique_ptr<korvend::test::ModelRegistryStage> stage_;
};

TEST_F(RegistryDrawTest, EveryShownEntryDrawsWithItsSettingsWhichArePutBackAndEveryClassHandlerRuns) {
  ModelEntry& shown = Make(0x01000000);
  ModelEntry& hidden = Make(0x01010000);
  shown.special = 9;
  shown.sprite_param = 0x1207;
  shown.draw_flags = 0x3;
  shown.alpha = 0.5f;
  hidden.root.flags = hidden.root.flags | kPartHidden;
  stage_->Registry().shader_records_used = 77;
  for (int pass = 0; pass < 8; ++pass) sprites::gSpriteQueueState->enable[pass] = 1;
  // Bucket 3 differs from the 16 expected at the end: the pass leaves its own value there and does
  // not bring back what the caller had.
  sprites::gSpriteQueueState->params.bucket = 3;

  ModelRegistryDraw(stage_->work());
  EXPECT_EQ(stage_->Registry().shader_records_used, 0u);
  ASSERT_EQ(g_drawn_parts.size(), 2u) << "the shown entry's two parts only";
  EXPECT_EQ(g_drawn_parts[0].alpha, 0.5f);
  EXPECT_EQ(g_drawn_parts[0].depth, 1) << "under the pushed identity";
  EXPECT_EQ(g_class_draws, (std::vector<uint32_t>{shown.key, hidden.key})) << "hidden or not";
  EXPECT_EQ(sprites::gSpriteQueueState->params.bucket, 16);
  EXPECT_EQ(sprites::gSpriteQueueState->params.pass_mask, 1u);
  EXPECT_EQ(sprites::gSpriteQueueState->params.model_param, -1);
  EXPECT_EQ(*gModelSpecialDrawByte, 0);
  EXPECT_EQ(math::gMatrixStack->depth, 0);
}

}  // namespace
}  // namespace korvend::models::test
