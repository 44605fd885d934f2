// Creation, set-up and binding, the control accessors and destruction.

#include "game/draw/image_constants_draw.h"
#include "game/math/image_constants_math.h"
#include "game/scene/scene_bank.h"
#include "game/scene/scene_model_search.h"
#include "game/ui/game_memory.h"
#include "tests/game/scene/scene_object_fixture.h"

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace korvend::scene::test {
namespace {

// Each test gets a zeroed handle word and one installed bank from the fixture. Tests drive the
// scene-object calls through that handle, and many compare GameHeapBlocksInUse before and after to
// see which allocations a call made or gave back.
class SceneObjectTest : public SceneObjectFixture {
 protected:
  // Builds a description in guest memory and sets the object up from it, creating the object first
  // if the handle is empty. Alpha 0.5 and position[1] 2.0 are marks: a test that finds them on the
  // object knows the description was applied. The result is the guest address of the node record,
  // or 0.
  uint32_t Setup(uint32_t flags, uint32_t model_id, uint32_t node = 0) {
    const uint32_t desc = Text(std::string(sizeof(SceneObjectDesc) + 3, 'x')) & ~3u;
    // The defaults go in first, because the assignments below override some of them.
    InitSceneObjectDescFull(desc);
    SceneObjectDesc& record = *GuestRecord<SceneObjectDesc>(desc);
    record.flags = flags;
    record.model_id = model_id;
    record.node = node;
    record.alpha = 0.5f;
    record.position[1] = 2.0f;
    return SetupSceneObject(Handle(), GuestPtr<SceneObjectDesc>(desc));
  }
  // Answers the address of the model's own description of "body", not of an object's node record.
  // A record points back to it through desc.
  uint32_t Body() { return FindModelNodeByName(GetModelRootGroup(ResolveModelId(model_id_)), Text("body")); }
};

// The handle word is 0 here, as SetUp clears the block. An empty handle counts as done but not
// active, and its setters answer 0.
TEST_F(SceneObjectTest, EmptyHandleGivesTheEmptyAnswers) {
  const SceneHandlePtr empty = Handle();
  const uint32_t state = Text(std::string(sizeof(SceneObjectState), 'x'));
  EXPECT_EQ(IsSceneObjectAnimationDone(empty), 1);
  EXPECT_EQ(IsSceneObjectActive(empty), 0);
  EXPECT_EQ(GetSceneObject(empty), 0u);
  EXPECT_EQ(GetSceneObjectTime(empty), float(*math::kZero));
  EXPECT_EQ(GetSceneObjectAlpha(empty), float(*math::kZero));
  EXPECT_EQ(SetSceneObjectAlpha(empty, 0.5f), 0);
  EXPECT_EQ(SetSceneObjectLayer(empty, 1.0f), 0);
  EXPECT_EQ(SetSceneObjectTime(empty, 1.0f), 0);
  EXPECT_EQ(SetSceneObjectLoop(empty, 1), 0);
  EXPECT_EQ(PauseSceneObject(empty), 0);
  EXPECT_EQ(GetSceneObjectState(empty, GuestPtr<SceneObjectState>(state)), 0);
  EXPECT_EQ(SetSceneObjectState(empty, GuestPtr<SceneObjectState>(state)), 0);
  // These calls are also judged by the heap: an unchanged block count shows that they kept no
  // allocation and that the repeated destroy freed nothing.
  const uint32_t blocks = GameHeapBlocksInUse();
  AdvanceSceneObjectAnimation(empty);
  ResetSceneObject(empty);
  DrawSceneObject(empty);
  DestroySceneObject(empty);
  DestroySceneObject(empty);
  EXPECT_EQ(GameHeapBlocksInUse(), blocks);
  EXPECT_EQ(GetSceneObject(empty), 0u);
}

// Creation alone gives an object that exists but is not active; it takes a set-up to activate it.
TEST_F(SceneObjectTest, CreatesOnceClearedWithItsPartTable) {
  const uint32_t blocks = GameHeapBlocksInUse();
  CreateSceneObject(Handle());
  const uint32_t object = GetSceneObject(Handle());
  ASSERT_NE(object, 0u);
  const uint32_t after_first = GameHeapBlocksInUse();
  CreateSceneObject(Handle());
  EXPECT_EQ(GetSceneObject(Handle()), object);
  EXPECT_EQ(GameHeapBlocksInUse(), after_first) << "the second call allocates nothing";
  EXPECT_EQ(Object().flags, 0u);
  EXPECT_EQ(float(Object().scale[0]), 0.0f) << "cleared after construction";
  EXPECT_EQ(IsSceneObjectActive(Handle()), 0);
  ASSERT_TRUE(Object().parts);
  // Object, table, its back-pointer block and 64 reserved records.
  EXPECT_EQ(after_first - blocks, 4u);
}

// The flags trace as 0x12345FFF without its low 12 bits, 0x12345000, plus the set-up bit. The four
// nodes are "head", "body", "arm" and "leg", so children of groups count too.
TEST_F(SceneObjectTest, SetUpAppliesTheDescriptionAndBindsTheModel) {
  ASSERT_EQ(Setup(0x12345FFFu, model_id_), 0u) << "no current node";
  const SceneObject& object = Object();
  EXPECT_EQ(object.flags, 0x12345000u | kSceneObjectSetUp) << "the description's low 12 bits never reach it";
  EXPECT_EQ(object.model.address(), ResolveModelId(model_id_));
  EXPECT_EQ(object.root_group.address(), GetModelRootGroup(ResolveModelId(model_id_)));
  EXPECT_EQ(object.node_count, 4);
  EXPECT_TRUE(object.node_buffer);
  EXPECT_EQ(float(object.alpha), 0.5f);
  EXPECT_EQ(float(object.position[1]), 2.0f);
  // Creation leaves the scale at 0, so a 1 here shows that set-up wrote it.
  EXPECT_EQ(float(object.scale[2]), float(*math::kOne));
  EXPECT_EQ(float(object.layer), float(*draw::kDefaultLayer));
  // Checked as a number as well, so a wrong constant in the title image can't pass by agreeing
  // with itself.
  EXPECT_EQ(float(object.layer), 3.0f);
  EXPECT_EQ(object.width, 64);
  EXPECT_EQ(object.height, 32);
  EXPECT_EQ(float(object.start), 0.0f);
  // The model's end_time is 100, and the object's range ends one below it.
  EXPECT_EQ(float(object.end), 99.0f);
  EXPECT_EQ(IsSceneObjectActive(Handle()), 1);
}

// With a current node, the range comes from that node: "body" starts at 5, while the whole model
// starts at 0.
TEST_F(SceneObjectTest, SetUpWithACurrentNodeAnswersItsNodeRecord) {
  const uint32_t body = Body();
  ASSERT_NE(body, 0u);
  const uint32_t node = Setup(0, model_id_, body);
  ASSERT_NE(node, 0u);
  EXPECT_EQ(GuestRecord<SceneNode>(node)->desc.address(), body);
  EXPECT_EQ(Object().scene_node.address(), node);
  EXPECT_EQ(float(Object().start), 5.0f) << "the node's range";
  // A non-zero address that belongs to no node of the model, which tells a failed lookup apart
  // from passing no node at all.
  const uint32_t other = Text(std::string(sizeof(data::ModelNodeDesc) + 3, 'n')) & ~3u;
  EXPECT_EQ(Setup(0, model_id_, other), 0u) << "a node outside the tree has no record";
}

// An equal block count after the second set-up means that one buffer went and one came. A leaked
// buffer would leave the count one higher.
TEST_F(SceneObjectTest, SettingUpAgainFreesExactlyTheOldNodeBuffer) {
  Setup(0, model_id_);
  const uint32_t object = GetSceneObject(Handle());
  const uint32_t blocks = GameHeapBlocksInUse();
  Setup(0, model_id_);
  EXPECT_EQ(GetSceneObject(Handle()), object);
  EXPECT_EQ(GameHeapBlocksInUse(), blocks);
  // The high half of an id selects the bank slot, so this asks for slot 11, where the fixture
  // installs nothing.
  Setup(0, 11u << 16);
  EXPECT_EQ(GameHeapBlocksInUse(), blocks - 1) << "an unbound set-up frees the buffer and builds none";
}

TEST_F(SceneObjectTest, IdsThatNameNoModelLeaveTheObjectSetUpAlone) {
  const uint32_t empty_slot = 4u << 16;
  // The ids miss in different ways: slots with no bank installed, and index 0xFFFF in the
  // installed bank, which holds a single model.
  for (const uint32_t id : {11u << 16, model_id_ | 0xFFFF, empty_slot, 0xFFFF0000u}) {
    SCOPED_TRACE(id);
    // Every round starts from a bound object with a current node, so a pointer left over from the
    // earlier binding would show.
    ASSERT_NE(Setup(0, model_id_, Body()), 0u);
    // Differs from the 0.5 that Setup puts in the description, so the check below can tell which
    // value survived.
    Object().alpha = 0.25f;
    Setup(0x00F00000u, id, Body());
    EXPECT_FALSE(Object().scene_node) << "no record into the freed node buffer";
    EXPECT_EQ(Object().flags, kSceneObjectSetUp);
    EXPECT_EQ(Object().model_id, id);
    EXPECT_FALSE(Object().model);
    EXPECT_FALSE(Object().root_group);
    EXPECT_FALSE(Object().node_buffer);
    EXPECT_EQ(float(Object().alpha), 0.25f) << "the description is not applied";
    DestroySceneObject(Handle());
  }
}

TEST_F(SceneObjectTest, AFailedNodeBufferLeavesTheModelBoundWithoutNodes) {
  // The object must exist before the heap is filled; otherwise its own allocation would fail and
  // the node buffer would never be tried.
  CreateSceneObject(Handle());
  std::vector<uint32_t> held;
  // Takes blocks of 1048576 bytes until none is left, then of 262144, and so on down to 16. Each
  // smaller size fills gaps that the one before could not use.
  for (int32_t size = 1 << 20; size >= 16; size /= 4) {
    while (const uint32_t block = ui::AllocGameMemory(size, 0)) held.push_back(block);
  }
  // The description and the name "body" are written into the fixture's block, which was allocated
  // in SetUp, so they need nothing from the full heap.
  const uint32_t node = Setup(0, model_id_, Body());
  for (const uint32_t block : held) ui::FreeGameMemory(block);
  EXPECT_EQ(node, 0u);
  EXPECT_EQ(Object().flags, kSceneObjectSetUp);
  EXPECT_TRUE(Object().root_group);
  EXPECT_FALSE(Object().node_buffer);
  EXPECT_EQ(float(Object().alpha), 0.5f) << "the binding passed";
}

// The same label name gives 10 or 50 depending on the node passed, which only works if the node is
// selected before the label is looked up.
TEST_F(SceneObjectTest, WrappersPassNodeZeroAndSelectBeforeTheLabels) {
  EXPECT_EQ(CreateSceneObjectWithNode(Handle(), model_id_, 0, 5.0f), 1);
  EXPECT_FALSE(Object().node);
  EXPECT_EQ(float(Object().layer), 5.0f);
  EXPECT_EQ(CreateSceneObjectWithAnimation(Handle(), model_id_, 0, Text("in"), 0, 5.0f), 1);
  EXPECT_EQ(float(Object().start), 10.0f) << "model-wide: the head's label";
  EXPECT_EQ(CreateSceneObjectWithAnimation(Handle(), model_id_, Text("body"), Text("in"), 0, 5.0f), 1);
  EXPECT_EQ(float(Object().start), 50.0f) << "under body: the arm's label";
  // This wrapper answers with a node record address, here 0 for no current node, where the two
  // above answer 1 for success.
  EXPECT_EQ(CreateSceneObjectFromData(Handle(), model_id_, 5.0f), 0u);
  EXPECT_FALSE(Object().start_label) << "set-up again takes the description's labels";
}

TEST_F(SceneObjectTest, AlphaIsClampedAndNaNGivesZero) {
  CreateSceneObject(Handle());
  // Every ordered comparison with NaN is false, so a clamp built from comparisons must be arranged
  // to turn it into 0.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Only the first entry names std::pair; the list takes its element type from it, and the others
  // convert.
  for (const auto& [in, out] : {std::pair{-0.5f, 0.0f}, {2.0f, 1.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {nan, 0.0f}}) {
    ASSERT_EQ(SetSceneObjectAlpha(Handle(), in), 1);
    EXPECT_EQ(GetSceneObjectAlpha(Handle()), out) << in;
  }
}

TEST_F(SceneObjectTest, StateRoundTripRestoresTheSettableFields) {
  ASSERT_EQ(CreateSceneObjectWithAnimation(Handle(), model_id_, 0, Text("in"), Text("out"), 4.0f), 1);
  SceneObject& object = Object();
  object.flags = object.flags | kSceneObjectLoop;
  object.rotation[2] = 1.5f;
  object.time = 15.0f;
  const uint32_t state = Text(std::string(sizeof(SceneObjectState) + 3, 'x')) & ~3u;
  // The fill makes a field that the getter skips recognisable, since it still reads 0xA5A5A5A5
  // afterwards.
  std::memset(GuestRecord<uint8_t>(state), 0xA5, sizeof(SceneObjectState));
  const GuestPtr<SceneObjectState> saved(state);
  ASSERT_EQ(GetSceneObjectState(Handle(), saved), 1);
  EXPECT_EQ(saved->object, GetSceneObject(Handle()));
  EXPECT_EQ(saved->option_flags, kSceneObjectLoop);
  EXPECT_EQ(saved->word_76, 0xA5A5A5A5u) << "never written";
  EXPECT_EQ(saved->start_label, object.start_label.address());

  // Disturbs what the restore should bring back. Paused is set and loop is cleared, so after the
  // restore the saved options must have swapped the two, while set-up and finished stay.
  object.flags = kSceneObjectSetUp | kSceneObjectFinished | kSceneObjectPaused;
  object.rotation[2] = 0.0f;
  object.layer = 9.0f;
  // The state keeps the time as raw bits, hence the cast. The labels select a segment from "in" at
  // 10 to "out" at 21.
  saved->time = std::bit_cast<uint32_t>(500.0f);  // outside the segment
  const uint32_t end_label = object.end_label.address();
  // Had the restore copied labels, the object's end label would now become 0.
  saved->end_label = 0;
  ASSERT_EQ(SetSceneObjectState(Handle(), saved), 1);
  EXPECT_EQ(object.flags, kSceneObjectSetUp | kSceneObjectFinished | kSceneObjectLoop) << "low flags kept";
  EXPECT_EQ(float(object.rotation[2]), 1.5f);
  EXPECT_EQ(float(object.layer), 4.0f);
  EXPECT_EQ(float(object.time), 500.0f) << "not clamped";
  EXPECT_EQ(object.end_label.address(), end_label) << "labels are not restored";
  EXPECT_EQ(IsSceneObjectAnimationDone(Handle()), 1);
}

// Reset keeps the object and gives back one block, the node buffer. Until the next set-up the
// object is inactive, and choosing an animation answers 0.
TEST_F(SceneObjectTest, ResetFreesTheNodeBufferOnceAndSetUpRevives) {
  Setup(0, model_id_);
  const uint32_t blocks = GameHeapBlocksInUse();
  ResetSceneObject(Handle());
  EXPECT_EQ(GameHeapBlocksInUse(), blocks - 1);
  ResetSceneObject(Handle());
  EXPECT_EQ(GameHeapBlocksInUse(), blocks - 1);
  EXPECT_EQ(IsSceneObjectActive(Handle()), 0);
  EXPECT_EQ(SetSceneObjectAnimation(Handle(), Text("in"), 0), 0);
  Setup(0, model_id_);
  EXPECT_EQ(IsSceneObjectActive(Handle()), 1);
  EXPECT_EQ(GameHeapBlocksInUse(), blocks);
}

// Goes through a created object, one that is set up and animated, and an empty handle. Each must
// end at the starting block count.
TEST_F(SceneObjectTest, DestroyGivesEverythingBack) {
  const uint32_t blocks = GameHeapBlocksInUse();
  CreateSceneObject(Handle());
  DestroySceneObject(Handle());
  EXPECT_EQ(GameHeapBlocksInUse(), blocks) << "never set up: no node buffer";
  Setup(0, model_id_);
  SetSceneObjectAnimation(Handle(), Text("in"), Text("out"));
  DestroySceneObject(Handle());
  EXPECT_EQ(GetSceneObject(Handle()), 0u);
  EXPECT_EQ(GameHeapBlocksInUse(), blocks);
  DestroySceneObject(Handle());
  EXPECT_EQ(GameHeapBlocksInUse(), blocks);
}

}  // namespace
}  // namespace korvend::scene::test
