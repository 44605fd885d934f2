// The kinds' routines and the request defaults: the screen fade over its
// lifetime, the colour matrix at its edges, the radial lines with a seeded
// generator and their drawing, and the effect pack's load.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "game/data/load_request.h"
#include "game/draw/texture_table.h"
#include "game/math/interpolation.h"
#include "game/render/gl/gl_blend_state.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/screen_effects/colour_effects.h"
#include "game/screen_effects/image_constants_render_targets.h"
#include "game/screen_effects/radial_lines.h"
#include "game/screen_effects/screen_effect_pack.h"
#include "game/memory/heap_set.h"
#include "platform/crt/random.h"
#include "platform/xapi/physical_memory.h"
#include "tests/game/screen_effects/screen_effect_task_fixture.h"
#include "tools/demo_screen_effect_pack.h"
#include "tools/draw_data_writer.h"

namespace korvend::screen_effects::test {
namespace {

// Checks the effect routines by the values they leave behind: request words, packed colours,
// matrix rows, line vertices, GL state and pack textures. A parameter word holds either the bits
// of a float or a plain integer, so floats are converted by bit cast on the way in and out. Only
// the fade tests go through the queue and its passes; the others call the routines directly on
// records they fill themselves. The line and pack fixtures own blocks of physical memory, which
// they free before the base fixture is torn down.
float Float(const be_u32& word) { return std::bit_cast<float>(static_cast<uint32_t>(word)); }

// ---- Request defaults -----------------------------------------------------

using RequestDefaultsTest = ScreenEffectsFixture;

// A request in guest memory, filled with known values before the defaults are written, so a word
// that keeps the fill is one the routine left alone.
struct Filled {
  GuestStackScratch scratch{sizeof(ScreenEffectRequest)};
  ScreenEffectRequest& record() { return *scratch.as<ScreenEffectRequest>(); }
  explicit Filled(uint32_t fill) {
    // 99 and 7 differ from the defaults of 1 and 0, so the write of both fields can be seen.
    record().frames = 99;
    record().extra = 7;
    for (be_u32& word : record().params) word = fill;
  }
};

TEST_F(RequestDefaultsTest, KindsZeroAndThirtySevenWriteOnlyKindFramesAndExtra) {
  // The routine stores the kind without a range check, even -3; it is the submission that refuses
  // such a kind.
  for (int32_t kind : {0, 37, -3}) {
    SCOPED_TRACE(kind);
    Filled request(0xABCD0123);
    InitScreenEffectRequest(kind, request.scratch.address());
    EXPECT_EQ(request.record().kind, kind);
    EXPECT_EQ(request.record().frames, 1);
    EXPECT_EQ(request.record().extra, 0u);
    for (const be_u32& word : request.record().params) EXPECT_EQ(word, 0xABCD0123u);
  }
}

TEST_F(RequestDefaultsTest, TheFadeHasTheViewCentreKindsWordsAndKind23LastsSixtyFrames) {
  Filled fade(0);
  Filled centre(0);
  InitScreenEffectRequest(kScreenFadeKind, fade.scratch.address());
  InitScreenEffectRequest(kViewCentreKind, centre.scratch.address());
  // Both requests start from a fill of 0, so equal words mean either the same default or no write
  // by either kind.
  for (int word = 0; word < kScreenEffectParamCount; ++word) {
    EXPECT_EQ(fade.record().params[word], centre.record().params[word]) << word;
  }
  EXPECT_EQ(Float(fade.record().params[0]), kViewWidth * 0.5f);
  EXPECT_EQ(Float(fade.record().params[3]), kViewHeight * 0.5f);
  Filled long_one(0);
  InitScreenEffectRequest(kLongKind, long_one.scratch.address());
  EXPECT_EQ(long_one.record().frames, 60);
  // Kind 0 and kind 37 are covered by the test above; this loop takes the kinds between them.
  for (int32_t kind = 1; kind <= 36; ++kind) {
    Filled other(0);
    InitScreenEffectRequest(kind, other.scratch.address());
    if (kind != kLongKind) {
      EXPECT_EQ(other.record().frames, 1) << kind;
    }
  }
}

TEST_F(RequestDefaultsTest, TwoKindsInARowLeaveTheUnionOfTheirDefaults) {
  // Each call overwrites only its own kind's words. In the end P0 is from kind 13, P1 to P5 are
  // from kind 5, and P6 still has the fill; nothing of kind 24 is left, as kind 5 covers all its
  // words.
  Filled request(0x5A5A5A5A);
  InitScreenEffectRequest(24, request.scratch.address());  // P0..P3
  InitScreenEffectRequest(5, request.scratch.address());   // P0..P5
  InitScreenEffectRequest(13, request.scratch.address());  // P0
  const ScreenEffectRequest& r = request.record();
  EXPECT_EQ(Float(r.params[0]), kDefaultScale->get());
  EXPECT_EQ(Float(r.params[1]), kFxConstM->get());
  // P2, P4 and P5 are compared as plain integers, while P0 and P1 hold float bits and go through
  // Float.
  EXPECT_EQ(r.params[2], 10u);
  EXPECT_EQ(r.params[4], 255u) << "the focus effect's near ramp, an integer";
  EXPECT_EQ(r.params[5], 0u);
  EXPECT_EQ(r.params[6], 0x5A5A5A5Au);
  EXPECT_EQ(r.kind, 13);
}

// ---- Screen fade ----------------------------------------------------------

using ScreenFadeTest = ScreenEffectTaskFixture;

TEST_F(ScreenFadeTest, AFadeOverElevenFramesStepsTByEleventhsAndEndsAtTheTwelfthUpdate) {
  ASSERT_EQ(PostScreenEffect(0x00FFFFFF, 0xFFFFFFFF, 11, 10), 1);
  const be_u32& colour = Work().kind_state[kScreenFadeKind].words[0];
  for (int frame = 0; frame < 11; ++frame) {
    Pass();
    ASSERT_EQ(ActiveKinds(), std::vector<int32_t>{kScreenFadeKind}) << frame;
    // The first update shows t = 0 and the eleventh t = 10/11, so t never reaches 1 while the fade
    // is active.
    const float t = static_cast<float>(frame) / 11.0f;
    EXPECT_EQ(colour, math::LerpPackedColor(GuestPtr<be_u32>(0), 0x00FFFFFF, 0xFFFFFFFF, t)) << frame;
    EXPECT_EQ(colour & 0x00FFFFFFu, 0x00FFFFFFu);
  }
  // Evaluated from the left, this is 2550 / 11 = 231, or 0xE7: the alpha of the last visible
  // frame, cut down to an integer.
  EXPECT_EQ(colour >> 24, 0xFFu * 10 / 11) << "never the end colour";
  Pass();
  EXPECT_EQ(ActiveKinds(), std::vector<int32_t>{kIdleKind});
}

TEST_F(ScreenFadeTest, AOneFrameFadeShowsOnlyItsStartColour) {
  // A leftover value in the state, to show that the first update replaces it.
  Work().kind_state[kScreenFadeKind].words[0] = 0x12345678;
  // With one frame the only step is t = 0 / 1 = 0, so the end colour has no influence.
  ASSERT_EQ(PostScreenEffect(0xFF000000, 0xFFFFFFFF, 1, 10), 1);
  Pass();
  EXPECT_EQ(Work().kind_state[kScreenFadeKind].words[0], 0xFF000000u);
  Pass();
  EXPECT_EQ(ActiveKinds(), std::vector<int32_t>{kIdleKind});
}

// ---- Colour matrix --------------------------------------------------------

using ColourMatrixTest = ScreenEffectsFixture;

// Collects the eight rows of four that the builder writes: row 0 is the gain, row 1 the level,
// rows 2 to 4 the saturation matrix and rows 5 to 7 the tint.
struct Matrix {
  std::array<std::array<float, 4>, 8> out{};
  void Build(float x, float y, float saturation) {
    const float tint[3] = {0.25f, 0.5f, 0.75f};
    BuildColorMatrixParams(x, y, saturation, tint, out[0].data(), out[1].data(), out[2].data(), out[3].data(),
                           out[4].data(), out[5].data(), out[6].data(), out[7].data());
  }
};

TEST_F(ColourMatrixTest, YAtTheReferenceLevelClampsTheLevelAndANaNEndsAtTheUpperClamp) {
  const float r = kFxConstR.value().get();
  const float c = kDefaultAnchor.value().get();
  const float b = kDefaultScale.value().get();
  struct Case {
    float x;
    float clamped;  // the level v after the clamps
  };
  // With y at the reference level the divisor is 0, and the sign of x less that level decides the
  // result: NaN, plus infinity or minus infinity. A NaN has to end at the upper clamp like plus
  // infinity, which depends on the order of the clamp's comparisons.
  const Case cases[] = {
      {r, kFxConstU.value().get()},         // 0 x inf is NaN: the upper clamp
      {r + 1.0f, kFxConstU.value().get()},  // +inf
      {r - 1.0f, kFxConstP.value().get()},  // -inf
  };
  for (const Case& c_ : cases) {
    SCOPED_TRACE(c_.x);
    Matrix m;
    m.Build(c_.x, r, 0.5f);
    // The expected value uses a fused multiply-add, which rounds once; a separate multiply and add
    // could differ in the last bit and fail the exact comparison.
    const float expected = c * std::fma(kFxConstT.value().get() * c_.clamped, c, b);
    EXPECT_EQ(m.out[1][0], expected);
    // Only the level is clamped, so the gain stays infinite in all three cases.
    EXPECT_TRUE(std::isinf(m.out[0][0])) << "the gain follows the division by zero";
  }
}

TEST_F(ColourMatrixTest, SaturationOneLeavesNoOffDiagonalAndTheTintRowsCarryTheTint) {
  Matrix m;
  m.Build(0.5f, 0.0f, 1.0f);
  const float a = kOriginValue.value().get();
  // At full saturation the three rows form an identity matrix, with the origin value in the fourth
  // column.
  EXPECT_EQ(m.out[2], (std::array<float, 4>{1.0f, 0.0f, 0.0f, a}));
  EXPECT_EQ(m.out[3], (std::array<float, 4>{0.0f, 1.0f, 0.0f, a}));
  EXPECT_EQ(m.out[4], (std::array<float, 4>{0.0f, 0.0f, 1.0f, a}));
  // Each tint row has one tint component on the diagonal, 0.25 in the first and 0.75 in the third,
  // and the origin value elsewhere.
  EXPECT_EQ(m.out[5], (std::array<float, 4>{0.25f, a, a, a}));
  EXPECT_EQ(m.out[7], (std::array<float, 4>{a, a, 0.75f, a}));
  EXPECT_EQ(m.out[0][0], m.out[0][2]);
  EXPECT_EQ(m.out[0][3], a);
}

// ---- Radial lines ---------------------------------------------------------

class RadialLinesTest : public ScreenEffectsFixture {
 protected:
  void SetUp() override {
    ScreenEffectsFixture::SetUp();
    work_ = xapi::XPhysicalAlloc(sizeof(ScreenEffectWork), 0, 0, 0x20000404);
    // The block is zeroed because the tests rely on unset fields, such as the line count, starting
    // at 0.
    std::memset(static_cast<void*>(&Work()), 0, sizeof(ScreenEffectWork));
    // A fixed seed gives the same sequence of lines in every run, so a failure can be repeated.
    crt::srand(7);
  }
  void TearDown() override {
    xapi::XPhysicalFree(work_);
    ScreenEffectsFixture::TearDown();
  }
  ScreenEffectWork& Work() { return *GuestRecord<ScreenEffectWork>(work_); }
  // An entry whose words from `first` are the four line parameters.
  uint32_t Entry(int first, float ox, float oy, float alpha, float inner) {
    // Borrows the first pending slot as a parameter record without submitting it. Each call reuses
    // the same slot, so an earlier address sees the new values.
    ScreenEffectEntry& e = Work().pending[0];
    const float values[4] = {ox, oy, alpha, inner};
    // The generator for the view reads its parameters from word 0 and the one for the target from
    // word 1, hence the shift by `first`.
    for (int i = 0; i < 4; ++i) e.params[first + i] = std::bit_cast<uint32_t>(values[i]);
    return GuestPtrTo(&e).address();
  }
  static float Distance(const LineVertex& v, float cx, float cy) { return std::hypot(v.x - cx, v.y - cy); }
  uint32_t work_ = 0;
};

TEST_F(RadialLinesTest, BothGeneratorsWrite512SegmentsFromTheCentreToTheCornerCircle) {
  Work().line_vertices[1024].x = 77.0f;  // past the 512 segments
  BuildRadialLinesInView(work_, Entry(0, 0.0f, 0.0f, 1.0f, 0.0f));
  EXPECT_EQ(Work().line_count, kRadialLineCount);
  // 512 segments of two vertices fill indices 0 to 1023, so a change at 1024 would be a write past
  // the end.
  EXPECT_EQ(Work().line_vertices[1024].x, 77.0f);
  const float cx = kViewWidth / 2;
  const float cy = kViewHeight / 2;
  // Half the diagonal of the view, so the circle of outer ends passes through its four corners.
  const float radius = std::sqrt(cx * cx + cy * cy);
  for (int i = 0; i < kRadialLineCount; ++i) {
    const LineVertex& inner = Work().line_vertices[2 * i];
    const LineVertex& outer = Work().line_vertices[2 * i + 1];
    // The inner end is white with alpha 0 and the outer end has an alpha of at least 127, so each
    // line fades in from the centre outwards.
    ASSERT_EQ(inner.colour, 0x00FFFFFFu) << i;
    ASSERT_NEAR(Distance(outer, cx, cy), radius, 1e-3f) << i;
    ASSERT_GE(outer.colour >> 24, 127u) << i;
    ASSERT_EQ(outer.w, 1.0f);
  }
  MakeTarget(kSceneTarget, 0, 0);
  // The target generator takes its centre and radius from the size of the source target, so this
  // has to be set before the call.
  Work().source_target = GetRenderTargetEntry(kSceneTarget);
  BuildRadialLinesInTarget(work_, Entry(1, 0.0f, 0.0f, 1.0f, 0.0f));
  EXPECT_EQ(Work().line_count, kRadialLineCount);
  for (int i = 0; i < kRadialLineCount; ++i) {
    ASSERT_EQ(Work().line_vertices[2 * i + 1].x, 0.0f) << "a 0 x 0 target puts every outer end at the centre";
    ASSERT_EQ(Work().line_vertices[2 * i + 1].y, 0.0f);
  }
}

TEST_F(RadialLinesTest, InnerEndsBeyondTheCircleAreNotClamped) {
  const float radius = std::hypot(kViewWidth / 2, kViewHeight / 2);
  BuildRadialLinesInView(work_, Entry(0, 0.0f, 0.0f, 1.0f, radius + 10.0f));
  for (int i = 0; i < kRadialLineCount; ++i) {
    // The inner ends lie further out than the requested distance, beyond their own outer ends on
    // the circle, as nothing limits them to the radius.
    ASSERT_GT(Distance(Work().line_vertices[2 * i], kViewWidth / 2, kViewHeight / 2), radius + 10.0f) << i;
  }
}

TEST_F(RadialLinesTest, AnAlphaProductOverTheByteIsHeldAt255AndANegativeOneAtZero) {
  // At a scale of 1 the outer alpha is already 127 or more, so 100 takes every product far above
  // 255, and -1 takes each one below 0.
  for (auto [scale, alpha] : {std::pair{100.0f, 255u}, std::pair{-1.0f, 0u}}) {
    SCOPED_TRACE(scale);
    BuildRadialLinesInView(work_, Entry(0, 0.0f, 0.0f, scale, 0.0f));
    for (int i = 0; i < kRadialLineCount; ++i) ASSERT_EQ(Work().line_vertices[2 * i + 1].colour >> 24, alpha) << i;
  }
}

TEST_F(RadialLinesTest, DrawingNoSegmentsPutsTheEnablesAndTheBlendFactorsBack) {
  // Enables and factors are set to known values first, so that any change the draw does not undo
  // shows up.
  render::glEnable(render::kGlLighting);
  render::glEnable(render::kGlDepthTest);
  render::glDisable(render::kGlBlend);
  render::glBlendFunc(1, 0);
  // The second round starts from what the first call left, so a state restored only once would be
  // caught.
  for (int round = 0; round < 2; ++round) {
    DrawLineVertices(0, GuestPtrTo(&Work().line_vertices[0]).address(), 0);
    EXPECT_EQ(render::glIsEnabled(render::kGlLighting), 1u);
    EXPECT_EQ(render::glIsEnabled(render::kGlDepthTest), 1u);
    EXPECT_EQ(render::glIsEnabled(render::kGlBlend), 0u);
    GuestStackScratch words(8);
    // The first query fills the source factor and the second the destination factor, matching the
    // 1 and 0 passed to glBlendFunc.
    render::glGetIntegerv(0x0BE1, GuestPtr<be_i32>(words.address()));
    render::glGetIntegerv(0x0BE0, GuestPtr<be_i32>(words.address() + 4));
    EXPECT_EQ(words.as<be_i32>()[0], 1);
    EXPECT_EQ(words.as<be_i32>()[1], 0);
  }
}

// ---- Effect pack ----------------------------------------------------------

class EffectPackTest : public ScreenEffectsFixture {
 protected:
  void SetUp() override {
    // The heap set comes up before the base fixture and the texture table after it. The pack and
    // its request are then reset, so no earlier load counts as finished.
    core::InitHeapSet();
    ScreenEffectsFixture::SetUp();
    draw::InitTextureTable();
    *gScreenEffectPack = ScreenEffectPack{};
    data::InitLoadRequest(gScreenEffectPackRequest.address());
  }
  // The request finished with `bytes` loaded, as the loader leaves it.
  void Loaded(const std::vector<uint8_t>& bytes) {
    // The request refers to its data by guest address, so the bytes are copied into a physical
    // block. The fixture keeps the block in block_ and frees it.
    block_ = xapi::XPhysicalAlloc(static_cast<uint32_t>(bytes.size()), 0, 0, 0x20000404);
    std::memcpy(GuestRecord<uint8_t>(block_), bytes.data(), bytes.size());
    data::LoadRequest& request = data::LoadRequestAt(gScreenEffectPackRequest.address());
    request.state = data::kLoadComplete;
    request.data = block_;
    request.size = static_cast<uint32_t>(bytes.size());
  }
  void TearDown() override {
    // The pack is released and the request reset while the block still exists; freeing it first
    // would leave them with the address of freed memory.
    ReleaseScreenEffectPack();
    data::InitLoadRequest(gScreenEffectPackRequest.address());
    // Still 0 in a test that never calls Loaded, where there is nothing to free.
    if (block_ != 0) xapi::XPhysicalFree(block_);
    ScreenEffectsFixture::TearDown();
  }
  uint32_t block_ = 0;
};

TEST_F(EffectPackTest, WithoutDataThePollEndsWithNoTexturesAndNoSelectedTexture) {
  // A return of 1 means that polling is over, not that textures exist; the missing data shows only
  // in the empty list.
  EXPECT_EQ(PollScreenEffectPackLoad(), 1u);
  EXPECT_EQ(gScreenEffectPack->texture_list, 0u);
  EXPECT_EQ(gScreenEffectPack->selected_texture, 0);
  EXPECT_EQ(ScreenEffectPackTexture(kPackTextureIndex), 0u);
}

TEST_F(EffectPackTest, TheDemoPackGivesFourteenTexturesNamedByIndex) {
  Loaded(tools::BuildScreenEffectPack());
  EXPECT_EQ(PollScreenEffectPackLoad(), 1u);
  EXPECT_EQ(gScreenEffectPack->texture_count, 14);
  // The selected texture is the last of the fourteen, index 13.
  EXPECT_EQ(gScreenEffectPack->selected_texture, 13);
  for (uint32_t i = 0; i < 14; ++i) {
    const uint32_t texture = ScreenEffectPackTexture(i);
    ASSERT_NE(texture, 0u) << i;
    // The id is the name base with the index in its low bits, which is why the base must have
    // those bits clear.
    EXPECT_EQ(GuestRecord<draw::PackTexture>(texture)->id, kPackTextureNameBase | i) << i;
  }
  EXPECT_EQ(PollScreenEffectPackLoad(), 1u) << "loaded once";
}

// A blanked pack reads as one without textures; a warning says so.
TEST_F(EffectPackTest, AnAllZeroPackLeavesNoTexturesWithAWarning) {
  Loaded(std::vector<uint8_t>(64, 0));
  korvend::test::LogRecorder log;
  EXPECT_EQ(PollScreenEffectPackLoad(), 1u);
  EXPECT_EQ(ScreenEffectPackTexture(0), 0u);
  EXPECT_NE(LoggedText(log).find("is all zero bytes; it holds no effect textures"), std::string::npos)
      << LoggedText(log);
}

TEST_F(EffectPackTest, APackWhoseCountRunsPastTheFileIsRefusedAndLeavesNoTextures) {
  std::vector<uint8_t> bytes = tools::BuildScreenEffectPack();
  // Replaces the count in the header with one far beyond what the file can hold, while the rest of
  // the pack stays valid.
  tools::PutWord(bytes, 4, 0x40000000);
  Loaded(bytes);
  korvend::test::LogRecorder log;
  // The poll answers 1 for a refused pack too, so the refusal has to be read from the empty list
  // and the log.
  EXPECT_EQ(PollScreenEffectPackLoad(), 1u);
  EXPECT_EQ(gScreenEffectPack->texture_list, 0u);
  EXPECT_EQ(gScreenEffectPack->selected_texture, 0);
  EXPECT_NE(LoggedText(log).find("screen-effect pack"), std::string::npos);
}

}  // namespace
}  // namespace korvend::screen_effects::test
