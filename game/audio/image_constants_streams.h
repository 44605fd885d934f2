#pragma once
// Title-image data of the streams: the 23 category file names and records,
// the 942 stream records with their numbers, and the suffix a category's file
// name ends in when the stream index lists it.

#include "game/core/image_constants_text.h"
#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::audio {

// A stream's kind (1 plays at the bank kind's front level) and its length in
// seconds.
struct StreamRecord {
  be_i32 kind;
  be_f32 length;
};
KORVEND_RECORD_SIZE(StreamRecord, 8);
KORVEND_FIELD_AT(StreamRecord, kind, 0);
KORVEND_FIELD_AT(StreamRecord, length, 4);

constexpr uint32_t kStreamCategoryCount = 23;
constexpr uint32_t kStreamRecordCount = 942;
// Numbers above this one are streams of the bank; the categories are 0..22.
constexpr int32_t kLastCategoryNumber = 22;
// The stream kind music plays as.
constexpr int32_t kMusicStreamKind = 2;

using StreamFileName = core::ImageText<16>;
using StreamSuffix = core::ImageText<8>;

extern ImageConstant<StreamFileName> kStreamCategoryNameTexts[kStreamCategoryCount];
extern core::ImageAddressTable<kStreamCategoryCount> kStreamCategoryNames;  // 0x82515380
extern ImageConstant<std::array<StreamRecord, kStreamCategoryCount>> kStreamCategoryRecords;  // 0x82006B18
extern ImageConstant<std::array<StreamRecord, kStreamRecordCount>> kStreamRecords;           // 0x82006BD0
extern ImageConstant<std::array<be_i32, kStreamRecordCount>> kStreamNumbers;                 // 0x82005C60
extern ImageConstant<StreamSuffix> kStreamNameSuffix;                                        // 0x82008950

// A stream file's path: search root, separator, directory, file name.
extern ImageConstant<core::ImageText<4>> kStreamPathSeparator;   // 0x820023C4
extern ImageConstant<core::ImageText<12>> kStreamDirectory;      // 0x82008964
extern ImageConstant<core::ImageText<8>> kStreamBankOwnerTag;    // 0x82008980
extern ImageConstant<core::ImageText<12>> kStreamBankFileName;   // 0x82008988
// Callers give fade times in frames; the slots count clock microseconds.
extern ImageConstant<be_f32> kFadeTimeFactor;        // 0x82008958
// Attenuation is in tenths of a decibel: 20 dB a decade of amplitude.
extern ImageConstant<be_f32> kAttenuationPerDecade;  // 0x82001990
// Volume 1 takes the -340 base attenuation back to 0.
extern ImageConstant<be_f32> kVolumeScale;           // 0x8200895C

// The first stream numbers: the bank entries the game's code plays by code.
constexpr std::array<int32_t, 31> kPlayedStreamNumbers = {
    0x5501430D, 0x5501430E, 0x5501430F, 0x55014310, 0x55014343, 0x55014351, 0x55014307, 0x55014308,
    0x5501430A, 0x55014350, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61};

}  // namespace korvend::audio
