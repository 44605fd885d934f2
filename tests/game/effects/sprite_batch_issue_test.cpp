// Issuing queued batch commands on the recorder: the once-a-frame upload of
// the written prefix, one set-up and one tear-down per run of one material,
// the blend, polygon-offset, normal and capture fields of the material, and
// commands whose range leaves the set.

#include "game/effects/sprite_batch_issue.h"
#include "game/screen_effects/render_targets.h"
#include "game/render/gl/gl_polygon_state.h"
#include "game/render/gl/gl_program_state.h"
#include "game/render/gl/gl_render_state.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_state.h"
#include "tests/game/effects/sprite_batch_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace korvend::effects::test {
namespace {

constexpr uint32_t kGlOne = 1;
constexpr uint32_t kGlOneMinusSrcAlpha = 0x0303;
constexpr uint32_t kTexture2D = 0x9000;

// Starts each test with eight reserved vertices, an unset capture flag and an empty recorder, so
// ranges ending at 8 or below are valid and the draws counted are the test's own.
class SpriteBatchIssueTest : public SpriteBatchFixture {
 protected:
  void SetUp() override {
    SpriteBatchFixture::SetUp();
    screen_effects::ClearRenderTargetFlag();
    Batch().vertex_count = 8;
    recorder_.Clear();
  }

  // The block comes back zeroed, so a slot left at 0 means no texture and the flags alone decide
  // what the set-up does.
  uint32_t Material(uint32_t flags, uint32_t slot0 = 0, uint32_t slot1 = 0) {
    const uint32_t address = Physical(sizeof(EffectEntryValue));
    EffectEntryValue& value = *GuestRecord<EffectEntryValue>(address);
    value.flags = flags;
    value.texture_slots[0] = slot0;
    value.texture_slots[1] = slot1;
    return address;
  }
  // By default this is an unindexed draw of vertices 0 to 3. A material of 0 leaves the whole
  // command unassigned, which the issue code must pass over.
  uint32_t Command(uint32_t material, int32_t first = 0, int32_t count = 4, uint32_t indices = 0) {
    const uint32_t address = Physical(sizeof(SpriteBatchCommand));
    SpriteBatchCommand& command = *GuestRecord<SpriteBatchCommand>(address);
    // The setter also stores the program pair chosen by the material's flags; writing the material
    // field alone would leave both program ids at 0. It needs a live record, so commands have to
    // be built before any exit.
    if (material != 0u) SetBatchCommandMaterial(address, material);
    command.first = first;
    command.count = count;
    command.indices = indices;
    return address;
  }
  // A pack texture with a fresh texture name.
  uint32_t Texture() {
    // The texture name sits at byte 12 of the record and its bind target at byte 16.
    const uint32_t texture = Physical(28);
    render::glGenTextures(1, texture + 12);
    *GuestRecord<be_u32>(texture + 16) = kTexture2D;
    return texture;
  }
  // Each set-up pushes one level and each tear-down pops it, so comparing depths shows whether a
  // run is still open.
  static int32_t Depth() { return render::RenderState().attrib_stack_depth; }
  static const render::GlTrackedRenderState& Tracked() { return render::RenderState().tracked; }
  size_t Draws() const { return recorder_.Draws().size(); }
  // The draw calls recorded since the last call.
  std::vector<std::string> DrawTexts() {
    std::vector<std::string> draws;
    for (const std::string& text : TakeTexts()) {
      if (text.rfind("Draw", 0) == 0) draws.push_back(text);
    }
    return draws;
  }

  // The first bytes of a stream's buffer as the GPU sees them.
  std::vector<uint8_t> BufferBytes(uint32_t set, uint32_t k, uint32_t size) {
    // Reads back the buffer object instead of the stream block in memory, which is what separates
    // an upload from a plain write. The binding is put back to 0 so later checks see no leftover.
    render::glBindBuffer(render::kGlArrayBuffer, BufferName(set, k));
    const uint8_t* data = GuestRecord<uint8_t>(render::glMapBuffer(render::kGlArrayBuffer, 0));
    std::vector<uint8_t> bytes(data, data + size);
    render::glUnmapBuffer(render::kGlArrayBuffer);
    render::glBindBuffer(render::kGlArrayBuffer, 0);
    return bytes;
  }
};

TEST_F(SpriteBatchIssueTest, AFrameUploadsTheWrittenPrefixOnceStartingAtTheFirstCommandWithAMaterial) {
  // Nine vertices of 12 bytes are filled although eight are reserved. The upload should carry 96
  // bytes, and the ninth vertex's 12 bytes in the buffer stay 0.
  std::memset(GuestRecord<uint8_t>(StreamWord(0, 0)), 0x5A, 12 * 9);
  const uint32_t nothing = Command(0);
  IssueSpriteBatchDraws(nothing, 0, 0);
  EXPECT_EQ(Batch().uploaded.get(), 0u) << "material 0: no upload";
  EXPECT_EQ(Draws(), 0u);

  const uint32_t command = Command(Material(0));
  IssueSpriteBatchDraws(command, 0, 0);
  EXPECT_EQ(Batch().uploaded.get(), 1u);
  std::vector<uint8_t> expected(12 * 8, 0x5A);
  expected.resize(12 * 9, 0);
  EXPECT_EQ(BufferBytes(0, 0, 12 * 9), expected) << "eight vertices of position, not the ninth";

  // The source changes after the upload while the uploaded flag is still 1. The second issue draws
  // again, but the buffer must keep the old 0x5A bytes.
  std::memset(GuestRecord<uint8_t>(StreamWord(0, 0)), 0x11, 12);
  IssueSpriteBatchDraws(command, 0, 0);
  EXPECT_EQ(BufferBytes(0, 0, 1), std::vector<uint8_t>{0x5A}) << "once a frame";
  EXPECT_EQ(Draws(), 2u);

  // Clearing the flag by hand stands for the next update pass. With no vertices reserved, the
  // command's range 0 to 4 is out of bounds, so the draw total stays at 2 although the upload step
  // runs.
  Batch().uploaded = 0;
  Batch().vertex_count = 0;
  IssueSpriteBatchDraws(command, 0, 0);
  EXPECT_EQ(Batch().uploaded.get(), 1u) << "a count of 0 uploads 0 bytes of each stream";
  EXPECT_EQ(BufferBytes(0, 0, 1), std::vector<uint8_t>{0x5A});
  EXPECT_EQ(Draws(), 2u) << "and draws nothing past it";
}

// The second and third arguments are the previous and next commands. A has no predecessor, so it
// sets up; B has the same material on both sides and does neither; C has no successor, so it tears
// down. One attribute level therefore stays pushed from A until the end of C.
TEST_F(SpriteBatchIssueTest, ARunOfOneMaterialSetsUpOnceAndTearsDownOnce) {
  const uint32_t material = Material(kMaterialCapture);
  const uint32_t a = Command(material, 0, 4), b = Command(material, 4, 4), c = Command(material, 0, 8);
  const int32_t depth = Depth();
  IssueSpriteBatchDraws(a, 0, b);
  EXPECT_EQ(Depth(), depth + 1);
  EXPECT_EQ(Tracked().blend_enabled, 1);
  EXPECT_EQ(Tracked().alpha_test_enabled, 1);
  IssueSpriteBatchDraws(b, a, c);
  EXPECT_EQ(Depth(), depth + 1) << "B only draws";
  IssueSpriteBatchDraws(c, b, 0);
  EXPECT_EQ(Depth(), depth);
  EXPECT_EQ(Draws(), 3u);
  EXPECT_EQ(screen_effects::gRenderTargetFlag->get(), 1u) << "the set-up captured the screen";
}

// Of the four values of the blend field, 1 alone changes the colour destination factor to one; 0,
// 2 and 3 keep one minus source alpha. The alpha destination factor is the same for all four.
TEST_F(SpriteBatchIssueTest, BlendFieldOneDrawsAdditively) {
  for (uint32_t field = 0; field < 4; ++field) {
    SCOPED_TRACE(field);
    const uint32_t command = Command(Material(field << kMaterialBlendShift));
    const uint32_t before = Tracked().blend_dst_rgb;
    // Naming the command as its own successor keeps the run open, so the state can be inspected
    // after the draw. The later call names it as its own predecessor with no successor, which
    // closes the run without a second set-up.
    IssueSpriteBatchDraws(command, 0, command);
    EXPECT_EQ(Tracked().blend_dst_rgb.get(), field == 1 ? kGlOne : kGlOneMinusSrcAlpha);
    EXPECT_EQ(Tracked().blend_dst_alpha.get(), kGlOneMinusSrcAlpha);
    IssueSpriteBatchDraws(command, command, 0);
    EXPECT_EQ(Tracked().blend_dst_rgb.get(), before) << "the colour-buffer group is popped";
  }
}

// The field is 25 bits wide with bit 24 as its sign. 0x1FFFFFF has all bits set and gives -1,
// 0x1000000 has the sign bit alone and gives -16777216, and 3 stays 3. Zero leaves the offset
// disabled.
TEST_F(SpriteBatchIssueTest, TheLowBitsAreASignedPolygonOffsetFactor) {
  struct Case {
    uint32_t field;
    bool enabled;
    float factor;
  } cases[] = {{0x1FFFFFF, true, -1.0f}, {0x0000003, true, 3.0f}, {0x1000000, true, -16777216.0f}, {0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.field);
    // Resets the factor so that a value left by the previous case cannot satisfy this one's check.
    render::glPolygonOffset(0.0f, 0.0f);
    const uint32_t command = Command(Material(c.field));
    IssueSpriteBatchDraws(command, 0, command);
    EXPECT_EQ(Tracked().polygon_offset_fill_enabled != 0, c.enabled);
    // With the field at 0 the factor has no meaning, so the enable bit is all that is compared.
    if (c.enabled) {
      EXPECT_EQ(Tracked().polygon_offset_factor.get(), c.factor);
    }
    IssueSpriteBatchDraws(command, command, 0);
    EXPECT_EQ(Tracked().polygon_offset_fill_enabled, 0) << "the enable group is popped";
  }
}

TEST_F(SpriteBatchIssueTest, CaptureMaterialsBindTheCapturedScreenOnUnitTwo) {
  const uint32_t screen = Texture();
  // Entry 2 is where the set-up looks for the captured screen. It gets a real texture name here,
  // because the binding check below needs a texture record to compare against.
  screen_effects::RenderTargetEntry& entry =
      *GuestRecord<screen_effects::RenderTargetEntry>(screen_effects::GetRenderTargetEntry(2));
  entry.texture_name = *GuestRecord<be_u32>(screen + 12);
  entry.bind_target = kTexture2D;
  const uint32_t command = Command(Material(kMaterialCapture));
  IssueSpriteBatchDraws(command, 0, command);
  EXPECT_EQ(screen_effects::gRenderTargetFlag->get(), 1u);
  EXPECT_EQ(render::TextureState().active_unit, 2);
  // Texture records are stored from index 0 while names start at 1, hence the minus one.
  EXPECT_EQ(render::TextureState().bound_by_kind[render::kTextureKind2D].get(),
            render::TextureRecordReference(&render::TextureState().records[entry.texture_name - 1]));
  EXPECT_EQ(render::RenderState().vertex_program_enabled, 1) << "pair 2 has a vertex program";
  EXPECT_EQ(render::RenderState().fragment_program_enabled, 1);
  IssueSpriteBatchDraws(command, command, 0);
  EXPECT_EQ(render::TextureState().active_unit, 0);
  EXPECT_EQ(render::TextureState().bound_by_kind[render::kTextureKind2D].get(), 0u) << "unbound again";
  EXPECT_EQ(render::RenderState().vertex_program_enabled, 0);
  EXPECT_EQ(render::RenderState().fragment_program_enabled, 0);
  // The entry belongs to shared render target state, so it is emptied again for the tests that
  // follow.
  entry.texture_name = 0;
  entry.bind_target = 0;
}

TEST_F(SpriteBatchIssueTest, IndexedCommandsDrawTheirIndicesAndRangesOutsideTheSetAreRefused) {
  const uint32_t material = Material(kMaterialNormals | kMaterialAttribute, Texture());
  // The batch starts on set 0, whose half begins at the first element of the index array. An index
  // address there is what makes start_index come out as 0.
  const uint32_t set_start = gSpriteBatchIndices.address();
  be_u16* indices = GuestRecord<be_u16>(set_start);
  for (uint16_t i = 0; i < 8; ++i) indices[i] = i;
  const uint32_t indexed = Command(material, 0, 8, set_start);
  IssueSpriteBatchDraws(indexed, 0, 0);
  EXPECT_EQ(DrawTexts(),
            std::vector<std::string>{"DrawIndexedVertices(primitive=13, base_vertex=0, start_index=0, index_count=8)"});

  // Eight vertices are reserved, so 6 + 4 = 10 runs past them. Indices take 2 bytes and each set
  // owns 128,000 of them: an offset of 256,000 bytes lands in set 1's half, and starting four
  // elements before the end leaves room for 4 of the 8 indices asked for.
  const uint32_t refused[] = {
      Command(material, 6, 4),                                       // past the reserved count
      Command(material, -1, 4),                                      // before the set
      Command(material, 0, 4, set_start + 2 * 128000),               // the other set's half
      Command(material, 0, 8, set_start + 2 * (128000 - 4)),         // runs off the half
      Command(material, 0, -4, set_start),                           // a negative count
  };
  // Each command is issued as a run of its own, with no neighbours. A refusal that skipped the
  // tear-down would leave the attribute depth above 0. No update pass runs in between, so all five
  // refusals share one frame and one warning.
  for (uint32_t command : refused) IssueSpriteBatchDraws(command, 0, 0);
  EXPECT_TRUE(DrawTexts().empty());
  EXPECT_EQ(Depth(), 0) << "the refused ones still set up and tear down";
  EXPECT_EQ(log_.Texts("effects", spdlog::level::warn).size(), 1u) << "once a frame";
}

TEST_F(SpriteBatchIssueTest, NothingIsDrawnWithoutARecord) {
  // The command gets its material while the record is live, because afterwards the setter refuses.
  // Otherwise the missing material would explain the missing draw, and the test would say nothing
  // about the record.
  const uint32_t command = Command(Material(0));
  SpriteBatchExit(record_);
  IssueSpriteBatchDraws(command, 0, 0);
  EXPECT_EQ(Draws(), 0u);
  EXPECT_EQ(Depth(), 0);
}

}  // namespace
}  // namespace korvend::effects::test
