// The other player's marker and its companion on the main player's view,
// and the edge band on the draw layers.

#include "game/draw/asset_slots.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/player/image_constants_player_display.h"
#include "game/player/player_edge_warning.h"
#include "game/player/player_screen_marker.h"
#include "game/scene/scene_object.h"
#include "game/score/view_settings.h"
#include "tests/game/player/player_stage_fixture.h"
#include "tests/support/collision_groups.h"
#include "tests/support/hand_made_view.h"
#include "tests/support/installed_scene_banks.h"
#include "tools/demo_player_display_models.h"
#include "platform/xapi/physical_memory.h"

#include <array>
#include <cstring>
#include <cmath>
#include <numbers>
#include <vector>

namespace korvend::player {
namespace {

// Places the second player before a plain view and checks where its marker and the marker's
// companion land on a 1280 x 720 screen, then checks the strips of the edge band. The companion
// copies the marker's result, so a frame updates the marker first. The view has an identity matrix
// and a scale of 1, so a projection can be worked out by hand: x is 640 + px / -pz and y is 360 -
// py / -pz. The edge tests reuse this set-up and read the entries queued on a draw layer.
constexpr float kWidth = 1280.0f;
constexpr float kHeight = 720.0f;

class PlayerScreenMarkerTest : public PlayerStageFixture {
 protected:
  void SetUp() override {
    PlayerStageFixture::SetUp();
    korvend::test::ClearCollisionBlock();
    banks_.Install(2, tools::DemoSceneBanks()[2].second);
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    score::SetViewSize(kWidth, kHeight);
    views::ViewRecord& view = korvend::test::MakeCurrentView(0);
    view.proj_scale = 1.0f;
    // Indices 0, 5, 10 and 15 are the diagonal of the 4 x 4 matrix, so this writes the identity
    // and view space equals world space.
    for (int i = 0; i < 16; ++i) view.view_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    PlayerRecord& r = Record(1);
    r.flags = kPlayerTopFlag;
    r.count_a = 2;
    r.roster_mode = 0;
    Record(0).position[2] = -1.0f;
  }
  void TearDown() override {
    views::gViewTable->current = GuestPtr<views::ViewRecord>();
    draw::ResetDrawLayers();
    korvend::test::ClearCollisionBlock();
    PlayerStageFixture::TearDown();
  }
  static PartSlot& Marker() { return Record(1).slots[14]; }
  static PartSlot& Companion() { return Record(1).slots[15]; }
  static void Frame() {
    UpdatePlayerScreenMarker(Guest(1));
    UpdatePlayerMarkerCompanion(Guest(1));
  }
  static void Place(float x, float y, float z) {
    Record(1).position[0] = x;
    Record(1).position[1] = y;
    Record(1).position[2] = z;
  }
  static float MarkerX() { return Marker().handle->position[0]; }
  static float MarkerY() { return Marker().handle->position[1]; }

  korvend::test::InstalledSceneBanks banks_;
};

TEST_F(PlayerScreenMarkerTest, APlayerOnScreenIsMarkedAtItsLiftedPointAndOneBehindTheViewIsMirroredFirst) {
  for (float z : {-1.0f, 1.0f}) {  // in front, and behind: (540, 410) mirrored
    SCOPED_TRACE(z);
    Place(100.0f, 50.0f, z);
    Frame();
    EXPECT_EQ(int32_t{Marker().step}, 2);
    // At z = -1 the point projects to 640 + 100 = 740 and 360 - 50 = 310. At z = 1 the division
    // flips both offsets, and mirroring about the centre gives 1280 - 540 = 740 and 720 - 410 =
    // 310 again.
    EXPECT_FLOAT_EQ(MarkerX(), 740.0f);
    EXPECT_FLOAT_EQ(MarkerY(), 310.0f - *kMarkerLiftBase);
    EXPECT_FLOAT_EQ(Record(1).marker_angle, 0.0f);
    EXPECT_FLOAT_EQ(Marker().alpha, 1.0f);
  }
  EXPECT_EQ(korvend::test::SelectedSceneNodeName(GuestPtrTo(&Marker().handle)), "mark_p2");
  EXPECT_EQ(korvend::test::SelectedSceneNodeName(GuestPtrTo(&Companion().handle)), "tail_p2");
}

TEST_F(PlayerScreenMarkerTest, APlayerOffScreenIsMarkedOnTheInnerBoxTurnedTowardIt) {
  Place(1000.0f, 0.0f, -1.0f);  // projected at (1640, 360)
  Frame();
  // The ray from the screen centre aims at the lifted point, so it tilts by the lift although the
  // player is level with the centre. Dividing the inner half width by nx puts the marker at x =
  // 640 plus that half width.
  const float ly = 360.0f - *kMarkerLiftBase;
  const float length = std::hypot(1000.0f, ly - 360.0f);
  const float nx = 1000.0f / length;
  const float ny = (ly - 360.0f) / length;
  const float s = *kMarkerInnerHalfWidth / nx;  // the side is nearer than the top
  EXPECT_FLOAT_EQ(MarkerX(), 640.0f + s * nx);
  EXPECT_FLOAT_EQ(MarkerY(), 360.0f + s * ny);
  // The turn is measured from the marker to the unlifted point at (1640, 360), not along the ray
  // used for the place. An angle of 0 points down, pi points up, and a target to the right gives a
  // negative angle.
  const float dx = 1640.0f - MarkerX();
  const float dy = 360.0f - MarkerY();
  EXPECT_NEAR(Record(1).marker_angle, -std::acos(dy / std::hypot(dx, dy)), 1e-4f) << "turned toward +x";
  // The companion copies the place, turn and alpha, and narrows by the turn.
  const scene::SceneObject& c = *Companion().handle;
  EXPECT_FLOAT_EQ(c.position[0], MarkerX());
  EXPECT_FLOAT_EQ(c.rotation[2], Record(1).marker_angle);
  EXPECT_FLOAT_EQ(c.pivot[0], *kMarkerCentreX);
  EXPECT_FLOAT_EQ(c.pivot[1], *kMarkerCompanionBase - std::fabs(std::sin(Record(1).marker_angle)) * *kMarkerLiftScale);
  EXPECT_FLOAT_EQ(Companion().alpha, 1.0f);
}

// A direction along an axis takes the other axis' scale: straight up off
// the screen, and beyond the depth threshold right behind the centre (its
// far-target ray has no direction at all), the marker stands on the inner
// box's top, pointing up.
TEST_F(PlayerScreenMarkerTest, ADirectionAlongAnAxisUsesTheScaleThatIsNotDegenerate) {
  const float pi = std::numbers::pi_v<float>;
  // The first point projects to y = 360 - 1000 = -640, above the screen. Its x direction is 0, and
  // a scale taken from the width would divide by it. The far point comes last because the check
  // after the loop reads the lift it leaves.
  for (const std::array<float, 3>& p : {std::array<float, 3>{0.0f, 1000.0f, -1.0f}, std::array<float, 3>{0.0f, 0.0f, 200.0f}}) {
    SCOPED_TRACE(p[2]);
    Place(p[0], p[1], p[2]);
    Frame();
    EXPECT_FLOAT_EQ(MarkerX(), 640.0f);
    EXPECT_FLOAT_EQ(MarkerY(), 360.0f - *kMarkerInnerHalfHeight);
    EXPECT_NEAR(Record(1).marker_angle, pi, 1e-5f);
  }
  EXPECT_GT(Record(1).marker_lift, 0.0f) << "the far player lifted";
}

TEST_F(PlayerScreenMarkerTest, AWallBetweenThePlayersHidesTheMarkerWhereItLastStood) {
  Place(100.0f, 50.0f, -1.0f);
  Frame();
  const float x = MarkerX();
  korvend::test::PlacePlaneSlot(1, 0, 50.0f, 0, 1000.0f);  // the plane x = 50 between them
  // Without the wall this place would show at x = 640 + 300 = 940, so finding the old x proves
  // that the marker was not moved while hidden.
  Place(300.0f, 50.0f, -1.0f);
  Frame();
  EXPECT_FLOAT_EQ(Marker().alpha, 0.0f);
  EXPECT_FLOAT_EQ(Companion().alpha, 0.0f) << "the companion follows";
  EXPECT_FLOAT_EQ(MarkerX(), x) << "kept where it was";
}

TEST_F(PlayerScreenMarkerTest, NoLivesOrModeMinusTwoRemoveBothAndTheyComeBack) {
  Place(100.0f, 50.0f, -1.0f);
  Frame();
  ASSERT_TRUE(Marker().handle);
  Record(1).count_a = 0;
  Frame();
  EXPECT_FALSE(Marker().handle);
  EXPECT_FALSE(Companion().handle);
  EXPECT_EQ(int32_t{Marker().step}, 0);
  Record(1).count_a = 1;
  Frame();
  EXPECT_TRUE(Marker().handle);
  EXPECT_TRUE(Companion().handle);
  Record(1).roster_mode = -2;
  Frame();
  EXPECT_FALSE(Marker().handle);
  Record(1).roster_mode = 1;
  Frame();
  EXPECT_EQ(int32_t{Companion().step}, 2);
}

// The edge band's strips as they reach the draw layer, with image bank 2
// holding only the band's size (512 x 48).
class PlayerEdgeWarningTest : public PlayerScreenMarkerTest {
 protected:
  static constexpr uint32_t kBandEntry = tools::kDemoEdgeBandImage;
  void SetUp() override {
    PlayerScreenMarkerTest::SetUp();
    // One entry more than the band's index is needed, so that the index itself falls inside the
    // table. Only the band's size is filled in; the other entries stay zero.
    const uint32_t size = sizeof(draw::BankHeader) + (kBandEntry + 1) * sizeof(draw::ImageEntry);
    block_ = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
    std::memset(GuestRecord<uint8_t>(block_), 0, size);
    draw::BankHeader& header = *GuestRecord<draw::BankHeader>(block_);
    header.entry_count = kBandEntry + 1;
    header.entries = block_ + sizeof(draw::BankHeader);
    draw::ImageEntry& band = *GuestRecord<draw::ImageEntry>(header.entries + kBandEntry * sizeof(draw::ImageEntry));
    band.width = 512.0f;
    band.height = 48.0f;
    draw::AssetSlotAt(2).block = block_;
  }
  void TearDown() override {
    // The slot is emptied before its block is freed, so that it is not left naming released
    // memory.
    draw::AssetSlotAt(2).block = 0;
    xapi::XPhysicalFree(block_);
    PlayerScreenMarkerTest::TearDown();
  }
  uint32_t block_ = 0;

  struct Strip {
    float x, y, scale, angle;
    uint32_t colour = 0;
    uint32_t flags = 0;
  };
  static std::vector<Strip> Strips() {
    std::vector<Strip> strips;
    // The layer is a ring that begins and ends at its sentinel, so an empty layer gives an empty
    // list. The strips keep the ring's order, which the test compares position by position.
    const GuestPtr<draw::DrawLayerEntry> sentinel = draw::DrawLayerAt(static_cast<int32_t>(*kEdgeBandLayer))->head;
    for (GuestPtr<draw::DrawLayerEntry> e = sentinel->next; e != sentinel; e = e->next) {
      EXPECT_EQ(e->item.image_id, tools::kDemoEdgeBandImage | 0x20000u);
      strips.push_back({e->item.position[0], e->item.position[1], e->item.scale[0], e->item.rotation[2],
                        e->item.colour, e->item.flags});
    }
    return strips;
  }
};

TEST_F(PlayerEdgeWarningTest, EachCodeDrawsItsStripsUnderTheTopFlagOnly) {
  PlayerRecord& r = Record(0);
  r.flags = kPlayerLocal | kPlayerTopFlag;
  r.indicator_timer = 0.5f;
  const float ih = static_cast<float>(draw::GetImageEntryHeight(0x2028A));
  const float iw = static_cast<float>(draw::GetImageEntryWidth(0x2028A));
  const float t = ih * *kEdgeThickness;
  struct Case {
    int32_t code;
    std::vector<Strip> strips;
  };
  // With a band of 512 x 48, code 2 stands at x = 1280 - 48 = 1232 with a length scale of 720 /
  // 512 = 1.40625, and code 9 at y = 720 - 48 = 672 with 1280 / 512 = 2.5. Code 8 draws all four
  // sides, inset by the thinner t.
  const Case cases[] = {
      {2, {{kWidth - ih, kHeight, kHeight / iw, *kEdgeRightAngle}}},
      {6, {{ih, 0.0f, kHeight / iw, *kEdgeLeftAngle}}},
      {9, {{0.0f, kHeight - ih, kWidth / iw, 0.0f}}},
      {8,
       {{t, 0.0f, kHeight / iw, *kEdgeLeftAngle},
        {kWidth - t, kHeight, kHeight / iw, *kEdgeRightAngle},
        {0.0f, kHeight - t, kWidth / iw, 0.0f},
        {0.0f, -t, kWidth / iw, 0.0f}}},
      {-1, {}}, {3, {}}, {7, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    draw::ResetDrawLayers();
    r.indicator_id = c.code;
    DrawPlayerEdgeWarning(Guest(0));
    const std::vector<Strip> strips = Strips();
    ASSERT_EQ(strips.size(), c.strips.size());
    for (size_t k = 0; k < strips.size(); ++k) {
      EXPECT_FLOAT_EQ(strips[k].x, c.strips[k].x) << k;
      EXPECT_FLOAT_EQ(strips[k].y, c.strips[k].y) << k;
      EXPECT_FLOAT_EQ(strips[k].scale, c.strips[k].scale) << k;
      EXPECT_FLOAT_EQ(strips[k].angle, c.strips[k].angle) << k;
      // A timer of 0.5 gives 0.5 x 255 = 127.5, cut to 127, which is the 0x7F in the top byte.
      EXPECT_EQ(strips[k].colour, 0x7FFF0000u) << "red at the band's alpha";
      EXPECT_EQ(strips[k].flags & draw::kDrawMirrorY, k == 3 ? draw::kDrawMirrorY : 0u) << "only the top is flipped";
    }
  }
  EXPECT_LT(t, ih) << "the four strips are thinner";
  draw::ResetDrawLayers();
  r.flags = kPlayerLocal;
  r.indicator_timer = 1.0f;
  DrawPlayerEdgeWarning(Guest(0));
  EXPECT_TRUE(Strips().empty()) << "nothing without the top flag";
}

}  // namespace
}  // namespace korvend::player
