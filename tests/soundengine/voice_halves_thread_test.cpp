// The two halves of a voice on two threads: one runs the engine voice
// pool's passes (and a playback's consumption of its queue), the other the
// front end's commands, ring feeding and ring service; each pass holds one
// lock, as the engine core's brackets hold them.

#include "soundengine/voices/pool_voice_spans.h"
#include "tests/soundengine/voice/voices_fixture.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace korvend::soundengine::test {
namespace {

// Runs the engine pass and the front end's commands and ring service on two threads for the same
// number of rounds, each round under one shared mutex. Spans go from the ring through the shared
// state records to the engine's queue and back, while commands change the voices' states. After
// both threads have joined, the voices must still answer a start.
constexpr uint32_t kRounds = 10000;
constexpr uint32_t kVoices = 4;
constexpr uint32_t kBase = 0x40000000;

using VoiceHalvesThreadTest = VoicesTest;

// A length of zero after the take means the queue was empty, and then nothing is appended.
void MoveSpan(uint32_t from, uint32_t fromNumber, uint32_t to, uint32_t toNumber, uint32_t span) {
  TakeSpan(from, fromNumber, 0xFFFFFFFFu, span);
  if (GuestRecord<EngineSpan>(span)->length != 0u) AppendSpan(to, toNumber, span);
}

TEST_F(VoiceHalvesThreadTest, TheHalvesShareTheirRecordsUnderTheBrackets) {
  MakeVoices();
  uint32_t voices[kVoices];
  for (uint32_t i = 0; i < kVoices; ++i) {
    voices[i] = Lend(Queue(64));
    ASSERT_NE(voices[i], 0u);
    RequestVoiceStart(voices[i]);
  }
  std::mutex brackets;
  const auto engineSide = [&] {
    GuestThreadContext context;
    // Each thread has its own span record; the fixture's Append and Take share span_ and would mix
    // up the two sides.
    GuestStackScratch span(sizeof(EngineSpan));
    for (uint32_t round = 0; round < kRounds; ++round) {
      std::lock_guard hold(brackets);
      UpdateEngineVoicePool(enginePool_);
      for (uint32_t i = 0; i < kVoices; ++i) {
        const uint32_t queue = EV(EngineOf(voices[i])).queue;
        if (queue != 0u) MoveSpan(queue, kVoiceQueueData, queue, kVoiceQueueReturned, span.address());
      }
    }
  };
  const auto frontSide = [&] {
    GuestThreadContext context;
    GuestStackScratch span(sizeof(EngineSpan));
    uint32_t next = kBase;
    for (uint32_t round = 0; round < kRounds; ++round) {
      std::lock_guard hold(brackets);
      const uint32_t voice = voices[round % kVoices];
      // 97 and the 4 voices share no factor, so each command reaches every voice in turn: starts
      // fall on rounds 0, 97, 194 and 291, voices 0 to 3.
      switch (round % 97) {
        case 0: RequestVoiceStart(voice); break;
        case 31: RequestVoiceStop(voice); break;
        case 62: SetVoiceLoopMode(voice, round & 1u); break;
        default: MarkVoiceParamsChanged(voice); break;
      }
      const uint32_t ring = PV(voice).ring;
      if (CountFreeSpanNodes(ring) > 8u) {
        *GuestRecord<EngineSpan>(span.address()) = EngineSpan{next, 48};
        AppendSpan(ring, kVoiceQueueData, span.address());
        // Steps 64 for a span of 48, so successive spans are never contiguous and cannot merge.
        next += 64;
      }
      ServicePoolVoiceRing(voice);
      TakeSpan(ring, kVoiceQueueReturned, 0xFFFFFFFFu, span.address());
    }
  };
  std::thread engine(engineSide);
  std::thread front(frontSide);
  engine.join();
  front.join();

  // A voice's last command may have been a stop, so all are started again before the final pass
  // checks them.
  for (uint32_t voice : voices) RequestVoiceStart(voice);
  Pass();
  for (uint32_t voice : voices) EXPECT_GE(S(voice).state, kEngineVoiceStarting);
}

}  // namespace
}  // namespace korvend::soundengine::test
