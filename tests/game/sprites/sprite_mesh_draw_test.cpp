// The group drawers on the recorder: what a group adds to the model-draw
// counters, groups whose kind or index type has no table entry, and the
// material kept bound across a batch.

#include "game/sprites/sprite_mesh_draw.h"

#include "game/sprites/sprite_model_draw_state.h"
#include "tests/game/sprites/sprite_mesh_fixture.h"

#include <string>

namespace korvend::sprites::test {
namespace {

using render::ShaderOptionCallKind;

// Runs group descriptors through DrawSpriteMesh and DrawSpriteGroupFlagged, then checks the
// counters in the package header and the recorded shader binds. BeginSpriteMeshes and
// EndSpriteMeshes bracket a batch; between them the header's bound_material carries over from one
// draw to the next, so a repeated material needs no new bind. Outside a batch each DrawSpriteMesh
// call binds for itself and leaves no material bound and no position array on.
class SpriteMeshDrawTest : public SpriteMeshFixture {};

// Indices and triangles are totals over all instances, not per instance.
struct CounterCase {
  const char* name;
  uint32_t primitive_kind;
  uint32_t instances;
  uint32_t indices;    // counter [5]
  uint32_t triangles;  // counter [6]
};

// A list gives 30 / 3 * 2 = 20 triangles. A strip gives (30 - 2) * 2 = 56, because the two leading
// indices are lost again in every instance. Lines add to the indices but not to the triangles.
TEST_F(SpriteMeshDrawTest, EachGroupCountsItselfItsIndicesAndItsTriangles) {
  // 30 indices; kinds 0, 1, 3 are triangles, a strip and lines.
  const CounterCase cases[] = {
      {"triangles, 2 instances", 0, 2, 60, 20},
      {"strip, 2 instances", 1, 2, 60, 56},
      {"lines, 2 instances", 3, 2, 60, 0},
      {"no instance", 0, 0, 0, 0},
  };
  uint32_t part = NewPart();
  uint32_t material = NewMaterial();
  for (const CounterCase& each : cases) {
    SCOPED_TRACE(each.name);
    // The counters accumulate across draws, so without this the group count would be 1 only in the
    // first case.
    ResetModelDrawCounters();
    TakeTexts();
    DrawSpriteMesh(NewDraw(NewGroup(each.primitive_kind, kSpriteIndex16, 30), part, material, each.instances));
    EXPECT_EQ(Counter(kModelDrawGroups), 1u);
    EXPECT_EQ(Counter(kModelDrawIndices), each.indices);
    EXPECT_EQ(Counter(kModelDrawTriangles), each.triangles);
  }
}

TEST_F(SpriteMeshDrawTest, AGroupWithoutIndexDataIsCountedButNotDrawn) {
  // Index type 0 marks a group without index data; its index count of 30 must not reach the
  // counter even with two instances.
  DrawSpriteGroupFlagged(NewDraw(NewGroup(0, 0, 30), NewPart(), NewMaterial(), 2));
  EXPECT_EQ(Counter(kModelDrawGroups), 1u);
  EXPECT_EQ(Counter(kModelDrawIndices), 0u);
}

TEST_F(SpriteMeshDrawTest, KindsAndIndexTypesPastTheirTablesSkipTheGroupAndAreLoggedOnce) {
  uint32_t part = NewPart();
  uint32_t material = NewMaterial();
  // One descriptor fails on its primitive kind and the other on its index type, yet together they
  // leave a single warning.
  DrawSpriteMesh(NewDraw(NewGroup(6, kSpriteIndex16, 30), part, material, 1));
  DrawSpriteMesh(NewDraw(NewGroup(0, 3, 30), part, material, 1));
  EXPECT_EQ(Counter(kModelDrawGroups), 2u) << "both groups were walked";
  EXPECT_EQ(Counter(kModelDrawIndices), 0u);
  EXPECT_EQ(log_.Texts("sprites", spdlog::level::warn).size(), 1u);
}

TEST_F(SpriteMeshDrawTest, ABatchBindsAMaterialOnceForConsecutiveGroups) {
  uint32_t part = NewPart();
  uint32_t first = NewMaterial();
  uint32_t second = NewMaterial();
  BeginSpriteMeshes();
  DrawSpriteMesh(NewDraw(NewGroup(), part, first));
  DrawSpriteMesh(NewDraw(NewGroup(), part, first));
  DrawSpriteMesh(NewDraw(NewGroup(), part, second));
  // Read before EndSpriteMeshes, which clears it.
  EXPECT_EQ(gSpritePackageHeader->bound_material, second);
  EXPECT_EQ(ArraySlot(0).enabled, 1) << "the batch keeps the positions on";
  EndSpriteMeshes();
  auto binds = CallsOf(ShaderOptionCallKind::kBindByName);
  ASSERT_EQ(binds.size(), 2u);
  // A bind by name records the guest address of the name, so the address itself tells which
  // material was bound.
  EXPECT_EQ(binds[0].index, first + offsetof(SpriteMaterial, shader_name));
  EXPECT_EQ(binds[1].index, second + offsetof(SpriteMaterial, shader_name));
  EXPECT_EQ(gSpritePackageHeader->bound_material, 0u);
  EXPECT_EQ(gSpritePackageHeader->batch_open, 0);
  EXPECT_EQ(ArraySlot(0).enabled, 0);
  EXPECT_EQ(ArraySlot(2).enabled, 0);
}

TEST_F(SpriteMeshDrawTest, OutsideABatchEachGroupBindsItsMaterialAndClosesItsArrays) {
  uint32_t part = NewPart();
  uint32_t material = NewMaterial();
  uint32_t name = Guest({'f', 'l', 'a', 't', 0});
  gSpritePackageHeader->shader_name_override = name;
  DrawSpriteMesh(NewDraw(NewGroup(), part, material));
  // The same material again: inside a batch this second draw would not bind.
  DrawSpriteMesh(NewDraw(NewGroup(), part, material));
  auto binds = CallsOf(ShaderOptionCallKind::kBindByName);
  ASSERT_EQ(binds.size(), 2u);
  EXPECT_EQ(binds[0].index, name) << "the override names the record for every material";
  EXPECT_EQ(ArraySlot(0).enabled, 0);
  EXPECT_EQ(gSpritePackageHeader->bound_material, 0u);
}

TEST_F(SpriteMeshDrawTest, TheFlaggedDrawerUsesTheOverrideProgramAndNoMaterial) {
  uint32_t name = Guest({'p', 0});
  gSpritePackageHeader->shader_name_override = name;
  // The descriptor does carry a material, so the zero bound_material below shows that the drawer
  // ignores it.
  DrawSpriteGroupFlagged(NewDraw(NewGroup(), NewPart(), NewMaterial()));
  auto binds = CallsOf(ShaderOptionCallKind::kBindByName);
  ASSERT_EQ(binds.size(), 1u);
  EXPECT_EQ(binds[0].index, name);
  EXPECT_EQ(gSpritePackageHeader->bound_material, 0u);
  // NewGroup's default of 6 indices times one instance.
  EXPECT_EQ(Counter(kModelDrawIndices), 6u);
}

TEST_F(SpriteMeshDrawTest, CountersAreCopiedOnRequestAndTheirAddressAnswered) {
  gSpritePackageHeader->model_draw_counters[6] = 9u;
  // The counters start the header, so their address is the header's own; an address of 0 asks for
  // no copy.
  EXPECT_EQ(GetModelDrawCounters(0), kSpritePackageHeaderAddress);
  // Seven counters of four bytes, which makes index 6 the last one.
  uint32_t copy = Zeroed(28);
  EXPECT_EQ(GetModelDrawCounters(copy), kSpritePackageHeaderAddress);
  EXPECT_EQ(GuestRecord<be_u32>(copy)[6], 9u);
  ResetModelDrawCounters();
  EXPECT_EQ(Counter(6), 0u);
}

}  // namespace
}  // namespace korvend::sprites::test
