// The client attribute stack and the vertex-array defaults of the set-up.

#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_client_attrib.h"
#include "game/render/gl/gl_vertex_arrays.h"
#include "tests/game/render/gl/gl_vertex_array_fixture.h"

namespace korvend::render::test {
namespace {

class GlClientAttribTest : public GlVertexArrayFixture {};

// The texts run in ascending stream order, and the tests compare whole lists, so the order of the
// unbinding calls is checked as well.
std::vector<std::string> AllStreamsUnbound() {
  std::vector<std::string> texts;
  for (uint32_t stream = 0; stream < kGlArraySlotCount; ++stream) texts.push_back(StreamText(stream, 0, 0, 0));
  return texts;
}

TEST_F(GlClientAttribTest, ResetGivesEverySlotTheDefaultsAndUnbindsAllStreams) {
  // Everything the reset must undo is first moved off its default: client unit, pointer, enable
  // byte and stack depth. The flags word and the constant vectors are noted because they must
  // survive.
  glClientActiveTexture(kGlTexture0 + 3);
  glVertexPointer(2, kGlShort, 0, 0x40001000);
  glEnableClientState(kGlVertexArray);
  glPushClientAttrib(kGlClientVertexArrayBit);
  block().flags = kGlPrimitiveRestartFlag;
  uint32_t vectors = block().constant_vectors;
  TakeTexts();

  ResetVertexArrayState(block());
  EXPECT_EQ(TakeTexts(), AllStreamsUnbound());
  EXPECT_EQ(block().client_active_unit, 0u);
  EXPECT_EQ(block().client_attrib_depth, 0);
  for (uint32_t k = 0; k < kGlArraySlotCount; ++k) {
    SCOPED_TRACE(k);
    const GlArraySlot& slot = block().slots[k];
    EXPECT_EQ(slot.enabled, 0);
    EXPECT_EQ(slot.buffer_bound, 0u);
    EXPECT_EQ(slot.stride, 16u);
    EXPECT_EQ(slot.size, 4);
    EXPECT_EQ(slot.type, kGlFloat);
    EXPECT_EQ(slot.pointer, 0u);
  }
  EXPECT_EQ(block().flags, kGlPrimitiveRestartFlag) << "the fields after the stack stay";
  EXPECT_EQ(block().constant_vectors, vectors);
}

// The state is saved, then each saved part is changed, so a value that matches after the pop can
// only have come from the stack.
TEST_F(GlClientAttribTest, PopRestoresPointersEnablesAndTheClientUnit) {
  glClientActiveTexture(kGlTexture0 + 1);
  glVertexPointer(3, kGlFloat, 0, 0x40001000);
  glEnableClientState(kGlVertexArray);
  glPushClientAttrib(kGlClientVertexArrayBit | kGlClientPixelStoreBit);
  // The saved level keeps the mask it was pushed with: pixel-store bit 1 and vertex-array bit 2
  // make 3. The pop depends on it to know whether the arrays are to be restored.
  EXPECT_EQ(block().client_attrib_stack[0].leading_word, 3u);

  glClientActiveTexture(kGlTexture0 + 5);
  glVertexPointer(2, kGlShort, 0, 0x40002000);
  glEnableClientState(kGlColorArray);
  glDisableClientState(kGlVertexArray);
  TakeTexts();

  glPopClientAttrib();
  EXPECT_EQ(block().client_attrib_depth, 0);
  EXPECT_EQ(block().client_active_unit, 1u);
  EXPECT_EQ(block().slots[0].pointer, 0x40001000u);
  // A stride argument of 0 was stored as the packed size, 3 floats of 4 bytes = 12, and it is this
  // stored value that returns.
  EXPECT_EQ(block().slots[0].stride, 12u);
  EXPECT_EQ(block().slots[0].enabled, 1);
  EXPECT_EQ(block().slots[3].enabled, 0);
  // Slot 0 is enabled again after the pop, so its stream is missing from the unbinding calls; the
  // colour slot 3, enabled after the push, is unbound with the rest.
  std::vector<std::string> unbound = AllStreamsUnbound();
  unbound.erase(unbound.begin());
  EXPECT_EQ(TakeTexts(), unbound) << "every slot but the enabled position is unbound";
}

// The flag is worked out anew at the pop from the current array binding, not copied from the saved
// level. Both directions are tested: saved with a buffer and popped without, then the reverse.
TEST_F(GlClientAttribTest, TheArrayBufferBoundAtThePopDecidesWhatIsBufferBound) {
  uint32_t vertices = BindArrayBufferRecord().vertex_buffer;
  glVertexPointer(3, kGlFloat, 0, 0);
  glPushClientAttrib(kGlClientVertexArrayBit);
  BufferState().array_binding = 0u;
  glPopClientAttrib();
  EXPECT_EQ(block().slots[0].buffer_bound, 0u);

  glPushClientAttrib(kGlClientVertexArrayBit);
  BindArrayBufferRecord();
  TakeTexts();
  glPopClientAttrib();
  EXPECT_EQ(block().slots[0].buffer_bound, 1u);
  std::vector<std::string> texts = TakeTexts();
  // Guards the two indexed reads below.
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], StreamText(0, vertices, 0, 12));
  EXPECT_EQ(texts[1], StreamText(0, 0, 0, 0)) << "then unbound again by its disabled enable byte";
}

TEST_F(GlClientAttribTest, LevelsWithoutTheArrayBitAndBadDepthsRestoreNothing) {
  glVertexPointer(3, kGlFloat, 0, 0x40001000);
  // The level is counted whatever the mask, which keeps pushes and pops paired, but without the
  // array bit the pointer set after the push stays.
  for (uint32_t mask : {0u, kGlClientPixelStoreBit}) {
    SCOPED_TRACE(mask);
    glPushClientAttrib(mask);
    EXPECT_EQ(block().client_attrib_depth, 1);
    glVertexPointer(3, kGlFloat, 0, 0x40002000);
    TakeTexts();
    glPopClientAttrib();
    EXPECT_EQ(block().client_attrib_depth, 0);
    EXPECT_EQ(block().slots[0].pointer, 0x40002000u);
    EXPECT_TRUE(TakeTexts().empty());
  }

  glPopClientAttrib();
  EXPECT_EQ(block().client_attrib_depth, 0) << "a pop on an empty stack changes nothing";
  EXPECT_TRUE(TakeTexts().empty());

  // Each level stores its own pointer: level 16 has 0x40001000 and level 17 would have 0x40001100.
  // The pop therefore shows whether the lost push overwrote the top level.
  for (uint32_t level = 1; level <= 17; ++level) {
    glVertexPointer(3, kGlFloat, 0, 0x40000000 + level * 0x100);
    glPushClientAttrib(kGlClientVertexArrayBit);
  }
  EXPECT_EQ(block().client_attrib_depth, 16) << "the 17th push is lost";
  glPopClientAttrib();
  EXPECT_EQ(block().slots[0].pointer, 0x40001000u) << "the 16th push's state";
}

}  // namespace
}  // namespace korvend::render::test
