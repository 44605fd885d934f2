#pragma once
// Constants of the title image that the light code reads, named by role.
// K0 and K1 are the maths area's kZero and kOne.

#include "game/flow/ltet_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>

namespace korvend::flow {

// Light points: the radius added to a category's reach and the categories
// (0..2) whose record groups the point owns, in table order.
struct LtetPointRow {
  be_f32 radius;
  be_i32 category_count;  // 0..3
  be_i32 categories[3];
};
KORVEND_RECORD_SIZE(LtetPointRow, 20);
KORVEND_FIELD_AT(LtetPointRow, radius, 0);
KORVEND_FIELD_AT(LtetPointRow, category_count, 4);
KORVEND_FIELD_AT(LtetPointRow, categories, 8);

struct LtetCategoryRow {
  be_i32 group_size;  // records per point
  be_i32 priority;    // smaller lists first
  be_i32 fade_out_frames;
};
KORVEND_RECORD_SIZE(LtetCategoryRow, 12);
KORVEND_FIELD_AT(LtetCategoryRow, group_size, 0);
KORVEND_FIELD_AT(LtetCategoryRow, priority, 4);
KORVEND_FIELD_AT(LtetCategoryRow, fade_out_frames, 8);

extern ImageConstant<std::array<LtetPointRow, kLtetPointCount>> LtetPointTable;
extern ImageConstant<std::array<LtetCategoryRow, kLtetCategoryCount>> LtetCategoryTable;
// One light per category; its far distance is also the category's reach.
extern ImageConstant<std::array<LtetLightBlock, kLtetCategoryCount>> LtetCategoryTemplates;

// Luminance weights of a colour's green, blue and red.
extern ImageConstant<be_f64> kLuminanceWeightG;
extern ImageConstant<be_f64> kLuminanceWeightB;
extern ImageConstant<be_f64> kLuminanceWeightR;

// The point lights' fall-off scale: parameter 8 + n holds (1, R / span,
// far / span, 0), so a light fades from full at its near distance to none at
// its far one.
extern ImageConstant<be_f64> kLightFalloffScale;

// Stage light tracks. On two stages a static key light is replaced by a track
// of keyframes (entry, time) in ascending time, ended by entry 255; each
// stage's table pairs a key entry with its track and ends with key 255.
struct LightTrackKey {
  be_i32 key;
  be_u32 track;  // guest address of the keyframes, 0 = none
};
KORVEND_RECORD_SIZE(LightTrackKey, 8);
KORVEND_FIELD_AT(LightTrackKey, track, 4);

struct LightKeyframe {
  be_i32 entry;
  be_f32 time;
};
KORVEND_RECORD_SIZE(LightKeyframe, 8);
KORVEND_FIELD_AT(LightKeyframe, time, 4);

struct StageLightTrackWords {
  be_i32 first_stage;
  be_u32 first_table;  // guest address of LightTrackKey pairs
  be_i32 second_stage;
  be_u32 second_table;
};
KORVEND_RECORD_SIZE(StageLightTrackWords, 16);
KORVEND_FIELD_AT(StageLightTrackWords, first_table, 4);
KORVEND_FIELD_AT(StageLightTrackWords, second_stage, 8);
KORVEND_FIELD_AT(StageLightTrackWords, second_table, 12);

inline constexpr int32_t kLightTrackEnd = 255;

// The two stages' tables and tracks as the image holds them.
struct StageLightTrackData {
  LightTrackKey first_table[2];
  LightTrackKey second_table[2];
  LightKeyframe first_track[4];
  LightKeyframe second_track[3];
};

// Writes its own tracks' addresses into its tables when the image loads.
class StageLightTrackImage final : public GuestGlobal<StageLightTrackData> {
 public:
  explicit StageLightTrackImage(const char* name) : GuestGlobal<StageLightTrackData>(name) {}
  void WriteInitialValue(uint8_t* host) const override;
};

// Writes the two stages and the addresses of their tables.
class StageLightTrackWordsImage final : public GuestGlobal<StageLightTrackWords> {
 public:
  StageLightTrackWordsImage(const char* name, PinnedAt at, const StageLightTrackImage& data)
      : GuestGlobal<StageLightTrackWords>(name, at), data_(data) {}
  void WriteInitialValue(uint8_t* host) const override;

 private:
  const StageLightTrackImage& data_;
};

extern StageLightTrackImage StageLightTrackTables;
extern StageLightTrackWordsImage StageLightTracks;  // 0x8201ED18

// Replacement ids: pairs (id, replacement) ended by id 0xFFFFFFFF. The first
// pair is always the one for id 0x70002.
struct KeyReplacement {
  be_u32 id;
  be_u32 replacement;
};
KORVEND_RECORD_SIZE(KeyReplacement, 8);
KORVEND_FIELD_AT(KeyReplacement, replacement, 4);

inline constexpr uint32_t kKeyReplacementEnd = 0xFFFFFFFFu;
inline constexpr size_t kKeyReplacementCount = 2;  // the end marker included

extern ImageConstant<std::array<KeyReplacement, kKeyReplacementCount>> KeyReplacementTable;  // 0x8201ED28

}  // namespace korvend::flow
