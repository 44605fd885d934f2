// The two halves of a voice: the element base's records and buffers, the
// engine voice's commands and states over the bank and engine pool, the
// parameter application and the loop word.

#include "soundengine/core/engine_heap.h"
#include "soundengine/voice/envelope.h"
#include "soundengine/voices/engine_voice_params.h"
#include "soundengine/voices/voice_element.h"
#include "soundengine/voices/voices_constants.h"
#include "tests/soundengine/voice/voices_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace korvend::soundengine::test {
namespace {

using VoiceElementTest = VoicesTest;

// Sizes are rounded up to a multiple of 16, so 1 byte gives 16 and 16 stays 16. Asking for index 0
// again while it holds a buffer must return 0 and keep the first address, so code already using
// that buffer is not left with a replaced one.
TEST_F(VoiceElementTest, SampleBuffersRoundUpTo16AndAnIndexInUseIsRefused) {
  const uint32_t voice = CreatePoolVoice(heap_, kOwnerWord, 0);
  ASSERT_NE(voice, 0u);
  EXPECT_EQ(AllocateSampleBuffer(voice, heap_, 1, 0), 1u);
  EXPECT_EQ(GetSampleBufferSize(voice), 16u);
  EXPECT_EQ(AllocateSampleBuffer(voice, heap_, 16, 1), 1u);
  EXPECT_EQ(GetSampleBuffer1Size(voice), 16u);
  const uint32_t first = GetSampleBufferAddress(voice);
  EXPECT_EQ(AllocateSampleBuffer(voice, heap_, 64, 0), 0u);
  EXPECT_EQ(GetSampleBufferAddress(voice), first);
  // Counted before index 2 is tried, so the single report here can only come from the refused
  // second request for index 0.
  ASSERT_EQ(gSeenReports.size(), 1u);
  // With position 0, rfind can match only at the very start, so this is a prefix test and the
  // report may go on after the fixed text.
  EXPECT_EQ(gSeenReports[0].text.rfind(Text(kTextSampleBuffer0InUse), 0), 0u);
  EXPECT_EQ(AllocateSampleBuffer(voice, heap_, 16, 2), 0u);
  ReleaseAndDeleteObject(voice);
}

// Growing works on buffer 1 and needs one to exist. A size that already fits returns 1 with the
// same address, a larger one moves the data to a new block, and a refused allocation returns 0
// with address, size and contents still those of the last good buffer.
TEST_F(VoiceElementTest, GrowingBufferOneKeepsItsDataAndTheOldBufferOnFailure) {
  const uint32_t voice = CreatePoolVoice(heap_, kOwnerWord, 0);
  EXPECT_EQ(GrowSampleBuffer(voice, heap_, 64), 0u);  // never allocated
  ASSERT_EQ(AllocateSampleBuffer(voice, heap_, 32, 1), 1u);
  const uint32_t old = GetSampleBuffer1Address(voice);
  std::memset(GuestRecord<uint8_t>(old), 0x5A, 32);
  EXPECT_EQ(GrowSampleBuffer(voice, heap_, 32), 1u);
  EXPECT_EQ(GetSampleBuffer1Address(voice), old);
  // 100 is above the 32 held, so a new block is taken, and its size is rounded up to 7 x 16 = 112.
  EXPECT_EQ(GrowSampleBuffer(voice, heap_, 100), 1u);
  const uint32_t grown = GetSampleBuffer1Address(voice);
  EXPECT_NE(grown, old);
  EXPECT_EQ(GetSampleBuffer1Size(voice), 112u);
  // Byte 31 is the last of the old 32, so 0x5A here shows that the copy reached the end of the old
  // data.
  EXPECT_EQ(GuestRecord<uint8_t>(grown)[31], 0x5A);
  RefuseHighAllocations();
  // 500 does not fit in 112, so this call has to allocate and meets the refusal; a smaller size
  // would return early and prove nothing.
  EXPECT_EQ(GrowSampleBuffer(voice, heap_, 500), 0u);
  EXPECT_EQ(GetSampleBuffer1Address(voice), grown);
  EXPECT_EQ(GetSampleBuffer1Size(voice), 112u);
  // The element's own array must agree with the getter after the failure, or later code would use
  // two different buffers.
  EXPECT_EQ(GuestRecord<VoiceElement>(voice)->buffer[1], grown);
}

// The element is handed its state and parameter records by address, so allocating and freeing must
// leave both alone: the heap use does not move and the state address is the one given.
TEST_F(VoiceElementTest, GivenRecordsAreNeitherAllocatedNorFreedAndTheStateTailIsKept) {
  EXPECT_EQ(CalcVoiceElementMemory(4), 708u);
  const uint32_t element = Scratch(sizeof(VoiceElement));
  const uint32_t state = Scratch(sizeof(VoiceStateRecord));
  ConstructVoiceElementWithRecords(element, heap_, kOwnerWord, state, 0x1234, 0, 0);
  // Taken after construction, so that only the allocate and free calls below can change the
  // figure.
  const int32_t used = HeapUsed();
  EXPECT_EQ(AllocateElementRecords(element), 1u);
  FreeElementRecords(element);
  EXPECT_EQ(HeapUsed(), used);
  EXPECT_EQ(GuestRecord<VoiceElement>(element)->stateRecord, state);

  // A state record allocated from memory of 0xEE bytes keeps its last word.
  const uint32_t buffer = Scratch(4096);
  // The fill comes before the heap is made inside the buffer, so whatever voice creation does not
  // write still reads 0xEE.
  std::memset(GuestRecord<uint8_t>(buffer), 0xEE, 4096);
  const uint32_t voice = CreatePoolVoice(CreateEngineHeapInBuffer(buffer, 4096), kOwnerWord, 0);
  ASSERT_NE(voice, 0u);
  // endOfData and word412 are cleared out of the same 0xEE memory, so tail is the exception: code
  // must not take it for zero in a new voice.
  EXPECT_EQ(S(voice).tail, 0xEEEEEEEEu);
  EXPECT_EQ(S(voice).endOfData, 0u);
  EXPECT_EQ(P(voice).word412, 0u);
}

using PoolVoiceTest = VoicesTest;

// Requests are bits in one command word, and each takes out only the bits it contradicts: a stop
// removes a pending start, a halt removes a pending stop. The parameter bit and 0x40, set
// beforehand, have to survive all of them.
TEST_F(PoolVoiceTest, RequestsClearAndSetTheirBitsAndLeaveTheOthers) {
  const uint32_t voice = CreatePoolVoice(heap_, kOwnerWord, 0);
  S(voice).command = kVoiceCommandParams | 0x40u;
  RequestVoiceStart(voice);
  RequestVoiceStop(voice);
  EXPECT_EQ(S(voice).command, kVoiceCommandStop | kVoiceCommandParams | 0x40u);
  RequestVoiceHalt(voice);
  EXPECT_EQ(S(voice).command, kVoiceCommandHalt | kVoiceCommandParams | 0x40u);
  // Both orders are tried, because a setter that merely added its own bit would leave on and off
  // set together.
  SetVoiceLoopMode(voice, 1);
  SetVoiceLoopMode(voice, 0);
  EXPECT_EQ(S(voice).command & (kVoiceCommandLoopOn | kVoiceCommandLoopOff), kVoiceCommandLoopOff);
  SetVoiceLoopMode(voice, 1);
  EXPECT_EQ(S(voice).command & (kVoiceCommandLoopOn | kVoiceCommandLoopOff), kVoiceCommandLoopOn);
}

// Index 7 is the last of eight and passes in all three setters without a report; 8 and above must
// change nothing and report once per call.
TEST_F(PoolVoiceTest, IndexedSettersRefuseIndexesOutsideTheChannels) {
  const uint32_t voice = CreatePoolVoice(heap_, kOwnerWord, 0);
  SetVoiceParamMatrix(voice, 7, 7, 2.5);
  SetVoiceParamArrayOne(voice, 7, 1.5);
  SetVoiceParamArrayTwo(voice, 7, 0.5);
  EXPECT_EQ(float(P(voice).matrix[7][7]), 2.5f);
  EXPECT_EQ(float(P(voice).direct[7]), 1.5f);
  EXPECT_EQ(float(P(voice).indexed[7]), 0.5f);
  EXPECT_TRUE(gSeenReports.empty());
  // The whole record is copied, so a stray write by a refused setter shows wherever in the record
  // it lands.
  const std::vector<uint8_t> before(GuestRecord<uint8_t>(PV(voice).element.paramRecord),
                                    GuestRecord<uint8_t>(PV(voice).element.paramRecord) + sizeof(VoiceParamRecord));
  // Row and column go out of range in turn, so a check on just one of them would be noticed.
  SetVoiceParamMatrix(voice, 8, 0, 9.0);
  SetVoiceParamMatrix(voice, 0, 8, 9.0);
  SetVoiceParamArrayOne(voice, 8, 9.0);
  // As a signed number this index would be -1 and pass a plain "less than 8" test, so the
  // comparison has to be unsigned.
  SetVoiceParamArrayTwo(voice, 0xFFFFFFFFu, 9.0);
  const std::vector<uint8_t> after(GuestRecord<uint8_t>(PV(voice).element.paramRecord),
                                   GuestRecord<uint8_t>(PV(voice).element.paramRecord) + sizeof(VoiceParamRecord));
  EXPECT_EQ(after, before);
  ASSERT_EQ(gSeenReports.size(), 4u);
  EXPECT_EQ(gSeenReports[3].text, Text(kTextVoiceParamIndexRefused));
  EXPECT_EQ(gSeenReports[3].value1, 0xFFFFFFFFu);
}

using EngineVoiceTest = VoicesTest;

TEST_F(EngineVoiceTest, AVoiceWithoutSourceRunsAndAStartWhilePlayingStartsAgain) {
  MakeVoices();
  const uint32_t voice = Lend();
  const uint32_t engine = EngineOf(voice);
  ASSERT_NE(engine, 0u);
  // These queued samples carry the voice past Starting in the first pass; the second start below
  // has none and stays there.
  FillFrontSlot(voice, 256);
  RequestVoiceStart(voice);
  Pass();
  EXPECT_EQ(S(voice).state, kEngineVoiceRunning);  // starting, buffered and running in one pass
  EXPECT_EQ(S(voice).frontLength[1], 0u);
  EXPECT_EQ(EV(engine).status, 1u);
  const uint32_t playback = EV(engine).playback;
  ASSERT_NE(playback, 0u);

  RequestVoiceStart(voice);
  Pass();
  EXPECT_EQ(S(voice).state, kEngineVoiceStarting);  // reset, started again, nothing queued yet
  // The playback and the second heap are already there in Starting, so they do not wait for the
  // first samples to be queued.
  EXPECT_NE(EV(engine).playback, 0u);
  EXPECT_NE(EV(engine).heap2, 0u);
}

// A voice attached to a source is held in Buffered and released by the source finishing. Requests
// take effect in a pass, not when queued, so the source can be looked up only after one. Retiring
// takes two: the first marks the source, the second finds its members buffered and lets them run.
TEST_F(EngineVoiceTest, AVoiceWaitsBufferedUntilItsSourceFinishes) {
  MakeVoices();
  const uint32_t handle = QueueSourceCreateRequest(bank_, 0);
  // A handle is the bank's serial plus the pool index; with pool 0 nothing is added, so the first
  // handle equals the first serial.
  ASSERT_EQ(handle, kFirstRequestSerial);
  Pass();
  const uint32_t source = FindPoolSource(enginePool_, handle);
  ASSERT_NE(source, 0u);
  const uint32_t voice = Lend();
  const uint32_t engine = EngineOf(voice);
  // Word 408 names the source by handle and has to be set before the pass that carries out the
  // start, as the lookup happens there.
  SetVoiceParamWord408(voice, handle);
  FillFrontSlot(voice, 64);
  RequestVoiceStart(voice);
  Pass();
  EXPECT_EQ(S(voice).state, kEngineVoiceBuffered);
  EXPECT_EQ(EV(engine).flags, kVoiceFlagAttached);
  EXPECT_EQ(GetStreamVoiceLoop(GuestRecord<StreamSound>(EV(engine).playback)->voice), 1u);  // loops while attached
  ASSERT_EQ(QueueSourceRetireRequest(bank_, handle), 1u);
  Pass();  // marked for removal
  EXPECT_EQ(S(voice).state, kEngineVoiceBuffered);
  Pass();  // every member buffered: finished
  EXPECT_EQ(S(voice).state, kEngineVoiceRunning);
  // The flag goes when the voice starts running although the source still counts it as a member,
  // so flags of 0 do not mean that the voice is detached.
  EXPECT_EQ(EV(engine).flags, 0u);
  EXPECT_EQ(Core(engine).loopWord, 0u);
  EXPECT_NE(FindPoolSource(enginePool_, handle), 0u);  // the voice is still attached
}

// No source was made under 0x999, so the start is given up. All four fields must be zero
// afterwards, since a leftover value would be taken for a live object by code that tests them for
// zero.
TEST_F(EngineVoiceTest, AnUnknownSourceFailsTheStartWithNothingLeft) {
  MakeVoices();
  const uint32_t voice = Lend();
  const uint32_t engine = EngineOf(voice);
  SetVoiceParamWord408(voice, 0x999);
  RequestVoiceStart(voice);
  Pass();
  EXPECT_EQ(S(voice).state, kEngineVoiceStopped);
  EXPECT_EQ(EV(engine).heap1, 0u);
  EXPECT_EQ(EV(engine).heap2, 0u);
  EXPECT_EQ(EV(engine).queue, 0u);
  EXPECT_EQ(EV(engine).playback, 0u);
}

// Stop and halt: torn down at once while looping, a soft stop otherwise,
// Stopped alone on a voice that never started.
TEST_F(EngineVoiceTest, StopAndHaltFollowTheFlags) {
  // The first three fields set the scene and the last two are what one pass after the command must
  // leave.
  struct Case {
    bool start;
    bool loop;
    bool halt;
    uint32_t state;
    bool playback;
  };
  // The first two rows loop and are torn down at once. In rows three and four the voice keeps
  // Running with its playback, because the envelope still has to bring it down over later blocks.
  // The last two have no playback to stop.
  const Case cases[] = {
      {true, true, false, kEngineVoiceStopped, false},  {true, true, true, kEngineVoiceStopped, false},
      {true, false, false, kEngineVoiceRunning, true},  {true, false, true, kEngineVoiceRunning, true},
      {false, false, false, kEngineVoiceStopped, false}, {false, false, true, kEngineVoiceStopped, false},
  };
  MakeVoices();
  for (const Case& c : cases) {
    const uint32_t voice = Lend();
    const uint32_t engine = EngineOf(voice);
    if (c.start) {
      FillFrontSlot(voice, 32);
      RequestVoiceStart(voice);
      if (c.loop) SetVoiceLoopMode(voice, 1);
      Pass();
      ASSERT_EQ(S(voice).state, kEngineVoiceRunning);
    }
    c.halt ? RequestVoiceHalt(voice) : RequestVoiceStop(voice);
    Pass();
    EXPECT_EQ(S(voice).state, c.state) << c.start << c.loop << c.halt;
    EXPECT_EQ(EV(engine).playback != 0u, c.playback) << c.start << c.loop << c.halt;
    // The state is Running after either soft stop, so only the envelope stage tells a halt (fade
    // out) from a stop (release).
    if (c.playback) {
      EXPECT_EQ(Core(engine).envelopeUnit.stage, c.halt ? kStageFadeOut : kStageRelease) << c.halt;
    }
    // A released voice goes to the end of the lending order, so each of the six cases gets a voice
    // of the eight that no earlier case has used.
    ReleasePoolVoice(pool_, voice);
  }
}

TEST_F(EngineVoiceTest, BothLoopBitsRequestTheLoopAndAStatusOfZeroStopsTheVoice) {
  MakeVoices();
  const uint32_t voice = Lend();
  const uint32_t engine = EngineOf(voice);
  FillFrontSlot(voice, 32);
  RequestVoiceStart(voice);
  // SetVoiceLoopMode removes one bit as it sets the other, so both can be present only by writing
  // the word directly; or-ing keeps the start request. Loop-on wins.
  S(voice).command = S(voice).command | kVoiceCommandLoopOn | kVoiceCommandLoopOff;
  Pass();
  EXPECT_EQ(EV(engine).flags, kVoiceFlagLoop);
  EXPECT_EQ(Core(engine).loopWord, 1u);
  SetVoiceLoopMode(voice, 0);
  Pass();
  EXPECT_EQ(EV(engine).flags, 0u);
  EXPECT_EQ(Core(engine).loopWord, 0u);

  EV(engine).status = 0;  // the playback has finished
  Pass();
  EXPECT_EQ(S(voice).state, kEngineVoiceStopped);
  EXPECT_EQ(EV(engine).playback, 0u);
}

// Samples and the end mark are both present before the pass. The mark takes effect only once the
// front slots are empty, so the 32 queued ones are handed over before the input is ended.
TEST_F(EngineVoiceTest, TheEndOfDataEndsThePlaybackInputOnceTheFrontSlotsAreEmpty) {
  MakeVoices();
  const uint32_t voice = Lend();
  const uint32_t engine = EngineOf(voice);
  FillFrontSlot(voice, 32);
  RequestVoiceStart(voice);
  S(voice).endOfData = 1;
  Pass();
  EXPECT_EQ(GuestRecord<StreamSound>(EV(engine).playback)->inputEnded, 1u);
}

using EngineVoiceParamsTest = VoicesTest;

// matrix[s][o] = s x 8 + o, direct[o] = 100 + o.
TEST_F(EngineVoiceParamsTest, DirectGainsGoWhereTheChannelOrderPutsASourceChannel) {
  MakeVoices();
  const uint32_t voice = Lend();
  const uint32_t engine = EngineOf(voice);
  // Every cell gets its own value, 0 to 63 in the matrix and 100 to 107 in the direct gains, so a
  // gain that lands in the wrong place cannot pass.
  for (uint32_t s = 0; s < 8; ++s) {
    SetVoiceParamArrayOne(voice, s, 100.0 + s);
    for (uint32_t o = 0; o < 8; ++o) SetVoiceParamMatrix(voice, s, o, s * 8.0 + o);
  }
  FillFrontSlot(voice, 32);
  RequestVoiceStart(voice);
  Pass();
  // order[o] is the source channel whose gain to output o also receives direct[o]. An 8 equals no
  // s from 0 to 7, so that output receives none.
  struct Case {
    uint8_t channels;
    uint32_t swap;
    uint8_t order[8];
  };
  // With two channels and swap 1, output 0 takes source 1, so mixGain[1][0] is 8 + 100 = 108,
  // while output 4 takes none and mixGain[0][4] stays 4. Counts of 0 and 9 leave all eight outputs
  // on the matrix alone.
  const Case cases[] = {
      {1, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
      {2, 1, {1, 0, 1, 0, 8, 8, 1, 0}},
      {0, 0, {8, 8, 8, 8, 8, 8, 8, 8}},
      {9, 0, {8, 8, 8, 8, 8, 8, 8, 8}},
  };
  for (const Case& c : cases) {
    P(voice).channels = c.channels;
    SetVoiceParamWord412(voice, c.swap);
    // The channel count was written straight into the record, which raises no command bit, so the
    // pass needs this mark to apply it.
    MarkVoiceParamsChanged(voice);
    Pass();
    for (uint32_t s = 0; s < 8; ++s) {
      for (uint32_t o = 0; o < 8; ++o) {
        // Direct gains are added to the matrix, not put in its place: with one channel,
        // mixGain[0][3] is 3 + 103 = 106 and mixGain[1][3] stays 11.
        const float want = float(s * 8 + o) + (c.order[o] == s ? float(100 + o) : 0.0f);
        EXPECT_EQ(float(Core(engine).output.mixGain[s][o]), want) << int(c.channels) << " " << s << " " << o;
      }
    }
  }
}

TEST_F(EngineVoiceParamsTest, TheLoopWordIsWrittenOnlyWhenItChanges) {
  MakeVoices();
  const uint32_t voice = Lend();
  const uint32_t engine = EngineOf(voice);
  FillFrontSlot(voice, 32);
  RequestVoiceStart(voice);
  Pass();
  Core(engine).loopWord = 7;  // non-zero, though not the wanted 1: the flag asks for 0, so it is written
  SyncVoiceLoopFlag(engine);
  EXPECT_EQ(Core(engine).loopWord, 0u);
  // The flag is set by hand, without a command or a pass, so the sync call is the only thing that
  // can act on the loop word here.
  EV(engine).flags = kVoiceFlagLoop;
  Core(engine).loopWord = 1;
  SyncVoiceLoopFlag(engine);
  EXPECT_EQ(Core(engine).loopWord, 1u);
}

}  // namespace
}  // namespace korvend::soundengine::test
