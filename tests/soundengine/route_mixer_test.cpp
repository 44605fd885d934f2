// The route mixer: slot registration, creation failures, and what a pass
// adds for each gain pair (silence band, unity, ramps, the send row).

#include "soundengine/mix/mix_constants.h"
#include "soundengine/mix/route_mixer.h"
#include "tests/soundengine/mix_fixture.h"

namespace korvend::soundengine::test {
namespace {

// Mixes sources of constant value through routes and compares the output planes with the values
// that the gains predict. A route names its source and holds two gain tables, the target and the
// current value; equal entries mean a steady gain, different ones a ramp. The tests fill these
// with `SetGain`, register the route with the mixer and render into an output block, then look at
// the samples, the active flags and the current gains left behind. Routes have to be added before
// the pass that is to hear them.
class RouteMixerTest : public MixTest {
 protected:
  uint32_t Mixer(uint32_t capacity) {
    const uint32_t mixer = CreateRouteMixer(heap_, 0, capacity, 0);
    EXPECT_NE(mixer, 0u);
    return mixer;
  }
  // A route from a one-channel source of 1.0 in every frame.
  uint32_t RouteOf(uint32_t source) {
    const uint32_t route = Scratch(sizeof(MixRoute));
    GuestRecord<MixRoute>(route)->source = source;
    return route;
  }
  static MixRoute& Route(uint32_t route) { return *GuestRecord<MixRoute>(route); }
  static void SetGain(uint32_t route, uint32_t row, uint32_t column, float target, float current) {
    Route(route).target[row][column] = target;
    Route(route).current[row][column] = current;
  }
};

TEST_F(RouteMixerTest, RoutesTakeTheLowestFreeSlot) {
  const uint32_t mixer = Mixer(4);
  const RouteMixer& m = *GuestRecord<RouteMixer>(mixer);
  EXPECT_EQ(AddMixerRoute(mixer, 100, 7), 0);
  EXPECT_EQ(AddMixerRoute(mixer, 200, 8), 1);
  EXPECT_EQ(AddMixerRoute(mixer, 300, 9), 2);
  // Leaves a hole at slot 1. The next registration must fill it before slot 3 is used.
  EXPECT_EQ(RemoveMixerRoute(mixer, 1), 1u);
  EXPECT_EQ(GuestRecord<be_u32>(m.companions)[1], 8u) << "the companion word stays";
  EXPECT_EQ(AddMixerRoute(mixer, 400, 10), 1);
  EXPECT_EQ(AddMixerRoute(mixer, 500, 11), 3);
  EXPECT_EQ(AddMixerRoute(mixer, 600, 12), -1);
  EXPECT_EQ(GuestRecord<be_u32>(m.routes)[3], 500u);
  EXPECT_EQ(GuestRecord<be_u32>(m.companions)[3], 11u);
  // Slots outside 0 to 3 are rejected at both ends for a capacity of 4.
  EXPECT_EQ(RemoveMixerRoute(mixer, -1), 0u);
  EXPECT_EQ(RemoveMixerRoute(mixer, 4), 0u);
  // A mixer without slots can be created; it is simply always full.
  EXPECT_EQ(AddMixerRoute(Mixer(0), 100, 0), -1);
}

TEST_F(RouteMixerTest, ACreationThatRunsOutOfMemoryLeavesNothingAllocated) {
  const int32_t empty = HeapUsed();
  const GuestGlobalBase* texts[] = {&kTextRouteMixerNoMemory, &kTextRouteArrayNoMemory, &kTextCompanionArrayNoMemory};
  // Creation makes three requests: the mixer, the route array and the companion array. Refusing
  // the second or third proves that what was already obtained is given back.
  for (uint32_t refuse = 1; refuse <= 3; ++refuse) {
    gSeenReports.clear();
    // The count starts again before each creation, so `refuseAt` refers to the requests of this
    // creation alone.
    Counting().requests = 0;
    Counting().refuseAt = refuse;
    EXPECT_EQ(CreateRouteMixer(counting_, 0, 4, 0), 0u) << refuse;
    EXPECT_EQ(HeapUsed(), empty) << refuse;
    ASSERT_EQ(ReportTexts().size(), 1u) << refuse;
    // Searches for the text inside the report, since a report may hold more than the text itself.
    EXPECT_NE(ReportTexts()[0].find(Text(*texts[refuse - 1])), std::string::npos) << ReportTexts()[0];
  }
  Counting().refuseAt = 0;
  const uint32_t mixer = CreateRouteMixer(counting_, 0, 4, 0);
  ASSERT_NE(mixer, 0u);
  DestroyRouteMixer(mixer);
  EXPECT_EQ(HeapUsed(), empty);
}

TEST_F(RouteMixerTest, EachPairAddsByItsGains) {
  const uint32_t mixer = Mixer(2);
  const uint32_t route = RouteOf(SourceOf(1, 1, 1.0f));
  SetGain(route, 0, 0, 5e-6f, 5e-6f);  // inside the silence band: nothing
  SetGain(route, 0, 1, 0.5f, 0.5f);
  SetGain(route, 0, 2, 1.0f, 0.0f);  // ramps to unity
  // A negative gain outside the band is mixed, so the band is a matter of size and not of sign.
  SetGain(route, 0, 3, -2e-5f, -2e-5f);
  AddMixerRoute(mixer, route, 0);
  const uint32_t out = OutBlock(8, kPrivateBlockFrames, 1);
  RenderRouteMixer(mixer, out);
  EXPECT_TRUE(Holds(out, 0, 0.0f, 0, 128));
  EXPECT_EQ(Block(out).active[0], 0);
  EXPECT_TRUE(Holds(out, 1, 0.5f, 0, 128));
  EXPECT_EQ(Block(out).active[1], 1);
  // The ramp starts at the old gain and rises by 1/128 per frame, so the last frame has 127/128.
  // The target is reached only after the pass, when it is stored as the current gain.
  for (uint32_t k = 0; k < 128; ++k) ASSERT_EQ(float(Plane(out, 2)[k]), float(k) / 128.0f) << k;
  EXPECT_EQ(float(Route(route).current[0][2]), 1.0f);
  EXPECT_TRUE(Holds(out, 3, -2e-5f, 0, 128));
  EXPECT_EQ(Block(out).channels, 8u);
  // The next pass adds the source unscaled.
  RenderRouteMixer(mixer, out);
  // Exactly 1.0 and not more: the output is cleared at the start of a pass, so nothing of the
  // previous one remains.
  EXPECT_TRUE(Holds(out, 2, 1.0f, 0, 128));
}

TEST_F(RouteMixerTest, TheRampStepsOverTheFramesTheSourceRendered) {
  const uint32_t mixer = Mixer(1);
  const uint32_t source = SourceOf(1, 1, 1.0f);
  Source(source).frames = 64;
  const uint32_t route = RouteOf(source);
  SetGain(route, 0, 0, 1.0f, 0.0f);
  AddMixerRoute(mixer, route, 0);
  const uint32_t out = OutBlock(8);
  RenderRouteMixer(mixer, out);
  // Over 64 frames, the gain at frame 32 is half way. A ramp over a full block of 128 would give
  // 0.25 here.
  EXPECT_EQ(float(Plane(out, 0)[32]), 0.5f);
}

TEST_F(RouteMixerTest, OnlyOutputsBelowTheCapacityAndWithBuffersAreMixed) {
  const uint32_t mixer = Mixer(1);
  const uint32_t route = RouteOf(SourceOf(1, 1, 1.0f));
  for (uint32_t c = 0; c < 8; ++c) SetGain(route, 0, c, 0.25f, 0.25f);
  // The send row is set too, but its outputs begin at 8, beyond the block's capacity of 3, so it
  // must leave no trace.
  for (uint32_t c = 0; c < 8; ++c) SetGain(route, 8, c, 1.0f, 1.0f);
  AddMixerRoute(mixer, route, 0);
  const uint32_t out = OutBlock(3, 250);
  // An output without a buffer is passed over, and the one after it is still mixed.
  Block(out).planes[1] = 0u;
  RenderRouteMixer(mixer, out);
  EXPECT_TRUE(Holds(out, 0, 0.25f, 0, 128));
  EXPECT_TRUE(Holds(out, 0, 0.0f, 128, 250)) << "cleared, then 128 frames mixed";
  EXPECT_TRUE(Holds(out, 2, 0.25f, 0, 128));
  for (uint32_t j = 3; j < 16; ++j) EXPECT_TRUE(Holds(out, j, kSentinel, 0, 250)) << j;
  EXPECT_EQ(Block(out).channels, 3u);
}

TEST_F(RouteMixerTest, TheSendRowReachesOutputsEightOnOnlyFromTheUpperThreshold) {
  const uint32_t mixer = Mixer(1);
  const uint32_t route = RouteOf(SourceOf(1, 1, 1.0f));
  // Column c of row 8 feeds output 8 + c, so these four gains belong to outputs 8 to 11.
  SetGain(route, 8, 0, 0.5f, 0.5f);
  SetGain(route, 8, 1, 5e-6f, 0.0f);  // differ, both below the threshold: skipped
  SetGain(route, 8, 2, 2e-5f, 0.0f);  // ramps
  SetGain(route, 8, 3, 1.0f, 1.0f);
  AddMixerRoute(mixer, route, 0);
  const uint32_t out = OutBlock(16);
  RenderRouteMixer(mixer, out);
  EXPECT_TRUE(Holds(out, 8, 0.5f, 0, 128));
  EXPECT_TRUE(Holds(out, 9, 0.0f, 0, 128));
  EXPECT_EQ(Block(out).active[9], 0);
  // A skipped pair does not move towards its target: the current gain is still 0. The pair above
  // the threshold has arrived at its target after the same pass.
  EXPECT_EQ(float(Route(route).current[8][1]), 0.0f);
  EXPECT_EQ(float(Route(route).current[8][2]), 2e-5f);
  EXPECT_TRUE(Holds(out, 11, 1.0f, 0, 128));
  EXPECT_EQ(Block(out).active[11], 1);
  for (uint32_t j = 0; j < 8; ++j) EXPECT_EQ(Block(out).active[j], 0) << j;
}

TEST_F(RouteMixerTest, ASilentSourceKeepsItsGains) {
  const uint32_t mixer = Mixer(1);
  const uint32_t source = SourceOf(0, 0, 1.0f);
  const uint32_t route = RouteOf(source);
  SetGain(route, 0, 0, 1.0f, 0.0f);
  AddMixerRoute(mixer, route, 0);
  const uint32_t out = OutBlock(8);
  RenderRouteMixer(mixer, out);
  // The source is asked to render once, but as it gives nothing, the gain does not advance. The
  // ramp is still whole when the source starts to sound.
  EXPECT_EQ(Source(source).renders, 1u);
  EXPECT_EQ(float(Route(route).current[0][0]), 0.0f);
  EXPECT_TRUE(Holds(out, 0, 0.0f, 0, 128));
}

}  // namespace
}  // namespace korvend::soundengine::test
