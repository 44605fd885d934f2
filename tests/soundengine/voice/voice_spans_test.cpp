// The span exchange between the two halves of a voice, over bare voice
// records sharing one state record: the engine side's hand-over and
// collection, the front end's ring service, and the bytes of random spans
// over many passes.

#include "soundengine/voices/engine_voice_spans.h"
#include "soundengine/voices/pool_voice_spans.h"
#include "tests/soundengine/voice/voices_fixture.h"

#include <gtest/gtest.h>

#include <random>

namespace korvend::soundengine::test {
namespace {

using VoiceSpanTest = VoicesTest;

constexpr uint32_t kBase = 0x40000000;

TEST_F(VoiceSpanTest, CollectedSpansMergeWhenContiguousAndWaitWhileTheirSlotIsFull) {
  const uint32_t queue = Queue(6);
  const BareHalves h = Halves(queue, 0);
  VoiceStateRecord& s = *GuestRecord<VoiceStateRecord>(h.state);
  Append(queue, kVoiceQueueReturned, kBase, 16);
  CollectStreamSpans(h.engine);
  EXPECT_EQ(s.engineAddress[1], kBase);  // the first span goes to slot 1
  EXPECT_EQ(s.engineCounter, 2u);
  for (uint32_t k = 1; k <= 5; ++k) {
    Append(queue, kVoiceQueueReturned, kBase + 16 * k, 16);
    CollectStreamSpans(h.engine);
  }
  EXPECT_EQ(s.engineLength[1], 96u);
  EXPECT_EQ(s.engineCounter, 2u);
  Append(queue, kVoiceQueueReturned, kBase + 0x1000, 8);
  s.engineAddress[2] = 0x1234;  // the front end has not emptied slot 2
  CollectStreamSpans(h.engine);
  EXPECT_EQ(GetQueuedLength(queue, kVoiceQueueReturned), 8u);  // put back, not lost
  s.engineAddress[2] = 0;
  CollectStreamSpans(h.engine);
  EXPECT_EQ(s.engineAddress[2], kBase + 0x1000);
  EXPECT_EQ(GetQueuedLength(queue, kVoiceQueueReturned), 0u);
}

TEST_F(VoiceSpanTest, FrontSpansAreHandedOverOnlyWhileThreeNodesAreFree) {
  const uint32_t queue = Queue(6);
  const BareHalves h = Halves(queue, 0);
  VoiceStateRecord& s = *GuestRecord<VoiceStateRecord>(h.state);
  s.frontAddress[1] = kBase;
  s.frontLength[1] = 32;
  s.frontCounter = 2;
  for (uint32_t k = 0; k < 4; ++k) Append(queue, 2, kBase + 0x100 * (k + 1), 4);  // four nodes taken
  ReleaseStreamSpans(h.engine);
  EXPECT_EQ(s.frontLength[1], 32u);
  EXPECT_EQ(GetQueuedLength(queue, kVoiceQueueData), 0u);
  Take(queue, 2);
  ReleaseStreamSpans(h.engine);
  EXPECT_EQ(s.frontAddress[1], 0u);
  EXPECT_EQ(GetQueuedLength(queue, kVoiceQueueData), 32u);
  EXPECT_EQ(s.frontCounter, 1u);
}

TEST_F(VoiceSpanTest, TheRingServiceFillsSlotsGivesSpansBackAndEndsTheData) {
  const uint32_t ring = Queue(16);
  const BareHalves h = Halves(0, ring);
  VoiceStateRecord& s = *GuestRecord<VoiceStateRecord>(h.state);
  Append(ring, kVoiceQueueData, kBase, 16);
  ServicePoolVoiceRing(h.front);
  EXPECT_EQ(s.frontAddress[1], kBase);
  Append(ring, kVoiceQueueData, kBase + 16, 16);  // contiguous: slot 1 grows
  Append(ring, kVoiceQueueData, kBase + 0x100, 8);
  ServicePoolVoiceRing(h.front);
  EXPECT_EQ(s.frontLength[1], 32u);
  EXPECT_EQ(s.frontAddress[2], kBase + 0x100);
  EXPECT_EQ(s.frontCounter, 3u);
  s.frontAddress[3] = 0x1234;  // still full
  Append(ring, kVoiceQueueData, kBase + 0x200, 8);
  ServicePoolVoiceRing(h.front);
  EXPECT_EQ(GetQueuedLength(ring, kVoiceQueueData), 8u);

  // An engine slot of zero length is skipped without a give-back.
  s.engineAddress[1] = kBase + 0x300;
  s.engineLength[1] = 0;
  s.engineAddress[2] = kBase + 0x400;
  s.engineLength[2] = 24;
  s.engineCounter = 3;
  ServicePoolVoiceRing(h.front);
  EXPECT_EQ(PV(h.front).engineIndex, 2u);
  EXPECT_EQ(s.engineAddress[2], 0u);
  EXPECT_EQ(s.engineCounter, 1u);
  EXPECT_EQ(GetQueuedLength(ring, kVoiceQueueReturned), 24u);

  PV(h.front).sourceEnd = 1;
  ServicePoolVoiceRing(h.front);
  EXPECT_EQ(s.endOfData, 0u);  // the ring still holds data
  Take(ring, kVoiceQueueData);
  ServicePoolVoiceRing(h.front);
  EXPECT_EQ(s.endOfData, 1u);
}

// Random spans with gaps between them pass the front end, the mailboxes,
// a playback that consumes what it is given and back; the front end runs
// only on some passes, so both counters reach their limit. Every byte
// comes back.
TEST_F(VoiceSpanTest, NoByteIsLostOverAThousandPassesOfRandomSpans) {
  const uint32_t ring = Queue(256);
  const uint32_t queue = Queue(6);
  const BareHalves h = Halves(queue, ring);
  std::mt19937 random(11);
  uint32_t next = kBase;
  uint64_t produced = 0;
  uint64_t returned = 0;
  const auto consume = [&](uint32_t from, uint32_t number, uint32_t to, uint32_t into, uint32_t limit) {
    for (uint32_t k = 0; k < limit; ++k) {
      if (to != 0u && CountFreeSpanNodes(to) < 2u) return;
      const EngineSpan got = Take(from, number);
      if (got.length == 0u) return;
      if (to != 0u) Append(to, into, got.position, got.length);
      if (to == 0u) returned += got.length;
    }
  };
  for (uint32_t pass = 0; pass < 1200; ++pass) {
    if (pass < 1000 && CountFreeSpanNodes(ring) > 8u) {
      const uint32_t length = random() % 97 + 1;
      Append(ring, kVoiceQueueData, next, length);
      produced += length;
      next += length + (random() % 2) * 16;
    }
    if (random() % 3 != 0) ServicePoolVoiceRing(h.front);
    ReleaseStreamSpans(h.engine);
    consume(queue, kVoiceQueueData, queue, kVoiceQueueReturned, random() % 3);  // the playback
    CollectStreamSpans(h.engine);
    consume(ring, kVoiceQueueReturned, 0, 0, 8);  // the sound takes its consumed bytes back
  }
  EXPECT_EQ(returned, produced);
}

}  // namespace
}  // namespace korvend::soundengine::test
