// Render blocks: silencing, adding samples, pulling a first input (through
// an engine class and any other) and the node header's deleting destructor.

#include "generated/default/guest_class.h"
#include "soundengine/graph/render_block.h"
#include "soundengine/mix/fold_stage.h"
#include "tests/soundengine/dsp_fixture.h"

#include <vector>

namespace korvend::soundengine::test {
namespace {

// Checks the block helpers against hand-built guest memory. `FullBlock` gives a block whose planes
// hold a known value and one sample more than the block's frames, so a write past the end shows.
// Nodes and links are laid out by hand as well, with a one-entry function table placed directly
// behind the object, and a pull is followed by noting which block reached the source at the end of
// the chain. This list is emptied before each test.
std::vector<uint32_t> gRendered;  // the blocks the recording source was asked to fill

void RecordRender(uint32_t node, uint32_t block) {
  (void)node;
  gRendered.push_back(block);
}

// The recording source needs an entry here so that it can be placed in a guest function table.
constexpr GuestFunctionDef kRenderFunctions[] = {GUEST_FUNCTION(RecordRender)};

class RenderBlockTest : public DspTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kRenderFunctions); }
  void SetUp() override {
    DspTest::SetUp();
    gRendered.clear();
  }
  // A block with 16 planes of `frames` samples, each filled with 7, every
  // slot active.
  uint32_t FullBlock(uint32_t capacity, uint32_t frames) {
    // Each plane gets `frames` + 1 samples: for 128 frames that is 129 x 4 = 516 bytes. The extra
    // sample stays at 7 unless something writes too far.
    const uint32_t block = Scratch(sizeof(RenderBlock) + kRenderSlotCount * 4 * (frames + 1));
    RenderBlock& b = Block(block);
    for (uint32_t j = 0; j < kRenderSlotCount; ++j) {
      b.planes[j] = block + sizeof(RenderBlock) + j * 4 * (frames + 1);
      for (uint32_t k = 0; k <= frames; ++k) Plane(block, j)[k] = 7.0f;
      b.active[j] = 1;
    }
    b.capacity = capacity;
    // An arbitrary count that silencing must leave as it is.
    b.channels = 5;
    b.frames = frames;
    return block;
  }
};

TEST_F(RenderBlockTest, SilenceClearsOnlyTheUsedSlotsAndFrames) {
  struct Case {
    uint32_t capacity, frames, silenced;
  };
  // A capacity of 20 is cut to the 16 slots that exist, 3 leaves slots 3 to 15 alone, and a single
  // frame shows that the length comes from the block and not from a fixed 128.
  for (const Case c : {Case{20, 128, 16}, Case{3, 128, 3}, Case{8, 1, 8}}) {
    const uint32_t block = FullBlock(c.capacity, c.frames);
    SilenceRenderBlock(block);
    for (uint32_t j = 0; j < kRenderSlotCount; ++j) {
      const bool silenced = j < c.silenced;
      EXPECT_EQ(Block(block).active[j], silenced ? 0 : 1) << c.capacity << " slot " << j;
      for (uint32_t k = 0; k < c.frames; ++k) ASSERT_EQ(float(Plane(block, j)[k]), silenced ? 0.0f : 7.0f) << j;
      EXPECT_EQ(float(Plane(block, j)[c.frames]), 7.0f) << "past the frames, slot " << j;
    }
    EXPECT_EQ(Block(block).channels, 5u);
  }
}

TEST_F(RenderBlockTest, AddSamplesWorksInGroupsOfEight) {
  struct Case {
    uint32_t count, added;
  };
  // The count is rounded up to a multiple of eight: 1 touches 8 samples and 9 touches 16. Both
  // buffers therefore need room up to the next multiple.
  for (const Case c : {Case{0, 0}, Case{1, 8}, Case{9, 16}, Case{128, 128}}) {
    // 136 samples leave eight past the largest count, enough to catch one group too many. The
    // values are multiples of 0.25, so the sums are exact and can be compared for equality.
    const uint32_t to = Scratch(4 * 136), from = Scratch(4 * 136);
    for (uint32_t k = 0; k < 136; ++k) {
      GuestRecord<be_f32>(to)[k] = 1.5f;
      GuestRecord<be_f32>(from)[k] = 0.25f * float(k);
    }
    AddSamples(to, from, c.count);
    for (uint32_t k = 0; k < 136; ++k) {
      ASSERT_EQ(float(GuestRecord<be_f32>(to)[k]), k < c.added ? 1.5f + 0.25f * float(k) : 1.5f)
          << c.count << " at " << k;
    }
  }
}

TEST_F(RenderBlockTest, PullingTheFirstInputCallsOnlyAFirstLinkWithASource) {
  // The four extra bytes hold the source's function table. Its first word points there, and slot 0
  // is the render function that the pull calls.
  const uint32_t node = Scratch(sizeof(EngineNode)), source = Scratch(sizeof(EngineNode) + 4);
  const uint32_t link = Scratch(sizeof(EngineLink)), later = Scratch(sizeof(EngineLink));
  *GuestRecord<be_u32>(source) = source + sizeof(EngineNode);  // its table: slot 0 only
  *GuestRecord<be_u32>(source + sizeof(EngineNode)) = GuestAddressOf<&RecordRender>();
  const uint32_t block = FullBlock(8, 4);
  PullFirstInput(node, block);  // no link
  GuestRecord<EngineNode>(node)->inputs = link;
  // The second link does have a source, so an empty record after this pull proves that the search
  // stops at the first link.
  GuestRecord<EngineLink>(link)->nextInput = later;
  GuestRecord<EngineLink>(later)->source = source;
  PullFirstInput(node, block);  // a first link without a source
  EXPECT_TRUE(gRendered.empty());
  GuestRecord<EngineLink>(link)->source = source;
  PullFirstInput(node, block);
  // One entry with the caller's own block: the source fills that block directly and not a copy.
  EXPECT_EQ(gRendered, std::vector<uint32_t>{block});
}

// A pull reaches an engine node (a fold stage without a layout renders its
// own input) and, through it, a node whose class holds a function of its own.
TEST_F(RenderBlockTest, APullRendersAnEngineNodeAndTheOtherNodesItPulls) {
  const uint32_t node = Scratch(sizeof(EngineNode)), stage = Scratch(sizeof(ChannelFoldStage) + 4);
  const uint32_t source = Scratch(sizeof(EngineNode) + 4);
  const uint32_t toStage = Scratch(sizeof(EngineLink)), toSource = Scratch(sizeof(EngineLink));
  *GuestRecord<be_u32>(stage) = stage + sizeof(ChannelFoldStage);
  *GuestRecord<be_u32>(stage + sizeof(ChannelFoldStage)) = GuestAddressOf<&RenderChannelFoldStage>();
  *GuestRecord<be_u32>(source) = source + sizeof(EngineNode);
  *GuestRecord<be_u32>(source + sizeof(EngineNode)) = GuestAddressOf<&RecordRender>();
  GuestRecord<EngineNode>(node)->inputs = toStage;
  GuestRecord<EngineLink>(toStage)->source = stage;
  // The stage is addressed as an `EngineNode` here, which works only while the node header stays
  // at the start of `ChannelFoldStage`.
  GuestRecord<EngineNode>(stage)->inputs = toSource;
  GuestRecord<EngineLink>(toSource)->source = source;
  const uint32_t block = FullBlock(8, 4);
  PullFirstInput(node, block);
  // The single entry shows that the stage passed the same block on to its source, once.
  EXPECT_EQ(gRendered, std::vector<uint32_t>{block});
}

TEST_F(RenderBlockTest, TheNodeDestructorRestoresTheRootAndFreesOnRequest) {
  const int32_t empty = HeapUsed();
  const uint32_t node = AllocZeroedFromAllocator(sizeof(EngineNode), heap_, 0, 4);
  // A made-up table value, so that the root table found afterwards must have been written by the
  // destructor.
  GuestRecord<EngineNode>(node)->table = 0x1234;
  // Flag 0 tears the node down but keeps its memory, which is why the table can still be read and
  // the heap is still in use. Flag 1 also frees it.
  EXPECT_EQ(DeleteEngineNode(node, 0), node);
  EXPECT_EQ(GuestRecord<EngineNode>(node)->table, EngineObjectRootTable());
  EXPECT_GT(HeapUsed(), empty);
  DeleteEngineNode(node, 1);
  EXPECT_EQ(HeapUsed(), empty);
}

TEST_F(RenderBlockTest, APrivateBlockHasEightPlanesOf516Bytes) {
  const uint32_t block = PrivateBlock();
  const RenderBlock& b = Block(block);
  EXPECT_EQ(b.capacity, 8u);
  EXPECT_EQ(b.frames, 128u);
  EXPECT_EQ(float(b.rate), 48000.0f);
  // The stride of 516 bytes is 129 samples of four bytes, one more than the 128 frames. Slots from
  // 8 on have no plane.
  for (uint32_t j = 0; j < 8; ++j) EXPECT_EQ(b.planes[j], block + sizeof(RenderBlock) + 516 * j);
  EXPECT_EQ(b.planes[8], 0u);
}

}  // namespace
}  // namespace korvend::soundengine::test
