// The output mixer: dry copy, send and return, destruction while attached,
// and the mix sources' mixdown with its accumulation.

#include "soundengine/graph/effect_graph.h"
#include "soundengine/mix/output_mixer.h"
#include "soundengine/mix/source_mixdown.h"
#include "tests/soundengine/mix_fixture.h"

#include <cmath>

namespace korvend::soundengine::test {
namespace {

// A mix source: renders `level` into channel `slot` of the set behind the
// area it is handed and answers `answer`; its post stage (the member at
// +300 of `owner`) counts its runs at member + 4.
struct TestMixSource {
  // The record starts with the address of the function table that SetUp fills with the render and
  // dispose functions, so this field has to stay first.
  be_u32 table;
  EngineListNode node;
  be_u32 answer;
  be_f32 level;
  be_u32 slot;
  be_u32 disposed;
  be_u32 owner;
};
// The mixdown finds the post stage's owner at a fixed byte offset in the source, so a field added
// or resized above owner would make it read the wrong word.
static_assert(offsetof(TestMixSource, owner) == kMixSourceStageOwnerOffset);

// The samples and the active flag are written even when the answer is 0. That lets a test show
// that the answer, and not what lies in the source area, decides whether a source is mixed in. The
// slot has to name a channel whose plane address is set.
uint32_t RenderTestMixSource(uint32_t source, uint32_t area) {
  TestMixSource& s = *GuestRecord<TestMixSource>(source);
  RenderBlock& set = *GuestRecord<RenderBlock>(area + kMixdownSourceArea);
  be_f32* plane = GuestRecord<be_f32>(set.planes[s.slot]);
  for (uint32_t k = 0; k < set.frames; ++k) plane[k] = float(s.level);
  set.active[s.slot] = 1;
  return s.answer;
}

void CountPostStage(uint32_t member, uint32_t) { GuestRecord<be_u32>(member + 4)[0] += 1u; }

// Disposal is recorded and the record is not released, so a test can still read the flag after the
// mixer is gone.
void DisposeTestMixSource(uint32_t source, uint32_t) { GuestRecord<TestMixSource>(source)->disposed = 1u; }

// SetUp stores the guest addresses of the last three functions in tables, so they have to be in
// this list, which is loaded before the suite's first test.
constexpr GuestFunctionDef kOutputMixerFunctions[] = {
    GUEST_FUNCTION(RenderTestSource),    GUEST_FUNCTION(CountedAllocate), GUEST_FUNCTION(CountedFree),
    GUEST_FUNCTION(RenderTestMixSource), GUEST_FUNCTION(CountPostStage),  GUEST_FUNCTION(DisposeTestMixSource)};

class OutputMixerTest : public MixTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kOutputMixerFunctions); }
  // The base SetUp runs first because the scratch memory and heap_ are used right after it. The
  // mix source table has room for eight addresses, of which two are filled. The owner record is
  // sized to hold the stage member at its offset, with the stage table's address in the first word
  // and the run counter in the second.
  void SetUp() override {
    MixTest::SetUp();
    mixSourceTable_ = Scratch(32);
    be_u32* slots = GuestRecord<be_u32>(mixSourceTable_);
    slots[kMixSourceSlotDispose] = GuestAddressOf<&DisposeTestMixSource>();
    slots[kMixSourceSlotRender] = GuestAddressOf<&RenderTestMixSource>();
    owner_ = Scratch(kSourceStageMemberOffset + 16);
    const uint32_t stageTable = Scratch(4);
    *GuestRecord<be_u32>(stageTable) = GuestAddressOf<&CountPostStage>();
    *GuestRecord<be_u32>(owner_ + kSourceStageMemberOffset) = stageTable;
    // Each test starts with a fresh mixer that has no input, no send target and no mix sources. If
    // creation fails, the fatal assertion keeps the test body from running.
    mixer_ = CreateOutputMixer(heap_, 0);
    ASSERT_NE(mixer_, 0u);
  }
  OutputMixer& Mixer() const { return *GuestRecord<OutputMixer>(mixer_); }
  // All sources made by MixSource share owner_, so this is the sum of their post stage runs, not
  // the count of one source.
  uint32_t PostStageRuns() const { return *GuestRecord<be_u32>(owner_ + kSourceStageMemberOffset + 4); }
  // The returned source is not in a list yet; a test hands it to AddMixSource, and the order of
  // those calls decides which source writes first.
  uint32_t MixSource(uint32_t slot, float level, uint32_t answer) {
    const uint32_t source = Scratch(sizeof(TestMixSource));
    TestMixSource& s = *GuestRecord<TestMixSource>(source);
    s.table = mixSourceTable_;
    s.slot = slot;
    s.level = level;
    s.answer = answer;
    s.owner = owner_;
    return source;
  }
  // An input of 16 channels: slot j holds j + 1; slot 2 is flagged 2.
  uint32_t Input() {
    const uint32_t source = SourceOf(16, 0xFFFF, 1.0f);
    Source(source).doubleFlagMask = 0b100;
    LinkEngineObjects(source, mixer_);
    return source;
  }
  // Inputs 0 to 7 form the dry mix, except that a channel flagged 2 is left out. Channel 0
  // therefore holds 1.0 and channel 7 holds 8.0, while channel 2 keeps the sentinel and an active
  // flag of 0. The channel count is 8 all the same.
  void ExpectDryMix(uint32_t out) {
    for (uint32_t j = 0; j < 8; ++j) {
      EXPECT_TRUE(Holds(out, j, j == 2 ? kSentinel : float(j + 1), 0, 128)) << j << ": " << float(Plane(out, j)[0]);
      EXPECT_EQ(Block(out).active[j], j == 2 ? 0 : 1) << j;
    }
    EXPECT_EQ(Block(out).channels, 8u);
  }

  uint32_t mixSourceTable_ = 0, owner_ = 0, mixer_ = 0;
};

TEST_F(OutputMixerTest, TheMixerIsLaidOutWithItsFourSets) {
  const OutputMixer& m = Mixer();
  EXPECT_EQ(m.inputSet.capacity, 16u);
  // Planes lie 516 bytes apart, which is 512 bytes for 128 samples of four bytes and four bytes
  // more. Plane 15 thus starts 132 + 7740 = 7872 bytes into the mixer.
  EXPECT_EQ(m.inputSet.planes[15], mixer_ + 132 + 15 * 516);
  EXPECT_EQ(m.sendSet.planes[1], mixer_ + 12708 + 516);
  EXPECT_EQ(m.returnSet.capacity, 8u);
  EXPECT_EQ(m.returnSet.planes[8], 0u);
  EXPECT_EQ(float(m.sourceSet.rate), kMaxSampleRate);
  EXPECT_EQ(GetOutputMixerSendEnabled(mixer_), 1u);
  // The send link already has the tap as its source before any target is attached.
  EXPECT_EQ(GuestRecord<EngineLink>(m.sendLink)->source, m.tap);
  // The tap hands over the send set's header.
  const uint32_t out = OutBlock(2);
  // The copy passes on plane addresses, not samples: the block asked for two channels but
  // afterwards points at the send set's planes and has its capacity of 8.
  CopyMixBusFromTap(m.tap, out);
  EXPECT_EQ(Block(out).planes[0], m.sendSet.planes[0]);
  EXPECT_EQ(Block(out).capacity, 8u);
}

TEST_F(OutputMixerTest, WithTheSendDisabledOnlyTheDryMixIsCopied) {
  Input();
  SetOutputMixerSendEnabled(mixer_, 0);
  // The 7 is a marker: a pass that cleared or filled the return set would overwrite it.
  Mixer().returnSet.active[0] = 7;
  const uint32_t out = OutBlock(8, kPrivateBlockFrames, 1);
  RenderOutputMixer(mixer_, out);
  ExpectDryMix(out);
  EXPECT_EQ(Mixer().sendSet.active[0], 0);
  EXPECT_EQ(Mixer().sendSet.channels, 0u);
  EXPECT_EQ(Mixer().returnSet.active[0], 7) << "untouched";
}

// Inputs 8 to 15 go to the send, so send channel h takes input 8 + h, and channel 0 holds 9.0. The
// planted flag 7 and sample 3.0 show that both the flags and the samples of the return are cleared
// when nothing is attached to fill it.
TEST_F(OutputMixerTest, TheSendWithoutATargetCopiesTheSendAndClearsTheReturn) {
  Input();
  Mixer().returnSet.active[0] = 7;
  GuestRecord<be_f32>(Mixer().returnSet.planes[0])[5] = 3.0f;
  const uint32_t out = OutBlock(8);
  RenderOutputMixer(mixer_, out);
  ExpectDryMix(out);
  for (uint32_t h = 0; h < 8; ++h) {
    EXPECT_TRUE(Holds(mixer_ + offsetof(OutputMixer, sendSet), h, float(9 + h), 0, 128)) << h;
    EXPECT_EQ(Mixer().sendSet.active[h], 1) << h;
  }
  EXPECT_EQ(Mixer().sendSet.channels, 8u);
  EXPECT_EQ(Mixer().returnSet.active[0], 0);
  EXPECT_EQ(float(GuestRecord<be_f32>(Mixer().returnSet.planes[0])[5]), 0.0f);
}

TEST_F(OutputMixerTest, AnEmptyPassGivesEightSilentChannelsAndANarrowOutputKeepsItsBounds) {
  const uint32_t out = OutBlock(8, kPrivateBlockFrames, 1);
  RenderOutputMixer(mixer_, out);
  EXPECT_EQ(Block(out).channels, 8u);
  for (uint32_t j = 0; j < 8; ++j) EXPECT_EQ(Block(out).active[j], 0) << j;
  Input();
  // Three channels can be written here, yet the pass still reports 8, so the reported count is no
  // bound on the planes that a block really has.
  const uint32_t narrow = OutBlock(3);
  RenderOutputMixer(mixer_, narrow);
  EXPECT_TRUE(Holds(narrow, 1, 2.0f, 0, 128));
  for (uint32_t j = 3; j < 16; ++j) EXPECT_TRUE(Holds(narrow, j, kSentinel, 0, 128)) << j;
  EXPECT_EQ(Block(narrow).channels, 8u);
}

// The target gives 10 * (j + 1) on channel j. Channel 0 becomes 1 + 10 = 11 and channel 7 becomes
// 8 + 80 = 88. Channel 2 has no dry signal, so the return must be copied there to give 30; adding
// would mix in the sentinel.
TEST_F(OutputMixerTest, TheReturnIsAddedToTheDryMixOrCopiedWhereThereIsNone) {
  Input();
  const uint32_t target = SourceOf(8, 0xFF, 10.0f);
  AttachOutputMixerSend(mixer_, target);
  // Attaching closes a loop: the send link becomes the target's input, and the return link takes
  // the target as its source.
  EXPECT_EQ(GuestRecord<EngineNode>(target)->inputs, Mixer().sendLink);
  EXPECT_EQ(GuestRecord<EngineLink>(Mixer().returnLink)->source, target);
  const uint32_t out = OutBlock(8);
  RenderOutputMixer(mixer_, out);
  for (uint32_t j = 0; j < 8; ++j) {
    const float expected = j == 2 ? 30.0f : float(j + 1) + 10.0f * float(j + 1);
    EXPECT_TRUE(Holds(out, j, expected, 0, 128)) << j << ": " << float(Plane(out, j)[0]);
    EXPECT_EQ(Block(out).active[j], 1) << j;
  }
  DetachOutputMixerSend(mixer_);
  EXPECT_EQ(GuestRecord<EngineNode>(target)->inputs, 0u);
  EXPECT_EQ(GuestRecord<EngineNode>(target)->outputs, 0u);
}

TEST_F(OutputMixerTest, DestroyingWhileAttachedTakesTheLinksOffTheTarget) {
  const uint32_t target = SourceOf(8, 0xFF, 10.0f);
  const uint32_t source = MixSource(0, 1.0f, 1);
  // The fixture's mixer goes first, so the heap figure taken next covers just the mixer created
  // below.
  DestroyOutputMixer(mixer_);
  const int32_t before = HeapUsed();
  const uint32_t mixer = CreateOutputMixer(heap_, 0);
  AttachOutputMixerSend(mixer, target);
  AddMixSource(GuestRecord<OutputMixer>(mixer)->sourceList, source);
  DestroyOutputMixer(mixer);
  EXPECT_EQ(GuestRecord<EngineNode>(target)->inputs, 0u);
  EXPECT_EQ(GuestRecord<EngineNode>(target)->outputs, 0u);
  EXPECT_EQ(GuestRecord<TestMixSource>(source)->disposed, 1u);
  EXPECT_EQ(HeapUsed(), before);
}

TEST_F(OutputMixerTest, ACreationThatRunsOutOfMemoryLeavesNothingAllocated) {
  DestroyOutputMixer(mixer_);
  const int32_t empty = HeapUsed();
  // Each round refuses a later request of the creation. The fifth refusal must fail too, so a
  // creation makes at least five requests, and whatever the earlier ones obtained has to be given
  // back. The counters are reset so that each round is judged by itself.
  for (uint32_t refuse = 1; refuse <= 5; ++refuse) {
    gSeenReports.clear();
    Counting().requests = 0;
    Counting().refuseAt = refuse;
    EXPECT_EQ(CreateOutputMixer(counting_, 0), 0u) << refuse;
    EXPECT_EQ(HeapUsed(), empty) << refuse;
    EXPECT_EQ(ReportTexts().size(), 1u) << refuse;
  }
}

TEST_F(OutputMixerTest, TheEffectGraphReturnsAReverbOfTheSend) {
  const uint32_t graph = CreateEffectGraph(heap_, 0);
  ASSERT_NE(graph, 0u);
  AttachOutputMixerSend(mixer_, graph);
  // The impulse enters on input 8, which is send channel 0 and no part of the dry mix, so any
  // sound in the output has come back through the graph.
  LinkEngineObjects(ImpulseOn(8, 16), mixer_);
  double tail = 0.0;
  for (uint32_t pass = 0; pass < 32; ++pass) {  // past the pre-delay and the shortest comb
    const uint32_t out = OutBlock(8);
    RenderOutputMixer(mixer_, out);
    for (uint32_t k = 0; k < 128; ++k) {
      // Silent samples pass this check as well, since 0 equals minus 0; the tail, summed from
      // absolute values, shows that there was sound at all.
      ASSERT_EQ(float(Plane(out, 3)[k]), -float(Plane(out, 0)[k]));
      tail += std::fabs(float(Plane(out, 0)[k]));
    }
    EXPECT_TRUE(Holds(out, 4, 0.0f, 0, 128));
  }
  EXPECT_GT(tail, 0.01);
  // The mixer goes before the graph, because destroying it takes its links off the graph's node,
  // which must still exist then.
  DestroyOutputMixer(mixer_);
  DestroyEffectGraph(graph);
}

TEST_F(OutputMixerTest, MixSourcesAreCopiedByTheFirstWriterAndAddedByLaterOnes) {
  const uint32_t list = Mixer().sourceList;
  const uint32_t target = OutBlock(8);
  Block(target).channels = 3;
  // An empty list still sets the channel count, from 3 to 8, but leaves the samples alone.
  RenderMixSources(list, target);
  EXPECT_EQ(Block(target).channels, 8u);
  for (uint32_t j = 0; j < 8; ++j) EXPECT_TRUE(Holds(target, j, kSentinel, 0, 128)) << "untouched " << j;
  AddMixSource(list, MixSource(1, 1.0f, 1));
  AddMixSource(list, MixSource(1, 5.0f, 0));  // answers 0: contributes nothing
  AddMixSource(list, MixSource(1, 2.0f, 1));
  // The first source replaces the sentinel with 1.0, the second is skipped for its answer of 0,
  // and the third adds 2.0, which gives 3.0. The post stage runs for the two sources that
  // contribute.
  RenderMixSources(list, target);
  EXPECT_TRUE(Holds(target, 1, 3.0f, 0, 128));
  EXPECT_EQ(Block(target).active[1], 1);
  EXPECT_EQ(PostStageRuns(), 2u);
  // Through the mixer: the sources add to the dry mix.
  Input();
  const uint32_t out = OutBlock(8);
  RenderOutputMixer(mixer_, out);
  // Channel 1 is the dry 2.0 plus 3.0 from the sources; channel 0 has no source and stays at its
  // dry 1.0.
  EXPECT_TRUE(Holds(out, 1, 5.0f, 0, 128));
  EXPECT_TRUE(Holds(out, 0, 1.0f, 0, 128));
}

TEST_F(OutputMixerTest, AccumulationAddsExactlyTheCount) {
  // The counts lie below, at and above 4 and 32, and include 0. The buffers are 12 samples longer
  // than the largest count, so a write past the end shows. With a count of 33, sample 32 becomes
  // 33.0 and sample 33 stays 1.0.
  for (const uint32_t count : {0u, 3u, 4u, 31u, 32u, 33u, 128u}) {
    const uint32_t to = Scratch(4 * 140), from = Scratch(4 * 140);
    for (uint32_t k = 0; k < 140; ++k) {
      GuestRecord<be_f32>(to)[k] = 1.0f;
      GuestRecord<be_f32>(from)[k] = float(k);
    }
    AccumulateSamples(to, from, count);
    for (uint32_t k = 0; k < 140; ++k) {
      ASSERT_EQ(float(GuestRecord<be_f32>(to)[k]), k < count ? 1.0f + float(k) : 1.0f) << count << " at " << k;
    }
  }
}

}  // namespace
}  // namespace korvend::soundengine::test
