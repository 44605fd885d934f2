/*
 * Supplies the fixed data that takes a stream number to a file, a kind and a length. Categories
 * index their name and record tables directly by number, while the larger stream table is paired
 * with a table of numbers, entry k of one describing entry k of the other. Two constexpr helpers
 * fill the record and number tables, so their contents follow the header's counts. The remaining
 * constants are the pieces of a stream's path and the factors for fades and volume.
 */
#include "game/audio/image_constants_streams.h"

namespace korvend::audio {
namespace {

// Every demo stream lasts the stream writer's 2 s.
constexpr float kDemoStreamSeconds = 2.0f;
// Fillers take numbers of their own above every code the game plays.
constexpr int32_t kFillerStreamNumberBase = 0x56000000;

// Gives all N records the same music kind and length; the template serves both the 23 category
// records and the 942 stream records.
template <size_t N>
constexpr std::array<StreamRecord, N> MusicRecords() {
  std::array<StreamRecord, N> records{};
  for (StreamRecord& record : records) record = {be_i32{kMusicStreamKind}, be_f32{kDemoStreamSeconds}};
  return records;
}

// The first 31 entries are the codes the game plays and the rest are the filler base plus their
// own index, so no number occurs twice: entry 31 is 0x5600001F and the last, 941, is 0x560003AD.
// The highest played code, 0x55014351, stays below the fillers. The numbers are not sorted, since
// the played codes keep the header's order.
constexpr std::array<be_i32, kStreamRecordCount> StreamNumbers() {
  std::array<be_i32, kStreamRecordCount> numbers{};
  for (uint32_t k = 0; k < kStreamRecordCount; ++k) {
    numbers[k] = be_i32{k < kPlayedStreamNumbers.size() ? kPlayedStreamNumbers[k]
                                                        : kFillerStreamNumberBase + static_cast<int32_t>(k)};
  }
  return numbers;
}

}  // namespace

// 22 the start-up stream and 13, 14 the game-over jingles play once; the
// callers' music (1, 9-12, 17, 20, 21) loops, and the other categories share
// one loop.
ImageConstant<StreamFileName> kStreamCategoryNameTexts[kStreamCategoryCount] = {
    {"kStreamCategory0", core::MakeImageText<16>("loop.wav")},     {"kStreamCategory1", core::MakeImageText<16>("music01.wav")},
    {"kStreamCategory2", core::MakeImageText<16>("loop.wav")},     {"kStreamCategory3", core::MakeImageText<16>("loop.wav")},
    {"kStreamCategory4", core::MakeImageText<16>("loop.wav")},     {"kStreamCategory5", core::MakeImageText<16>("loop.wav")},
    {"kStreamCategory6", core::MakeImageText<16>("loop.wav")},     {"kStreamCategory7", core::MakeImageText<16>("loop.wav")},
    {"kStreamCategory8", core::MakeImageText<16>("loop.wav")},     {"kStreamCategory9", core::MakeImageText<16>("music09.wav")},
    {"kStreamCategory10", core::MakeImageText<16>("music10.wav")}, {"kStreamCategory11", core::MakeImageText<16>("music11.wav")},
    {"kStreamCategory12", core::MakeImageText<16>("music12.wav")}, {"kStreamCategory13", core::MakeImageText<16>("jingle13.wav")},
    {"kStreamCategory14", core::MakeImageText<16>("jingle14.wav")}, {"kStreamCategory15", core::MakeImageText<16>("loop.wav")},
    {"kStreamCategory16", core::MakeImageText<16>("loop.wav")},    {"kStreamCategory17", core::MakeImageText<16>("music17.wav")},
    {"kStreamCategory18", core::MakeImageText<16>("loop.wav")},    {"kStreamCategory19", core::MakeImageText<16>("loop.wav")},
    {"kStreamCategory20", core::MakeImageText<16>("music20.wav")}, {"kStreamCategory21", core::MakeImageText<16>("music21.wav")},
    {"kStreamCategory22", core::MakeImageText<16>("startup.wav")},
};

// Entry k points to the name text of category k, so the position in this list is the category
// number and must not be rearranged.
core::ImageAddressTable<kStreamCategoryCount> kStreamCategoryNames{
    "kStreamCategoryNames", PinnedAt{0x82515380},
    {&kStreamCategoryNameTexts[0], &kStreamCategoryNameTexts[1], &kStreamCategoryNameTexts[2],
     &kStreamCategoryNameTexts[3], &kStreamCategoryNameTexts[4], &kStreamCategoryNameTexts[5],
     &kStreamCategoryNameTexts[6], &kStreamCategoryNameTexts[7], &kStreamCategoryNameTexts[8],
     &kStreamCategoryNameTexts[9], &kStreamCategoryNameTexts[10], &kStreamCategoryNameTexts[11],
     &kStreamCategoryNameTexts[12], &kStreamCategoryNameTexts[13], &kStreamCategoryNameTexts[14],
     &kStreamCategoryNameTexts[15], &kStreamCategoryNameTexts[16], &kStreamCategoryNameTexts[17],
     &kStreamCategoryNameTexts[18], &kStreamCategoryNameTexts[19], &kStreamCategoryNameTexts[20],
     &kStreamCategoryNameTexts[21], &kStreamCategoryNameTexts[22]}};

// The three tables lie end to end in the image: 942 numbers of 4 bytes from 0x82005C60 end at
// 0x82006B18, and 23 records of 8 bytes from there end at 0x82006BD0, where the stream records
// begin. Raising either count without moving the addresses would make them overlap.
ImageConstant<std::array<StreamRecord, kStreamCategoryCount>> kStreamCategoryRecords{
    "kStreamCategoryRecords", PinnedAt{0x82006B18}, MusicRecords<kStreamCategoryCount>()};
ImageConstant<std::array<StreamRecord, kStreamRecordCount>> kStreamRecords{
    "kStreamRecords", PinnedAt{0x82006BD0}, MusicRecords<kStreamRecordCount>()};
ImageConstant<std::array<be_i32, kStreamRecordCount>> kStreamNumbers{"kStreamNumbers", PinnedAt{0x82005C60},
                                                                     StreamNumbers()};
ImageConstant<StreamSuffix> kStreamNameSuffix{"kStreamNameSuffix", PinnedAt{0x82008950},
                                              core::MakeImageText<8>(".wav")};

// The root "game:\\" ends in its separator; the "." step names its folder.
ImageConstant<core::ImageText<4>> kStreamPathSeparator{"kStreamPathSeparator", PinnedAt{0x820023C4},
                                                       core::MakeImageText<4>(".")};
// With the root and the step before it, a full path reads "game:\.\stream\loop.wav"; the
// separators at both ends are part of this text.
ImageConstant<core::ImageText<12>> kStreamDirectory{"kStreamDirectory", PinnedAt{0x82008964},
                                                    core::MakeImageText<12>("\\stream\\")};
// Seven characters and the terminator fill the eight bytes exactly, so a longer tag needs a larger
// type.
ImageConstant<core::ImageText<8>> kStreamBankOwnerTag{"kStreamBankOwnerTag", PinnedAt{0x82008980},
                                                      core::MakeImageText<8>("StrmBnk")};
ImageConstant<core::ImageText<12>> kStreamBankFileName{"kStreamBankFileName", PinnedAt{0x82008988},
                                                       core::MakeImageText<12>("music.bnk")};
// One frame at 60 a second in microseconds, 1000000 / 60: a fade of 30 frames lasts about 500000.
ImageConstant<be_f32> kFadeTimeFactor{"kFadeTimeFactor", PinnedAt{0x82008958}, be_f32{16666.667f}};
// Multiplies a base-10 logarithm: an amplitude ratio of 0.1 is 200 tenths, or 20 dB.
ImageConstant<be_f32> kAttenuationPerDecade{"kAttenuationPerDecade", PinnedAt{0x82001990}, be_f32{200.0f}};
// The product is linear in the volume: 0.5 gives -170, half of what full volume takes off.
ImageConstant<be_f32> kVolumeScale{"kVolumeScale", PinnedAt{0x8200895C}, be_f32{-340.0f}};

}  // namespace korvend::audio
