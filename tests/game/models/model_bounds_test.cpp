// Sprites found by their lower-cased names and the bounding sphere measured
// from them, over a processed sprite package in slot 5 whose element "a"
// has the size 4 and a sprite name directory that names it.

#include "game/models/model_package_relocation.h"
#include "game/sprites/sprite_model_access.h"
#include "tests/game/sprites/sprite_slot_fixture.h"
#include "tests/support/model_registry_stage.h"

#include <string>

namespace korvend::sprites::test {
namespace {

constexpr uint32_t kElementA = static_cast<uint32_t>(kTestSlot) << 16;

class ModelBoundsTest : public SpriteSlotFixture {
 protected:
  void SetUp() override {
    SpriteSlotFixture::SetUp();
    tools::SpriteModelSpec spec;
    tools::SpritePartSpec part = tools::MakeSpritePart(3, {0});
    part.groups = {tools::SpriteGroupSpec{1, {0, 1, 2}}};
    spec.elements = {tools::SpriteElementSpec{"a", {1.0f, 2.0f, 3.0f, 4.0f}, {part}, 2}};
    const uint32_t model = InstallModel(spec);
    InstallDirectory({{"a", static_cast<int32_t>(kElementA)}});
    BuildSpriteElementTable(kTestSlot, model);
    Record().model_done = 1;
    Record().pack_done = 1;
  }

  static tools::StageNodeSpec Node(const char* name, float x, float scale) {
    tools::StageNodeSpec node;
    node.name = name;
    node.position = {x, 0.0f, 0.0f};
    node.scale = {scale, scale, scale};
    return node;
  }
};

TEST_F(ModelBoundsTest, GroupOneAloneDecidesTheSphereAndNamesAreLowered) {
  tools::StageModelSpec model;
  model.groups[0].roots = {Node("A", 10.0f, 1.0f)};
  tools::StageNodeSpec root = Node("a", 0.0f, 1.0f);
  root.children = {Node("a", 2.0f, 2.0f), Node("missing", 50.0f, 1.0f)};
  model.groups[1].roots = {root};
  tools::StageModelSpec only_group_zero;
  only_group_zero.groups[0].roots = {Node("A", 10.0f, 1.0f)};
  korvend::test::ModelRegistryStage stage;
  ASSERT_EQ(stage.LoadBank(1, {model, only_group_zero}), 2u);

  const models::ModelHeader& header = stage.Header(1, 0);
  // Corners (-6, -8, -8) and (10, 8, 8): the child's size 4 reaches twice as
  // far at its own scale 2; "missing" resolves to no sprite and counts nothing.
  EXPECT_EQ(header.bound_centre[0], 2.0f);
  EXPECT_EQ(header.bound_centre[1], 0.0f);
  EXPECT_EQ(header.bound_radius, 8.0f);
  const models::ModelSourceNode& upper = *GuestRecord<models::ModelSourceNode>(header.groups[0].root);
  EXPECT_EQ(upper.sprite_id, kElementA) << "\"A\" finds the element of \"a\"";
  EXPECT_EQ(std::string(GuestRecord<char>(upper.name)), "A");
  const models::ModelSourceNode& group_one = *GuestRecord<models::ModelSourceNode>(header.groups[1].root);
  const models::ModelSourceNode& child = *GuestRecord<models::ModelSourceNode>(group_one.child);
  EXPECT_EQ(GuestRecord<models::ModelSourceNode>(child.sibling)->sprite_id, models::kNoSprite);

  const models::ModelHeader& second = stage.Header(1, 1);
  EXPECT_EQ(second.bound_centre[0], 10.0f) << "without group 1, group 0 decides";
  EXPECT_EQ(second.bound_radius, 4.0f);
}

}  // namespace
}  // namespace korvend::sprites::test
