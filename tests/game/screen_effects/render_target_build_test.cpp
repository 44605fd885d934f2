// The table's build from its descriptors and its release, the module's
// programs, and the layer merge, on the recorder.

#include "game/screen_effects/render_target_build.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_framebuffer_surfaces.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_program_state.h"
#include "game/render/gl/gl_texture_parameters.h"
#include "game/render/graphics_device.h"
#include "game/screen_effects/image_constants_render_targets.h"
#include "game/screen_effects/render_target_merge.h"
#include "tests/game/screen_effects/screen_effects_fixture.h"

namespace korvend::screen_effects::test {
namespace {

// Tests edit the global descriptor table before building from it, so the fixture keeps a copy and
// writes it back.
class RenderTargetBuildTest : public ScreenEffectsFixture {
 protected:
  void SetUp() override {
    ScreenEffectsFixture::SetUp();
    // The start-up's built-ins take the first program names.
    render::BuildBuiltinPrograms();
    // Copied before the test body runs, so it holds the table without any test's edits.
    saved_ = kRenderTargetDescriptors.value();
  }
  // The table is written back before the base fixture is taken down, so one test's sizes and
  // options do not leak into the next.
  void TearDown() override {
    *kRenderTargetDescriptors = saved_;
    ScreenEffectsFixture::TearDown();
  }
  // Returns a reference into the live table. An edit takes effect at the next
  // SetupRenderTargetShaders, so it has to come before that call.
  static RenderTargetDescriptor& Descriptor(uint32_t index) { return (*kRenderTargetDescriptors)[index]; }
  // Texture names count from 1 and the records from 0. The name must not be 0, which would index
  // far outside the records.
  static uint32_t MinFilter(uint32_t texture) { return render::TextureState().records[texture - 1].gl_min_filter; }
  static uint32_t MagFilter(uint32_t texture) { return render::TextureState().records[texture - 1].gl_mag_filter; }

  std::array<RenderTargetDescriptor, 21> saved_;
};

// A positive spec is the size itself, 0 takes the view's size, and -n halves the view n times.
// Fractions are cut off and the result is held between 1 and the largest int32.
TEST_F(RenderTargetBuildTest, DescriptorSizesHalveTheViewAndAreNeverBelowOne) {
  struct Case {
    int32_t spec;
    float view;
    int32_t size;
  };
  // Worked through: -2 gives 1280 / 4 = 320, and 1280.9 is cut to 1280. With -12 it is 1280 /
  // 4096, about 0.31, raised to 1. The smallest int32 has no positive counterpart, so it checks
  // that negating the spec does no damage; 3e9 exceeds int32 and stops at 2147483647.
  const Case cases[] = {{-1, 1280.0f, 640},
                        {-2, 1280.0f, 320},
                        {0, 1280.0f, 1280},
                        {0, 1280.9f, 1280},
                        {48, 1280.0f, 48},
                        {-12, 1280.0f, 1},
                        {-2147483647 - 1, 1280.0f, 1},
                        {0, 3e9f, 2147483647},
                        {-1, 1.0f, 1}};
  for (const Case& c : cases) EXPECT_EQ(DescriptorSize(c.spec, c.view), c.size) << c.spec << " of " << c.view;
}

TEST_F(RenderTargetBuildTest, TheBuildMakesEveryEntryFromItsDescriptor) {
  score::SetViewSize(1280.0f, 720.0f);
  // Only the width changes, so entry 5 becomes 320 x 360: the two axes are sized independently.
  // Both edits must precede the build, which reads the table.
  Descriptor(5).width_spec = -2;
  Descriptor(5).surface_options = render::kFramebufferOptionTwoSamples;
  SetupRenderTargetShaders();
  struct Case {
    uint32_t index;
    int32_t width, height;
    uint32_t filter;
    bool depth;
  };
  // Entries at the view's full size are filtered nearest and the others linearly. Of the entries
  // listed, only 0 and 20 own depth, with 24 depth and 8 stencil bits.
  const Case cases[] = {{0, 1280, 720, render::kGlNearest, true}, {2, 1280, 720, render::kGlNearest, false},
                        {3, 640, 360, render::kGlLinear, false},  {5, 320, 360, render::kGlLinear, false},
                        {14, 32, 32, render::kGlLinear, false},   {18, 256, 1, render::kGlLinear, false},
                        {20, 1280, 720, render::kGlNearest, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const RenderTargetEntry& entry = EntryRecord(c.index);
    EXPECT_EQ(entry.width, c.width);
    EXPECT_EQ(entry.height, c.height);
    EXPECT_EQ(entry.render_target.width, c.width);
    EXPECT_NE(entry.render_target.framebuffer, 0u);
    // The entry's texture is its target's colour texture, so sampling an entry reads what was last
    // drawn into it.
    EXPECT_EQ(entry.texture_name, entry.render_target.color_texture);
    EXPECT_EQ(entry.texture_target, kRenderTargetTextureTarget);
    EXPECT_EQ(entry.bind_target, kRenderTargetTextureTarget);
    EXPECT_EQ(entry.render_target.depth_bits, c.depth ? 24 : 0);
    EXPECT_EQ(entry.render_target.stencil_bits, c.depth ? 8 : 0);
    EXPECT_EQ(MinFilter(entry.texture_name), c.filter);
    EXPECT_EQ(MagFilter(entry.texture_name), c.filter);
  }
  EXPECT_EQ(EntryRecord(18).render_target.color_format, render::kGlLuminance8);
  // Frame buffer names also count from 1. Entry 4, whose descriptor was not edited, is checked
  // next to show that the option stays with entry 5.
  EXPECT_EQ(render::FramebufferState().records[EntryRecord(5).render_target.framebuffer - 1].multisample, 1u)
      << "the descriptor's options reached its frame buffer";
  EXPECT_EQ(render::FramebufferState().records[EntryRecord(4).render_target.framebuffer - 1].multisample, 0u);
  // Slot 1 gets no program from the build, while the two built-in slots must be filled.
  EXPECT_EQ((*gRenderTargetPrograms)[1], 0u);
  EXPECT_NE((*gRenderTargetPrograms)[kBuiltinVertexSlot], 0u);
  EXPECT_NE((*gRenderTargetPrograms)[kBuiltinFragmentSlot], 0u);
  EXPECT_EQ(render::ProgramState().bound_vertex_program, (*gRenderTargetPrograms)[kBuiltinVertexSlot])
      << "both built-ins stay bound";
  EXPECT_EQ(render::ProgramState().bound_fragment_program, (*gRenderTargetPrograms)[kBuiltinFragmentSlot]);
  EXPECT_EQ(render::glIsEnabled(kRenderTargetTextureTarget), 0u) << "no texturing enable left behind";
  EXPECT_EQ(render::FramebufferState().bound_framebuffer, 0u);
}

TEST_F(RenderTargetBuildTest, EntryOneMirrorsEntryZerosDepthWithItsOwnFilter) {
  Descriptor(1).width_spec = -1;  // linear, where entry 0's (0, 0) is nearest
  SetupRenderTargetShaders();
  const RenderTargetEntry& mirror = EntryRecord(1);
  // Entry 1 borrows entry 0's depth texture instead of owning one, which lets a pass sample the
  // scene's depth like any other entry. Its size follows entry 0 as well: the width spec of -1
  // changes the filter but does not halve the width.
  EXPECT_EQ(mirror.texture_name, Object(0).depth_texture);
  EXPECT_EQ(mirror.width, EntryRecord(0).width);
  EXPECT_EQ(mirror.height, EntryRecord(0).height);
  EXPECT_EQ(mirror.texture_target, EntryRecord(0).bind_target);
  EXPECT_EQ(mirror.render_target.framebuffer, 0u) << "no frame buffer of its own";
  EXPECT_EQ(MinFilter(mirror.texture_name), render::kGlLinear);
  EXPECT_EQ(MinFilter(EntryRecord(0).texture_name), render::kGlNearest);
}

// Building twice must not pile up textures or frame buffers, and a release must leave the table
// blank.
TEST_F(RenderTargetBuildTest, ReleaseDeletesAndZeroesEveryEntryAndASecondBuildReleasesTheFirst) {
  SetupRenderTargetShaders();
  std::vector<uint32_t> first_textures;
  for (const RenderTargetEntry& entry : gRenderTargets->entries) {
    // Entry 1 has no colour texture of its own, so 20 of the 21 entries contribute a name.
    if (entry.render_target.color_texture != 0u) first_textures.push_back(entry.render_target.color_texture);
  }
  ASSERT_EQ(first_textures.size(), 20u);
  const uint32_t first_depth = Object(0).depth_texture;

  SetupRenderTargetShaders();
  for (uint32_t texture : first_textures) {
    // A deleted name may be handed out again by the second build. A name that is still alive is
    // therefore accepted if the new table uses it, and counts as left behind otherwise.
    const bool reused = std::any_of(gRenderTargets->entries, gRenderTargets->entries + kRenderTargetCount,
                                    [&](const RenderTargetEntry& e) { return e.texture_name == texture; });
    EXPECT_TRUE(reused || render::glIsTexture(texture) == 0u) << "texture " << texture << " left behind";
  }
  uint32_t live_framebuffers = 0;
  for (const render::GlFramebufferObject& record : render::FramebufferState().records) {
    // The top bit of flags marks a record in use. Counting those gives 20, one for each entry
    // except the mirror, where an unreleased first set would give more.
    live_framebuffers += (record.flags & 0x80000000u) != 0u;
  }
  EXPECT_EQ(live_framebuffers, 20u) << "one set of frame buffers";
  EXPECT_TRUE(render::glIsTexture(first_depth) == 0u || first_depth == Object(0).depth_texture);

  const std::array<be_u32, kProgramSlotCount> programs = *gRenderTargetPrograms;
  // The names are noted before the release, because it zeroes the entries they are read from.
  const uint32_t color = Object(3).color_texture, depth = Object(0).depth_texture;
  ReleaseRenderTargets();
  for (uint32_t index = 0; index < kRenderTargetCount; ++index) {
    // Looking at the raw bytes covers all fields of an entry, nested target included, without
    // naming them.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&EntryRecord(index));
    EXPECT_TRUE(std::all_of(bytes, bytes + sizeof(RenderTargetEntry), [](uint8_t b) { return b == 0; })) << index;
  }
  EXPECT_EQ(render::glIsTexture(color), 0u);
  EXPECT_EQ(render::glIsTexture(depth), 0u);
  EXPECT_EQ(*gRenderTargetPrograms, programs) << "the slots keep their names";
}

TEST_F(RenderTargetBuildTest, TheShaderSetUpCompilesATextIntoItsSlot) {
  GuestStackScratch slot(4);
  *slot.as<be_u32>() = 0;
  // The source is copied to guest memory with its closing zero, hence size + 1. A return of 1
  // means success; the new name is then in the slot and the program is bound.
  const std::string text = "float4 main() : SV_Target { return float4(1, 0, 0, 1); }";
  GuestStackScratch guest_text(static_cast<uint32_t>(text.size() + 1));
  std::memcpy(guest_text.as<char>(), text.c_str(), text.size() + 1);
  EXPECT_EQ(SetupRenderTargetShader(guest_text.address(), slot.address(), render::kGlFragmentProgramArb), 1u);
  EXPECT_NE(*slot.as<be_u32>(), 0u);
  EXPECT_EQ(render::ProgramState().bound_fragment_program, *slot.as<be_u32>());
  // The test deletes its own program, since the slot is only scratch memory and no table keeps the
  // name.
  DeleteRenderTargetShader(*slot.as<be_u32>());
}

TEST_F(RenderTargetBuildTest, TheMergeDrawsOneQuadWithTheLayerAndTheSceneOnUnitsZeroToThree) {
  SetupRenderTargetShaders();
  render::glNormal3f(0.0f, 0.0f, 1.0f);
  render::glVertexAttrib1sARB(6, 0);
  // Drops what the build and the two attribute calls recorded, so the emptiness check below
  // concerns only the call with address 0.
  TakeTexts();
  CompositeRenderTargetEntry(0);
  EXPECT_TRUE(TakeTexts().empty()) << "no layer, no call";

  CompositeRenderTargetEntry(Entry(20));
  // The draws are fetched before TakeTexts, which empties the record.
  const std::vector<d3d::RecordedDraw> draws = recorder_.Draws();
  ASSERT_EQ(draws.size(), 1u);
  const std::vector<std::string> texts = TakeTexts();
  // The recorder prints device textures, not GL names, so a name is translated through its texture
  // record into the same text form.
  auto handle = [](uint32_t texture) {
    return d3d::FormatArgument(uint32_t{render::TextureState().records[texture - 1].texture});
  };
  // Units 0 and 1 get the layer's colour and depth, units 2 and 3 the scene's colour and, through
  // entry 1, its depth.
  const std::string units[4] = {handle(EntryRecord(20).texture_name), handle(Object(20).depth_texture),
                                handle(EntryRecord(0).texture_name), handle(EntryRecord(1).texture_name)};
  // Units 0 to 3 in order, all before the draw.
  size_t previous = 0;
  for (int unit = 0; unit < 4; ++unit) {
    const std::string set = "SetTexture(unit=" + std::to_string(unit) + ", texture=" + units[unit] + ")";
    // A missing call gives an index equal to the list's size, which the assertion reports.
    // Carrying `previous` along enforces the unit order, and call_index places all four bindings
    // ahead of the draw.
    const size_t at = static_cast<size_t>(std::find(texts.begin(), texts.end(), set) - texts.begin());
    ASSERT_LT(at, texts.size()) << set;
    EXPECT_GE(at, previous) << set;
    EXPECT_LT(at, draws[0].call_index) << set;
    previous = at;
  }
  for (const auto& attribute : draws[0].vertices.attributes) {
    // Usage 0 is the position in Direct3D's vertex declarations. The values are four x, y, z
    // corners: (0, 0), (0, 32), (64, 32) and (64, 0), all at z = 0.
    if (attribute.element.usage == 0) {
      EXPECT_EQ(attribute.values, (std::vector<float>{0, 0, 0, 0, 32, 0, 64, 32, 0, 64, 0, 0})) << "the view's quad";
    }
  }
  EXPECT_EQ(render::TextureState().active_unit, 0) << "unit 0 left active";
  // The merge must clean up after itself: a texture left on a unit or a program left bound would
  // carry over into the next draw.
  for (int unit = 0; unit < 4; ++unit) EXPECT_EQ(render::TextureState().bound_by_unit[unit], 0u) << unit;
  EXPECT_EQ(render::ProgramState().bound_vertex_program, 0u);
  EXPECT_EQ(render::ProgramState().bound_fragment_program, 0u);
}

}  // namespace
}  // namespace korvend::screen_effects::test
