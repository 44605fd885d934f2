// Drawing scene objects on the draw path: the node walk's frames as queued
// draw items, locators as part records, the object-level refusals, and the
// console's float conversions the walk relies on.

#include "scene_object_fixture.h"

#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/scene/scene_draw_conversions.h"
#include "game/scene/scene_object_draw.h"
#include "tools/demo_screen_pictures.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace korvend::scene::test {
namespace {

using tools::MakeNode;
using tools::MakePlacedMeshNode;

constexpr int32_t kDrawSlot = 2;
// A float, as creation takes it; Draw converts it to an integer to pick the layer's list.
constexpr float kLayer = 3.0f;

// A mesh of four frames with images 10..13, and a frameless one.
std::vector<tools::MeshSpec> Meshes() {
  // Mesh 0 in the specs below. At rate 1 the frame number equals the node's frame time, so image
  // 10 + n identifies frame n.
  tools::MeshSpec framed;
  framed.rate = 1.0f;
  framed.frames = {{"f0", 10}, {"f1", 11}, {"f2", 12}, {"f3", 13}};
  // Mesh 1. Having no frames, it queues no item and is written to the object's part table instead,
  // colour included.
  tools::MeshSpec locator;
  locator.colour = {0x11, 0x22, 0x33, 0x44};
  return {framed, locator};
}

// A framed mesh node whose frame index follows the time (one per unit).
tools::NodeSpec FramedNode(const std::string& name, float start = 0.0f, float end = 100.0f) {
  // The arguments after the name are the mesh index, the x and y place, the alpha and the end
  // time. value_16 is how fast the frame advances with time; tests set value_12 to start from a
  // later frame, so 2 gives image 12 at time 0.
  tools::NodeSpec node = MakePlacedMeshNode(name, 0, 0.0f, 0.0f, 1.0f, end);
  node.start_time = start;
  node.value_16 = 1.0f;
  return node;
}

// The part of a draw item the tables compare: the image and the top byte of the colour, which is
// the alpha.
struct Drawn {
  uint32_t image;
  uint32_t alpha;
};

// A test calls Create, changes the object, its node records or the installed model in place, and
// then calls Draw, which leaves its results in two places: items on the object's layer and
// locators in the object's part table. Each Draw starts from empty layers, so one test can draw
// several times and compare.
class SceneObjectDrawTest : public SceneObjectFixture {
 protected:
  void SetUp() override {
    SceneObjectFixture::SetUp();
    // Draw reads the matrix stack's depth and the layer lists, so these globals must be
    // constructed before the first draw.
    math::ConstructMatrixStack();
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
  }

  // Creates the object on a one-model bank of these root nodes (and child lists
  // before them) at time `time`.
  void Create(std::vector<tools::NodeListSpec> lists, float time) {
    tools::SceneModelSpec model;
    model.end_time = 100.0f;
    model.lists = std::move(lists);
    model.meshes = Meshes();
    // Lets a test call Create on a handle that already holds an object.
    DestroySceneObject(Handle());
    // Success is 0 for this function, unlike CreateSceneObjectWithAnimation and
    // CreateSceneObjectWithNode, whose results are not 0 on success.
    ASSERT_EQ(CreateSceneObjectFromData(Handle(), banks_.Install(kDrawSlot, {{model}}), kLayer), 0u);
    // Written straight into the object, so the time is not clamped into the segment and a test can
    // place it on or past a node's end.
    Object().time = time;
  }
  // Draws once and answers the items queued on the object's layer.
  std::vector<draw::DrawItem> Draw() {
    // Drops what earlier draws queued; otherwise their items would be counted again.
    draw::ResetDrawLayers();
    const int32_t depth = math::gMatrixStack->depth;
    DrawSceneObject(Handle());
    EXPECT_EQ(math::gMatrixStack->depth, depth) << "the matrix stack is balanced";
    std::vector<draw::DrawItem> items;
    const GuestPtr<draw::DrawLayerEntry> sentinel = draw::DrawLayerAt(static_cast<int32_t>(kLayer))->head;
    // The layer is a ring that starts and ends at its sentinel, and an empty layer is a sentinel
    // pointing to itself. The limit of 64 ends the walk even if the ring is broken. Items are
    // copied out, so they stay valid after the next reset.
    for (GuestPtr<draw::DrawLayerEntry> e = sentinel->next; e != sentinel && items.size() < 64; e = e->next) {
      items.push_back(e->item);
    }
    return items;
  }
  static std::vector<Drawn> Summary(const std::vector<draw::DrawItem>& items) {
    std::vector<Drawn> drawn;
    for (const draw::DrawItem& item : items) drawn.push_back({item.image_id, item.colour >> 24});
    return drawn;
  }
  // The part records in table order: name and the five values.
  std::vector<std::pair<std::string, std::vector<float>>> Parts() {
    std::vector<std::pair<std::string, std::vector<float>>> parts;
    const ScenePartTable& table = *Object().parts;
    // begin and end are guest addresses, so the walk advances by the record's size in bytes.
    for (uint32_t at = table.records.begin; at < table.records.end; at += sizeof(ScenePartRecord)) {
      const ScenePartRecord& r = *GuestRecord<ScenePartRecord>(at);
      // values[3] is left out because it holds packed colour bytes, not a number. The vector
      // therefore has four entries: x, y, z and alpha.
      parts.push_back({std::string(ReadGuestString(r.name)),
                       {float(r.values[0]), float(r.values[1]), float(r.values[2]), float(r.values[4])}});
    }
    return parts;
  }
};

// Needed to compare vectors of Drawn in EXPECT_EQ and to match elements in any order.
bool operator==(const Drawn& a, const Drawn& b) { return a.image == b.image && a.alpha == b.alpha; }
// Found by GoogleTest through the argument's namespace, so a failure shows image and alpha rather
// than raw bytes.
void PrintTo(const Drawn& d, std::ostream* os) { *os << "{" << d.image << ", " << d.alpha << "}"; }

// One drawing of a single framed node that is active over 0..6. Flags appear twice because the
// walk looks at both places: the model's description and the object's own node record.
struct FrameCase {
  const char* label;
  float time;
  uint16_t desc_flags;   // added to 0x0001
  uint16_t clear_flags;  // taken from the description
  float rate;
  uint32_t node_flags;   // the node record's flags
  std::vector<Drawn> drawn;
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.label; }

class SceneFrameTest : public SceneObjectDrawTest, public testing::WithParamInterface<FrameCase> {};

TEST_P(SceneFrameTest, FramesBecomeItems) {
  const FrameCase& c = GetParam();
  tools::NodeSpec node = FramedNode("mesh", 0.0f, 6.0f);
  node.flags = static_cast<uint16_t>((node.flags | c.desc_flags) & ~c.clear_flags);
  Create({{{node}}}, c.time);
  // The rate is patched in the installed mesh, reached through the node's description, because
  // Meshes gives every test the same rate of 1.
  GuestPtr<data::ModelMesh>(uint32_t{Object().node_buffer->desc->child})->rate = c.rate;
  // Replaces the flags the builder derived from the description, so each case controls the two
  // sets independently.
  Object().node_buffer->flags = c.node_flags;
  EXPECT_EQ(Summary(Draw()), c.drawn);
}

constexpr uint32_t kShown = kSceneNodeFromModel;
constexpr uint32_t kSin45 = 180;  // 255 x sin(pi/4) truncated

// Time 2.5 at rate 1 falls in frame 2, image 12, and time 5 is past the four frames. The blend bit
// 0x0008 mixes neighbours. At rate 2, time 1.5 is frame position 3, so frames 2 and 3 are drawn
// and 4 does not exist. At rate 1, the fraction 0.5 of time 2.5 gives 255 x cos(0.5) = 223 for
// frame 2 and 255 x sin(0.5) = 122 for frame 3, both truncated.
INSTANTIATE_TEST_SUITE_P(
    Walk, SceneFrameTest,
    testing::Values(FrameCase{"frame from the time", 2.5f, 0, 0, 1.0f, kShown, {{12, 255}}},
                    FrameCase{"inactive at the end time", 6.0f, 0, 0, 1.0f, kShown, {}},
                    FrameCase{"hidden framed mesh", 2.0f, 0, 0, 1.0f, kShown | kSceneNodeHidden, {}},
                    FrameCase{"not shown", 2.0f, 0, 0, 1.0f, 0, {}},
                    FrameCase{"no 0x0001 without a mask", 2.0f, 0, 0x0001, 1.0f, kShown, {}},
                    FrameCase{"past the last frame", 5.0f, 0, 0, 1.0f, kShown, {}},
                    FrameCase{"blend at frame 0 drops frame -1", 0.0f, 0x0008, 0, 2.0f, kShown,
                              {{10, kSin45}, {11, kSin45}}},
                    FrameCase{"blend at the last frame drops the next", 1.5f, 0x0008, 0, 2.0f, kShown,
                              {{12, kSin45}, {13, kSin45}}},
                    FrameCase{"blend by the fraction at rate one", 2.5f, 0x0008, 0, 1.0f, kShown,
                              {{12, 223}, {13, 122}}}));

// The package check passes a negative frame count as an empty table (its
// pointer may then be 0): such a mesh has no frames to read.
TEST_F(SceneObjectDrawTest, ANegativeFrameCountDrawsNoFrame) {
  // Time 2.5 would pick frame 2 of a normal table, so an empty result means the negative count was
  // checked before the null pointer was followed.
  Create({{{FramedNode("mesh")}}}, 2.5f);
  const GuestPtr<data::ModelMesh> mesh(uint32_t{Object().node_buffer->desc->child});
  mesh->frame_count = -3;
  mesh->frames = 0;
  EXPECT_TRUE(Draw().empty());
}

// The start time is inclusive, whereas the end time is not. Image 10 also shows that the frame
// time counts from the node's own start: 4 - 4 = 0, where an absolute 4 would be past the last
// frame.
TEST_F(SceneObjectDrawTest, ActiveAtTheStartTime) {
  Create({{{FramedNode("late", 4.0f, 6.0f)}}}, 4.0f);
  EXPECT_EQ(Summary(Draw()), (std::vector<Drawn>{{10, 255}}));
}

TEST_F(SceneObjectDrawTest, NoImageDrawsNothingAndANaNFrameTimeGivesFrameZero) {
  Create({{{FramedNode("mesh")}}}, 2.5f);
  const GuestPtr<data::ModelMesh> mesh(uint32_t{Object().node_buffer->desc->child});
  GuestPtr<data::ModelFrame>(uint32_t{mesh->frames})[2].index = -1;
  EXPECT_TRUE(Draw().empty()) << "image index -1";
  // Time 1 moves off the frame whose image was just removed. With a normal rate it would give
  // image 11, so image 10 can only come from the NaN conversion.
  Object().time = 1.0f;
  mesh->rate = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Summary(Draw()), (std::vector<Drawn>{{10, 255}})) << "the low half of the most negative index";
}

TEST_F(SceneObjectDrawTest, ItemCarriesTheObjectsLayerMatrixAndFlags) {
  tools::NodeSpec node = FramedNode("mesh");
  // The channel's first stored value selects the blend mode: 5 comes out as mode 4 and 6 as mode
  // 7. The two nodes differ in it so that their items can be told apart.
  node.channel->stored[0] = 5;
  tools::NodeSpec subtract = FramedNode("sub");
  subtract.channel->stored[0] = 6;
  Create({{{node, subtract}}}, 0.0f);
  Object().flags = Object().flags | kSceneObjectMirrorX | kSceneObjectItemBit;
  Object().position[0] = 7.0f;
  Object().position[1] = -3.0f;
  auto items = Draw();
  ASSERT_EQ(items.size(), 2u);
  // Siblings draw from the last description to the first.
  EXPECT_EQ(items[0].blend_mode, 7u);
  EXPECT_EQ(items[1].blend_mode, 4u);
  for (const draw::DrawItem& item : items) {
    // The pass bit is masked out as not under test. The 0x10000000 bit is expected because the
    // object carries kSceneObjectItemBit.
    EXPECT_EQ(item.flags & ~draw::kDrawPassOne, draw::kDrawUseMatrix | draw::kDrawMirrorX | 0x10000000u);
    EXPECT_EQ(float(item.layer), kLayer);
    // Elements 3 and 7 are the translation of the matrix, and the item's position must repeat
    // them.
    EXPECT_EQ(float(item.position[0]), float(item.matrix[3]));
    EXPECT_EQ(float(item.position[1]), float(item.matrix[7]));
    EXPECT_EQ(float(item.position[0]), 7.0f) << "mirroring scales, the place stays";
  }
  // The mirror value is the product of the axis signs: one mirrored axis gives -1, and both
  // together give 1 again.
  EXPECT_EQ(float(Object().mirror), -1.0f);
  Object().flags = Object().flags | kSceneObjectMirrorY;
  items = Draw();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].flags & (draw::kDrawMirrorX | draw::kDrawMirrorY), draw::kDrawMirrorX | draw::kDrawMirrorY);
  EXPECT_EQ(float(Object().mirror), 1.0f);
}

// Both limits are inclusive. Alpha must reach the threshold, while scale is refused only when all
// three axes are below it in magnitude, so a z scale of exactly -threshold lets the drawing
// through.
TEST_F(SceneObjectDrawTest, ObjectAlphaAndScaleThresholds) {
  Create({{{FramedNode("mesh"), MakePlacedMeshNode("p_spot", 1, 1.0f, 2.0f, 1.0f, 100.0f)}}}, 0.0f);
  const float threshold = *math::kEpsilon;
  // The locator shows whether the walk ran (a frame at so small an alpha has
  // a zero alpha byte and is not queued).
  Object().alpha = threshold;
  Draw();
  EXPECT_EQ(Parts().size(), 1u) << "alpha at the threshold draws";
  // The nearest float below the threshold, which puts the limit exactly at the threshold.
  Object().alpha = std::nextafter(threshold, 0.0f);
  Draw();
  EXPECT_TRUE(Parts().empty()) << "emptied though nothing is drawn";
  Object().alpha = 1.0f;
  Object().scale[0] = Object().scale[1] = Object().scale[2] = threshold / 2;
  EXPECT_TRUE(Draw().empty());
  EXPECT_TRUE(Parts().empty());
  Object().scale[2] = -threshold;
  EXPECT_EQ(Draw().size(), 1u) << "one scale at the threshold in magnitude is enough";
  EXPECT_EQ(Parts().size(), 1u);
}

// Coordinates are cut towards zero, not rounded: -3.7 becomes -3 and -10.6 becomes -10. Alpha is
// held to 0..1, so 2.0 is stored as 1 and -1.0 as 0. Only names that begin with "p_" are kept, and
// the table is sorted by name rather than by draw order.
TEST_F(SceneObjectDrawTest, LocatorsAreRecordedSnappedAndSorted) {
  tools::NodeSpec b = MakePlacedMeshNode("p_b", 1, 10.4f, -3.7f, 0.5f, 100.0f);
  tools::NodeSpec a = MakePlacedMeshNode("p_a", 1, -10.6f, 250.49f, 2.0f, 100.0f);
  tools::NodeSpec twin = MakePlacedMeshNode("p_b", 1, 1.0f, 1.0f, -1.0f, 100.0f);
  tools::NodeSpec other = MakePlacedMeshNode("q_c", 1, 5.0f, 5.0f, 1.0f, 100.0f);
  tools::NodeSpec hidden = MakePlacedMeshNode("p_h", 1, 8.0f, 9.0f, 1.0f, 100.0f);
  Create({{{b, a, twin, other, hidden}}}, 0.0f);
  // Record 0 belongs to the last description. The hide flag would stop a framed mesh, but a
  // locator must still reach the table.
  Object().node_buffer->flags = kShown | kSceneNodeHidden;  // the last description: "p_h"
  ASSERT_EQ(std::string(ReadGuestString(Object().node_buffer->desc->name)), "p_h");
  EXPECT_TRUE(Draw().empty());
  using Part = std::pair<std::string, std::vector<float>>;
  const std::vector<Part> parts = Parts();
  ASSERT_EQ(parts.size(), 4u) << "not the one without the prefix";
  EXPECT_EQ(parts[0], (Part{"p_a", {-10.0f, 250.0f, 0.0f, 1.0f}})) << "alpha curve held to one";
  EXPECT_EQ(parts[1].first, "p_b");
  EXPECT_EQ(parts[2].first, "p_b");
  // The twins in either order; one is clamped to zero alpha.
  const Part& b_part = parts[1].second[0] == 10.0f ? parts[1] : parts[2];
  // Equal names have no fixed order between them, so the twins are told apart by their x of 10 or
  // 1.
  const Part& twin_part = parts[1].second[0] == 10.0f ? parts[2] : parts[1];
  EXPECT_EQ(b_part.second, (std::vector<float>{10.0f, -3.0f, 0.0f, 0.5f}));
  EXPECT_EQ(twin_part.second, (std::vector<float>{1.0f, 1.0f, 0.0f, 0.0f}));
  EXPECT_EQ(parts[3], (Part{"p_h", {8.0f, 9.0f, 0.0f, 1.0f}})) << "a hidden locator is still recorded";
  const ScenePartRecord& first = *GuestRecord<ScenePartRecord>(Object().parts->records.begin);
  // Viewed as bytes, since these are the mesh's colour components stored in order and not a float.
  const uint8_t* colour = reinterpret_cast<const uint8_t*>(&first.values[3]);
  EXPECT_EQ(colour[0], 0x11);
  EXPECT_EQ(colour[1], 0x22);
  EXPECT_EQ(colour[2], 0x33);
  // The lookup answers an address four bytes into the record, not the record's start.
  EXPECT_EQ(FindSceneObjectPart(Handle(), first.name), Object().parts->records.begin + 4);
}

// value_12 gives each leaf its own image: a 10, in1 11, in2 12 and b 13. The whole walk draws b,
// then the group's children from the back, then a: 13, 12, 11, 10. With the group selected, the
// walk must not follow the group's sibling link on to a, which leaves 12 and 11.
TEST_F(SceneObjectDrawTest, WalkFromTheCurrentNodeStopsAfterIt) {
  // Root list (in order) "a", "group" (children "in1", "in2"), "b": drawn
  // from "b" back to "a".
  tools::NodeSpec group = MakeNode("group", data::kModelNodeGroup, 0);
  // The group needs a time span of its own that covers the drawn time, as its children are reached
  // through it.
  group.end_time = 100.0f;
  group.flags = 0x0001;  // shown: its children are drawn
  tools::NodeSpec in1 = FramedNode("in1");
  in1.value_12 = 1.0f;
  tools::NodeSpec in2 = FramedNode("in2");
  in2.value_12 = 2.0f;
  tools::NodeSpec a = FramedNode("a");
  tools::NodeSpec b = FramedNode("b");
  b.value_12 = 3.0f;
  Create({{{in1, in2}}, {{a, group, b}}}, 0.0f);
  EXPECT_EQ(Summary(Draw()), (std::vector<Drawn>{{13, 255}, {12, 255}, {11, 255}, {10, 255}}));
  ASSERT_NE(SelectSceneObjectNode(Handle(), Text("group")), 0);
  EXPECT_EQ(Summary(Draw()), (std::vector<Drawn>{{12, 255}, {11, 255}})) << "the group and its children only";
}

TEST_F(SceneObjectDrawTest, NothingForAnObjectNotSetUp) {
  Create({{{FramedNode("mesh")}}}, 0.0f);
  // Only the flag is taken away; nodes, model and time stay as they were, so the flag alone must
  // stop the drawing.
  Object().flags = Object().flags & ~kSceneObjectSetUp;
  EXPECT_TRUE(Draw().empty());
}

TEST_F(SceneObjectDrawTest, AModelWithoutNodesDrawsNothing) {
  Create({tools::NodeListSpec{}}, 0.0f);
  ASSERT_EQ(Object().node_count, 0);
  EXPECT_TRUE(Draw().empty());
  EXPECT_TRUE(Parts().empty());
}

// The title's showcase selects node "showcase" of a bank 3 model and draws
// it on layer 0: the demo scene queues its backdrop, its name and the
// prompt's plate there, pictures of image bank 4, the one the showcase holds
// while it runs.
TEST_F(SceneObjectDrawTest, TheDemoShowcaseSceneQueuesItsPicturesOnLayerZero) {
  constexpr uint32_t kShowcaseBank = 3;
  constexpr uint32_t kShowcaseImageBank = 4;
  // The bank number is also the index into the demo list. Adding 2 to the returned id picks the
  // third model, as the model index is the lower half of the id.
  const uint32_t model = banks_.Install(kShowcaseBank, tools::DemoSceneBanks()[kShowcaseBank].second) + 2;
  DestroySceneObject(Handle());
  ASSERT_NE(CreateSceneObjectWithNode(Handle(), model, Text("showcase"), 0.0f), 0u);
  // Done before the times are written, since setting a segment restarts the time at its start.
  SetSceneObjectAnimation(Handle(), Text("intro_in"), Text("intro_out"));
  for (float time : {0.0f, 150.0f, 450.0f}) {
    SCOPED_TRACE(time);
    Object().time = time;
    draw::ResetDrawLayers();
    DrawSceneObject(Handle());
    std::vector<uint32_t> images;
    // Walks layer 0 itself because Draw only looks at kLayer. The limit of 8 is above the expected
    // three, so surplus items would still show up in the count.
    const GuestPtr<draw::DrawLayerEntry> sentinel = draw::DrawLayerAt(0)->head;
    for (GuestPtr<draw::DrawLayerEntry> e = sentinel->next; e != sentinel && images.size() < 8; e = e->next) {
      EXPECT_EQ(e->item.colour >> 24, 0xFFu);
      images.push_back(e->item.image_id);
    }
    ASSERT_EQ(images.size(), 3u);
    // Image ids are split like model ids, with the bank in the upper half.
    for (uint32_t image : images) EXPECT_EQ(image >> 16, kShowcaseImageBank);
    EXPECT_EQ(std::set<uint32_t>(images.begin(), images.end()).size(), 3u) << "the backdrop, the name and the plate";
  }
}

// The options' scene shows its cards one at a time, each over its own span
// and moving across it, under the caption that stays all along.
TEST_F(SceneObjectDrawTest, TheDemoOptionsSceneShowsItsCardsOneAtATime) {
  constexpr uint32_t kOptionsSceneBank = 10;
  const auto image = [](uint32_t k) {
    return static_cast<uint32_t>(tools::DemoScreenPictureImage(tools::kDemoSceneImageBank, k));
  };
  // The cards take pictures 0 to kDemoSceneCards - 1, and the caption is the one right after them.
  const uint32_t caption = image(tools::kDemoSceneCards);
  const uint32_t model = banks_.Install(kOptionsSceneBank, tools::DemoSceneBanks()[kOptionsSceneBank].second);
  DestroySceneObject(Handle());
  ASSERT_EQ(CreateSceneObjectFromData(Handle(), model, kLayer), 0u);
  // Sets the time, draws, and answers the x of the first item that is not the caption, or -1 when
  // no card is shown.
  const auto card_x = [&](float time) {
    Object().time = time;
    for (const draw::DrawItem& item : Draw()) {
      if (item.image_id != caption) return float(item.position[0]);
    }
    return -1.0f;
  };
  for (uint32_t k = 0; k < tools::kDemoSceneCards; ++k) {
    SCOPED_TRACE(k);
    // The middle of the k-th span: the first card's is at half a span, the second's at one and a
    // half. Ten units either way are meant to stay on the same card.
    const float middle = tools::kDemoSceneCardSpan * (float(k) + 0.5f);
    Object().time = middle;
    // Two items exactly, in any order, so a neighbouring card showing at the same time would fail.
    EXPECT_THAT(Summary(Draw()), testing::UnorderedElementsAre(Drawn{image(k), 0xFF}, Drawn{caption, 0xFF}));
    EXPECT_LT(card_x(middle - 10.0f), card_x(middle + 10.0f)) << "the card moves across its span";
  }
}

// The frame index is the low 32 bits of a 64-bit truncation: 3e9 wraps to 3000000000 - 4294967296
// = -1294967296, 1e30 saturates first and leaves -1, and NaN becomes the most negative 64-bit
// value, whose low half is 0. TruncateToInt32 saturates at 32 bits instead, and NaN gives
// INT32_MIN. Swapping the two would change results outside the 32-bit range and for NaN.
TEST(SceneDrawConversionTest, ConvertLikeTheConsole) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double in;
    int32_t frame;
    int32_t truncated;
  };
  for (const Case c : {Case{2.9, 2, 2}, Case{-2.9, -2, -2}, Case{kNaN, 0, INT32_MIN}, Case{3e9, -1294967296, INT32_MAX},
                       Case{-3e9, 1294967296, INT32_MIN}, Case{1e30, -1, INT32_MAX}, Case{-1e30, 0, INT32_MIN},
                       Case{2147483647.0, INT32_MAX, INT32_MAX}, Case{-2147483648.0, INT32_MIN, INT32_MIN}}) {
    EXPECT_EQ(FrameIndexFromDouble(c.in), c.frame) << c.in;
    EXPECT_EQ(TruncateToInt32(c.in), c.truncated) << c.in;
  }
}

}  // namespace
}  // namespace korvend::scene::test
