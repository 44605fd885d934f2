// The sound engine object: its configuration checks, creation refused at
// every step, release, the render pass into the caller's planes, and the
// public operations.

#include "soundengine/core/engine_core.h"
#include "soundengine/core/core_texts.h"
#include "soundengine/core/sound_engine.h"
#include "soundengine/core/sound_engine_ops.h"
#include "soundengine/core/update_worker.h"
#include "soundengine/graph/effect_graph.h"
#include "soundengine/graph/reverb_node.h"
#include "soundengine/mix/fold_stage.h"
#include "soundengine/mix/mix_constants.h"
#include "soundengine/mix/route_mixer.h"
#include "soundengine/objects/insert_connection.h"
#include "soundengine/objects/objects_constants.h"
#include "soundengine/objects/position_cursors.h"
#include "tests/soundengine/mix_fixture.h"

#include <cstring>
#include <vector>

namespace korvend::soundengine::test {
namespace {

// Drives the sound engine from its configuration to its release and reads back what a render pass
// leaves in the caller's planes. A test makes an engine with Create or NewEngine, renders through
// the engine's virtual slot into planes filled with a sentinel, then checks samples, clock
// position and result word. TearDown only lets the update threads go, so a test has to release the
// engine it made. The render hook's calls are kept in this global, which SetUp empties.
std::vector<std::pair<uint32_t, uint32_t>> gHookCalls;

// The engine reaches the hook through a guest address, so it is a plain function that records into
// a global instead of a member of the fixture.
void RecordRenderHook(uint32_t phase, uint32_t frames) { gHookCalls.emplace_back(phase, frames); }

// The functions handed to the engine by guest address; a new callback used with GuestAddressOf in
// these tests belongs in this list too.
constexpr GuestFunctionDef kEngineTestFunctions[] = {GUEST_FUNCTION(RenderTestSource), GUEST_FUNCTION(CountedAllocate),
                                                     GUEST_FUNCTION(CountedFree), GUEST_FUNCTION(RecordRenderHook)};

class SoundEngineTest : public MixTest {
 protected:
  // Longer than the longest render here, 256 frames, so 44 samples stay behind it to show a write
  // past the end.
  static constexpr uint32_t kPlaneFloats = 300;
  static void SetUpTestSuite() { LoadTitleWithRecorder(kEngineTestFunctions); }
  void SetUp() override {
    MixTest::SetUp();
    // Held before a test makes its first engine and let go in TearDown, after the test has
    // released it.
    HoldEngineUpdateThreads(true);
    gHookCalls.clear();
    config_ = Scratch(sizeof(SoundEngineConfig));
    result_ = Scratch(4);
  }
  void TearDown() override { HoldEngineUpdateThreads(false); }

  // Rewrites the one config record on each call and puts 77 in the result word first, so a 0 read
  // afterwards was written by the creation.
  uint32_t Create(uint32_t allocator, float rate, uint32_t limit, uint32_t capacity, uint32_t groups) {
    *GuestRecord<SoundEngineConfig>(config_) = SoundEngineConfig{rate, limit, capacity, groups};
    *GuestRecord<be_i32>(result_) = 77;
    return CreateSoundEngineWithConfig(allocator, config_, result_);
  }
  uint32_t NewEngine() {
    const uint32_t engine = Create(heap_, 48000.0f, 128, kEngineSourceCapacity, kEngineGroupCount);
    EXPECT_NE(engine, 0u);
    return engine;
  }
  int32_t Result() const { return *GuestRecord<be_i32>(result_); }
  static SoundEngine& Engine(uint32_t engine) { return *GuestRecord<SoundEngine>(engine); }
  void Release(uint32_t engine) { CallVirtual<void>(engine, kEngineSlotRelease, result_); }

  // `count` planes of kPlaneFloats sentinels and the array naming them.
  uint32_t Planes(uint32_t count) {
    const uint32_t array = Scratch(4 * count);
    for (uint32_t j = 0; j < count; ++j) {
      const uint32_t plane = Scratch(4 * kPlaneFloats);
      // The sentinel tells a sample that was never written from one written as silence.
      std::fill_n(GuestRecord<be_f32>(plane), kPlaneFloats, be_f32{kSentinel});
      GuestRecord<be_u32>(array)[j] = plane;
    }
    return array;
  }
  static be_f32* PlaneOf(uint32_t planes, uint32_t j) { return GuestRecord<be_f32>(GuestRecord<be_u32>(planes)[j]); }
  // Checks the half-open range from `from` up to but not including `to`, and is true for an empty
  // one. The comparison is exact, which suits the values used here, such as 0.5 and 1.
  static bool PlaneHolds(uint32_t planes, uint32_t j, float value, uint32_t from, uint32_t to) {
    for (uint32_t k = from; k < to; ++k) {
      if (float(PlaneOf(planes, j)[k]) != value) return false;
    }
    return true;
  }
  void Render(uint32_t engine, uint32_t planeCount, uint32_t frames, uint32_t planes) {
    CallVirtual<void>(engine, kEngineSlotRender, planeCount, frames, planes, result_);
  }
  // A route on the engine's route mixer from a source whose channels 0 and 1
  // carry 1 and 2, with gain `gain` on the diagonal.
  uint32_t AddSource(uint32_t engine, float gain) {
    const uint32_t source = SourceOf(2, 0b11, 1.0f);
    const uint32_t route = Scratch(sizeof(MixRoute));
    MixRoute& r = *GuestRecord<MixRoute>(route);
    r.source = source;
    // Current and target gain start equal, so there is no ramp and the level is the same from the
    // first frame on.
    for (uint32_t c = 0; c < 2; ++c) r.target[c][c] = r.current[c][c] = gain;
    const uint32_t mixer = GuestRecord<SourceStage>(Engine(engine).sourceStage)->routeMixer;
    EXPECT_EQ(AddMixerRoute(mixer, route, 0), 0);
    return source;
  }

  uint32_t config_ = 0;
  uint32_t result_ = 0;
};

TEST_F(SoundEngineTest, TheConfigurationIsCheckedFieldByFieldAndTheFirstFaultReported) {
  struct Case {
    float rate;
    uint32_t limit, capacity, groups;
    const GuestGlobalBase* refused;  // null: accepted
  };
  // The rows pin the limits and the order of the checks. Groups pass at 8 but not at 0 or 9, and a
  // rate passes at 48000 but not at 48001 or 0. With several faults, missing sources win over the
  // rest, a bad rate over a zero limit, and bad groups over a zero limit.
  const Case cases[] = {
      {48000.0f, 128, 100, 0, &kTextEngineBadGroups},   {48000.0f, 128, 100, 8, nullptr},
      {48000.0f, 128, 100, 9, &kTextEngineBadGroups},   {0.0f, 128, 100, 2, &kTextEngineBadRate},
      {-1.0f, 128, 100, 2, &kTextEngineBadRate},        {48001.0f, 128, 100, 2, &kTextEngineBadRate},
      {48000.0f, 0, 100, 2, &kTextEngineNoObjects},     {48000.0f, 128, 0, 2, &kTextEngineNoSources},
      {0.0f, 0, 0, 0, &kTextEngineNoSources},           {-5.0f, 0, 100, 2, &kTextEngineBadRate},
      {48000.0f, 0, 100, 9, &kTextEngineBadGroups},
  };
  for (const Case& c : cases) {
    gSeenReports.clear();
    const int32_t before = HeapUsed();
    const uint32_t engine = Create(heap_, c.rate, c.limit, c.capacity, c.groups);
    if (c.refused == nullptr) {
      ASSERT_NE(engine, 0u) << c.groups;
      EXPECT_EQ(Result(), 0);
      EXPECT_EQ(Engine(engine).config.groupCount, c.groups);
      Release(engine);
      EXPECT_EQ(Result(), 0);
    } else {
      EXPECT_EQ(engine, 0u) << Text(*c.refused);
      EXPECT_EQ(Result(), kEngineErrorArgument) << Text(*c.refused);
      // One text even for the row with four zero fields: the checks stop at the first fault.
      EXPECT_EQ(ReportTexts(), std::vector<std::string>{Text(*c.refused)});
    }
    // Holds for both outcomes: a refused creation keeps nothing, and an accepted one has been
    // released by now.
    EXPECT_EQ(HeapUsed(), before) << Text(*c.refused);
  }
}

TEST_F(SoundEngineTest, ACreationRefusedAtAnyStepLeavesNothingAllocated) {
  for (uint32_t refuse = 1;; ++refuse) {
    const int32_t before = HeapUsed();
    // The count restarts each round, so refuseAt names the n-th request of this creation alone.
    Counting().requests = 0u;
    Counting().refuseAt = refuse;
    const uint32_t engine = Create(counting_, 48000.0f, 128, kEngineSourceCapacity, kEngineGroupCount);
    if (engine != 0u) {
      // Rounds 1 to n - 1 were each refused, so success past round 10 means the creation makes at
      // least ten requests. An earlier success would mean that a refusal went unnoticed or that
      // the refusing allocator was hardly used.
      EXPECT_GT(refuse, 10u);
      // Requests count from 1, so 0 refuses none and the release runs undisturbed.
      Counting().refuseAt = 0u;
      Release(engine);
      EXPECT_EQ(HeapUsed(), before);
      return;
    }
    EXPECT_EQ(Result(), kEngineErrorMemory) << refuse;
    EXPECT_EQ(HeapUsed(), before) << "refused at request " << refuse;
    // Ends the test if creation keeps failing, as the loop has no other bound.
    ASSERT_LT(refuse, 2000u);
  }
}

TEST_F(SoundEngineTest, AnInitializedEngineHoldsTheChainAndAClockAtZero) {
  const uint32_t engine = NewEngine();
  const SoundEngine& e = Engine(engine);
  EXPECT_NE(e.core, 0u);
  EXPECT_NE(e.sourceStage, 0u);
  EXPECT_NE(e.sourceToMixerLink, 0u);
  EXPECT_NE(e.mixerToPostLink, 0u);
  EXPECT_NE(e.postToOutputLink, 0u);
  // The output link must start at the node held by the output stage's insert connection, or the
  // last stage would not feed it.
  EXPECT_EQ(GuestRecord<EngineLink>(e.outputLink)->source, GuestRecord<InsertConnection>(e.outputStage)->holderNode);
  EXPECT_EQ(CallVirtual<uint32_t>(engine, kEngineSlotGetCore), e.core);
  EXPECT_EQ(CallVirtual<uint32_t>(engine, kEngineSlotGetClockList), e.clockList);
  // Nothing has been rendered yet, so the clock still stands at 0.
  EXPECT_EQ(GetFirstCursorPosition(e.clockList), 0);
  EXPECT_EQ(GetFoldLayoutMode(e.postStage), 0u);
  Release(engine);
}

TEST_F(SoundEngineTest, ARouteReachesItsPlanesWithItsGainAndTheOtherPlanesAreZero) {
  const uint32_t engine = NewEngine();
  SetMixerOption(engine, 0, result_);  // no effect send: the direct path only
  AddSource(engine, 0.5f);
  const uint32_t planes = Planes(10);
  Render(engine, 10, 256, planes);
  EXPECT_EQ(Result(), 0);
  // Channel 0 carries 1 and channel 1 carries 2; at gain 0.5 on the diagonal they arrive as 0.5
  // and 1.0, with no crossing between them.
  EXPECT_TRUE(PlaneHolds(planes, 0, 0.5f, 0, 256)) << float(PlaneOf(planes, 0)[0]);
  EXPECT_TRUE(PlaneHolds(planes, 1, 1.0f, 0, 256)) << float(PlaneOf(planes, 1)[0]);
  // Planes without a routed channel are written with zeros, not left as the caller had them.
  for (uint32_t j = 2; j < 10; ++j) EXPECT_TRUE(PlaneHolds(planes, j, 0.0f, 0, 256)) << j;
  for (uint32_t j = 0; j < 10; ++j) EXPECT_TRUE(PlaneHolds(planes, j, kSentinel, 256, kPlaneFloats)) << j;
  EXPECT_EQ(GetFirstCursorPosition(Engine(engine).clockList), 256);
  Release(engine);
}

TEST_F(SoundEngineTest, AFrameCountOfPartBlocksWritesExactlyThatManyFrames) {
  const uint32_t engine = NewEngine();
  const uint32_t planes = Planes(6);
  // A null entry in the plane array drops that plane alone; planes 4 and 5 behind it are still
  // filled.
  GuestRecord<be_u32>(planes)[3] = 0u;  // skipped
  Render(engine, 6, 200, planes);
  for (uint32_t j : {0u, 1u, 2u, 4u, 5u}) {
    EXPECT_TRUE(PlaneHolds(planes, j, 0.0f, 0, 200)) << j;
    EXPECT_TRUE(PlaneHolds(planes, j, kSentinel, 200, kPlaneFloats)) << j;
  }
  // The clock moves by the frames asked for, 200, and is not rounded up to whole blocks.
  EXPECT_EQ(GetFirstCursorPosition(Engine(engine).clockList), 200);
  Release(engine);
}

TEST_F(SoundEngineTest, TheHookSeesEachPassAndAZeroFramePassStillRunsIt) {
  const uint32_t engine = NewEngine();
  CallVirtual<void>(engine, kEngineSlotSetRenderHook, GuestAddressOf<&RecordRenderHook>());
  const uint32_t planes = Planes(2);
  Render(engine, 2, 0, planes);
  // A pass of zero frames runs the hook but leaves the caller's samples alone.
  EXPECT_TRUE(PlaneHolds(planes, 0, kSentinel, 0, kPlaneFloats));
  Render(engine, 2, 128, planes);
  using Calls = std::vector<std::pair<uint32_t, uint32_t>>;
  // Each pass calls the hook twice: phase 0 with a count of 0, then phase 1 with the frames of the
  // pass. The first pair is the empty pass, the second the one of 128 frames.
  EXPECT_EQ(gHookCalls, (Calls{{0, 0}, {1, 0}, {0, 0}, {1, 128}}));
  EXPECT_EQ(GetFirstCursorPosition(Engine(engine).clockList), 128);
  // Setting a null hook removes it: the next render leaves the list at four calls.
  CallVirtual<void>(engine, kEngineSlotSetRenderHook, 0u);
  Render(engine, 2, 128, planes);
  EXPECT_EQ(gHookCalls.size(), 4u);
  Release(engine);
}

TEST_F(SoundEngineTest, OperationsClearTheResultWordAndActUnderTheLock) {
  const uint32_t engine = NewEngine();
  SetMixerOption(engine, 5, result_);
  *GuestRecord<be_i32>(result_) = 9;
  // The 9 written above must be gone afterwards, even though this operation only reads a value.
  EXPECT_EQ(GetMixerOption(engine, result_), 5u);
  EXPECT_EQ(Result(), 0);

  const EffectGraph& graph = *GuestRecord<EffectGraph>(GuestRecord<EngineCore>(Engine(engine).core)->effectGraph);
  ReverbNode& reverb = *GuestRecord<ReverbNode>(graph.reverb);
  // A byte copy of everything from the combs up to the pre-delay line, so a change in any comb
  // field shows in the comparisons below.
  std::vector<uint8_t> combs(GuestRecord<uint8_t>(graph.reverb) + offsetof(ReverbNode, combs),
                             GuestRecord<uint8_t>(graph.reverb) + offsetof(ReverbNode, preDelayLine));
  SetReverbDecayTime(engine, 0.25f, result_);
  EXPECT_EQ(float(reverb.decayTime), 0.25f);
  EXPECT_EQ(std::memcmp(combs.data(), GuestRecord<uint8_t>(graph.reverb) + offsetof(ReverbNode, combs), combs.size()), 0)
      << "the comb gains wait for the update";
  // The decay time was stored at once, but the comb gains follow it only with this call; a caller
  // that skips it keeps the old sound.
  UpdateReverb(engine, result_);
  EXPECT_NE(std::memcmp(combs.data(), GuestRecord<uint8_t>(graph.reverb) + offsetof(ReverbNode, combs), combs.size()), 0);

  *GuestRecord<be_i32>(result_) = 9;
  // Attaching a null insert is accepted: it answers 0 without an error and leaves the output stage
  // with no insert.
  EXPECT_EQ(AttachOutputInsert(engine, 0, result_), 0u);
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(GuestRecord<InsertConnection>(Engine(engine).outputStage)->insert, 0u);

  for (uint32_t count = 1; count <= 9; ++count) {
    SetOutputChannels(engine, count, result_);
    EXPECT_EQ(GetOutputChannels(engine, result_), count);
  }
  gSeenReports.clear();
  // Counts 1 to 9 read back as set, while 10 reads back as 0. The set and the get together leave
  // two reports, yet the result word stays 0, so a caller cannot tell from that word alone.
  SetOutputChannels(engine, 10, result_);
  EXPECT_EQ(GetOutputChannels(engine, result_), 0u);
  EXPECT_EQ(gSeenReports.size(), 2u);
  EXPECT_EQ(Result(), 0);
  Release(engine);
}

}  // namespace
}  // namespace korvend::soundengine::test
