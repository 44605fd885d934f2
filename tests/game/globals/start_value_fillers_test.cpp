// The fillers: every listed float of every array reads the default float's
// bits, the first and the last element included, and nothing beyond them;
// the clears and the sound engine's defaults word by word.

#include "game/globals/start_value_fillers.h"
#include "game/math/image_constants_math.h"
#include "tests/game/globals/globals_fixture.h"
#include "soundengine/groups/speaker_ring.h"

#include <bit>
#include <cstddef>

namespace korvend::globals::test {
namespace {

using FillerTest = GlobalsTest;

// A word that still holds this pattern after a call counts as untouched, so it must differ from
// what the fillers write.
constexpr uint32_t kPoison = 0xAAAAAAAA;

uint32_t Word(uint32_t address) { return *GuestRecord<be_u32>(address); }
// Works in whole words: a byte count that is not a multiple of 4 is rounded up, so 6 would
// overwrite 8 bytes.
void Poison(uint32_t address, uint32_t bytes) {
  for (uint32_t offset = 0; offset < bytes; offset += 4) *GuestRecord<be_u32>(address + offset) = kPoison;
}
uint32_t DefaultBits() { return std::bit_cast<uint32_t>(math::kZero->get()); }

// Checks the element's `floats` words and, where the element has more, the
// word after them.
void ExpectFilledElement(uint32_t element, uint32_t floats, bool word_after_is_free, const char* which) {
  for (uint32_t k = 0; k < floats; ++k) {
    EXPECT_EQ(Word(element + 4 * k), DefaultBits()) << which << " element, float " << k;
  }
  if (word_after_is_free) {
    EXPECT_EQ(Word(element + 4 * floats), kPoison) << which << " element: the word after its floats";
  }
}

void ExpectFill(const FloatFill& fill) {
  SCOPED_TRACE(testing::Message() << std::hex << "filler 0x" << fill.initialiser << " at 0x" << fill.first);
  // For the first row of kOwnersFills (16 elements of 3 floats, stride 28) the last element starts
  // 15 * 28 = 420 bytes in, at 0x84767270.
  const uint32_t last = fill.first + (fill.count - 1) * fill.stride;
  // Reaches one word past the last element's floats, 420 + 12 + 4 = 436 bytes for that row, so
  // that an overrun shows.
  Poison(fill.first, (fill.count - 1) * fill.stride + 4 * fill.floats + 4);
  CallGuest(fill.initialiser);
  // In a packed array, such as 3 floats at stride 12, the word after the first element is the
  // second element's first float and gets filled. It can be expected to stay poisoned only where
  // there is a gap or no second element.
  ExpectFilledElement(fill.first, fill.floats, fill.count == 1 || fill.stride > 4 * fill.floats, "first");
  ExpectFilledElement(last, fill.floats, true, "last");
}

// The fillers that their owners' modules hold.
constexpr FloatFill kOwnersFills[] = {
    {0x824FB7A8, 0x847670CC, 16, 3, 28},
    {0x824FB820, 0x84767518, 256, 4, 16},
    {0x824FB8B0, 0x84776E08, 14, 3, 12},
    {0x824FB8E0, 0x84779CEC, 207, 6, 120},
};

TEST_F(FillerTest, EveryArrayIsFilledFromItsFirstToItsLastElementAndNoFurther) {
  // Each fill is poisoned, run and checked before the next begins, so poison that spills into a
  // neighbouring array cannot upset a check already made.
  for (const FloatFill& fill : kFloatFills) ExpectFill(fill);
  for (const FloatFill& fill : kOwnersFills) ExpectFill(fill);
}

TEST_F(FillerTest, ThePairsEndingBeforeTheNextBlockLeaveItsFirstWord) {
  // 1,480 pairs of 8 bytes take 0x2E40 bytes and end at 0x84284D38; the extra 4 bytes poison the
  // word there.
  Poison(0x84281EF8, 1480 * 8 + 4);
  CallGuest(0x824FAAB0);
  EXPECT_EQ(Word(0x84284D34), DefaultBits()) << "element 1,479's second float";
  EXPECT_EQ(Word(0x84284D38), kPoison) << "the block after the pairs";
}

TEST_F(FillerTest, LightEntryElementsAreFilledOnlyInTheirTwoVectorGroups) {
  constexpr uint32_t kFirst = 0x84769618;
  constexpr uint32_t kStride = 216;
  Poison(kFirst, 256 * kStride);
  CallGuest(0x824FB858);
  for (uint32_t element : {0u, 255u}) {
    const uint32_t base = kFirst + element * kStride;
    for (uint32_t offset = 0; offset < kStride; offset += 4) {
      // Six floats at +0 and six at +100. A FloatFill describes one run per element, so this array
      // with two is checked word by word, gaps included.
      const bool filled = offset < 24 || (offset >= 100 && offset < 124);
      EXPECT_EQ(Word(base + offset), filled ? DefaultBits() : kPoison) << "element " << element << " +" << offset;
    }
  }
}

TEST_F(FillerTest, TransformSlotsLoseOnlyTheirMatrixWords) {
  Poison(kTransformSlotTableAddress, kTransformSlotCount * kTransformSlotBytes);
  CallGuest(kClearTransformSlotsInitialiser);
  for (uint32_t slot = 0; slot < kTransformSlotCount; ++slot) {
    const uint32_t base = kTransformSlotTableAddress + slot * kTransformSlotBytes;
    EXPECT_EQ(Word(base), 0u) << slot;
    // +124 is the last word of the cleared 128 bytes and +128 the first that must survive.
    EXPECT_EQ(Word(base + 124), 0u) << slot;
    EXPECT_EQ(Word(base + 128), kPoison) << slot;
    EXPECT_EQ(Word(base + 160), kPoison) << slot;
  }
}

TEST_F(FillerTest, TheSpriteScratchBlockIsClearedToItsEnd) {
  Poison(kSpriteScratchBlockAddress, kSpriteScratchBlockBytes + 4);
  CallGuest(kClearSpriteScratchInitialiser);
  for (uint32_t offset = 0; offset < kSpriteScratchBlockBytes; offset += 4) {
    ASSERT_EQ(Word(kSpriteScratchBlockAddress + offset), 0u) << offset;
  }
  EXPECT_EQ(Word(kSpriteScratchBlockAddress + kSpriteScratchBlockBytes), kPoison);
}

TEST_F(FillerTest, SoundEngineDefaultsWordByWord) {
  const uint32_t record = gSoundEngineDefaults.address();
  EXPECT_EQ(record, 0x84B40210u);
  // The extra word is the one that the last entry of expected finds still poisoned.
  Poison(record, sizeof(SoundEngineDefaults) + 4);
  CallGuest(kFillSoundEngineDefaultsInitialiser);
  const uint32_t expected[] = {4, 0, Word(0x82002390), Word(0x82002388), Word(0x82002380), Word(0x8200237C),
                               0, 0, 0, 1, kPoison};
  for (uint32_t w = 0; w < std::size(expected); ++w) EXPECT_EQ(Word(record + 4 * w), expected[w]) << "+" << 4 * w;
  // If the image's floats were not loaded, both sides of the comparison above could be zero and
  // agree.
  EXPECT_NE(Word(0x82002390), 0u) << "the floats are the image's, not zeros";
}

// The engine reads the same record as its speaker ring at the same address.
TEST_F(FillerTest, TheDefaultsRecordIsTheEnginesSpeakerRing) {
  using soundengine::SpeakerRing;
  // Two types describe the same guest memory. A field moved in only one of them stops the build
  // here instead of giving shifted values at run time.
  static_assert(sizeof(SoundEngineDefaults) == sizeof(SpeakerRing));
  static_assert(offsetof(SoundEngineDefaults, count) == offsetof(SpeakerRing, count));
  static_assert(offsetof(SoundEngineDefaults, angles) == offsetof(SpeakerRing, angles));
  static_assert(offsetof(SoundEngineDefaults, first) == offsetof(SpeakerRing, first));
  EXPECT_EQ(gSoundEngineDefaults.address(), soundengine::kEngineSpeakerRing);
  CallGuest(kFillSoundEngineDefaultsInitialiser);
  const SpeakerRing& ring = *GuestRecord<SpeakerRing>(soundengine::kEngineSpeakerRing);
  ASSERT_EQ(ring.count, 4u);
  ASSERT_EQ(ring.first, 1u);
  // A count of 4 and a first of 1 put the angles at indices 1 to 4, so the last comparison is 3
  // against 4.
  for (uint32_t k = 1; k < 4; ++k) EXPECT_LT(float{ring.angles[k]}, float{ring.angles[k + 1]}) << "ascending at " << k;
  EXPECT_EQ(float{ring.angles[2]}, -30.0f) << "front left";
  EXPECT_EQ(float{ring.angles[3]}, 30.0f) << "front right";
}

}  // namespace
}  // namespace korvend::globals::test
