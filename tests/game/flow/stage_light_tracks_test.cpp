// Stage light tracks: the key light copied on ordinary stages, keyframe
// lights chosen and blended on the tracked ones, and the authored tables.

#include "game/flow/stage_light_tracks.h"
#include "game/flow/game_state.h"
#include "game/flow/image_constants_lights.h"
#include "game/flow/ltet_records.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

namespace korvend::flow {
namespace {

// Four different entries, so a result can be traced to the entry it came from.
constexpr int32_t kKey = 1, kFirst = 5, kSecond = 6, kDestination = 50;

LtetEntry& Entry(int32_t index) { return gLtetPool->entries[index]; }

// Compares bytes rather than values, so only an exact copy passes.
bool SameBlock(const LtetLightBlock& a, const LtetLightBlock& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

// Gives every float its own value: with base 40, word 3 holds 43. The loop skips word 0, and the
// type is written last so that no float overwrites it.
void FillBlock(LtetLightBlock& block, int32_t type, float base) {
  auto* floats = reinterpret_cast<be_f32*>(&block);
  for (size_t i = 1; i < sizeof(block) / sizeof(be_f32); ++i) floats[i] = base + static_cast<float>(i);
  block.type = type;
}

// The tests rewrite track words and tables that live in the loaded title image, which is loaded
// once for the suite. Each test therefore saves them first and puts them back at the end. The
// blocks get bases far enough apart that a copy from the wrong entry is noticed.
class StageLightTracksTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    saved_words_ = *StageLightTracks;
    saved_data_ = *StageLightTrackTables;
    std::memset(static_cast<void*>(gLtetPool->entries), 0, sizeof(gLtetPool->entries));
    FillBlock(Entry(kKey).current, kLtetDirectionalLight, 100.0f);
    FillBlock(Entry(kFirst).current, kLtetDirectionalLight, 0.0f);
    FillBlock(Entry(kSecond).current, kLtetPointLight, 40.0f);
    FillBlock(Entry(kLtetNoEntry).current, kLtetDirectionalLight, -50.0f);
    FillBlock(Entry(kDestination).current, kLtetPointLight, 1000.0f);
    FillBlock(Entry(kDestination).target, kLtetPointLight, 2000.0f);
    // Any value but 0 serves: a copy has to clear it and a blend has to leave it.
    Entry(kDestination).fade_frames = 7;
  }
  void TearDown() override {
    *StageLightTracks = saved_words_;
    *StageLightTrackTables = saved_data_;
  }

  // The first tracked stage with one track for kKey: the given keyframes.
  static void UseTrack(std::initializer_list<LightKeyframe> keyframes) {
    // Builds the smallest complete set of tables: the keyframes, their end marker, one row for
    // kKey and the table's end marker. An empty list puts the end marker at index 0.
    StageLightTrackData& data = *StageLightTrackTables;
    size_t k = 0;
    for (const LightKeyframe& keyframe : keyframes) data.first_track[k++] = keyframe;
    data.first_track[k] = {kLightTrackEnd, 0.0f};
    // Rows hold guest addresses, not host pointers, so the track's address is the tables' guest
    // address plus the member's offset.
    data.first_table[0] = {kKey, StageLightTrackTables.address() +
                                     static_cast<uint32_t>(offsetof(StageLightTrackData, first_track))};
    data.first_table[1] = {kLightTrackEnd, 0u};
    // Makes the first tracked stage current, so the lookup goes to the table just written.
    SetStageNumber(StageLightTracks->first_stage);
  }

  // A copy puts the source's current block into both current and target and clears the fade, so
  // nothing is left to fade towards.
  static void ExpectCopyOf(int32_t source) {
    const LtetEntry& destination = Entry(kDestination);
    EXPECT_TRUE(SameBlock(destination.current, Entry(source).current)) << "current is entry " << source;
    EXPECT_TRUE(SameBlock(destination.target, Entry(source).current)) << "target is entry " << source;
    EXPECT_EQ(destination.fade_frames, 0);
  }

  StageLightTrackWords saved_words_;
  StageLightTrackData saved_data_;
};

TEST_F(StageLightTracksTest, WithoutATrackTheKeyLightIsCopied) {
  // For stage numbers that are not negative, the sum plus one is larger than either tracked stage,
  // so it equals neither.
  SetStageNumber(StageLightTracks->first_stage + StageLightTracks->second_stage + 1);
  EXPECT_EQ(ApplyStageEntryTrack(kDestination, kKey, 5.0f), kKey);
  ExpectCopyOf(kKey);
  // A tracked stage whose table has no track for this key.
  UseTrack({{kFirst, 0.0f}, {kSecond, 10.0f}});
  // UseTrack always writes a row for kKey, so the row is renamed afterwards; the track is then
  // there but no key matches.
  StageLightTrackTables->first_table[0].key = kKey + 1;
  // The first call already left a copy of the key light here. Without new contents the second
  // check would pass even if nothing were copied.
  FillBlock(Entry(kDestination).current, kLtetPointLight, 1000.0f);
  FillBlock(Entry(kDestination).target, kLtetPointLight, 2000.0f);
  ApplyStageEntryTrack(kDestination, kKey, 5.0f);
  ExpectCopyOf(kKey);
}

TEST_F(StageLightTracksTest, OutsideTheKeyframesTheNearestLightIsCopied) {
  struct Row {
    float time;
    int32_t copied;
  };
  // Time 10 falls exactly on the last keyframe and must give a full copy. A blend with factor 1
  // would match in direction and colours but keep the destination's own type, positions and
  // target.
  for (const Row row : {Row{-3.0f, kFirst}, Row{12.0f, kSecond}, Row{10.0f, kSecond}}) {
    SCOPED_TRACE(row.time);
    UseTrack({{kFirst, 0.0f}, {kSecond, 10.0f}});
    ApplyStageEntryTrack(kDestination, kKey, row.time);
    ExpectCopyOf(row.copied);
  }
  // One entry at both ends, and an empty track (the end marker: no light).
  UseTrack({{kFirst, 0.0f}, {kFirst, 10.0f}});
  // Time 5 lies between the two keyframes, but both name the same entry, so its whole block is
  // copied instead of blended.
  ApplyStageEntryTrack(kDestination, kKey, 5.0f);
  ExpectCopyOf(kFirst);
  UseTrack({});
  ApplyStageEntryTrack(kDestination, kKey, 5.0f);
  // With no keyframe to take, the block of kLtetNoEntry is used; its base of -50 tells it from the
  // key light.
  ExpectCopyOf(kLtetNoEntry);
}

TEST_F(StageLightTracksTest, BetweenKeyframesOnlyDirectionAndColoursAreBlended) {
  UseTrack({{kFirst, 0.0f}, {kSecond, 10.0f}});
  // A full copy of the entry, because the call changes it in place and the fields it must not
  // touch are compared later.
  const LtetEntry before = Entry(kDestination);
  EXPECT_EQ(ApplyStageEntryTrack(kDestination, kKey, 2.5f), kKey);
  const LtetEntry& after = Entry(kDestination);
  const LtetLightBlock& from = Entry(kFirst).current;
  const LtetLightBlock& to = Entry(kSecond).current;
  // Time 2.5 in the span from 0 to 10 gives the factor 0.25. The two blocks differ by 40 in every
  // float, so each blended value lies 10 above the first light's: 3 and 43 give 13.
  auto quarter = [](float a, float b) { return a + (b - a) * 0.25f; };
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(after.current.direction[i], quarter(from.direction[i], to.direction[i]));
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(after.current.diffuse[i], quarter(from.diffuse[i], to.diffuse[i]));
    EXPECT_FLOAT_EQ(after.current.specular[i], quarter(from.specular[i], to.specular[i]));
    EXPECT_FLOAT_EQ(after.current.hemisphere[i], quarter(from.hemisphere[i], to.hemisphere[i]));
    EXPECT_FLOAT_EQ(after.current.ambient[i], quarter(from.ambient[i], to.ambient[i]));
  }
  // From here on the fields must keep the destination's old values, including the target block and
  // the fade of 7, which a copy would have replaced.
  EXPECT_EQ(after.current.type, before.current.type);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(after.current.position[i], before.current.position[i]);
  EXPECT_EQ(after.current.near_distance, before.current.near_distance);
  EXPECT_EQ(after.current.far_distance, before.current.far_distance);
  EXPECT_TRUE(SameBlock(after.target, before.target));
  EXPECT_EQ(after.fade_frames, 7);
}

// The key is returned even though nothing is written, so the return value does not tell whether
// the destination was valid.
TEST_F(StageLightTracksTest, ADestinationOutsideTheEntriesIsLeftAlone) {
  std::vector<uint8_t> before(sizeof(gLtetPool->entries));
  std::memcpy(before.data(), gLtetPool->entries, before.size());
  for (int32_t destination : {255, -1, 300}) {
    EXPECT_EQ(ApplyStageEntryTrack(destination, kKey, 5.0f), kKey);
    EXPECT_EQ(std::memcmp(gLtetPool->entries, before.data(), before.size()), 0) << destination;
  }
}

// The authored tracks: tables ended by key 255, each key a static entry, each
// track's times ascending and ended by entry 255.
TEST_F(StageLightTracksTest, AuthoredTracksAreOrderedAndEnded) {
  // Limits both walks, so data without an end marker fails a check below instead of being read on
  // and on.
  constexpr int kBound = 32;
  const StageLightTrackWords& words = *StageLightTracks;
  for (uint32_t table : {words.first_table.get(), words.second_table.get()}) {
    ASSERT_NE(table, 0u);
    // The words hold guest addresses; they are turned into host pointers here before the rows can
    // be walked.
    const LightTrackKey* pair = GuestRecord<LightTrackKey>(table);
    int pairs = 0;
    for (; pair->key != kLightTrackEnd && pairs < kBound; ++pair, ++pairs) {
      EXPECT_GE(pair->key, 0);
      EXPECT_LT(pair->key, kLtetStaticEntryCount);
      ASSERT_NE(pair->track.get(), 0u);
      const LightKeyframe* keyframe = GuestRecord<LightKeyframe>(pair->track);
      int frames = 0;
      for (; keyframe->entry != kLightTrackEnd && frames < kBound; ++keyframe, ++frames) {
        EXPECT_GE(keyframe->entry, 0);
        EXPECT_LT(keyframe->entry, kLtetStaticEntryCount);
        if (frames > 0) {
          // The previous keyframe may be read because frames is above 0. Times must rise strictly:
          // two equal ones would leave no span to blend over.
          EXPECT_GT(keyframe->time, keyframe[-1].time);
        }
      }
      EXPECT_LT(frames, kBound) << "a track ends with entry 255";
      EXPECT_GT(frames, 0);
    }
    EXPECT_LT(pairs, kBound) << "a table ends with key 255";
    EXPECT_GT(pairs, 0);
  }
  // If both were the same stage, one stage number would stand for two tables.
  EXPECT_NE(words.first_stage, words.second_stage);
}

}  // namespace
}  // namespace korvend::flow
