/*
 * Builds curves, scene objects and model nodes by hand in guest memory, runs the transform code on
 * them and compares the resulting matrices and points with worked values. Memory comes from one
 * arena that SetUp rewinds, so an address from one test means nothing in the next. The object and
 * node transforms leave their result on top of the shared matrix stack, from where the fixtures
 * copy it. Curves carry most inputs, so the evaluation tests come first and the node helpers rely
 * on curves that hold a constant.
 */
#include "game/scene/scene_transform.h"

#include "game/math/matrix_stack.h"
#include "game/views/view_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/kernel/physical_memory.h"
#include "platform/xapi/physical_memory.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace korvend::scene {
namespace {

using Floats16 = std::array<float, 16>;
using Vec3 = std::array<float, 3>;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// The room one test may use in total, since nothing is given back before the next SetUp.
constexpr uint32_t kArenaBytes = 0x10000;

// A convenient form for the tests, not the guest layout: PutCurve splits the times from the values
// and tangents.
struct Key {
  float time, value, tangent;
};

// The Hermite segment as the curve evaluation fuses it.
float FusedSegment(float s, float u, const Key& k0, const Key& k1) {
  // Here s is the fraction of the segment, 0 to 1, and u its length in time, which scales the
  // tangents. With values 0 and 1, zero tangents and s = 0.5, h01 is 0.75 - 0.25 = 0.5, and so is
  // the result.
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s - (2 * s2 - s3), h01 = 3 * s2 - 2 * s3, h11 = s3 - s2;
  // A fused step rounds once, so it matters which product is rounded beforehand: here h11 *
  // k1.tangent is, and h10 * k0.tangent is not. Swapping them can change the last bit.
  const float a = std::fma(h10, k0.tangent, h11 * k1.tangent);
  return std::fma(h00, k0.value, std::fma(a, u, h01 * k1.value));
}

// The same formula and grouping with each product written as a separate step. It serves to show
// that fusing matters for the chosen samples.
float UnfusedSegment(float s, float u, const Key& k0, const Key& k1) {
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s - (2 * s2 - s3), h01 = 3 * s2 - 2 * s3, h11 = s3 - s2;
  const float a = h10 * k0.tangent + h11 * k1.tangent;
  const float b = a * u + h01 * k1.value;
  return h00 * k0.value + b;
}

// Base of the object and node fixtures too. It gives every test an empty arena, a fresh matrix
// stack and an empty view stack.
class SceneTransformTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadTitleImage();
    // googletest runs this once for each suite, including the derived fixtures, while arena_ is
    // one static shared by them all. The check for 0 keeps it to a single allocation.
    if (arena_ == 0) arena_ = xapi::XPhysicalAlloc(kArenaBytes, 0, 0, kernel::kProtectReadWriteLargePages);
    ASSERT_NE(arena_, 0u);
  }
  void SetUp() override {
    next_ = arena_;
    math::ConstructMatrixStack();
    views::ViewTable& views = *views::gViewTable;
    // The view table is global, so a view pushed by an earlier test would otherwise still count in
    // the depth a later test checks.
    views.stack_count = 0;
    views.current = GuestPtr<views::ViewRecord>();
  }

  static uint32_t Room(uint32_t bytes) {
    const uint32_t address = next_;
    // Rounds up to 16 bytes, so blocks stay 16-byte aligned relative to the arena: a request for
    // 20 bytes advances by 32.
    next_ += (bytes + 15) & ~15u;
    EXPECT_LE(next_, arena_ + kArenaBytes);
    // The arena is reused, so the block may hold data of an earlier test. Callers count on zeros
    // for the fields they do not set.
    std::memset(GuestRecord<uint8_t>(address), 0, bytes);
    return address;
  }
  static uint32_t Words(const std::vector<float>& values) {
    // The 4 extra bytes leave one zero float after the values.
    const uint32_t address = Room(static_cast<uint32_t>(values.size()) * 4 + 4);
    for (size_t i = 0; i < values.size(); ++i) GuestRecord<be_f32>(address)[i] = values[i];
    return address;
  }
  // Writes a curve header at `curve` over a fresh key block.
  static void PutCurve(uint32_t curve, const std::vector<Key>& keys) {
    // The block has all times first, then value and tangent in pairs: keys (0, a, b) and (10, c,
    // d) become 0, 10, a, b, c, d.
    std::vector<float> block;
    for (const Key& k : keys) block.push_back(k.time);
    for (const Key& k : keys) {
      block.push_back(k.value);
      block.push_back(k.tangent);
    }
    GuestPtr<data::AnimCurve> header(curve);
    header->count = static_cast<uint32_t>(keys.size());
    // Writing to the same header again simply points it at a new block, which is how tests
    // override a constant set earlier. Without keys the address is 0.
    header->values = keys.empty() ? 0u : Words(block);
  }
  static GuestPtr<data::AnimCurve> NewCurve(const std::vector<Key>& keys) {
    const uint32_t curve = Room(sizeof(data::AnimCurve));
    PutCurve(curve, keys);
    return GuestPtr<data::AnimCurve>(curve);
  }
  // Two keys are needed, because a curve with one key answers the first float of its block, which
  // is the time. With equal values and zero tangents the segment is flat, and past its ends the
  // value holds as well.
  static void PutConstant(uint32_t curve, float value) { PutCurve(curve, {{0.0f, value, 0.0f}, {1.0f, value, 0.0f}}); }

  // A copy, so a test can keep one result while the next transform overwrites the stack.
  static Floats16 Top() {
    Floats16 m;
    for (int i = 0; i < 16; ++i) m[i] = math::MatrixTop()[i];
    return m;
  }
  static Vec3 Apply(const Floats16& m, const Vec3& p) {
    Vec3 out;
    // Rows of four with the translation in the fourth column. The point's fourth component is
    // taken as 1, and row 3 plays no part.
    for (int r = 0; r < 3; ++r) out[r] = m[4 * r] * p[0] + m[4 * r + 1] * p[1] + m[4 * r + 2] * p[2] + m[4 * r + 3];
    return out;
  }
  static void ExpectNearVec(const Vec3& expected, const Vec3& actual) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(expected[i], actual[i], 1e-4f) << "component " << i;
  }

  static inline uint32_t arena_ = 0;
  static inline uint32_t next_ = 0;
  GuestThreadContext thread_;
};

TEST_F(SceneTransformTest, CurveValuesAcrossTheKeys) {
  const std::vector<Key> two = {{0, 0, 0}, {10, 1, 0}};
  // The first tangent is infinite: any use of the segment before the middle
  // key turns the result into a NaN.
  const std::vector<Key> three = {{0, 0, kInf}, {10, 1, 0}, {20, 5, 0}};
  struct Case {
    const char* what;
    std::vector<Key> keys;
    float t;
    float expected;
  };
  // Worked values: at 15 the second segment is half done, so 1 and 5 give 3. Out of order, the
  // last key's time is 5, so 7 counts as past the end and gives its value 3. With a NaN key time
  // the segment has no usable length, and the value 4 of its starting key comes back.
  const Case cases[] = {
      {"middle of the segment", two, 5.0f, 0.5f},
      {"before the first key", two, -1.0f, 0.0f},
      {"on the first key", two, 0.0f, 0.0f},
      {"on the last key", two, 10.0f, 1.0f},
      {"after the last key", two, 20.0f, 1.0f},
      {"NaN time gives the last value", two, kNaN, 1.0f},
      {"on the middle key: the segment that starts there", three, 10.0f, 1.0f},
      {"inside the second segment", three, 15.0f, 3.0f},
      {"no key", {}, 3.0f, 0.0f},
      {"one key: the first float of its block", {{42.0f, 7.0f, 0.0f}}, -100.0f, 42.0f},
      {"keys out of order: past the last key's time", {{0, 1, 0}, {10, 2, 0}, {5, 3, 0}}, 7.0f, 3.0f},
      {"a key time that is no number divides by nothing", {{0, 4, 0}, {kNaN, 9, 0}, {10, 6, 0}}, 5.0f, 4.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EvaluateAnimCurve(NewCurve(c.keys), c.t), c.expected) << c.what;
  }
}

TEST_F(SceneTransformTest, CurveSegmentsAreFusedInTheirOrder) {
  const Key k0 = {0.0f, 0.1f, 0.3f};
  const Key k1 = {3.0f, 0.7f, -1.9f};
  const GuestPtr<data::AnimCurve> curve = NewCurve({k0, k1});
  int fusing_decides = 0;
  // Starts at 1 and stops at 63, so that every sample lies inside the segment and none is answered
  // by a key alone.
  for (int i = 1; i < 64; ++i) {
    const float t = 3.0f * static_cast<float>(i) / 64.0f;
    // This is exactly i / 64, and its square, cube and weights are exact in a float as well.
    // Rounding therefore enters with the values and tangents, where fusing is at stake.
    const float s = t / 3.0f;
    const float fused = FusedSegment(s, 3.0f, k0, k1);
    // Compared exactly, since a tolerance would hide the single last bit this test is about.
    EXPECT_EQ(EvaluateAnimCurve(curve, t), fused) << "t " << t;
    if (fused != UnfusedSegment(s, 3.0f, k0, k1)) ++fusing_decides;
  }
  // Without this check the test could pass on samples where both ways of rounding agree, and prove
  // nothing about fusing.
  EXPECT_GT(fusing_decides, 0) << "no sample where fusing decides the last bit";
}

class ObjectTransformTest : public SceneTransformTest {
 protected:
  void SetUp() override {
    SceneTransformTest::SetUp();
    object_ = GuestPtr<SceneObject>(Room(sizeof(SceneObject)));
    SceneObject& o = *object_;
    o.width = 64;
    o.height = 32;
    // Every axis gets its own numbers, so a swapped axis or a mixed-up field shows. Rotation,
    // flags, time and model stay zero from Room.
    const float position[3] = {10, 20, 30}, pivot[3] = {5, 6, 7}, scale[3] = {2, 3, 4};
    for (int i = 0; i < 3; ++i) {
      o.position[i] = position[i];
      o.pivot[i] = pivot[i];
      o.scale[i] = scale[i];
    }
  }
  Floats16 Transform() {
    // No identity is loaded first, because the object transform starts from one itself, as a test
    // below checks.
    ApplySceneObjectTransform(object_);
    return Top();
  }
  GuestPtr<SceneObject> object_;
};

TEST_F(ObjectTransformTest, PivotAndMirrorFlagsPlaceThePivotOnThePosition) {
  struct Case {
    uint32_t flags;
    Vec3 pivot;
    Vec3 unit_image;  // where pivot + (1, 1, 1) lands
  };
  // The pivot lands on the position, and one unit further lands one scale further: 10 + 2, 20 + 3,
  // 30 + 4. Flag 0x4000000 takes half the width and height, (32, 16), as pivot; 0x10000000 takes
  // half the width and the full height, (32, 32). With both set the first wins. A mirror subtracts
  // the scale: 10 - 2 = 8.
  const Case cases[] = {
      {0, {5, 6, 7}, {12, 23, 34}},
      {0x4000000, {32, 16, 7}, {12, 23, 34}},
      {0x10000000, {32, 32, 7}, {12, 23, 34}},
      {0x4000000 | 0x10000000, {32, 16, 7}, {12, 23, 34}},
      {kSceneObjectMirrorX, {5, 6, 7}, {8, 23, 34}},
      {kSceneObjectMirrorY, {5, 6, 7}, {12, 17, 34}},
      {kSceneObjectMirrorX | kSceneObjectMirrorY, {5, 6, 7}, {8, 17, 34}},
  };
  for (const Case& c : cases) {
    object_->flags = c.flags;
    const Floats16 m = Transform();
    SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags);
    ExpectNearVec({10, 20, 30}, Apply(m, c.pivot));
    ExpectNearVec(c.unit_image, Apply(m, {c.pivot[0] + 1, c.pivot[1] + 1, c.pivot[2] + 1}));
  }
}

TEST_F(ObjectTransformTest, MirrorFlagsEqualNegatedScalesAndZTurn) {
  object_->rotation[0] = 0.3f;
  object_->rotation[1] = -0.2f;
  object_->rotation[2] = 0.7f;
  struct Case {
    uint32_t flags;
    float sx, sy, rz;
  };
  // One mirror reverses the sense of the z turn. Two together amount to a half turn, which leaves
  // the sense alone, so the last case keeps +0.7.
  const Case cases[] = {
      {kSceneObjectMirrorX, -2, 3, -0.7f},
      {kSceneObjectMirrorY, 2, -3, -0.7f},
      {kSceneObjectMirrorX | kSceneObjectMirrorY, -2, -3, 0.7f},
  };
  for (const Case& c : cases) {
    object_->flags = c.flags;
    // The second half of the previous pass left negated scales and perhaps a negated turn in the
    // object, so they are set back first.
    object_->scale[0] = 2;
    object_->scale[1] = 3;
    object_->rotation[2] = 0.7f;
    const Floats16 mirrored = Transform();
    object_->flags = 0;
    object_->scale[0] = c.sx;
    object_->scale[1] = c.sy;
    object_->rotation[2] = c.rz;
    EXPECT_EQ(mirrored, Transform()) << "flags 0x" << std::hex << c.flags;
  }
}

TEST_F(ObjectTransformTest, StartsFromTheIdentityWhateverTheCallerHad) {
  object_->rotation[2] = 0.5f;
  const Floats16 clean = Transform();
  // Leaves a translation and a turn on top of the stack. A transform that multiplied onto them
  // would give a different matrix.
  math::MatrixLoadIdentity();
  math::MatrixTranslate(100, -50, 3);
  math::MatrixRotateX(1.0f);
  EXPECT_EQ(clean, Transform());
}

TEST_F(ObjectTransformTest, OffsetCurvesMoveByTheCentreLessTheirValues) {
  GuestPtr<data::SceneModel> model(Room(sizeof(data::SceneModel)));
  // Three curve headers in a row, 8 bytes each, for x, y and z.
  const uint32_t curves = Room(3 * sizeof(data::AnimCurve));
  PutConstant(curves, 2.0f);
  PutConstant(curves + 8, 5.0f);
  PutCurve(curves + 16, {{0, 0, 0}, {10, 10, 0}});
  model->curve_set = curves;
  object_->model = model;
  // Past the last key of the x and y curves, which then hold 2 and 5, and halfway along the z
  // curve.
  object_->time = 5.0f;  // the z curve is 5 there
  const Floats16 m = Transform();
  // pivot (5, 6, 7) moved on by (32 - 2, 16 - 5, -5) before the scale (2, 3, 4)
  ExpectNearVec({10 + 2 * 30, 20 + 3 * 11, 30 - 4 * 5}, Apply(m, {5, 6, 7}));
}

// Works with a zeroed object, so no mirror flag is set unless a test sets one.
class NodeTransformTest : public SceneTransformTest {
 protected:
  void SetUp() override {
    SceneTransformTest::SetUp();
    object_ = GuestPtr<SceneObject>(Room(sizeof(SceneObject)));
    math::MatrixLoadIdentity();
  }
  // A node whose curves are constants; unit scales unless set.
  GuestPtr<data::ModelNodeDesc> Node(Vec3 position, float rz_degrees, bool three_d = false) {
    GuestPtr<data::ModelNodeDesc> desc(Room(sizeof(data::ModelNodeDesc)));
    const uint32_t anim = Room(sizeof(data::NodeAnimRecord));
    const uint32_t curves = anim + 4;
    // The eight headers start 4 bytes into the record. From there, 0 and 8 are the anchor, 16 and
    // 24 the position, 32 the turn in degrees, 40 and 48 the scales.
    for (int i = 0; i < 8; ++i) PutConstant(curves + 8 * i, 0.0f);
    PutConstant(curves + 16, position[0]);
    PutConstant(curves + 24, position[1]);
    PutConstant(curves + 32, rz_degrees);
    PutConstant(curves + 40, 1.0f);
    PutConstant(curves + 48, 1.0f);
    if (three_d) {
      const uint32_t b = Room(sizeof(data::NodeAnim3DRecord));
      for (int i = 0; i < 7; ++i) PutConstant(b + 8 * i, 0.0f);
      PutConstant(b + 8, -position[2]);  // depth is applied negated
      PutConstant(b + 56, 1.0f);
      GuestPtr<data::NodeAnimRecord>(anim)->anim3d = b;
    }
    desc->anim = anim;
    return desc;
  }
  Floats16 Transform(GuestPtr<data::ModelNodeDesc> desc) {
    // Unlike the object fixture, this one loads the identity before each call, so that an earlier
    // node's transform cannot enter the result.
    math::MatrixLoadIdentity();
    ApplySceneNodeTransform(object_, desc, 0.5f);
    return Top();
  }
  GuestPtr<SceneObject> object_;
};

TEST_F(NodeTransformTest, NodeWithoutA3DRecordIsFlat) {
  GuestPtr<data::ModelNodeDesc> node = Node({3, 4, 0}, 30.0f);
  const uint32_t curves = node->anim + 4;
  PutConstant(curves, 1.0f);        // anchor x
  PutConstant(curves + 8, 2.0f);    // anchor y
  PutConstant(curves + 40, 2.0f);   // scale x
  const Floats16 m = Transform(node);
  // The anchor (1, 2) must land on the position (3, 4) whatever the turn and the scale are,
  // because both work about the anchor.
  ExpectNearVec({3, 4, 0}, Apply(m, {1, 2, 0}));
  ExpectNearVec({3, 4, 5}, Apply(m, {1, 2, 5}));
  // Elements 2 and 6 would feed z into x and y, and 8 and 9 would feed x and y into z. At zero,
  // with 1 in element 10, depth passes through unchanged.
  EXPECT_EQ(m[2], 0.0f);
  EXPECT_EQ(m[6], 0.0f);
  EXPECT_EQ(m[8], 0.0f);
  EXPECT_EQ(m[9], 0.0f);
  EXPECT_EQ(m[10], 1.0f);
}

TEST_F(NodeTransformTest, TheLinkedNodesTransformComesFirst) {
  GuestPtr<data::ModelNodeDesc> turn = Node({0, 0, 0}, 90.0f);
  GuestPtr<data::ModelNodeDesc> move = Node({5, 0, 0}, 0.0f);
  move->link = turn.address();
  const Vec3 linked = Apply(Transform(turn), {5, 0, 0});
  // Makes sure the turn has an effect. Otherwise the next check could not tell a linked transform
  // from an ignored one.
  EXPECT_NEAR(linked[0], 0.0f, 1e-5f) << "the quarter turn moves (5, 0, 0) off the x axis";
  // The origin of `move` goes to (5, 0, 0) in the frame of `turn` and is then turned with it. In
  // the opposite order it would stay at (5, 0, 0).
  ExpectNearVec(linked, Apply(Transform(move), {0, 0, 0}));
  const Floats16 identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  EXPECT_EQ(Transform(GuestPtr<data::ModelNodeDesc>()), identity) << "a null node adds nothing";
}

TEST_F(NodeTransformTest, MirrorFlagsTurnTheNodeTheOtherWay) {
  object_->flags = kSceneObjectMirrorX;
  const Floats16 mirrored = Transform(Node({1, 2, 0}, 30.0f, true));
  object_->flags = 0;
  // The position is the same on both sides: the flag reverses the turn and does not mirror where
  // the node stands.
  EXPECT_EQ(mirrored, Transform(Node({1, 2, 0}, -30.0f, true)));
}

TEST_F(NodeTransformTest, AFacingNodeTurnsTowardsView1AndRestoresTheView) {
  views::ViewTable& views = *views::gViewTable;
  for (int i = 0; i < views::kViewCount; ++i) views.views[i].id = static_cast<uint8_t>(i);  // as task 5's init
  views.views[1].position[0] = 50.0f;
  views.views[1].position[1] = 0.0f;
  views.views[1].position[2] = 0.0f;
  // Makes view 2 current, so the test can tell that the node faces view 1 regardless and that view
  // 2 is current again afterwards.
  ASSERT_EQ(views::PushView(2), 1u);
  GuestPtr<data::ModelNodeDesc> node = Node({0, 0, 0}, 0.0f, true);
  EXPECT_EQ(Transform(node)[10], 1.0f) << "without the flag the node keeps facing +z";
  node->flags = 0x2000;
  const Floats16 m = Transform(node);
  // Elements 2, 6 and 10 are the direction local +z takes. From the origin, view 1 at (50, 0, 0)
  // lies along +x.
  ExpectNearVec({1, 0, 0}, {m[2], m[6], m[10]});
  EXPECT_EQ(views.current.address(), GuestPtrTo(&views.views[2]).address());
  EXPECT_EQ(views.stack_count, 1);
  // Without the 3D record the flag is not read.
  GuestPtr<data::ModelNodeDesc> flat = Node({0, 0, 0}, 0.0f);
  flat->flags = 0x2000;
  EXPECT_EQ(Transform(flat)[10], 1.0f);
}

TEST_F(SceneTransformTest, TransformPointInPlaceReadsAllInputsFirst) {
  struct Case {
    const char* what;
    Floats16 matrix;
    Vec3 expected;
  };
  // Row 3 holds NaNs: it is never read.
  const Case cases[] = {
      {"identity", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, kNaN, kNaN, kNaN, kNaN}, {1, 2, 3}},
      {"translation", {1, 0, 0, 4, 0, 1, 0, -5, 0, 0, 1, 6, kNaN, kNaN, kNaN, kNaN}, {5, -3, 9}},
      {"axes rotated", {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, kNaN, kNaN, kNaN, kNaN}, {2, 3, 1}},
  };
  // The rotated axes are the case that needs all inputs read first: the new z is the old x, 1. If
  // x had been stored before that, z would come out as 2.
  for (const Case& c : cases) {
    const uint32_t matrix = Words(std::vector<float>(c.matrix.begin(), c.matrix.end()));
    const uint32_t point = Words({1, 2, 3});
    TransformPointInPlace(GuestPtr<be_f32>(matrix), GuestPtr<be_f32>(point));
    const be_f32* p = GuestRecord<be_f32>(point);
    EXPECT_EQ((Vec3{p[0], p[1], p[2]}), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace korvend::scene
