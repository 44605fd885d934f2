// The one-model effects placed by a matrix or a position (layouts 4, 6, 8,
// 10, 11, 12, 15): what each creator sets up, what each pass poses, their
// end and release, and the failure paths.

#include "game/effects/effect_state_params.h"
#include "game/effects/image_constants_effects_models.h"
#include "game/effects/linked_objects.h"
#include "game/effects/model_effect_objects.h"
#include "game/effects/model_effect_records.h"
#include "game/effects/one_frame_model_effects.h"
#include "game/effects/transform_model_effects.h"
#include "game/player/player_records.h"
#include "game/views/view_table.h"
#include "tests/game/effects/model_effect_fixture.h"

#include <cmath>

namespace korvend::effects::test {
namespace {

using MatrixD = std::array<double, 16>;

// Compares the poses of the one-model effects with reference matrices worked out in double
// precision. A creator takes addresses of scratch slots and returns an object, whose key leads to
// the model entry; creation picks and starts the model, and a pass writes the pose that the tests
// read back. Failure tests check that neither objects nor models are left behind. The reference
// matrices are stored by rows and act on column vectors, so in a product the right-hand factor is
// applied first and the translation ends up in elements 3, 7 and 11.
MatrixD Multiply(const MatrixD& a, const MatrixD& b) {
  MatrixD r{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      for (int k = 0; k < 4; ++k) r[4 * i + j] += a[4 * i + k] * b[4 * k + j];
    }
  }
  return r;
}
MatrixD Translation(double x, double y, double z) { return {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1}; }
MatrixD Scaling(double x, double y, double z) { return {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1}; }
// A positive angle turns the Z axis toward X. The rotation about Z below turns X toward Y. The
// expected signs in the tests depend on these directions.
MatrixD RotationY(double a) { return {cos(a), 0, sin(a), 0, 0, 1, 0, 0, -sin(a), 0, cos(a), 0, 0, 0, 0, 1}; }
MatrixD RotationZ(double a) { return {cos(a), -sin(a), 0, 0, sin(a), cos(a), 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }
// Every float fits exactly in a double, so widening adds no error to the reference.
MatrixD Widen(const Matrix& m) {
  MatrixD r{};
  for (int i = 0; i < 16; ++i) r[i] = m[i];
  return r;
}
// The tolerance is absolute. Floats near 3 lie about 2.4e-7 apart, so 1e-5 leaves room for several
// rounding steps but not for a wrong factor.
void ExpectNear(const Matrix& got, const MatrixD& want) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 1e-5) << "element " << i;
}

// A rotation about Y by 0.3 with translation (1, 2, 3).
const Matrix kPlaced = [] {
  // The rotation is applied first and the translation after it, so elements 3, 7 and 11 are 1, 2
  // and 3, not turned by the angle.
  const MatrixD m = Multiply(Translation(1, 2, 3), RotationY(0.3));
  Matrix r{};
  for (int i = 0; i < 16; ++i) r[i] = static_cast<float>(m[i]);
  return r;
}();

class ModelEffectObjectsTest : public ModelEffectFixture {};

TEST_F(ModelEffectObjectsTest, TheMatrixModelIsStartedAndFollowsItsMatrixUntilItStops) {
  const uint32_t object = CreateModelEffectObjectB(GuestPtr<be_f32>(PutMatrix(0, kPlaced)));
  ASSERT_NE(object, 0u);
  const uint32_t key = Key(object);
  // The upper half of a key is the model id. The lower half differs between entries and is masked
  // off.
  EXPECT_EQ(key & 0xFFFF0000u, kMatrixModelId);
  EXPECT_TRUE(Playing(key));
  EXPECT_EQ(Entry(key)->sprite_param.get(), 21u);
  Pass();
  // Compared exactly, with no tolerance: the matrix has to arrive at the part unchanged.
  EXPECT_EQ(PartMatrix(key), kPlaced);
  EXPECT_EQ(Flags(object) & kEffectFinished, 0u);
  // Clearing the playing flag makes the model look stopped, which the next pass must turn into a
  // finished object.
  Entry(key)->root.flags = RootFlags(key) & ~models::kPartPlaying;
  Pass();
  EXPECT_NE(Flags(object) & kEffectFinished, 0u);
}

TEST_F(ModelEffectObjectsTest, TheScaledAndSizedModelsMatchADoubleReference) {
  const uint32_t matrix = PutMatrix(0, kPlaced);
  const uint32_t eight = CreateTypeEightEffectObject(matrix, Put(1, {0.5f, -1.0f, 2.0f}), Put(2, {2.0f, 3.0f, 0.5f}));
  // The two calls differ only in the third argument: with 0 the model keeps the placement's turn,
  // with 1 it stays aligned to the axes.
  const uint32_t oriented = CreateModelEffectObject(matrix, 1, 0, 0.6f);
  const uint32_t aligned = CreateModelEffectObject(matrix, 1, 1, 0.6f);
  ASSERT_NE(eight, 0u);
  ASSERT_NE(oriented, 0u);
  ASSERT_NE(aligned, 0u);
  Pass();
  // The scale is applied first, then the offset, then the placement, so the offset (0.5, -1, 2) is
  // measured along the placement's turned axes.
  ExpectNear(PartMatrix(Key(eight)),
             Multiply(Multiply(Widen(kPlaced), Translation(0.5, -1.0, 2.0)), Scaling(2.0, 3.0, 0.5)));
  EXPECT_FALSE(Hidden(Key(eight)));

  // The size enters linearly as size times slope plus base. For the aligned model this scales X
  // and Y, leaves Z at 1, and its Z position is lowered by the drop.
  const double s = 0.6 * kSizedModelSlope->get() + kSizedModelBase->get();
  ExpectNear(PartMatrix(Key(aligned)), Multiply(Translation(1, 2, 3 - kSizedModelDrop->get()), Scaling(s, s, 1)));
  // The oriented model has a factor of its own for each axis, and its height is a constant that
  // replaces the placement's Y of 2.
  const auto& d = *kSizedModelScales;
  // The placement's angles are (0, 0.3, 0); the roll is cleared.
  ExpectNear(PartMatrix(Key(oriented)),
             Multiply(Multiply(Translation(1, kSizedModelHeight->get(), 3 - kSizedModelOrientedDrop->get()),
                               RotationY(0.3)),
                      Scaling(s * d[0].get(), s * d[1].get(), s * d[2].get())));
  // The size argument doubles as the alpha, here 0.6.
  EXPECT_FLOAT_EQ(Entry(Key(oriented))->alpha.get(), 0.6f);
}

TEST_F(ModelEffectObjectsTest, ASizeOfZeroUsesTheBaseAndHidesByAlpha) {
  const uint32_t object = CreateModelEffectObject(PutMatrix(0, kIdentity), 1, 1, 0.0f);
  Pass();
  EXPECT_EQ(Entry(Key(object))->alpha.get(), 0.0f);
  // With size 0 the slope term vanishes and element 0 is just the base, so the model keeps its
  // extent and is invisible only through its alpha of 0.
  EXPECT_FLOAT_EQ(PartMatrix(Key(object))[0], kSizedModelBase->get());
}

TEST_F(ModelEffectObjectsTest, TheOneFrameModelIsPosedOnceAndPurgedAfterItsSecondPass) {
  const uint32_t object = SpawnEffectObjectAtMatrix(PutMatrix(0, kPlaced), Put(1, {0.0f, 1.0f, 0.0f}), 2.0f);
  ASSERT_NE(object, 0u);
  const uint32_t key = Key(object);
  const uint32_t id = key & 0xFFFF0000u;
  const auto& keys = *ScatterModelKeys;
  // The model is one of three, so the test accepts any of them and does not depend on which was
  // picked.
  EXPECT_TRUE(id == keys[0].get() || id == keys[1].get() || id == keys[2].get()) << std::hex << id;
  EXPECT_NE(Flags(object) & kEffectAutoRemove, 0u);
  EXPECT_EQ(Entry(key)->speed.get(), 0.0f) << "started at zero speed";
  Pass();
  ASSERT_NE(Entry(key), nullptr);
  EXPECT_EQ(Flags(object) & kEffectFinished, 0u);
  const Matrix posed = PartMatrix(key);
  // The size varies within a range, so it is measured from the pose: rotations keep lengths, and
  // the length of the second column is therefore the scale. It must lie within 2.0 times the two
  // limits, and then feeds the reference below.
  const double s = std::sqrt(posed[1] * posed[1] + posed[5] * posed[5] + posed[9] * posed[9]);
  EXPECT_GE(s, 2.0 * kScatterSizeLow->get() - 1e-5);
  EXPECT_LE(s, 2.0 * kScatterSizeHigh->get() + 1e-5);
  ExpectNear(posed, Multiply(Multiply(Multiply(Widen(kPlaced), Translation(0, 1, 0)), RotationY(kScatterTurn->get())),
                             Scaling(s, s, s)));
  // The first pass poses the model and leaves the object unfinished. This one finishes it, and
  // auto-remove takes the object and its model away before the pass is over.
  Pass();
  EXPECT_EQ(Entry(key), nullptr) << "finished, ended and released in the second pass";
}

TEST_F(ModelEffectObjectsTest, TheTransformModelStartsScaledAndFadesItsNamedPart) {
  const uint32_t position = Put(0, {1.0f, 2.0f, 3.0f});
  const uint32_t rotation = Put(1, {0.0f, 0.5f, 0.0f});
  const uint32_t scale = Put(2, {2.0f, 2.0f, 2.0f});
  const uint32_t preset = CreatePresetEffectObject(position, rotation, scale, 0.25f);
  // The same placement without a named part, as a comparison for the fade: its part 3 and its
  // entry must keep an alpha of 1.
  const uint32_t plain = CreateHandledEffectObjectD(0x02060000, 0, position, rotation, scale, 0.25f);
  ASSERT_NE(preset, 0u);
  ASSERT_NE(plain, 0u);
  const uint32_t key = Key(preset);
  // A reference into the live entry, so the check after the pass sees the changed alpha, from 0 at
  // installation to 0.25, without looking the part up again.
  models::ModelPart& part3 = *models::ResolveModelPart(*Entry(key), 3);
  EXPECT_EQ(part3.alpha.get(), 0.0f) << "the part takes the still-zero alpha at installation";
  EXPECT_EQ(Entry(key)->root.scale[1].get(), kTransformModelStartScale->get());
  EXPECT_EQ(Entry(key)->sprite_param.get(), 21u);
  Pass();
  EXPECT_EQ(part3.alpha.get(), 0.25f);
  EXPECT_EQ(Entry(key)->root.position[2].get(), 3.0f);
  EXPECT_EQ(Entry(key)->root.rotation[1].get(), 0.5f);
  EXPECT_EQ(Entry(key)->root.scale[0].get(), 2.0f);
  EXPECT_EQ(models::ResolveModelPart(*Entry(Key(plain)), 3)->alpha.get(), 1.0f) << "part 0 named: no alpha";
  EXPECT_EQ(Entry(Key(plain))->alpha.get(), 1.0f);
}

TEST_F(ModelEffectObjectsTest, ThePlacedModelSitsAtItsPosition) {
  const uint32_t object = CreatePlacedModelEffect(Put(0, {4.0f, 5.0f, 6.0f}));
  ASSERT_NE(object, 0u);
  EXPECT_EQ(Entry(Key(object))->draw_flags.get(), 9u);
  EXPECT_TRUE(Playing(Key(object)));
  // The new position replaces the one given at creation, so the pass must put the model at x = 7
  // and not at 4. The last address is null, as this effect is given only a position.
  SetEffectStateParams(object, 0, Put(1, {7.0f, 8.0f, 9.0f}), GuestPtr<be_f32>());
  Pass();
  EXPECT_EQ(Entry(Key(object))->root.position[0].get(), 7.0f);
  EXPECT_EQ(Entry(Key(object))->root.position[2].get(), 9.0f);
}

TEST_F(ModelEffectObjectsTest, TheFacingModelTurnsToThePlayerAndRollsAgainstTheView) {
  views::ViewRecord& view = *views::CurrentView();
  for (int i = 0; i < 3; ++i) view.position[i] = 0.0f;
  view.angles[2] = 0.4f;
  player::PlayerRecord& player = *player::CurrentPlayerRecord();
  player.position[0] = 0.0f;
  player.position[1] = 0.0f;
  // View at the origin and player on the negative Z axis leave no pitch or yaw, so the expected
  // pose is a roll alone, the view's 0.4 with its sign reversed.
  player.position[2] = -5.0f;  // straight ahead: pitch and yaw 0
  struct Case {
    float strength;
    float alpha, rate;
  };
  const float b1 = kFacingModelScalar->get(), b2 = kFacingModelRate->get();
  // Alpha is (strength + 1) times the scalar, and speed is strength times the rate plus 1.
  // Strength 0 gives the scalar and 1; strength 2 gives three times the scalar and twice the rate
  // plus 1.
  for (const Case& c : {Case{0.0f, b1, 1.0f}, Case{2.0f, 3.0f * b1, 2.0f * b2 + 1.0f}}) {
    SCOPED_TRACE(c.strength);
    const uint32_t object = CreateModelEffectObjectD(c.strength);
    ASSERT_NE(object, 0u);
    EXPECT_EQ(Entry(Key(object))->draw_flags.get(), 4u);
    Pass();
    EXPECT_FLOAT_EQ(Entry(Key(object))->alpha.get(), c.alpha);
    EXPECT_FLOAT_EQ(Entry(Key(object))->speed.get(), c.rate);
    ExpectNear(PartMatrix(Key(object)), RotationZ(-0.4));
  }
  // Player and view now coincide, so the direction has length zero. The pose must come out as for
  // a player straight ahead, with the roll still applied.
  player.position[2] = 0.0f;  // on the view: no direction, zero angles
  const uint32_t object = CreateModelEffectObjectD(0.0f);
  Pass();
  ExpectNear(PartMatrix(Key(object)), RotationZ(-0.4));
}

TEST_F(ModelEffectObjectsTest, EachCreatorGivesUpItsObjectWhenTheModelCannotBeMade) {
  for (uint32_t id : {kMatrixModelId, kScaledModelId, kSizedModelId, kFacingModelId, kPlacedModelId, kPresetModelId}) {
    DropModel(id);
  }
  // The scatter effect may pick any of its models, so all of them must be unavailable for its
  // failure to be certain.
  for (const auto& key : *ScatterModelKeys) DropModel(key);
  const uint32_t matrix = PutMatrix(0, kIdentity);
  const uint32_t v = Put(1, {0.0f, 0.0f, 0.0f});
  EXPECT_EQ(CreateModelEffectObjectB(GuestPtr<be_f32>(matrix)), 0u);
  EXPECT_EQ(CreateTypeEightEffectObject(matrix, 0, 0), 0u);
  EXPECT_EQ(CreateModelEffectObject(matrix, 1, 0, 1.0f), 0u);
  EXPECT_EQ(CreateModelEffectObjectD(1.0f), 0u);
  EXPECT_EQ(CreatePlacedModelEffect(v), 0u);
  EXPECT_EQ(CreatePresetEffectObject(v, v, v, 1.0f), 0u);
  EXPECT_EQ(CreateOneFrameModelEffect(matrix, v, 1.0f), 0u);
  // Seven creators were called and each had taken an object before its model failed. They stay
  // counted until the update purges them.
  EXPECT_EQ(Work().object_count.get(), 7u) << "given up, not yet purged";
  Update();
  EXPECT_EQ(Work().object_count.get(), 0u);
  EXPECT_EQ(EntryCount(), 0u);
}

TEST_F(ModelEffectObjectsTest, AFullPoolOrNoManagerMakesNothing) {
  // Takes objects until the pool answers 0, so the creator below fails at its first step and must
  // not leave a model without an object.
  while (AllocDefaultEffectObject() != 0u) {
  }
  EXPECT_EQ(CreatePlacedModelEffect(Put(0, {0.0f, 0.0f, 0.0f})), 0u);
  EXPECT_EQ(EntryCount(), 0u);
  tasks::DestroyAllTasks();
  *gActiveEffectManager = 0;
  EXPECT_EQ(CreateModelEffectObjectD(1.0f), 0u);
  EXPECT_EQ(EntryCount(), 0u);
}

TEST_F(ModelEffectObjectsTest, ADetachedObjectIsReleasedWithItsModelAtTheNextPurge) {
  // Slots 2 and 3 hold the object addresses, because detaching takes the address of a slot and not
  // of an object. They must differ from slots 0 and 1, which carry the creators' arguments.
  const uint32_t matrix_slot = PutWord(2, CreateModelEffectObjectB(GuestPtr<be_f32>(PutMatrix(0, kIdentity))));
  const uint32_t facing_slot = PutWord(3, CreateModelEffectObjectD(0.0f));
  const uint32_t kept = Key(CreatePlacedModelEffect(Put(1, {0.0f, 0.0f, 0.0f})));
  ASSERT_EQ(EntryCount(), 3u);
  DetachLinkedObject(matrix_slot);
  DetachLinkedObject(facing_slot);
  // The detached objects go in this pass together with their models, so of three entries only the
  // placed one is left.
  Pass();
  EXPECT_EQ(EntryCount(), 1u);
  EXPECT_NE(Entry(kept), nullptr);
}

}  // namespace
}  // namespace korvend::effects::test
