/*
 * Checks the matrix stack: its construction and limits, the load, store and copy calls, and the
 * translations, scales and rotations applied to its top. Most tests put a matrix with sixteen
 * distinct elements on top, make one call and compare the whole top bit for bit, so an element
 * changed by mistake shows. Loops over cases rebuild the stack or reload the top first, since a
 * case would otherwise start from what the previous one left.
 */
#include "game/math/matrix_stack.h"

#include "game/math/matrix_builders.h"
#include "game/math/matrix_queries.h"
#include "matrix_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace korvend::math {
namespace {

// A top that is no affine matrix, so every element shows what touched it.
constexpr Floats kGeneral = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// Goes from the host element back to its guest address, the form in which the stack keeps its top
// pointer.
uint32_t SlotAddress(int slot) { return GuestPtrTo(&Stack().matrices[slot][0]).address(); }

// The stack holds its position twice, as an index and as a pointer; both must name the same slot
// after any push or pop.
void ExpectDepth(int depth) {
  EXPECT_EQ(Stack().depth.get(), depth);
  EXPECT_EQ(Stack().top.address(), SlotAddress(depth));
}

TEST_F(MatrixStackTest, ConstructionClearsEverySlotAndLoadsTheIdentityIntoSlotZero) {
  // The fixture has already built the stack, so the memory is filled with a non-zero pattern
  // first; a slot that construction skipped would otherwise still pass as cleared.
  std::memset(static_cast<void*>(&Stack()), 0xA5, sizeof(MatrixStack));
  MatrixStackInit(*gCurrentMatrixStack);
  ExpectDepth(0);
  EXPECT_EQ(Stack().capacity.get(), 128);
  ExpectSameBits(kIdentity, Top());
  for (int slot = 1; slot < kMatrixStackCapacity; ++slot) {
    for (int k = 0; k < 16; ++k) ASSERT_EQ(std::bit_cast<uint32_t>(Stack().matrices[slot][k].get()), 0u) << slot;
  }
}

TEST_F(MatrixStackTest, HoldsOneHundredTwentyEightMatricesAndRefusesTheNextPush) {
  SetTop(kGeneral);
  // Slot 0 is in use from the start, which leaves 127 pushes for 128 slots. A push copies the top,
  // so the matrix set in slot 0 arrives in slot 127.
  for (int i = 1; i <= 127; ++i) ASSERT_EQ(MatrixPush(), 1u) << "push " << i;
  ExpectDepth(127);
  ExpectSameBits(kGeneral, Top());
  EXPECT_EQ(MatrixPush(), 0u);
  ExpectDepth(127);
}

// A refused push does not stop the load or multiply: it lands on slot 127.
TEST_F(MatrixStackTest, PushAndLoadAtTheLastSlotWorkInPlace) {
  const Floats scale2 = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
  const struct {
    const char* name;
    std::function<void()> call;
    // For the multiply the old top is the left factor, which scales columns: the row (1, 2, 3, 4)
    // becomes (2, 4, 6, 4). With the factors swapped it would be (2, 4, 6, 8).
    Floats top;
  } cases[] = {
      {"push identity", [] { MatrixPushIdentity(); }, kIdentity},
      {"push load", [&] { MatrixPushLoad(GuestMatrix(scale2)); }, scale2},
      {"push load unchecked", [&] { MatrixPushLoadUnchecked(GuestMatrix(scale2)); }, scale2},
      {"push multiply", [&] { MatrixPushMultiply(GuestMatrix(scale2)); },
       {2, 4, 6, 4, 10, 12, 14, 8, 18, 20, 22, 12, 26, 28, 30, 16}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConstructMatrixStack();
    for (int i = 0; i < 127; ++i) MatrixPush();
    SetTop(kGeneral);
    c.call();
    ExpectDepth(127);
    ExpectSameBits(c.top, Top());
  }
}

TEST_F(MatrixStackTest, PopStopsAtTheBottomAndTheNextPushOverwritesThePoppedSlot) {
  SetTop(kGeneral);
  // At depth 0 a pop has no slot to return to and must leave both the depth and the matrix alone.
  MatrixPop();
  ExpectDepth(0);
  ExpectSameBits(kGeneral, Top());

  MatrixPushIdentity();
  // Writes a 1 into element 3 of slot 1 as a mark, to tell later whether the pop or the next push
  // changed the slot.
  MatrixTranslate(1, 2, 3);
  MatrixPop();
  ExpectDepth(0);
  ExpectSameBits(kGeneral, render::Read(Stack().matrices[0]));
  EXPECT_EQ(Stack().matrices[1][3].get(), 1.0f) << "a pop leaves the slot as it was";
  MatrixPush();
  ExpectSameBits(kGeneral, Top());
}

TEST_F(MatrixStackTest, NullPointersChangeNothingExceptThatPushFormsStillPush) {
  const struct {
    const char* name;
    std::function<void()> call;
    // The expected depth: the push forms make their copy before the null pointer stops the second
    // half, so they end at 1.
    int depth;
  } cases[] = {
      {"load", [] { MatrixLoad(MatrixPtr()); }, 0},
      {"store", [] { MatrixStore(MatrixPtr()); }, 0},
      {"set identity", [] { MatrixSetIdentity(MatrixPtr()); }, 0},
      {"multiply", [] { MatrixMultiply(MatrixPtr()); }, 0},
      {"translate vec", [] { MatrixTranslateVec(Vec3Ptr()); }, 0},
      {"translate vec neg", [] { MatrixTranslateVecNeg(Vec3Ptr()); }, 0},
      {"scale vec", [] { MatrixScaleVec(Vec3Ptr()); }, 0},
      {"get forward", [] { MatrixGetForward(Vec3Ptr()); }, 0},
      {"get translation", [] { MatrixGetTranslation(Vec3Ptr()); }, 0},
      {"get scale", [] { MatrixGetScale(Vec3Ptr()); }, 0},
      {"push load", [] { MatrixPushLoad(MatrixPtr()); }, 1},
      {"push multiply", [] { MatrixPushMultiply(MatrixPtr()); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConstructMatrixStack();
    SetTop(kGeneral);
    c.call();
    ExpectDepth(c.depth);
    // Holds at depth 1 as well, because the push has copied kGeneral there and nothing was loaded
    // or multiplied onto it.
    ExpectSameBits(kGeneral, Top());
  }
}

// The one-pass node transform gives the bits of the three calls it stands
// for: inexact products, a NaN, signed zeros, a skipped null step, and the
// full stack whose push is refused and which transforms slot 127 in place.
TEST_F(MatrixStackTest, TranslateRotateScaleGivesTheBitsOfItsThreeSteps) {
  const float nan = std::nanf("");
  const struct {
    const char* name;
    Vec3 translation, angles, scale;
    bool null_translation, null_scale;
    int pushes_before;
  } cases[] = {
      {"inexact", {0.1f, -7.3f, 1e7f}, {0.4f, -1.3f, 2.9f}, {3.3f, 0.7f, -1.1f}, false, false, 0},
      {"large angle", {1, 2, 3}, {1e4f, -31.4159f, 3.14159265f}, {1, 1, 1}, false, false, 3},
      {"nan and zeros", {nan, -0.0f, 0.0f}, {-0.0f, nan, 0.0f}, {0.0f, -0.0f, nan}, false, false, 0},
      {"null translation", {}, {0.2f, 0.5f, -0.8f}, {2, 3, 4}, true, false, 0},
      {"null scale", {5, 6, 7}, {0.2f, 0.5f, -0.8f}, {}, false, true, 0},
      {"full stack", {5, 6, 7}, {0.2f, 0.5f, -0.8f}, {2, 3, 4}, false, false, 127},
  };
  const Floats top = {1.1f, 2, 3, 4, 5, -6.7f, 7, 8, 9, 10, 11.3f, 12, 13, 14, 15, 16.5f};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec3Ptr t = c.null_translation ? Vec3Ptr() : GuestVec3(c.translation);
    const Vec3Ptr a = GuestVec3(c.angles);
    const Vec3Ptr s = c.null_scale ? Vec3Ptr() : GuestVec3(c.scale);
    for (const bool push : {false, true}) {
      ConstructMatrixStack();
      for (int i = 0; i < c.pushes_before; ++i) MatrixPush();
      SetTop(top);
      if (push) MatrixPush();
      MatrixTranslateVec(t);
      MatrixRotateZYXVec(a);
      MatrixScaleVec(s);
      // The separate calls supply the expected bits. The stack is then rebuilt to the same depth
      // and top, so the one-pass form starts from identical state.
      const Floats expected = Top();
      const int depth = Stack().depth;

      ConstructMatrixStack();
      for (int i = 0; i < c.pushes_before; ++i) MatrixPush();
      SetTop(top);
      if (push) {
        MatrixPushTranslateRotateScaleVec(t, a, s);
        // After a real push the slot below must still hold the original top. On the full stack the
        // push is refused, so slot 126 holds only the identity copied there by the earlier pushes
        // and is not compared.
        if (c.pushes_before < 127) ExpectSameBits(top, render::Read(Stack().matrices[depth - 1]));
      } else {
        MatrixTranslateRotateScaleVec(t, a, s);
      }
      ExpectDepth(depth);
      // Comparing bits lets the NaN case pass, since a NaN never equals itself as a float.
      ExpectSameBits(expected, Top());
    }
  }
}

// The forms without a null test read through what they are given: the fault
// names an address in the first page (which byte depends on the copy).
TEST_F(MatrixStackTest, UncheckedFormsFaultOnANullPointer) {
  // EXPECT_DEATH runs the call in a child process, so the fault ends that process and the test
  // carries on.
  EXPECT_DEATH(MatrixLoadUnchecked(MatrixPtr()), "guest memory fault at guest address 0x000000[0-9A-F][0-9A-F]");
  EXPECT_DEATH(MatrixCopy(MatrixPtr(), GuestMatrix(kIdentity)), "guest memory fault at guest address 0x000000[0-9A-F][0-9A-F]");
  // Unlike the translation and scale steps, which skip a null vector, the rotation step reads its
  // angles without a test.
  EXPECT_DEATH(MatrixRotateZYXVec(Vec3Ptr()), "guest memory fault at guest address 0x000000[0-9A-F][0-9A-F]");
}

TEST_F(MatrixStackTest, LoadStoreAndCopyMoveWholeMatrices) {
  MatrixPtr source = GuestMatrix(kGeneral);
  MatrixLoad(source);
  ExpectSameBits(kGeneral, Top());
  MatrixPtr destination = GuestMatrix({});
  // Replaces the top before the store, so the destination can match only if it was written from
  // the current top.
  MatrixLoadIdentity();
  MatrixStore(destination);
  ExpectSameBits(kIdentity, ReadMatrix(destination));
  MatrixCopy(destination, source);
  ExpectSameBits(kGeneral, ReadMatrix(destination));
  // Source and destination may be the same matrix, and its contents must survive the copy.
  MatrixCopy(source, source);
  ExpectSameBits(kGeneral, ReadMatrix(source));
  MatrixSetIdentity(source);
  ExpectSameBits(kIdentity, ReadMatrix(source));
  ExpectDepth(0);
}

// Each translation form sums row 0 as z, y, x and rows 1 to 3 as y, x, z, so
// with (2^24, 1, -2^24) in every row and (1, 1, 1), row 0 keeps the 1
// (-2^24 + 1 is exact, then + 2^24) and the others lose it (2^24 + 1 rounds
// to 2^24). The bottom row changes like the others.
TEST_F(MatrixStackTest, TranslationFormsSumEachRowInItsOwnOrder) {
  constexpr float k24 = 16777216.0f;
  const Floats rows = {k24, 1, -k24, 10, k24, 1, -k24, 20, k24, 1, -k24, 30, k24, 1, -k24, 40};
  // What is left of each sum lands on column 3: row 0 gives 1 + 10 = 11, while row 1 gives 0 + 20
  // = 20.
  const Floats expected = {k24, 1, -k24, 11, k24, 1, -k24, 20, k24, 1, -k24, 30, k24, 1, -k24, 40};
  const struct {
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {"translate", [] { MatrixTranslate(1, 1, 1); }},
      {"translate vec", [] { MatrixTranslateVec(GuestVec3({1, 1, 1})); }},
      {"translate vec unchecked", [] { MatrixTranslateVecUnchecked(GuestVec3({1, 1, 1})); }},
      {"translate vec neg", [] { MatrixTranslateVecNeg(GuestVec3({-1, -1, -1})); }},
      {"apply translation xyz", [] { ApplyTranslationXYZ(Stack().top, 1, 1, 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetTop(rows);
    c.call();
    ExpectSameBits(expected, Top());
  }
  SetTop(kIdentity);
  MatrixTranslate(1, 2, 3);
  ExpectSameBits({1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1}, Top());
  SetTop(kGeneral);
  MatrixTranslate(1, 2, 3);
  // The bottom row takes part too: 16 + 13 + 28 + 45 = 102. An affine matrix, with zeros there,
  // would not show it.
  EXPECT_EQ(Top()[15], 16.0f + 13 + 2 * 14 + 3 * 15);
}

TEST_F(MatrixStackTest, ScaleLeavesRowThreeAndColumnThree) {
  SetTop(kGeneral);
  MatrixScale(2, 3, 4);
  ExpectSameBits({2, 6, 12, 4, 10, 18, 28, 8, 18, 30, 44, 12, 13, 14, 15, 16}, Top());
  SetTop(kGeneral);
  MatrixScaleVec(GuestVec3({2, 3, 4}));
  // Undoes the factors 2 and 4 and keeps the 3, so column 1 alone ends up changed, for instance 2
  // to 6. The factors are exact in binary, which allows a comparison by bits.
  MatrixScaleVecUnchecked(GuestVec3({0.5f, 1, 0.25f}));
  ExpectSameBits({1, 6, 3, 4, 5, 18, 7, 8, 9, 30, 11, 12, 13, 14, 15, 16}, Top());
}

TEST_F(MatrixStackTest, RotationsComposeAsTheirSingleAxisSteps) {
  const float ax = 0.3f, ay = -0.2f, az = 1.1f;
  SetTop(kGeneral);
  // The combined call takes its angles as x, y, z but applies Z first, then Y, then X. Each step
  // multiplies on the right, so a transformed vector meets the X turn first.
  MatrixRotateZ(az);
  MatrixRotateY(ay);
  MatrixRotateX(ax);
  const Floats steps = Top();

  SetTop(kGeneral);
  MatrixRotateZYX(ax, ay, az);
  ExpectSameBits(steps, Top());
  SetTop(kGeneral);
  MatrixRotateZYXVec(GuestVec3({ax, ay, az}));
  ExpectSameBits(steps, Top());

  SetTop(kGeneral);
  MatrixRotateZ(az);
  MatrixRotateZ(-az);
  // The tolerance grows with the largest element, 16, giving 1.6e-4; rounding errors scale with
  // the values rotated.
  ExpectNear(kGeneral, Top(), 1e-5f * 16);
}

TEST_F(MatrixStackTest, SinCosFormsMatchTheAngleForms) {
  const float a = 0.7f;
  const float s = std::sin(a), c = std::cos(a);
  SetTop(kGeneral);
  MatrixRotateZ(a);
  const Floats by_angle_z = Top();
  SetTop(kGeneral);
  MatrixRotateZSinCos(s, c);
  ExpectNear(by_angle_z, Top(), 2e-5f * 16);

  SetTop(kGeneral);
  MatrixRotateY(a);
  const Floats by_angle_y = Top();
  SetTop(kGeneral);
  MatrixRotateYSinCos(s, c);
  ExpectNear(by_angle_y, Top(), 2e-5f * 16);

  // The pair is not normalised.
  SetTop(kIdentity);
  // Sine 0 with cosine 2 doubles columns 0 and 1; a normalised pair would have left the identity.
  MatrixRotateZSinCos(0, 2);
  ExpectSameBits({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, Top());
}

TEST_F(MatrixStackTest, SubmitTopHandsTheRendererTheTranspose) {
  SetTop(kGeneral);
  MatrixSubmitTop();
  // Rows become columns: element 1 of the submitted matrix is 5, which is element 4 of the top.
  // The stack itself keeps its own layout and depth.
  ExpectSameBits({1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16}, render::Current());
  ExpectDepth(0);
  ExpectSameBits(kGeneral, Top());
}

}  // namespace
}  // namespace korvend::math
