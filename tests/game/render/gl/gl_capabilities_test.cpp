// The capability switch: which byte each capability stores, the groups it
// marks and the device call it makes at once; ignored capabilities leave
// the whole block alone.

#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_gpu_lock.h"
#include "game/render/gl/gl_polygon_state.h"
#include "game/render/gl/gl_primitive_state.h"
#include "game/render/gl/gl_render_state.h"
#include "game/render/gl/gl_texture_state.h"
#include "tests/game/render/gl/gl_device_fixture.h"

#include <fmt/format.h>

#include <cstring>
#include <functional>
#include <memory>

namespace korvend::render::test {
namespace {

// The seeded values come back in the expected device calls: factor 2 and units 3 in the polygon
// offset texts, the blend control word in the blend text. Active unit 2 is the unit whose texture
// byte the table reads.
class GlCapabilitiesTest : public GlDeviceFixture {
 protected:
  // The fields are written directly into the state blocks, after the base set-up has created the
  // device. TakeTexts comes last, so that each test starts with an empty recording.
  void SetUp() override {
    GlDeviceFixture::SetUp();
    GlTrackedRenderState& t = RenderState().tracked;
    t.blend_control = 0x07060706u;
    t.front_face = kGlCcw;
    t.cull_face_mode = 0x0405u;  // GL_BACK
    t.polygon_offset_factor = 2.0f;
    t.polygon_offset_units = 3.0f;
    TextureState().active_unit = 2;
    TakeTexts();
  }
};

// The calls with their arguments up to the first comma or closing bracket,
// so that runtime-computed extras (the effective scissor) do not matter.
std::vector<std::string> Heads(const std::vector<std::string>& texts) {
  // For example "SetBlendState(target=0, control=0x7060706)" is cut to "SetBlendState(target=0". A
  // text with neither character would stay whole, because substr then gets npos as its length.
  std::vector<std::string> heads;
  for (const std::string& text : texts) heads.push_back(text.substr(0, text.find_first_of(",)")));
  return heads;
}

// Each row runs a full cycle of enable and disable, so it leaves its byte at 0 for the next row.
// That matters for 0x9000 and 0x9004, which share the texture byte of unit 2.
TEST_F(GlCapabilitiesTest, EachCapabilityStoresItsByteMarksItsGroupsAndSetsTheDevice) {
  // The groups field is the exact value of changed_groups after glEnable, counted from zero, so an
  // extra mark fails as surely as a missing one.
  struct Case {
    uint32_t cap;
    std::function<uint8_t(const GlRenderState&)> byte;
    uint32_t groups;
    std::vector<std::string> on;   // device calls of glEnable
    std::vector<std::string> off;  // device calls of glDisable
  };
  // Turns a pointer to a tracked member into a reader of that byte. Fields nested in fog, lighting
  // or an array, and those outside the tracked part, have no such direct pointer and use their own
  // lambdas.
  auto tracked = [](auto field) {
    return [field](const GlRenderState& s) { return std::invoke(field, s.tracked); };
  };
  // Every non-zero mask holds 0x2000 plus the capability's own bit: depth test 0x2100 is 0x2000 |
  // 0x100, scissor 0x82000 is 0x80000 | 0x2000. Rows with empty lists store their byte without a
  // device call. Light 7 at 0x4007 is the highest light accepted.
  const Case cases[] = {
      {0x0BC0, tracked(&GlTrackedRenderState::alpha_test_enabled), 0x6000, {"SetAlphaTestEnable(enable=1"},
       {"SetAlphaTestEnable(enable=0"}},
      {0x0BE2, tracked(&GlTrackedRenderState::blend_enabled), 0x6000, {"SetBlendState(target=0"},
       {"SetBlendState(target=0"}},
      {0x0BF2, tracked(&GlTrackedRenderState::color_logic_op_enabled), 0x6000, {}, {}},
      {0x0BD0, tracked(&GlTrackedRenderState::dither_enabled), 0x6000, {}, {}},
      {0x0B44, tracked(&GlTrackedRenderState::cull_face_enabled), 0x2008, {"SetCullMode(mode=2"},
       {"SetCullMode(mode=0"}},
      {0x8037, tracked(&GlTrackedRenderState::polygon_offset_fill_enabled), 0x2008,
       {"SetSlopeScaleDepthBias(factor=2", "SetDepthBias(units=3"},
       {"SetSlopeScaleDepthBias(factor=0", "SetDepthBias(units=0"}},
      {0x0B71, tracked(&GlTrackedRenderState::depth_test_enabled), 0x2100, {"SetZEnable(enable=1"},
       {"SetZEnable(enable=0"}},
      {0x0B60, [](const GlRenderState& s) { return s.tracked.fog.enabled; }, 0x2080, {}, {}},
      {0x0B50, [](const GlRenderState& s) { return s.tracked.lighting.lighting_enabled; }, 0x2040, {}, {}},
      {0x0B57, [](const GlRenderState& s) { return s.tracked.lighting.color_material_enabled; }, 0x2040, {}, {}},
      {0x4007, [](const GlRenderState& s) { return s.tracked.lighting.lights[7].enabled; }, 0x2040, {}, {}},
      {0x0BA1, tracked(&GlTrackedRenderState::normalize_enabled), 0x3000, {}, {}},
      {0x0C11, tracked(&GlTrackedRenderState::scissor_test_enabled), 0x82000, {"SetScissorTestEnable(enable=1"},
       {"SetScissorTestEnable(enable=0"}},
      {0x8861, tracked(&GlTrackedRenderState::point_sprite_enabled), 0x2002, {"SetPointSpriteEnable(enable=1"},
       {"SetPointSpriteEnable(enable=0"}},
      {0x8620, [](const GlRenderState& s) { return s.vertex_program_enabled; }, 0, {}, {}},
      {0x8804, [](const GlRenderState& s) { return s.fragment_program_enabled; }, 0, {}, {}},
      {0x9000, [](const GlRenderState& s) { return s.tracked.texture_enabled[2]; }, 0, {}, {}},
      {0x9004, [](const GlRenderState& s) { return s.tracked.texture_enabled[2]; }, 0, {}, {}},
  };
  GlRenderState& state = RenderState();
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("capability 0x{:X}", c.cap));
    // Group marks accumulate, so they are cleared before each row; otherwise the previous row's
    // bits would show up in this row's mask.
    state.changed_groups = 0u;
    glEnable(c.cap);
    EXPECT_EQ(c.byte(state), 1);
    EXPECT_EQ(glIsEnabled(c.cap), 1u);
    EXPECT_EQ(state.changed_groups, c.groups);
    // The texts are taken after glIsEnabled, so a query that reached the device would fail here
    // too.
    EXPECT_EQ(Heads(TakeTexts()), c.on);
    glDisable(c.cap);
    EXPECT_EQ(c.byte(state), 0);
    EXPECT_EQ(glIsEnabled(c.cap), 0u);
    EXPECT_EQ(Heads(TakeTexts()), c.off);
  }
}

// 0x1FF keeps 0xFF, which is sent as 255, while 0x100 keeps 0: a non-zero value can therefore
// switch a capability off.
TEST_F(GlCapabilitiesTest, TheLowByteOfTheValueIsStoredAndSent) {
  GlRenderState& state = RenderState();
  SetCapabilityCore(state, 0x0B71, 0x1FF);
  EXPECT_EQ(state.tracked.depth_test_enabled, 0xFF);
  SetCapabilityCore(state, 0x0B71, 0x100);
  EXPECT_EQ(state.tracked.depth_test_enabled, 0);
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{"SetZEnable(enable=255)", "SetZEnable(enable=0)"}));
  // For blending the byte only chooses what is sent.
  SetCapabilityCore(state, 0x0BE2, 0x1FF);
  // The low byte 0xFF counts as on, so the seeded control word goes out and the 255 itself does
  // not appear.
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{"SetBlendState(target=0, control=0x7060706)"}));
}

TEST_F(GlCapabilitiesTest, UnlistedCapabilitiesChangeNothing) {
  GlRenderState& state = RenderState();
  // A copy of the whole block, held on the heap, against which every ignored call is compared byte
  // for byte.
  auto before = std::make_unique<GlRenderState>(state);
  // GL_DEPTH_CLAMP, the texture target without an enable, one light too many,
  // GL_TEXTURE_2D's published value.
  for (uint32_t cap : {0x864Fu, 0x9001u, 0x4008u, 0x0DE1u}) {
    SCOPED_TRACE(fmt::format("capability 0x{:X}", cap));
    glEnable(cap);
    EXPECT_EQ(glIsEnabled(cap), 0u);
    // The comparison covers changed_groups as well, so an ignored capability may not even mark a
    // group.
    EXPECT_EQ(std::memcmp(before.get(), &state, sizeof(GlRenderState)), 0);
    EXPECT_TRUE(TakeTexts().empty());
  }
}

// The same capability value means a different byte once the active unit changes: set under unit 2,
// it reads as off under unit 3 while unit 2 keeps its 1.
TEST_F(GlCapabilitiesTest, ATextureEnableBelongsToTheActiveUnitAndABadUnitWordIsIgnored) {
  GlRenderState& state = RenderState();
  glEnable(0x9002);
  TextureState().active_unit = 3;
  EXPECT_EQ(glIsEnabled(0x9002), 0u);
  EXPECT_EQ(state.tracked.texture_enabled[2], 1);

  auto before = std::make_unique<GlRenderState>(state);
  // The word is written straight into the texture state, without glActiveTexture, so the
  // capability switch itself has to refuse unit 16.
  TextureState().active_unit = 16;
  glEnable(0x9003);
  EXPECT_EQ(std::memcmp(before.get(), &state, sizeof(GlRenderState)), 0);
}

TEST_F(GlCapabilitiesTest, InLockedModeSwitchesTakeTheDeviceAndRecordOnlyEntriesDoNot) {
  EnableGpuLocking();
  TakeTexts();
  glEnable(0x0B71);
  std::vector<std::string> texts = TakeTexts();
  // An assertion rather than an expectation, because the lines below index up to texts[4].
  ASSERT_EQ(texts.size(), 5u) << "device taken, split taken, the switch, split reset, device given up";
  EXPECT_TRUE(texts[0].starts_with("ThreadOwnershipAcquired(")) << texts[0];
  EXPECT_EQ(texts[2], "SetZEnable(enable=1)");
  EXPECT_TRUE(texts[4].starts_with("ThreadOwnershipReleased(")) << texts[4];
  // The depth returns to zero, so the switch gives up the device as often as it takes it.
  EXPECT_EQ(DeviceState().lock_depth, 0);

  // A query and two setters that only record: none may produce a text, not even the pair that
  // takes and releases the device.
  EXPECT_EQ(glIsEnabled(0x0B71), 1u);
  glShadeModel(kGlSmooth);
  glLineWidth(2.0f);
  EXPECT_TRUE(TakeTexts().empty());
  DisableGpuLocking();
}

}  // namespace
}  // namespace korvend::render::test
