/*
 * Runs the matrix calls on freshly set up stacks and compares the current matrix, the stack depth
 * and the two change flags with values worked out by hand. A table holds cases as pairs of
 * functions, one making the calls and one checking, and a single test runs set-up, calls and
 * checks for each. Matrices are 16 floats in column order, so elements 12 to 14 are the
 * translation. The calls act on the stack selected by the matrix mode and, in texture mode, by the
 * active unit. Separate tests cover the initial stacks, entry through guest addresses and a failed
 * allocation.
 */
#include "game/render/gl/gl_matrix_stack.h"

#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_matrix_builders.h"
#include "game/render/image_constants_gl.h"
#include "generated/default/guest_call.h"
#include "gl_matrix_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace korvend::render {
namespace {

constexpr float kDegrees = 30.0f;

struct SinCos {
  float s, c;
};

// The rotation's sine and cosine as the renderer takes them.
SinCos SinCosOf(float degrees) {
  // Rounding the product to float first matters: an angle kept in double would give a slightly
  // different sine.
  float theta = degrees * kDegreesToRadians->get();
  return {static_cast<float>(std::sin(static_cast<double>(theta))),
          static_cast<float>(std::cos(static_cast<double>(theta)))};
}

Floats With(Floats m, std::initializer_list<std::pair<int, float>> entries) {
  for (auto [index, value] : entries) m[index] = value;
  return m;
}

void ExpectMatrix(const Floats& expected, const Floats& actual) {
  for (int k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(expected[k], actual[k]) << "element " << k;
}

// The two flags are expected to move together, so one value stands for both.
void ExpectFlags(const GlMatrixStack& stack, uint8_t changed) {
  EXPECT_EQ(stack.changed, changed);
  EXPECT_EQ(stack.changed_aux, changed);
}

struct MatrixCase {
  const char* name;
  std::function<void()> calls;
  std::function<void()> check;
};

const MatrixCase kCases[] = {
    {"31 pushes fit a modelview stack of 32; the 32nd is ignored and no push sets a flag",
     [] {
       // The stack starts with one matrix, so 31 pushes fill its 32 places and the depth ends at
       // 31.
       for (int i = 0; i < 31; ++i) glPushMatrix();
       glScalef(2, 2, 2);
       // glScalef has just set both flags; clearing them shows that the refused push sets neither.
       Stack(kGlModelviewStack).changed = 0;
       Stack(kGlModelviewStack).changed_aux = 0;
       glPushMatrix();
     },
     [] {
       const GlMatrixStack& stack = Stack(kGlModelviewStack);
       EXPECT_EQ(stack.depth, 31u);
       EXPECT_EQ(stack.top, stack.entries + 31 * kGlMatrixBytes);
       ExpectMatrix(With(kIdentity, {{0, 2}, {5, 2}, {10, 2}}), Current());
       ExpectFlags(stack, 0);
     }},
    {"a program-matrix stack of 4 takes 3 pushes, each copying the current matrix",
     [] {
       glMatrixMode(kGlMatrix0Arb + 3);
       glTranslatef(1, 2, 3);
       for (int i = 0; i < 4; ++i) glPushMatrix();
     },
     [] {
       const GlMatrixStack& stack = Stack(kGlFirstProgramMatrixStack + 3);
       EXPECT_EQ(stack.depth, 3u);
       ExpectMatrix(With(kIdentity, {{12, 1}, {13, 2}, {14, 3}}), Current());
     }},
    {"a pop at depth 0 changes nothing and sets no flag", [] { glPopMatrix(); },
     [] {
       EXPECT_EQ(Stack(kGlModelviewStack).depth, 0u);
       ExpectFlags(Stack(kGlModelviewStack), 0);
     }},
    {"a pop returns to the pushed-over matrix and sets both flags",
     [] {
       glPushMatrix();
       glScalef(3, 3, 3);
       glPopMatrix();
     },
     [] {
       const GlMatrixStack& stack = Stack(kGlModelviewStack);
       EXPECT_EQ(stack.depth, 0u);
       EXPECT_EQ(stack.top, stack.entries);
       ExpectMatrix(kIdentity, Current());
       ExpectFlags(stack, 1);
     }},
    {"GL_TEXTURE follows a change of the active unit from 2 to 3",
     [] {
       // The mode call selects the stack of unit 2; switching to unit 3 has to select again, or
       // the identity load would mark stack 2.
       glActiveTexture(kGlTexture0 + 2);
       glMatrixMode(kGlTexture);
       glActiveTexture(kGlTexture0 + 3);
       glLoadIdentity();
     },
     [] {
       EXPECT_EQ(DeviceState().current_stack, StackAddress(kGlFirstTextureStack + 3));
       ExpectFlags(Stack(kGlFirstTextureStack + 3), 1);
       ExpectFlags(Stack(kGlFirstTextureStack + 2), 0);
     }},
    {"with GL_MODELVIEW a change of unit leaves the current stack alone",
     [] { glActiveTexture(kGlTexture0 + 3); },
     [] {
       EXPECT_EQ(TextureState().active_unit, 3);
       EXPECT_EQ(DeviceState().matrix_mode, kGlModelview);
       EXPECT_EQ(DeviceState().current_stack, StackAddress(kGlModelviewStack));
     }},
    {"units outside 0..15 are ignored",
     [] {
       glActiveTexture(kGlTexture0 + 5);
       glActiveTexture(kGlTexture0 + 16);
       glActiveTexture(kGlTexture0 - 1);
     },
     [] { EXPECT_EQ(TextureState().active_unit, 5); }},
    {"modes outside the table leave mode and current stack",
     [] {
       glMatrixMode(kGlProjection);
       for (uint32_t mode : {0x1703u, 0x88C8u, 0x88BFu, 0u}) glMatrixMode(mode);
     },
     [] {
       EXPECT_EQ(DeviceState().matrix_mode, kGlProjection);
       EXPECT_EQ(DeviceState().current_stack, StackAddress(kGlProjectionStack));
     }},
    {"rotation about +z on the identity", [] { glRotatef(kDegrees, 0, 0, 1); },
     [] {
       // Column 0 is (c, s, 0): +x turns towards +y. For 30 degrees that is about (0.866, 0.5, 0).
       auto [s, c] = SinCosOf(kDegrees);
       ExpectMatrix(With(kIdentity, {{0, c}, {1, s}, {4, -s}, {5, c}}), Current());
       ExpectFlags(Stack(kGlModelviewStack), 1);
     }},
    {"rotation about -z: the axis length does not matter", [] { glRotatef(kDegrees, 0, 0, -5); },
     [] {
       auto [s, c] = SinCosOf(kDegrees);
       ExpectMatrix(With(kIdentity, {{0, c}, {1, -s}, {4, s}, {5, c}}), Current());
     }},
    {"a small y beside x is ignored: a pure x rotation",
     [] { glRotatef(kDegrees, 1, kGlEpsilon->get() / 2, 0); },
     [] {
       // With y dropped the axis is exactly x, so elements such as 1 and 2 stay 0 rather than
       // nearly 0.
       auto [s, c] = SinCosOf(kDegrees);
       ExpectMatrix(With(kIdentity, {{5, c}, {6, s}, {9, -s}, {10, c}}), Current());
     }},
    {"rotation about -y", [] { glRotatef(kDegrees, 0, -1, 0); },
     [] {
       auto [s, c] = SinCosOf(kDegrees);
       ExpectMatrix(With(kIdentity, {{0, c}, {2, s}, {8, -s}, {10, c}}), Current());
     }},
    {"120 degrees about (1, 1, 1) takes x to y, y to z, z to x", [] { glRotatef(120, 1, 1, 1); },
     [] {
       Floats expected = {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1};
       Floats actual = Current();
       // An absolute tolerance is needed because zeros can come out as small rounding residues,
       // which EXPECT_FLOAT_EQ would reject against 0.
       for (int k = 0; k < 16; ++k) EXPECT_NEAR(expected[k], actual[k], 1e-6) << "element " << k;
     }},
    {"a rotation with no axis changes no matrix but sets both flags", [] { glRotatef(kDegrees, 0, 0, 0); },
     [] {
       ExpectMatrix(kIdentity, Current());
       ExpectFlags(Stack(kGlModelviewStack), 1);
     }},
    {"an angle below epsilon is ignored entirely", [] { glRotatef(kGlEpsilon->get() / 2, 1, 0, 0); },
     [] { ExpectFlags(Stack(kGlModelviewStack), 0); }},
    {"a rotation post-multiplies: the translation before it stays in column 3",
     [] {
       glTranslatef(1, 2, 3);
       glRotatef(90, 0, 0, 1);
     },
     [] {
       // The product is translation times rotation, so the rotation leaves (1, 2, 3) alone; in the
       // other order the translation would turn into (-2, 1, 3).
       Floats m = Current();
       EXPECT_FLOAT_EQ(m[12], 1);
       EXPECT_FLOAT_EQ(m[13], 2);
       EXPECT_FLOAT_EQ(m[14], 3);
       EXPECT_NEAR(m[1], 1, 1e-6);
     }},
    {"frustum(-1, 1, -1, 1, 1, 10) maps depth to 0..1", [] { glFrustumf(-1, 1, -1, 1, 1, 10); },
     [] {
       // Elements 10 and 14 are far / (near - far) and near * far / (near - far), both -10 / 9
       // here. At z = -1 the depth is (10/9 - 10/9) / 1 = 0, and at z = -10 it is (100/9 - 10/9) /
       // 10 = 1.
       Floats expected{};
       expected[0] = 1;
       expected[5] = 1;
       expected[10] = -10.0f / 9.0f;
       expected[11] = -1;
       expected[14] = -10.0f / 9.0f;
       ExpectMatrix(expected, Current());
       ExpectFlags(Stack(kGlModelviewStack), 1);
     }},
    {"frustum with near 0, far -1, or equal sides is refused",
     [] {
       glFrustumf(-1, 1, -1, 1, 0, 10);
       glFrustumf(-1, 1, -1, 1, 1, -1);
       glFrustumf(1, 1, -1, 1, 1, 10);
       // An ordered comparison with NaN is false, so a check that merely looked for near <= 0
       // would let this one through.
       glFrustumf(-1, 1, -1, 1, NAN, 10);
     },
     [] {
       ExpectMatrix(kIdentity, Current());
       ExpectFlags(Stack(kGlModelviewStack), 0);
     }},
    {"ortho(0, 640, 480, 0, 0, 1)", [] { glOrthof(0, 640, 480, 0, 0, 1); },
     [] {
       // Top is 0 and bottom 480, so y is flipped: element 5 is 2 / (0 - 480), and element 13
       // moves y = 0 to +1. Depth again runs over 0..1, hence -1 in element 10 rather than -2.
       Floats expected{};
       expected[0] = 2.0f / 640.0f;
       expected[5] = -2.0f / 480.0f;
       expected[10] = -1;
       expected[12] = -1;
       expected[13] = 1;
       expected[14] = 0;
       expected[15] = 1;
       ExpectMatrix(expected, Current());
     }},
    {"ortho with near equal to far is refused", [] { glOrthof(0, 640, 480, 0, 1, 1); },
     [] { ExpectFlags(Stack(kGlModelviewStack), 0); }},
    {"scaling multiplies columns 0 to 2 only",
     [] {
       glTranslatef(1, 2, 3);
       glScalef(2, 3, 4);
     },
     [] { ExpectMatrix({2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1}, Current()); }},
    {"multiplying by translation(1, 2, 3) matches glTranslatef up to rounding",
     [] {
       glRotatef(33, 1, 2, 3);
       glScalef(1.5f, 0.25f, 3);
       glPushMatrix();
       glTranslatef(1, 2, 3);
       glMatrixMode(kGlProjection);
       glRotatef(33, 1, 2, 3);
       glScalef(1.5f, 0.25f, 3);
       glMultMatrixf(InGuest(With(kIdentity, {{12, 1}, {13, 2}, {14, 3}})));
     },
     [] {
       // The projection stack is current by now, so the modelview result is read through its own
       // top pointer.
       Floats translated = Read(GuestRecord<be_f32>(Stack(kGlModelviewStack).top));
       Floats multiplied = Current();
       for (int k = 0; k < 16; ++k) EXPECT_NEAR(translated[k], multiplied[k], 1e-5) << "element " << k;
     }},
    {"a transposed load is read back transposed",
     [] { glLoadTransposeMatrixf(InGuest({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})); },
     [] {
       // Input element 1 lands in element 4, because the input is taken row by row.
       ExpectMatrix({0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15}, Current());
       ExpectFlags(Stack(kGlModelviewStack), 1);
     }},
    {"a transposed multiply equals multiplying by the transpose",
     [] {
       glMatrixMode(kGlProjection);
       glMultMatrixf(InGuest({0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15}));
       glMatrixMode(kGlModelview);
       glMultTransposeMatrixf(InGuest({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
     },
     [] {
       ExpectMatrix(Read(GuestRecord<be_f32>(Stack(kGlProjectionStack).top)), Current());
       ExpectFlags(Stack(kGlModelviewStack), 1);
     }},
    {"null matrices are ignored",
     [] {
       glLoadMatrixf(GuestPtr<const be_f32>());
       glMultMatrixf(GuestPtr<const be_f32>());
       glLoadTransposeMatrixf(GuestPtr<const be_f32>());
       glMultTransposeMatrixf(GuestPtr<const be_f32>());
     },
     [] {
       ExpectMatrix(kIdentity, Current());
       ExpectFlags(Stack(kGlModelviewStack), 0);
     }},
};

TEST_F(GlMatrixTest, MatrixCallsOnFreshStacks) {
  for (const MatrixCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The fixture has run SetUp once already; running it again per case stops matrices, modes and
    // flags from leaking into the next.
    SetUp();
    c.calls();
    c.check();
  }
}

TEST_F(GlMatrixTest, SetUpGivesEachStackItsCapacityOfIdentitiesOnTheModelview) {
  EXPECT_EQ(DeviceState().matrix_mode, kGlModelview);
  EXPECT_EQ(DeviceState().current_stack, StackAddress(kGlModelviewStack));
  for (uint32_t index = 0; index < kGlMatrixStackCount; ++index) {
    SCOPED_TRACE(index);
    const GlMatrixStack& stack = Stack(index);
    uint32_t expected = index < kGlFirstTextureStack         ? 32u
                        : index < kGlFirstProgramMatrixStack ? 10u
                                                             : 4u;
    EXPECT_EQ(stack.capacity, expected);
    EXPECT_EQ(stack.depth, 0u);
    EXPECT_EQ(stack.top, stack.entries);
    ExpectFlags(stack, 0);
    for (uint32_t i = 0; i < expected; ++i) {
      // The places above the top must be identities too, not just the one in use.
      ExpectMatrix(kIdentity, Read(GuestRecord<be_f32>(stack.entries + i * kGlMatrixBytes)));
    }
  }
}

TEST_F(GlMatrixTest, GuestCallersReachTheRegisteredMatrixCalls) {
  glMatrixMode(kGlProjection);
  glScalef(2, 2, 2);
  // The numbers are the guest addresses under which the calls are registered. Mixing them with
  // direct calls shows that both work on the same stacks: the scale by 2 set directly on the
  // projection is removed by the guest's glLoadIdentity.
  CallGuest(0x82169838u, kGlModelview);  // glMatrixMode
  // Element 3 of the transposed input is element 12 after loading, the x translation.
  CallGuest(0x82169B20u, InGuest(With(kIdentity, {{3, 7}})).address());  // glLoadTransposeMatrixf
  ExpectMatrix(With(kIdentity, {{12, 7}}), Current());
  CallGuest(0x82169838u, kGlProjection);
  CallGuest(0x821699D8u);  // glLoadIdentity
  ExpectMatrix(kIdentity, Current());
}

TEST_F(GlMatrixTest, AFailedStackAllocationEndsTheSetUpWithAMessage) {
  // 32 matrices of 64 bytes make the 2048 in the message. The death test runs its statement in a
  // child process, so the allocation failure switched on there doesn't reach later tests.
  EXPECT_DEATH(
      {
        FailGraphicsAllocations(true);
        InitGlMatrixStacks(DeviceState());
      },
      "allocating 2048 bytes for a matrix stack of 32 matrices failed");
}

}  // namespace
}  // namespace korvend::render
