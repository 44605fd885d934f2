// The frame draw-state records and their setters, read back from the GL
// layer's fragment parameters and immediate-mode colour.

#include "game/flow/frame_draw_state.h"
#include "game/flow/image_constants_frame_draw.h"
#include "game/render/gl/gl_program_state.h"
#include "game/render/gl/gl_vertex_array_state.h"
#include "tests/game/render/gl/gl_matrix_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>
#include <functional>

namespace korvend::flow {
namespace {

using Four = std::array<float, 4>;

// Written into fragment parameter 0 before a call. No setter row expects -7 after a send, so
// finding it afterwards means the call sent nothing.
constexpr float kMarker = -7.0f;
// Expected colours are built with this same multiplication because the comparisons are exact;
// dividing the byte by 255 could differ in the last bit.
constexpr float kByteScale = 1.0f / 255.0f;

Four Read(const be_f32* v) { return {v[0], v[1], v[2], v[3]}; }
void Write(be_f32* v, Four values) {
  for (size_t i = 0; i < 4; ++i) v[i] = values[i];
}
// What the renderer holds, as opposed to Stored(), which reads the record; the setters are told
// apart by which of the two they change.
Four SentParameter() { return Read(render::ProgramState().fragment_env_params[0]); }
Four Stored() { return Read(gFragmentParamVector->data()); }

// Four floats on the guest stack, for the calls that take an address.
uint32_t Guest(GuestStackScratch& scratch, Four values) {
  // The scratch must hold at least 16 bytes, and the returned address is good only while the
  // scratch object lives.
  Write(scratch.as<be_f32>(), values);
  return scratch.address();
}

class FrameDrawStateTest : public render::GlMatrixTest {
 protected:
  void SetUp() override {
    GlMatrixTest::SetUp();
    Seed();
  }
  // Writes both places directly, not through the setters, and with different values, so that a
  // change to either one shows. The vector's components are exact binary fractions, which keeps
  // the products in the scaled row predictable.
  static void Seed() {
    Write(render::ProgramState().fragment_env_params[0], {kMarker, kMarker, kMarker, kMarker});
    Write(gFragmentParamVector->data(), {0.5f, 0.25f, 2.0f, 0.75f});
  }
};

// Each gap is the size of the record before it: 0xC8 to 0xCC is one float, 0xCC to 0xD8 three
// floats, 0xD8 to 0x518 a 64-byte matrix, and the parameter blocks take 0x1000 bytes. The image
// table lies apart from this run.
TEST_F(FrameDrawStateTest, TheSevenRecordsLieBackToBackAtTheirAddresses) {
  EXPECT_EQ(gFragmentParamVector.address(), 0x847674A8u);
  EXPECT_EQ(gFrameClearColor.address(), 0x847674B8u);
  EXPECT_EQ(gSceneLayerFloat.address(), 0x847674C8u);
  EXPECT_EQ(gFrameViewPosition.address(), 0x847674CCu);
  EXPECT_EQ(gFrameViewProjection.address(), 0x847674D8u);
  EXPECT_EQ(gVertexParamBlocks.address(), 0x84767518u);
  EXPECT_EQ(gFrameViewMatrix.address(), 0x84768518u);
  EXPECT_EQ(gFrameViewMatrix.address() + sizeof(FrameMatrix), 0x84768558u);
  EXPECT_EQ(kVertexParamImageTable.address(), 0x82536A70u);
}

// Each row runs one setter call and checks what the record and the renderer
// hold afterwards.
struct SetterCase {
  const char* name;
  std::function<void(FrameDrawStateTest&, GuestStackScratch&)> call;
  Four stored;
  Four sent;
};

TEST_F(FrameDrawStateTest, SettersInOneTable) {
  // Must equal the vector Seed() stores; rows that leave the record alone compare against it.
  const Four initial = {0.5f, 0.25f, 2.0f, 0.75f};
  const SetterCase cases[] = {
      {"vector from a source", [](auto&, auto& s) { SetFragmentParamVector(Guest(s, {1, 2, 3, 4})); },
       {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"vector(0) re-sends the stored one", [](auto&, auto&) { SetFragmentParamVector(0); }, initial, initial},
      {"scaled stores and sends the products",
       [](auto&, auto& s) { SetFragmentParamScaled(Guest(s, {2.0f, 4.0f, 0.5f, 0.1f})); },
       {1.0f, 1.0f, 1.0f, 0.75f * 0.1f}, {1.0f, 1.0f, 1.0f, 0.75f * 0.1f}},
      {"scaled with a null pointer does nothing", [](auto&, auto&) { SetFragmentParamScaled(0); }, initial,
       {kMarker, kMarker, kMarker, kMarker}},
      {"alpha replaces only the sent w",
       [](auto&, auto&) { ApplyFragmentParamAlpha(std::bit_cast<uint32_t>(0.125f)); }, initial,
       {0.5f, 0.25f, 2.0f, 0.125f}},
      {"alpha then vector leaves parameter 0 equal to the record",
       [](auto&, auto&) {
         // The alpha arrives as the float's bits in an integer. After this call the sent w is
         // 0.125 while the record keeps 0.75; the next call sends the record again and brings w
         // back to 0.75.
         ApplyFragmentParamAlpha(std::bit_cast<uint32_t>(0.125f));
         ApplyFragmentParamVector();
       },
       initial, initial},
  };
  for (const SetterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp() runs once for the whole table, so each row needs its own seeding or it would start
    // from the previous row's result.
    Seed();
    GuestStackScratch scratch(16);
    c.call(*this, scratch);
    EXPECT_EQ(Stored(), c.stored);
    EXPECT_EQ(SentParameter(), c.sent);
  }
}

TEST_F(FrameDrawStateTest, ColourWordsUnpackRedGreenBlueAlpha) {
  // The top byte is alpha, followed by red, green and blue. It is zero here, so alpha comes out as
  // 0 and not as opaque.
  EXPECT_EQ(SetClearColorPacked(0x7F7F7Fu), 0x847674B8u);
  const float half = 0x7F * kByteScale;
  EXPECT_EQ(Read(gFrameClearColor->data()), (Four{half, half, half, 0.0f}));

  // The draw colour goes to the colour attribute; inside glBegin it is kept.
  render::GlVertexArrayState& arrays = render::VertexArrayState();
  arrays.flags = arrays.flags | render::kGlInsideBeginFlag;
  // Empties the slot so that a count of 4 below means exactly one colour was written.
  std::memset(static_cast<void*>(&arrays.immediate[render::kGlColorSlot]), 0, sizeof(render::GlImmediateBuffer));
  SetDrawColorPacked(0x80FF0000u);
  const render::GlImmediateBuffer& colour = arrays.immediate[render::kGlColorSlot];
  ASSERT_EQ(colour.float_count, 4u);
  EXPECT_EQ(Read(colour.floats), (Four{1.0f, 0.0f, 0.0f, 128 * kByteScale}));
  arrays.flags = arrays.flags & ~render::kGlInsideBeginFlag;
}

TEST_F(FrameDrawStateTest, GettersCopyOnlyWhenGivenADestination) {
  Write(gFrameClearColor->data(), {0.1f, 0.2f, 0.3f, 0.4f});
  // Sixteen different values, so a swapped or transposed element shows.
  for (int i = 0; i < 16; ++i) (*gFrameViewMatrix)[i] = static_cast<float>(i);
  // 64 bytes fit the largest copy, the matrix; the two vectors later reuse the first 16.
  GuestStackScratch destination(64);
  be_f32* out = destination.as<be_f32>();

  std::memset(static_cast<void*>(out), 0, 64);
  // With a zero destination the getter still returns the address of its record.
  EXPECT_EQ(GetTransformBlock(0), 0x84768518u);
  EXPECT_EQ(GetClearColor(0), 0x847674B8u);
  EXPECT_EQ(GetFragmentParamVector(0), 0x847674A8u);
  EXPECT_EQ(Read(out), (Four{0, 0, 0, 0}));

  GetTransformBlock(destination.address());
  for (int i = 0; i < 16; ++i) EXPECT_EQ(out[i], static_cast<float>(i));
  GetClearColor(destination.address());
  EXPECT_EQ(Read(out), (Four{0.1f, 0.2f, 0.3f, 0.4f}));
  GetFragmentParamVector(destination.address());
  EXPECT_EQ(Read(out), Stored());
  // A getter sends nothing.
  EXPECT_EQ(SentParameter(), (Four{kMarker, kMarker, kMarker, kMarker}));

  // The argument is a double, and the record holds it rounded to single precision, hence the
  // comparison with 0.1f.
  SetSceneLayerFloat(0.1);
  EXPECT_EQ(gSceneLayerFloat->get(), 0.1f);
}

TEST_F(FrameDrawStateTest, StartUpLoadsTheImageBlocksAndResetsTheRecords) {
  InitVertexParamBlocks();
  for (const VertexParamBlock& block : *gVertexParamBlocks)
    for (const FrameVector& vector : block) ASSERT_EQ(Read(vector.data()), (Four{0, 0, 0, 0}));

  LoadVertexParamBlocks();
  const VertexParamImageTable& image = *kVertexParamImageTable;
  const VertexParamBlockTable& blocks = *gVertexParamBlocks;
  for (size_t b = 0; b < kVertexParamBlockCount; ++b) {
    SCOPED_TRACE(b);
    // Blocks beyond the end of the image table take image block 0: with five image blocks, b = 4
    // expects image[4] and b = 5 expects image[0].
    const VertexParamBlock& expected = image[b < image.size() ? b : 0];
    EXPECT_EQ(std::memcmp(blocks[b].data(), expected.data(), sizeof(VertexParamBlock)), 0);
  }
  // The five image blocks differ, so a wrong source block shows.
  EXPECT_NE(std::memcmp(image[0].data(), image[4].data(), sizeof(VertexParamBlock)), 0);

  // Sets the record to ones and sends it as well, unlike the getters.
  ResetFragmentParamVector();
  EXPECT_EQ(Stored(), (Four{1, 1, 1, 1}));
  EXPECT_EQ(SentParameter(), (Four{1, 1, 1, 1}));

  // Filled with 3 first, a value that is neither 0 nor 1, so an element the reset misses cannot
  // pass.
  gFrameViewPosition->fill(be_f32{3.0f});
  gFrameViewProjection->fill(be_f32{3.0f});
  gFrameViewMatrix->fill(be_f32{3.0f});
  ResetFrameViewCopies();
  for (const be_f32& v : *gFrameViewPosition) EXPECT_EQ(v.get(), 0.0f);
  for (int i = 0; i < 16; ++i) {
    // In a flat 4x4 matrix the diagonal is at 0, 5, 10 and 15, the multiples of 5.
    const float identity = i % 5 == 0 ? 1.0f : 0.0f;
    EXPECT_EQ((*gFrameViewProjection)[i].get(), identity);
    EXPECT_EQ((*gFrameViewMatrix)[i].get(), identity);
  }
}

}  // namespace
}  // namespace korvend::flow
