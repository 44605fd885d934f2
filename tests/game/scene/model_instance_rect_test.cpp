// The sprite rectangle that represents a type, searched through the mode
// list's node lists against a loaded sprite package.

#include "game/scene/image_constants_model_types.h"
#include "game/scene/model_instance_access.h"
#include "game/sprites/sprite_model_access.h"
#include "tests/game/sprites/sprite_slot_fixture.h"

namespace korvend::scene::test {
namespace {

using sprites::test::kTestSlot;
using tools::MakeSpritePart;
using tools::SpriteElementSpec;

constexpr int32_t kType = 6;
constexpr uint32_t kIds = static_cast<uint32_t>(kTestSlot) << 16;

// Package elements "a" (rectangle 1..4), "b" (not in the directory, so no
// rectangle) and "c" (rectangle 5..8).
class ModelInstanceRectTest : public sprites::test::SpriteSlotFixture {
 protected:
  void SetUp() override {
    SpriteSlotFixture::SetUp();
    saved_ = (*ModelInstanceTypeTable)[kType];
    tools::SpriteModelSpec spec;
    tools::SpritePartSpec part = MakeSpritePart(3, {0});
    part.groups = {tools::SpriteGroupSpec{1, {0, 1, 2}}};
    spec.elements = {SpriteElementSpec{"a", {1.0f, 2.0f, 3.0f, 4.0f}, {part}},
                     SpriteElementSpec{"b", {9.0f, 9.0f, 9.0f, 9.0f}, {part}},
                     SpriteElementSpec{"c", {5.0f, 6.0f, 7.0f, 8.0f}, {part}}};
    uint32_t model = InstallModel(spec);
    InstallDirectory({{"a", static_cast<int32_t>(kIds)}, {"c", static_cast<int32_t>(kIds | 2)}});
    sprites::BuildSpriteElementTable(kTestSlot, model);
    Record().model_done = 1;
    Record().pack_done = 1;
    sprite_model_ = Guest(std::vector<uint8_t>(sizeof(SpriteModel) + 8 * sizeof(SpriteModelNode)));
    (*ModelInstanceTypeTable)[kType].default_model = sprite_model_;
  }
  void TearDown() override {
    (*ModelInstanceTypeTable)[kType] = saved_;
    SpriteSlotFixture::TearDown();
  }

  struct Node {
    uint32_t element;
    uint32_t id;
  };
  // Writes the node list of mode m (nodes then the end marker) at node place `at`.
  void List(int32_t mode, uint32_t at, std::initializer_list<Node> nodes) {
    uint32_t address = sprite_model_ + sizeof(SpriteModel) + at * sizeof(SpriteModelNode);
    GuestRecord<SpriteModel>(sprite_model_)->lists[mode] = address;
    SpriteModelNode* node = GuestRecord<SpriteModelNode>(address);
    for (const Node& n : nodes) {
      node->element = static_cast<int32_t>(kIds | n.element);
      node->node_id = n.id;
      ++node;
    }
    node->element = kSpriteModelNodeListEnd;
  }
  std::vector<float> Found(int32_t expected_result) {
    GuestPtr<be_f32> out{Guest(std::vector<uint8_t>(16))};
    EXPECT_EQ(GetTypeSpriteRect(kType, out), expected_result);
    return {out.get()[0], out.get()[1], out.get()[2], out.get()[3]};
  }

  ModelInstanceTypeEntry saved_{};
  uint32_t sprite_model_ = 0;
};

TEST_F(ModelInstanceRectTest, NodeOneIsPreferredAndAModeWithoutRectangleIsPassed) {
  ASSERT_EQ((*ModelRectModeList)[0], 0);
  List(0, 0, {{0, 0}, {1, 1}});  // node 1 is "b": no rectangle, node 0 is not tried
  List(1, 3, {{0, 0}, {2, 1}});  // node 1 is "c"
  EXPECT_EQ(Found(1), (std::vector<float>{5.0f, 6.0f, 7.0f, 8.0f}));
}

TEST_F(ModelInstanceRectTest, WithoutNodeOneTheFirstNodeServes) {
  List(0, 0, {{2, 4}, {0, 0}});
  EXPECT_EQ(Found(1), (std::vector<float>{5.0f, 6.0f, 7.0f, 8.0f}));
  List(0, 0, {});  // an empty list is passed over
  List(2, 3, {{0, 5}});
  EXPECT_EQ(Found(1), (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f}));
  List(2, 3, {{1, 1}});
  EXPECT_EQ(Found(0), (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f})) << "nothing found, output untouched";
  List(1, 5, {{0, 1}});
  EXPECT_EQ(GetTypeSpriteRect(kType, GuestPtr<be_f32>{}), 1) << "found without an output";
}

}  // namespace
}  // namespace korvend::scene::test
