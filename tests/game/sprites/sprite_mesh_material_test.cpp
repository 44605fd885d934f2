// A group's material: the shader options a descriptor chooses, the blend
// state it sets and the undoing of it, the units whose target is switched
// off, and texture names that are missing or out of range.

#include "game/sprites/sprite_mesh_material.h"

#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_blend_state.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_render_state.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_state.h"
#include "tests/game/sprites/sprite_mesh_fixture.h"

#include <functional>
#include <string>

namespace korvend::sprites::test {
namespace {

using render::ShaderOptionCall;
using render::ShaderOptionCallKind;

// Gives materials, groups and parts chosen flags, runs the material code on a descriptor, and
// reads back the recorded shader option calls or the tracked renderer state.
// SetSpriteMeshShaderOptions, BindSpriteMaterial and ResetSpriteMaterialLayers are each called
// directly, without a group drawer around them. Renderer state outlasts a call, so the tests first
// put it in a condition that differs from the expected result; otherwise a call that did nothing
// could pass.
constexpr uint32_t kTextureTarget = 0x9000;

class SpriteMeshMaterialTest : public SpriteMeshFixture {
 protected:
  // Option and value pairs in the order they were recorded; the comparison with a case's list
  // therefore checks order as well as content.
  static std::vector<std::pair<uint32_t, uint32_t>> SetCalls() {
    std::vector<std::pair<uint32_t, uint32_t>> sets;
    for (const ShaderOptionCall& call : CallsOf(ShaderOptionCallKind::kSet)) sets.emplace_back(call.index, call.value);
    return sets;
  }
  static uint32_t BoundOnUnit(uint32_t unit) { return render::TextureState().bound_by_unit[unit]; }
  // n renderer texture names in a guest table.
  uint32_t NewTextures(int32_t count) {
    // Four bytes per name; glGenTextures is handed the guest address and fills the table through
    // it.
    uint32_t table = Zeroed(4 * static_cast<uint32_t>(count));
    render::glGenTextures(count, table);
    return table;
  }
};

// The shape function edits a fresh default descriptor, so a case spells out only what departs from
// the plain one.
struct OptionCase {
  const char* name;
  std::function<void(SpriteMeshMaterialTest&, uint32_t draw)> shape;
  std::vector<std::pair<uint32_t, uint32_t>> sets;
};

TEST_F(SpriteMeshMaterialTest, ShaderOptionsFollowPartGroupAndMaterial) {
  // The image's stage option numbers are 6, 7, 8, 9 for stages 0..3.
  const OptionCase cases[] = {
      {"plain: option 4 off",
       [](SpriteMeshMaterialTest&, uint32_t) {},
       {{4, 0}}},
      {"colour, lit group, no fog, stage 0 of kind 9 with filter 1",
       [](SpriteMeshMaterialTest&, uint32_t draw) {
         SpriteGroupDraw& d = Draw(draw);
         Part(d.part).vertex_format = 0x103;
         // Without bit 0x10 the {4, 0} of the plain case would appear in this list too.
         Material(d.material).options = 0x10;
         Group(d.group).flags = 0x1;
         Material(d.material).flags = 0x100000;
         Material(d.material).stages[0].texture_index = 0;
         Material(d.material).stages[0].kind = 9;
         // The filter sits in the stage flags from bit 5 up. Kind 9 with filter 1 gives stage 0's
         // option, 6, the value 3; in the next case kind 8 with filter 4 gives stage 1's option,
         // 7, the value 2.
         Material(d.material).stages[0].flags = 1u << 5;
       },
       {{13, 1}, {2, 0}, {1, 1}, {10, 1}, {11, 1}, {6, 3}}},
      {"weights, a vertex-program select, stages 1, 4, 5 and 6",
       [](SpriteMeshMaterialTest&, uint32_t draw) {
         SpriteGroupDraw& d = Draw(draw);
         Part(d.part).vertex_format = 0x403;
         Material(d.material).options = 0x10 | 0x400;
         // Stages 4 to 6 have no stage option of their own, so {7, 2} is the only entry in the
         // range 6 to 9.
         for (uint32_t j : {1u, 4u, 5u, 6u}) Material(d.material).stages[j].texture_index = 0;
         Material(d.material).stages[1].kind = 8;
         Material(d.material).stages[1].flags = 4u << 5;
       },
       {{15, 1}, {3, 1}, {11, 2}, {7, 2}, {12, 1}, {14, 1}}},
      {"a blend buffer with buffer objects",
       [](SpriteMeshMaterialTest&, uint32_t draw) {
         // Option 15 becomes 2 here, against 1 in the case with weights.
         Draw(draw).blend_vertex_buffer = 3;
         Material(Draw(draw).material).options = 0x10;
       },
       {{15, 2}}},
  };
  for (const OptionCase& each : cases) {
    SCOPED_TRACE(each.name);
    uint32_t draw = NewDraw(NewGroup(), NewPart(), NewMaterial());
    each.shape(*this, draw);
    // Drops whatever was recorded earlier, so that the first call seen below belongs to the
    // function under test.
    render::ClearShaderOptionCalls();
    SetSpriteMeshShaderOptions(draw);
    ASSERT_FALSE(render::GetShaderOptionCalls().empty());
    // The reset has to precede the sets, or it would wipe out the options just chosen.
    EXPECT_EQ(render::GetShaderOptionCalls().front().kind, ShaderOptionCallKind::kReset);
    EXPECT_EQ(SetCalls(), each.sets);
  }
}

struct BlendCase {
  uint32_t flags;
  bool resets;
};

TEST_F(SpriteMeshMaterialTest, UndoingABlendingMaterialPutsBackSourceAlphaBlending) {
  // Either of bits 0x1 and 0x2 asks for the undo, and 0x4 next to 0x1 suppresses it.
  const BlendCase cases[] = {{0x1, true}, {0x2, true}, {0x1 | 0x4, false}, {0x0, false}};
  for (const BlendCase& each : cases) {
    SCOPED_TRACE(each.flags);
    // Equation and factors that differ from the restored ones, so an untouched state can be told
    // from a reset one.
    render::glBlendEquation(0x8007);
    render::glBlendFunc(1, 1);
    ResetSpriteMaterialLayers(NewMaterial(each.flags));
    const auto& tracked = render::RenderState().tracked;
    EXPECT_EQ(tracked.blend_equation_rgb, each.resets ? 0x8006u : 0x8007u);
    EXPECT_EQ(tracked.blend_src_rgb, each.resets ? 0x302u : 1u);
    EXPECT_EQ(tracked.blend_dst_rgb, each.resets ? 0x303u : 1u);
  }
}

TEST_F(SpriteMeshMaterialTest, BindingSetsTheMaterialsBlendFromTheImageTables) {
  uint32_t material = NewMaterial();
  // Equation 1 (subtract), source 8 + 1 (one minus destination colour), destination 4 (source alpha).
  Material(material).flags = 0x1 | (1u << 13) | (1u << 8) | (1u << 5) | (4u << 9);
  BindSpriteMaterial(NewDraw(NewGroup(), NewPart(), material));
  const auto& tracked = render::RenderState().tracked;
  EXPECT_EQ(tracked.blend_equation_rgb, 0x800Au);
  EXPECT_EQ(tracked.blend_src_rgb, 0x307u);
  EXPECT_EQ(tracked.blend_dst_rgb, 0x302u);
}

TEST_F(SpriteMeshMaterialTest, OnlyUnitsZeroToThreeHaveTheirTargetSwitchedOff) {
  uint32_t material = NewMaterial();
  for (uint32_t unit = 0; unit < 8; ++unit) {
    // All eight stages get a texture, which leaves the unit number as the only thing that can
    // decide the outcome.
    Material(material).stages[unit].texture_index = 0;
    // glEnable acts on the active unit, so the unit has to be selected first; the same goes for
    // glIsEnabled below.
    render::glActiveTexture(0x84C0 + unit);
    render::glEnable(kTextureTarget);
  }
  ResetSpriteMaterialLayers(material);
  for (uint32_t unit = 0; unit < 8; ++unit) {
    render::glActiveTexture(0x84C0 + unit);
    EXPECT_EQ(render::glIsEnabled(kTextureTarget), unit < 4 ? 0u : 1u) << "unit " << unit;
  }
}

TEST_F(SpriteMeshMaterialTest, MissingOrOutOfRangeTexturesBindTextureZero) {
  uint32_t table = NewTextures(2);
  // The descriptor is given only the table's address. The count that bounds the index is set on
  // package slot 7, which holds the same address.
  SpritePackageSlot& slot = SpritePackageSlotAt(SpritePackageSlotAddress(7));
  slot.texture_names = table;
  slot.texture_count = 2;
  uint32_t material = NewMaterial();
  Material(material).stages[0].texture_index = 1;
  uint32_t draw = NewDraw(NewGroup(), NewPart(), material);
  Draw(draw).texture_names = table;

  BindSpriteMaterial(draw);
  EXPECT_NE(BoundOnUnit(0), 0u) << "texture 1 of two";

  // The base is added to the stage's index: 1 + 1 = 2, one past the last entry of a table of two.
  Draw(draw).texture_base = 1;  // texture 2 of two
  BindSpriteMaterial(draw);
  EXPECT_EQ(BoundOnUnit(0), 0u);

  Draw(draw).texture_base = -1;
  BindSpriteMaterial(draw);
  // A texture must be bound again at this point, or the zero expected below could be left over
  // from the out-of-range bind.
  ASSERT_NE(BoundOnUnit(0), 0u);
  Draw(draw).texture_names = 0;  // a package without textures
  BindSpriteMaterial(draw);
  EXPECT_EQ(BoundOnUnit(0), 0u);
  // The slot was filled by hand, so it is emptied by hand before the fixture is torn down.
  slot.texture_names = 0;
  slot.texture_count = 0;
}

}  // namespace
}  // namespace korvend::sprites::test
