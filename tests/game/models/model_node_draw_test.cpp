// The part draw routines on the sprite queue: which draws take a shader
// record and what it holds, the pool's limit, the parameter order, sprite
// lists by their "<name>NN" sprites, and the two hooks on the program
// parameters. Slot 5 holds the elements named below, all in view.

#include "game/flow/frame_draw_state.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/models/image_constants_models_draw.h"
#include "game/models/model_node_draw.h"
#include "game/models/model_records.h"
#include "game/models/model_registry.h"
#include "game/models/shader_param_records.h"
#include "game/render/gl/gl_program_state.h"
#include "game/sprites/sprite_element_registration.h"
#include "game/sprites/sprite_model_access.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "game/views/view_table.h"
#include "generated/default/function_table.h"
#include "tests/game/sprites/sprite_slot_fixture.h"
#include "tests/support/model_registry_stage.h"

#include <array>
#include <memory>
#include <string>

namespace korvend::models::test {
namespace {

using sprites::test::kTestSlot;
// A sprite id holds the slot in its high half and the element's index in its low half: "seq01" has
// index 2 and so the id 0x00050002 in slot 5.
constexpr uint32_t kSlotIds = static_cast<uint32_t>(kTestSlot) << 16;
// The order fixes the ids. "plain" at index 0 is the sprite the test node carries, and "gap" stops
// at 01 so that a list of three is missing its last name.
const char* const kElementNames[] = {"plain", "seq00", "seq01", "seq02", "gap00", "gap01"};
constexpr uint32_t kElementCount = std::size(kElementNames);
constexpr float kNeutral = 1.0f;

std::array<float, 4> Four(const be_f32 (&v)[4]) { return {v[0], v[1], v[2], v[3]}; }
std::array<float, 4> Four(const std::array<be_f32, 4>& v) { return {v[0], v[1], v[2], v[3]}; }

// Gives the draw routines one part and one node built directly in guest memory, with no entry
// behind them, beside a sprite slot, an empty queue and a registry that supplies the shader
// records.
class NodeDrawTest : public sprites::test::SpriteSlotFixture {
 protected:
  void SetUp() override {
    SpriteSlotFixture::SetUp();
    core::InitHeapSet();
    // A capacity of 0 means that the stack has not been built yet; one that is already there is
    // kept.
    if (math::gMatrixStack->capacity == 0) math::ConstructMatrixStack();
    tools::SpriteModelSpec spec;
    std::vector<tools::DirectoryName> directory;
    // One index serves both as the element's place in the model and as the low half of its
    // directory id, so the two lists have to be filled in step.
    for (uint32_t i = 0; i < kElementCount; ++i) {
      spec.elements.push_back(tools::SpriteElementSpec{kElementNames[i], {0.0f, 0.0f, 5.0f, 1.0f}, {}, 1});
      directory.push_back({kElementNames[i], static_cast<int32_t>(kSlotIds | i)});
    }
    const uint32_t model = InstallModel(spec);
    InstallDirectory(directory);
    sprites::BuildSpriteElementTable(kTestSlot, model);
    Record().model_done = 1;
    Record().pack_done = 1;
    Record().element_records = Guest(std::vector<uint8_t>(kElementCount * sizeof(sprites::SpriteElementRecord)));
    Record().list_count = 2 * kElementCount;
    sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
    sprites::SpriteResetQueue();
    sprites::gSpriteQueueState->params.pass_mask = 1u;
    views::gViewTable->current = GuestPtr<views::ViewRecord>();
    // The remainder is zero for 0, 5, 10 and 15, the diagonal of a 4 by 4 matrix, so the view is
    // the identity.
    for (int i = 0; i < 16; ++i) (*flow::gFrameViewMatrix)[i] = i % 5 == 0 ? 1.0f : 0.0f;
    // Paired with the pop in TearDown; without it the depth would grow from test to test.
    math::MatrixPushIdentity();
    stage_ = std::make_unique<korvend::test::ModelRegistryStage>();
    // Part and node start as zero bytes, so a test has only the flags, factors and parameters that
    // it sets itself.
    part_ = Guest(std::vector<uint8_t>(sizeof(ModelPart)));
    node_ = Guest(std::vector<uint8_t>(sizeof(ModelSourceNode)));
    Part().node = node_;
    Node().sprite_id = kSlotIds;
    Node().name = Guest(std::vector<uint8_t>(16));
  }
  void TearDown() override {
    stage_.reset();
    math::MatrixPop();
    sprites::SpriteResetDrawParams();
    SpriteSlotFixture::TearDown();
  }

  ModelPart& Part() const { return *GuestRecord<ModelPart>(part_); }
  ModelSourceNode& Node() const { return *GuestRecord<ModelSourceNode>(node_); }
  // The name block is 16 bytes and the copy has no bound, so a name may have at most 15 characters
  // before its terminating zero.
  void SetName(const std::string& name, int16_t count) const {
    std::strcpy(GuestRecord<char>(Node().name), name.c_str());
    Node().frame_count = count;
  }
  static int32_t Queued() { return sprites::gSpriteQueueState->records_used; }
  // Call it only after something was queued: with a count of 0 the index would be -1.
  static const sprites::SpriteRecord& Last() { return sprites::gSpriteQueueState->records[Queued() - 1]; }
  uint32_t Used() const { return stage_->Registry().shader_records_used; }
  // Rebuilds the guest address of record n from the registry's base, which lets a test compare it
  // with the argument stored for a hook.
  uint32_t RecordAddress(uint32_t n) const {
    return stage_->work() + offsetof(ModelRegistry, shader_records) + n * kShaderRecordSize;
  }
  const ShaderParamRecord& ShaderRecord(uint32_t n) const { return *GuestRecord<ShaderParamRecord>(RecordAddress(n)); }
  // Measures the largest free block, not the sum of free room; comparing it before and after shows
  // whether blocks were given back.
  static uint32_t GameHeapFree() { return core::HeapRoomOfSlot(core::kGameHeapSlot).largest_free; }

  std::unique_ptr<korvend::test::ModelRegistryStage> stage_;
  uint32_t part_ = 0;
  uint32_t node_ = 0;
};

TEST_F(NodeDrawTest, ANeutralValueDrawsWithoutARecordAndAnyOtherTakesOneWithItsColour) {
  DrawModelNodeSprite(part_, kNeutral + 0.0005f);
  ASSERT_EQ(Queued(), 1);
  EXPECT_EQ(Used(), 0u) << "within the tolerance of the neutral value";
  EXPECT_EQ(Last().pre_draw_hook, 0u);

  // The second draw goes through another routine on purpose: both follow the same rule about when
  // a record is taken.
  DrawModelNodeSpriteFrame(part_, 0.25f);
  ASSERT_EQ(Queued(), 2);
  ASSERT_EQ(Used(), 1u);
  const ShaderParamRecord& record = ShaderRecord(0);
  EXPECT_EQ(Four(record.colour), (std::array<float, 4>{1.0f, 1.0f, 1.0f, 0.25f}));
  // This routine passes on no parameters of the part, so the eight vertex values hold the default.
  for (const be_f32& p : record.vertex) EXPECT_EQ(p, kShaderParamDefault->get());
  // Both hooks get the same record as argument, because the one after the draw needs the colour
  // that the one before it saved there.
  EXPECT_EQ(Last().pre_draw_hook, GuestAddressOf<&ApplyShaderParamRecord>());
  EXPECT_EQ(Last().pre_draw_arg, RecordAddress(0));
  EXPECT_EQ(Last().post_draw_hook, GuestAddressOf<&RestoreShaderParamRecord>());
  EXPECT_EQ(Last().post_draw_arg, RecordAddress(0));
}

TEST_F(NodeDrawTest, AFadedPartAlwaysTakesARecordWithItsValueTimesItsDrawFactor) {
  Part().flags = kPartFaded;
  Part().draw_factor = 0.5f;
  // The value is neutral on purpose: without the flag this draw would take no record. The stored
  // alpha is 1.0 * 0.5.
  DrawModelNodeSprite(part_, kNeutral);
  ASSERT_EQ(Used(), 1u);
  EXPECT_EQ(ShaderRecord(0).colour[3], 0.5f);
  EXPECT_EQ(Queued(), 1);
}

TEST_F(NodeDrawTest, PastTheLastRecordOnlyNeutralDrawsStillDraw) {
  // Leaves exactly one record free.
  stage_->Registry().shader_records_used = kShaderRecordCount - 1;
  // The variant with parameters takes a record even for a neutral value, so this call uses up the
  // last one.
  DrawModelNodeSpriteParams(part_, kNeutral);
  EXPECT_EQ(Queued(), 1) << "the 256th";
  DrawModelNodeSpriteParams(part_, kNeutral);
  DrawModelNodeSprite(part_, 0.5f);
  EXPECT_EQ(Queued(), 1) << "the 257th and a non-neutral one draw nothing";
  // A neutral plain draw needs no record, which is why a full pool does not stop it.
  DrawModelNodeSprite(part_, kNeutral);
  EXPECT_EQ(Queued(), 2);
  // The refused draws did not push the count past the limit.
  EXPECT_EQ(Used(), kShaderRecordCount);
  *gModelRegistryPointer = 0;
  DrawModelNodeSpriteParams(part_, kNeutral);
  EXPECT_EQ(Queued(), 2) << "no registry";
}

TEST_F(NodeDrawTest, ParametersEnterTheRecordInterleaved) {
  for (int i = 0; i < 8; ++i) Part().shader_parameters[i] = 10.0f + static_cast<float>(i);
  DrawModelNodeSpriteParams(part_, kNeutral);
  ASSERT_EQ(Used(), 1u);
  // Place 2k holds parameter k and place 2k + 1 holds parameter k + 4. Place 5, for example, has k
  // = 2 and so takes parameter 6, which is 16.
  const float expected[8] = {10, 14, 11, 15, 12, 16, 13, 17};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ShaderRecord(0).vertex[i], expected[i]) << i;
  EXPECT_EQ(ShaderRecord(0).colour[3], kNeutral) << "the value as given, even neutral";
}

TEST_F(NodeDrawTest, ASpriteListDrawsOnlyWhenEveryNameIsFoundAndFreesItsNameBlocks) {
  const uint32_t free_before = GameHeapFree();
  // The capital S still finds "seq00", so the name is lowered before the lookup.
  SetName("Seq", 3);
  Part().frame_phase = 1.5f;
  DrawModelNodeSpriteList(part_, 0.25f);
  ASSERT_EQ(Queued(), 1) << "\"seq00\" .. \"seq02\"";
  EXPECT_EQ(Used(), 0u) << "a list takes no record";
  // Unlike the list draw, this one takes a record, so its queue entry carries the record's
  // address.
  DrawModelNodeSpriteRandom(part_, 0.25f);
  ASSERT_EQ(Queued(), 2);
  EXPECT_EQ(Last().pre_draw_arg, RecordAddress(0));

  struct Case {
    const char* name;
    int16_t count;
    uint32_t child;
  };
  // "gap" lacks its 02. The sequence of two would be found in full, so there it is the child that
  // stops the draw. The other two cases are a count of 65 and a count of zero.
  for (const Case& c : {Case{"gap", 3, 0}, Case{"seq", 65, 0}, Case{"seq", 2, 0x1000u}, Case{"seq", 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.count);
    SetName(c.name, c.count);
    Node().child = c.child;
    const uint32_t used = Used();
    DrawModelNodeSpriteList(part_, 1.0f);
    DrawModelNodeSpriteRandom(part_, 1.0f);
    EXPECT_EQ(Queued(), 2) << "nothing drawn";
    // The random draw takes its record before it finds out that nothing can be drawn, even with a
    // neutral value. The list draw takes none, so a case costs exactly one.
    EXPECT_EQ(Used(), used + 1) << "the record taken for it stays lost";
  }
  EXPECT_EQ(GameHeapFree(), free_before) << "both name blocks freed each time";
}

TEST_F(NodeDrawTest, TheHooksSetAndResetTheVertexParametersAndSaveAndRestoreTheColour) {
  *flow::gFragmentParamVector = {0.2f, 0.4f, 0.6f, 0.8f};
  for (int i = 0; i < 8; ++i) Part().shader_parameters[i] = static_cast<float>(i + 1);
  DrawModelNodeSpriteParams(part_, 0.5f);
  const uint32_t record = RecordAddress(0);
  // The hooks are called directly, in the order they have around a draw, so the state between them
  // can be looked at.
  ApplyShaderParamRecord(record);
  const render::GlProgramState& program = render::ProgramState();
  const float d = kShaderParamDefault->get();
  // Undoes the interleaving as seen by the program: parameter k goes to the first component and
  // parameter k + 4 to the second of vertex parameter 10 + k, while the other two components get
  // the default.
  const float pairs[4][2] = {{1, 5}, {2, 6}, {3, 7}, {4, 8}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(program.vertex_env_params[10 + k][0], pairs[k][0]) << k;
    EXPECT_EQ(program.vertex_env_params[10 + k][1], pairs[k][1]) << k;
    EXPECT_EQ(program.vertex_env_params[10 + k][2], d);
    EXPECT_EQ(program.vertex_env_params[10 + k][3], d);
  }
  EXPECT_EQ(Four(ShaderRecord(0).saved_colour), (std::array<float, 4>{0.2f, 0.4f, 0.6f, 0.8f}));
  // The record's alpha scales the current one, 0.8 * 0.5 = 0.4, while the saved copy keeps the 0.8
  // that the restore needs.
  EXPECT_EQ((*flow::gFragmentParamVector)[3], 0.8f * 0.5f);
  EXPECT_EQ(program.fragment_env_params[0][3], 0.8f * 0.5f) << "sent";

  // The two halves are undone differently: the vertex parameters go to the default, whatever they
  // held before, but the fragment colour returns to the saved value.
  RestoreShaderParamRecord(record);
  for (int k = 0; k < 4; ++k) {
    for (int c = 0; c < 4; ++c) EXPECT_EQ(program.vertex_env_params[10 + k][c], d);
  }
  EXPECT_EQ(Four(*flow::gFragmentParamVector), (std::array<float, 4>{0.2f, 0.4f, 0.6f, 0.8f}));
  EXPECT_EQ(program.fragment_env_params[0][3], 0.8f);
}

}  // namespace
}  // namespace korvend::models::test
