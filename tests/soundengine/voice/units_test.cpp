// The unit classes: their initial values, the reader's ring copy, the
// deleting destructors' class chains, the stream sound's creation, and the
// forwarding and self-deleting methods.

#include "soundengine/core/allocator.h"
#include "soundengine/voice/envelope.h"
#include "soundengine/voice/units.h"
#include "soundengine/voice/voice_constants.h"
#include "tests/soundengine/voice/voice_fixture.h"

namespace korvend::soundengine::test {
namespace {

using UnitsTest = VoiceTest;

TEST_F(UnitsTest, ConstructorsSetTheRestValuesTheOpenFilterAndTheFirstBlockFlags) {
  const uint32_t voice = Voice();
  const StreamVoice& v = V(voice);
  const EnvelopeUnit& e = v.envelopeUnit;
  EXPECT_EQ(e.header.table, EnvelopeUnitTable());
  EXPECT_EQ(e.header.allocator, heap_);
  EXPECT_EQ(e.stage, kStageIdle);
  EXPECT_EQ(e.activeTable, 0u);
  // The level starts at silence, while sustain and both volumes start at 1.0 and so do not scale
  // the signal.
  EXPECT_EQ(float(e.level), 0.0f);
  EXPECT_EQ(float(e.sustainLevel), 1.0f);
  EXPECT_EQ(float(e.targetVolume), 1.0f);
  EXPECT_EQ(float(e.currentVolume), 1.0f);
  const FilterBankUnit& f = v.filterBankUnit;
  EXPECT_EQ(f.header.table, FilterBankUnitTable());
  EXPECT_EQ(float(f.firstCutoff), 0.0f);  // the open filter
  EXPECT_EQ(float(f.secondCutoff), 0.0f);
  EXPECT_EQ(float(f.filterParameter), 48000.0f);
  for (const FilterSection& s : f.sections) {
    EXPECT_EQ(s.table, FilterSectionTable());
    // A countA of zero means that no coefficients have been designed; setting a real cutoff makes
    // it non-zero.
    EXPECT_EQ(s.countA, 0u);
    EXPECT_EQ(float(s.gain), 0.0f);
  }
  const ResamplerUnit& r = v.resamplerUnit;
  // At 1.0 the resampler advances one source frame per output frame.
  EXPECT_EQ(float(r.ratio), 1.0f);
  EXPECT_EQ(float(r.position), 0.0f);
  for (uint32_t k = 0; k < kVoiceChannels; ++k) {
    // The flag is kept per channel. While it is set, the zeros in older and newer are rest values
    // and not samples carried over from an earlier block.
    EXPECT_EQ(r.first[k], 1u);
    EXPECT_EQ(float(r.older[k]), 0.0f);
    EXPECT_EQ(float(r.newer[k]), 0.0f);
  }
  EXPECT_EQ(v.delayUnit.header.table, DelayUnitTable());
  EXPECT_EQ(v.delayUnit.active, 0u);
  EXPECT_EQ(v.pauseUnit.header.table, PauseUnitTable());
  EXPECT_EQ(v.pauseUnit.paused, 0u);
}

TEST_F(UnitsTest, TheReaderCopiesExactlyItsCountOfRingReferences) {
  const uint32_t rings = Scratch(32);
  for (uint32_t j = 0; j < 8; ++j) GuestRecord<be_u32>(rings)[j] = 0x100u + j;
  // An empty, a partly filled and a completely filled ring list.
  for (const uint32_t count : {0u, 3u, 8u}) {
    const uint32_t reader = Scratch(sizeof(ChannelReader));
    // The 0xAB fill proves that the constructor writes the unused entries itself: with a count of
    // 3, entries 3 to 7 must read 0 and not 0xABABABAB.
    std::memset(GuestRecord<uint8_t>(reader), 0xAB, sizeof(ChannelReader));
    // Name, callbacks and context have distinct values, so two arguments stored in each other's
    // field would show up below.
    ConstructChannelReader(reader, heap_, 0x55, kReaderFormatInt16, count, rings, 0x11, 2.5f, 0x22, 0x33);
    const ChannelReader& r = *GuestRecord<ChannelReader>(reader);
    EXPECT_EQ(r.header.table, ChannelReaderTable());
    EXPECT_EQ(r.header.name, 0x55u);
    EXPECT_EQ(r.header.inputs, 0u);
    EXPECT_EQ(r.format, kReaderFormatInt16);
    EXPECT_EQ(float(r.value), 2.5f);
    EXPECT_EQ(r.ringCount, count);
    for (uint32_t j = 0; j < 8; ++j) EXPECT_EQ(r.rings[j], j < count ? 0x100u + j : 0u) << count << " " << j;
    EXPECT_EQ(r.beforeRead, 0x11u);
    EXPECT_EQ(r.afterRead, 0x22u);
    EXPECT_EQ(r.context, 0x33u);
    EXPECT_EQ(r.framesDelivered, 0u);
  }
}

TEST_F(UnitsTest, DeletingDestructorsEndAtTheRootTableAndFreeOnlyWithFlagOne) {
  // The units share one constructor and one destructor signature, which lets a single loop drive
  // them through function pointers. A new unit needs only another row.
  struct Case {
    uint32_t size;
    void (*construct)(uint32_t, uint32_t, uint32_t);
    uint32_t (*destroy)(uint32_t, uint32_t);
  };
  for (const Case c : {Case{sizeof(EnvelopeUnit), &ConstructEnvelopeUnit, &DeleteEnvelopeUnit},
                       Case{sizeof(FilterBankUnit), &ConstructFilterBankUnit, &DeleteFilterBankUnit},
                       Case{sizeof(ResamplerUnit), &ConstructResamplerUnit, &DeleteResamplerUnit},
                       Case{sizeof(DelayUnit), &ConstructDelayUnit, &DeleteDelayUnit},
                       Case{sizeof(PauseUnit), &ConstructPauseUnit, &DeletePauseUnit}}) {
    const int32_t before = HeapUsed();
    const uint32_t unit = AllocZeroedFromAllocator(c.size, heap_, 0, 4);
    ASSERT_NE(unit, 0u);
    c.construct(unit, heap_, 0);
    // With flag 0 the destructor chain runs but the memory stays allocated, so the table word can
    // still be read. Each class puts back its own table on the way down, and the root's is the
    // last one written.
    EXPECT_EQ(c.destroy(unit, 0), unit);
    EXPECT_EQ(GuestRecord<EngineObject>(unit)->table, EngineObjectRootTable()) << c.size;
    EXPECT_NE(HeapUsed(), before);
    // The unit is constructed again because its table is now the root's; the second deletion has
    // to start from a complete object.
    c.construct(unit, heap_, 0);
    c.destroy(unit, 1);
    EXPECT_EQ(HeapUsed(), before) << c.size;
  }
  // The filter bank's sections get their own table back on the way.
  const uint32_t bank = Scratch(sizeof(FilterBankUnit));
  ConstructFilterBankUnit(bank, heap_, 0);
  // Spoils the section tables, so finding the right ones afterwards shows that the bank's
  // destructor rewrote them.
  for (FilterSection& s : GuestRecord<FilterBankUnit>(bank)->sections) s.table = 0x1234;
  DeleteFilterBankUnit(bank, 0);
  for (const FilterSection& s : GuestRecord<FilterBankUnit>(bank)->sections) EXPECT_EQ(s.table, FilterSectionTable());
  // Decoders end at the decoder base table.
  const uint32_t decoder = AllocZeroedFromAllocator(sizeof(BlockStreamDecoder), heap_, 0, 4);
  // Overwrites the zeroed allocation, so that the idle state and the cleared headerParsed must
  // come from the constructor and not from the allocator.
  std::memset(GuestRecord<uint8_t>(decoder), 0x5A, sizeof(BlockStreamDecoder));
  ConstructBlockStreamDecoder(decoder);
  const BlockStreamDecoder& d = *GuestRecord<BlockStreamDecoder>(decoder);
  EXPECT_EQ(d.head.table, BlockStreamDecoderTable());
  EXPECT_EQ(d.head.playState, kDecoderIdle);
  EXPECT_EQ(d.headerParsed, 0u);
  // A null object is accepted and returned as 0, with no table lookup.
  EXPECT_EQ(DeleteSelf(0), 0u);
  const int32_t withDecoder = HeapUsed();
  EXPECT_EQ(DeleteSelf(decoder), decoder);  // slot 2 with 1
  EXPECT_EQ(d.head.table, StreamDecoderBaseTable());
  EXPECT_LT(HeapUsed(), withDecoder);
}

TEST_F(UnitsTest, AStreamSoundWhoseSetUpFailsIsFreedAndOneWhoseSetUpPassesIsKept) {
  const uint32_t record = Scratch(44);
  // Word 1 of the record names the heap that the sound is allocated from, which is why HeapUsed
  // can reveal a leak.
  GuestRecord<be_u32>(record)[1] = heap_;  // the owner
  const int32_t before = HeapUsed();
  EXPECT_EQ(CreateStreamSound(record), 0u);  // the set-up is not built yet
  EXPECT_EQ(HeapUsed(), before);
  EXPECT_EQ(ReportTexts().back(), Text(kTextStreamSoundInitMissing));

  // init is a reference to the slot in the guest table, so assigning to it changes the method for
  // all stream sounds until it is put back.
  be_u32& init = GuestRecord<be_u32>(StreamSoundTable())[kStreamSoundSlotInit];
  const uint32_t saved = init;
  init = GuestAddressOf<&AcceptStreamSound>();
  const uint32_t sound = CreateStreamSound(record);
  // Restored before the assertion: a failing ASSERT_NE leaves the test at once, and later tests
  // would then run with the replaced method.
  init = saved;
  ASSERT_NE(sound, 0u);
  const StreamSound& s = *GuestRecord<StreamSound>(sound);
  EXPECT_EQ(s.table, StreamSoundTable());
  EXPECT_EQ(s.voice, 0u);
  EXPECT_EQ(s.inputEnded, 0u);
  // Goes through the sound's own table with flag 1, so the destructor also releases the memory.
  CallVirtual<uint32_t>(sound, kStreamSoundSlotDelete, 1u);
  EXPECT_EQ(HeapUsed(), before);
}

TEST_F(UnitsTest, ForwardingRunsTheProcessOfTheUnitHeldAfterThePrefix) {
  const uint32_t source = Source();
  // Lays out the smallest possible owner: the common object prefix followed by one word holding
  // the unit's address.
  const uint32_t owner = Scratch(sizeof(EngineObject) + 4);
  GuestRecord<be_u32>(owner + sizeof(EngineObject))[0] = source;
  const uint32_t block = BlockOf(16);
  ForwardToEmbeddedUnit(owner, block);
  ASSERT_EQ(gSource.blocks.size(), 1u);
  // The block must be handed on by the same address, since the unit fills it in place for the
  // caller.
  EXPECT_EQ(gSource.blocks[0], block);
}

}  // namespace
}  // namespace korvend::soundengine::test
