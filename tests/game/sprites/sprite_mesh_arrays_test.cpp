// A group's vertex arrays: offsets inside the interleaved vertex by format,
// the texture units stages share, the stages that get no coordinate array,
// and what the reset switches off.

#include "game/sprites/sprite_mesh_arrays.h"

#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_vertex_arrays.h"
#include "tests/game/sprites/sprite_mesh_fixture.h"

#include <cstring>

namespace korvend::sprites::test {
namespace {

// Each test builds a draw descriptor in guest memory, runs SetSpriteMeshArrays on it and reads the
// recorded attribute slots to see which arrays are on and where they point. Expected pointers are
// byte offsets into one interleaved vertex while buffer objects are in use, and the part's own
// stream addresses when they are not. ResetSpriteMeshArrays takes the same descriptor, since the
// format and stages decide which slots it has to switch off. The choice of texture unit is also
// tested alone, by calling FindTextureUnitForSet with a table filled by hand.
constexpr uint32_t kTexCoordSlot = 8;  // + unit
// Holds for draws without a second vertex buffer; with one, the colour is expected in slot 5
// instead.
constexpr uint32_t kColourSlot = 3;

class SpriteMeshArraysTest : public SpriteMeshFixture {};

// Zero can stand for "no array" because the positions occupy offset 0, so neither a colour nor
// attribute 1 can start there.
struct OffsetCase {
  uint32_t format;
  uint32_t coordinates;  // set 0
  uint32_t colour;       // 0: no colour array
  uint32_t attribute1;   // 0: no attributes 1 and 7
};

TEST_F(SpriteMeshArraysTest, OffsetsFollowTheFormat) {
  // Offsets add up in bit order: bits 0x1 and 0x2 take 12 bytes each, 0x4 takes 16, and each
  // coordinate set from 0x10 up takes 8. So 0x133 puts its colour at 24 + 2 * 8 = 40, 0x533
  // continues after the 16 bytes of colour at 56, and 0x733 inserts 16 more and reaches 72.
  const OffsetCase cases[] = {
      {0x13, 24, 0, 0},
      {0x17, 40, 0, 0},
      {0x133, 24, 40, 0},   // colour after two sets
      {0x533, 24, 40, 56},  // attributes 1 and 7 after the colour
      {0x733, 24, 40, 72},  // and after kind 9's four floats
  };
  for (const OffsetCase& each : cases) {
    SCOPED_TRACE(each.format);
    uint32_t group = NewGroup();
    uint32_t material = NewMaterial();
    UseStage(material, group, 0, 0, 0);
    uint32_t draw = NewDraw(group, NewPart(each.format), material);
    SetSpriteMeshArrays(draw);
    uint32_t stride = GetVertexFormatSize(each.format);
    EXPECT_EQ(ArraySlot(0).pointer, 0u);
    EXPECT_EQ(ArraySlot(2).pointer, 12u);
    EXPECT_EQ(ArraySlot(kTexCoordSlot).enabled, 1);
    EXPECT_EQ(ArraySlot(kTexCoordSlot).pointer, each.coordinates);
    EXPECT_EQ(ArraySlot(kTexCoordSlot).stride, stride);
    // Bit 0x4 both enables slot 6 and moves the coordinates from 24 to 40.
    EXPECT_EQ(ArraySlot(6).enabled, (each.format & 0x4) ? 1 : 0);
    EXPECT_EQ(ArraySlot(kColourSlot).enabled, each.colour != 0 ? 1 : 0);
    if (each.colour != 0) {
      EXPECT_EQ(ArraySlot(kColourSlot).pointer, each.colour);
    }
    EXPECT_EQ(ArraySlot(1).enabled, each.attribute1 != 0 ? 1 : 0);
    if (each.attribute1 != 0) {
      EXPECT_EQ(ArraySlot(1).pointer, each.attribute1);
      EXPECT_EQ(ArraySlot(7).pointer, each.attribute1 + 16);
    }
    // The reset also keeps the cases apart: 0x17 turns slot 6 on, and the next format, 0x133,
    // expects it off.
    ResetSpriteMeshArrays(draw);
    EXPECT_EQ(ArraySlot(kTexCoordSlot).enabled, 0);
    EXPECT_EQ(ArraySlot(kColourSlot).enabled, 0);
    EXPECT_EQ(ArraySlot(6).enabled, 0);
    EXPECT_EQ(ArraySlot(1).enabled, 0);
    EXPECT_EQ(ArraySlot(7).enabled, 0);
  }
}

TEST_F(SpriteMeshArraysTest, WithoutBufferObjectsThePartsStreamsAreTheArrays) {
  gSpritePackageHeader->buffer_objects = 0;
  // The stream index is the number of the format bit: 0x113 has bits 0, 1, 4 and 8, so those four
  // streams are filled in.
  uint32_t part = NewPart(0x113);
  Part(part).streams[0] = 0x40000100u;
  Part(part).streams[1] = 0x40000200u;
  Part(part).streams[4] = 0x40000300u;
  Part(part).streams[8] = 0x40000400u;
  uint32_t group = NewGroup();
  uint32_t material = NewMaterial();
  UseStage(material, group, 0, 0, 0);
  SetSpriteMeshArrays(NewDraw(group, part, material));
  EXPECT_EQ(ArraySlot(0).pointer, 0x40000100u);
  EXPECT_EQ(ArraySlot(2).pointer, 0x40000200u);
  EXPECT_EQ(ArraySlot(kTexCoordSlot).pointer, 0x40000300u);
  EXPECT_EQ(ArraySlot(kColourSlot).pointer, 0x40000400u);
}

TEST_F(SpriteMeshArraysTest, StagesSharingSetAndMatrixShareUnitsZeroAndOne) {
  uint32_t group = NewGroup();
  uint32_t material = NewMaterial();
  for (uint32_t j = 0; j < 8; ++j) {
    // Entries 0, 5, 10 and 15 are 1, an identity matrix in every stage, so stages of kind 2 differ
    // here by coordinate set alone.
    for (uint32_t k = 0; k < 16; ++k) Material(material).stages[j].matrix[k] = (k % 5 == 0) ? 1.0f : 0.0f;
  }
  UseStage(material, group, 0, 2, 0);
  UseStage(material, group, 1, 2, 0);  // same set and matrix: unit 0
  UseStage(material, group, 2, 2, 1);  // distinct: unit 1
  UseStage(material, group, 3, 2, 2);  // a third distinct one falls back to unit 0
  UseStage(material, group, 4, 0, 3);  // other kinds keep their own unit
  UseStage(material, group, 5, 8, 0);  // kinds 8 and 9 read no coordinates
  UseStage(material, group, 6, 0, 4);  // a set the vertex cannot hold
  // Format 0xF3 holds four sets, at 24, 32, 40 and 48. Stage 3 falls back to unit 0 without
  // replacing its array, which is why unit 0 still points at set 0 (24) and not at set 2 (40).
  SetSpriteMeshArrays(NewDraw(group, NewPart(0x3 | 0xF0), material));
  const uint8_t expected[] = {1, 1, 0, 0, 1, 0, 0, 0};
  for (uint32_t unit = 0; unit < 8; ++unit) {
    EXPECT_EQ(ArraySlot(kTexCoordSlot + unit).enabled, expected[unit]) << "unit " << unit;
  }
  EXPECT_EQ(ArraySlot(kTexCoordSlot + 0).pointer, 24u);
  EXPECT_EQ(ArraySlot(kTexCoordSlot + 1).pointer, 32u);
  EXPECT_EQ(ArraySlot(kTexCoordSlot + 4).pointer, 48u);
}

TEST_F(SpriteMeshArraysTest, UnitChoiceAsOneTable) {
  uint32_t material = NewMaterial();
  // Rewrites stage j in place and returns its guest address, so a matrix address already stored in
  // the table sees any later change to that stage.
  auto stage = [&](uint32_t j, uint32_t kind, float m0) -> uint32_t {
    Material(material).stages[j].kind = kind;
    Material(material).stages[j].matrix[0] = m0;
    return material + static_cast<uint32_t>(offsetof(SpriteMaterial, stages) + j * sizeof(SpriteTextureStage));
  };
  constexpr uint32_t kMatrix = offsetof(SpriteTextureStage, matrix);
  TextureUnitTable table;
  EXPECT_EQ(FindTextureUnitForSet(stage(0, 2, 1.0f), 0, 0, table), 0u);
  // The test records each claimed unit itself, as a set number and the address of a matrix, before
  // asking for the next one.
  table[0] = {0, stage(0, 2, 1.0f) + kMatrix};
  // Stage 1's matrix lies at another address than the recorded one but has equal contents, so the
  // match is by value.
  EXPECT_EQ(FindTextureUnitForSet(stage(1, 3, 1.0f), 1, 0, table), 0u) << "kind 3 matches as kind 2 does";
  EXPECT_EQ(FindTextureUnitForSet(stage(1, 2, 2.0f), 1, 0, table), 1u) << "another matrix";
  table[1] = {0, stage(1, 2, 2.0f) + kMatrix};
  EXPECT_EQ(FindTextureUnitForSet(stage(2, 2, 3.0f), 2, 0, table), 0u) << "no third unit";
  EXPECT_EQ(FindTextureUnitForSet(stage(2, 0, 3.0f), 2, 0, table), 2u);
  EXPECT_EQ(FindTextureUnitForSet(stage(5, 9, 3.0f), 5, 0, table), 5u);
}

TEST_F(SpriteMeshArraysTest, ResetLeavesFlatStagesAndUnusedUnitsAlone) {
  uint32_t group = NewGroup();
  uint32_t material = NewMaterial();
  // The stage has a texture and a valid set, so its kind 9 is the only reason the reset must pass
  // over unit 5.
  UseStage(material, group, 5, 9, 0);
  uint32_t draw = NewDraw(group, NewPart(), material);
  // Another user's coordinate array on unit 5.
  render::glClientActiveTexture(0x84C0 + 5);
  render::glEnableClientState(0x8078);
  SetSpriteMeshArrays(draw);
  ResetSpriteMeshArrays(draw);
  EXPECT_EQ(ArraySlot(kTexCoordSlot + 5).enabled, 1);
}

TEST_F(SpriteMeshArraysTest, ASecondVertexBufferFeedsTheBlendAttributes) {
  uint32_t group = NewGroup();
  uint32_t material = NewMaterial();
  UseStage(material, group, 0, 0, 1);
  // Format 0x137 has bit 0x4, so the coordinates begin at 40 and not at 24.
  uint32_t draw = NewDraw(group, NewPart(0x137), material);
  Draw(draw).blend_vertex_buffer = 7;
  SetSpriteMeshArrays(draw);
  // Coordinates from 40, set 1 at 48; the colour after sets 0 and 1 at 56.
  const uint32_t slots[] = {1, 4, 7, 12, 5};
  // The first three offsets lie in the second buffer; 48 and 56 lie in the part's own vertex,
  // whose set 1 and colour are now read through attributes 12 and 5.
  const uint32_t pointers[] = {0, 12, 24, 48, 56};
  for (uint32_t k = 0; k < 5; ++k) {
    EXPECT_EQ(ArraySlot(slots[k]).enabled, 1) << "attribute " << slots[k];
    EXPECT_EQ(ArraySlot(slots[k]).pointer, pointers[k]) << "attribute " << slots[k];
  }
  ResetSpriteMeshArrays(draw);
  for (uint32_t slot : slots) EXPECT_EQ(ArraySlot(slot).enabled, 0) << "attribute " << slot;

  // The descriptor still names buffer 7, and the loop above has shown slot 4 to be off, so a set
  // slot could only come from this call.
  gSpritePackageHeader->buffer_objects = 0;
  SetSpriteMeshArrays(draw);
  EXPECT_EQ(ArraySlot(4).enabled, 0) << "client arrays have no second buffer";
}

}  // namespace
}  // namespace korvend::sprites::test
