// The stream parser pool: its start and stop, the setters and accessors
// the multi-track players use, and the pass over the parsers in use.

#include "streamplayer/stream_parsers.h"
#include "tests/streamplayer/multi_track_fixture.h"

#include <algorithm>

namespace korvend::streamplayer::test {
namespace {

class StreamParserTest : public ReadingTest {
 protected:
  // Each test starts with one use of the pool, which TearDown gives back before the base fixture
  // goes.
  void SetUp() override {
    ReadingTest::SetUp();
    StartStreamParserPool();
  }
  // Clearing the pass words after the stop also removes hooks and contexts a test has set; left in
  // place, they would run in the next test's pass.
  void TearDown() override {
    StopStreamParserPool();
    *gStreamParserPass = StreamParserPassWords{};
    ReadingTest::TearDown();
  }
  // Looks at each byte of the parser, so a single field left over, the state or the in-use mark
  // included, makes it false.
  static bool Cleared(uint32_t n) {
    const auto* bytes = GuestRecord<uint8_t>(ParserAddress(n));
    return std::all_of(bytes, bytes + sizeof(StreamParser), [](uint8_t b) { return b == 0; });
  }
};

TEST_F(StreamParserTest, ThePoolIsClearedByItsFirstStartAndLastStopOnly) {
  MakeParser(2, kParserReady, kParseContinuous, {{2, 32000}});
  // With the start from SetUp this makes two uses. The first stop leaves one and the parser
  // untouched; the second leaves none and clears it.
  StartStreamParserPool();
  StopStreamParserPool();
  EXPECT_FALSE(Cleared(2)) << "a use is left";
  StopStreamParserPool();
  EXPECT_TRUE(Cleared(2));
  StopStreamParserPool();  // without a start: nothing changes
  EXPECT_EQ(uint32_t{gStreamParserPass->uses}, 0u);
  // Gives TearDown's stop a start to match.
  StartStreamParserPool();
}

TEST_F(StreamParserTest, TheSettersResetFreeAndStopTheirFields) {
  const uint32_t parser = MakeParser(0, kParserReady, kParseBlockIndexed, {{1, 48000}});
  StreamParser& p = (*gStreamParsers)[0];
  // Distinct nonzero values, so a field the reset leaves alone shows in the sum below. They add up
  // to 16 with the source flag, too little to overflow, so a sum of 0 means that each one is 0.
  p.word_8 = 1;
  p.word_12 = 2;
  p.word_16 = 3;
  p.word_820 = 4;
  p.word_824 = 5;
  SetStreamParserSourceFlag(parser);
  SetStreamParserHold(parser, 1);
  SetStreamParserLoop(parser, 1);
  EXPECT_EQ(p.source, 1u);
  ResetStreamParser(parser);
  EXPECT_EQ(p.state, kParserHeaderPending);
  EXPECT_EQ(uint32_t{p.word_8} + p.word_12 + p.word_16 + p.word_820 + p.word_824 + p.source, 0u);
  EXPECT_EQ(p.hold, 1u) << "the hold and loop bytes are kept";
  EXPECT_EQ(p.loop, 1u);
  // Stopping changes the state but keeps the parser in use; only FreeStreamParser gives it back,
  // by clearing it whole.
  StopStreamParser(parser);
  EXPECT_EQ(p.state, kParserStopped);
  EXPECT_EQ(p.in_use, 1u);
  FreeStreamParser(parser);
  EXPECT_TRUE(Cleared(0));
  FreeStreamParser(0);  // ignored
}

TEST_F(StreamParserTest, TheAccessorsReadTheParserAndRefuseIndexesOutsideIt) {
  // Tracks are given as channels and rate. In a block the first two words are what the span call
  // returns and the last two what the timing call returns: block 1 gives 4608 and 1024, then 600
  // and 22050.
  const uint32_t parser = MakeParser(1, kParserHeaderPending, kParseContinuous, {{2, 44100}, {-1, 22050}},
                                     {{4096, 512, 300, 44100}, {4608, 1024, 600, 22050}});
  EXPECT_EQ(GetStreamParserMode(parser), kParseContinuous);
  EXPECT_EQ(GetStreamParserTrackCount(parser), 2);
  EXPECT_EQ(GetStreamParserTrackChannels(parser, 0), 2);
  EXPECT_EQ(GetStreamParserTrackChannels(parser, 1), -1) << "sign-extended";
  EXPECT_EQ(GetStreamParserTrackRate(parser, 0), 0) << "no rate before the header";
  (*gStreamParsers)[1].state = kParserReady;
  EXPECT_EQ(GetStreamParserTrackRate(parser, 0), 44100);
  // The indexes just outside each end of the 32 track slots; both return 0, in a state where track
  // 0 does return its rate.
  for (int32_t track : {-1, 32}) {
    EXPECT_EQ(GetStreamParserTrackChannels(parser, track), 0);
    EXPECT_EQ(GetStreamParserTrackRate(parser, track), 0);
  }
  (*gStreamParsers)[1].state = -2;
  // A negative state is returned with its sign, and the block count does not depend on the state.
  EXPECT_EQ(GetStreamParserState(parser), -2);
  EXPECT_EQ(GetStreamParserBlockCount(parser), 2);

  const uint32_t out = kBuffers;
  auto words = [&] { return std::pair<uint32_t, uint32_t>{GuestRecord<be_u32>(out)[0], GuestRecord<be_u32>(out)[1]}; };
  // Marker values that no block holds, so an output the call fails to write would be seen.
  GuestRecord<be_u32>(out)[0] = 0xAAAA;
  GuestRecord<be_u32>(out)[1] = 0xBBBB;
  GetStreamParserBlockSpan(parser, 1, out, out + 4);
  EXPECT_EQ(words(), (std::pair<uint32_t, uint32_t>{4608, 1024}));
  // The two words carry over from call to call: {4608, 1024} becomes {300, 1024} here and {300,
  // 22050} after the next call, each null output leaving its word as it was.
  GetStreamParserBlockTiming(parser, 0, out, 0);
  EXPECT_EQ(words(), (std::pair<uint32_t, uint32_t>{300, 1024})) << "a null output is skipped";
  GetStreamParserBlockTiming(parser, 1, 0, out + 4);
  EXPECT_EQ(words(), (std::pair<uint32_t, uint32_t>{300, 22050}));
  // One below the first block and one past the last of the two. A refused index writes neither
  // output, so the words of the last good call remain.
  for (int32_t block : {-1, 2}) {
    GetStreamParserBlockSpan(parser, block, out, out + 4);
    GetStreamParserBlockTiming(parser, block, out, out + 4);
    EXPECT_EQ(words(), (std::pair<uint32_t, uint32_t>{300, 22050})) << "block " << block;
  }
}

// The before hook resets parser 0 (so the pass finds its header pending and
// fails it) and the after hook resets parser 3 (after the pass: pending).
TEST_F(StreamParserTest, ThePassServicesTheParsersInUseBetweenItsHooks) {
  // Starts out ready, so it can only fail if the hook has reset it before the pass reaches it.
  const uint32_t reset_before = MakeParser(0, kParserReady, kParseBlockIndexed, {});
  MakeParser(1, kParserHeaderPending, kParseBlockIndexed, {});
  MakeParser(2, kParserHeaderPending, kParseBlockIndexed, {});
  (*gStreamParsers)[2].in_use = 0;
  // Also ready. Were its hook to run before the pass, it would end up failed like parser 0; ending
  // up pending shows that the hook ran after.
  const uint32_t reset_after = MakeParser(3, kParserReady, kParseContinuous, {});
  // A hook is called with its context as the argument, so ResetStreamParser can serve as one, with
  // a parser's address as the context.
  gStreamParserPass->before_hook = GuestAddressOf<&ResetStreamParser>();
  gStreamParserPass->before_context = reset_before;
  gStreamParserPass->after_hook = GuestAddressOf<&ResetStreamParser>();
  gStreamParserPass->after_context = reset_after;
  RunStreamParserPass();
  EXPECT_EQ(GetStreamParserState(reset_before), kParserFailed);
  EXPECT_EQ((*gStreamParsers)[1].state, kParserFailed) << "no multi-track format is defined";
  EXPECT_EQ((*gStreamParsers)[2].state, kParserHeaderPending) << "not in use";
  EXPECT_EQ(GetStreamParserState(reset_after), kParserHeaderPending);
}

}  // namespace
}  // namespace korvend::streamplayer::test
