// The marker boards over bank 2's demo model: the pattern expansion by key,
// the set-up of the markers and the centre, and the normal, replay and menu
// drivers frame by frame.

#include "game/figures/activities/activity_kinds.h"
#include "game/figures/activities/activity_marker_drivers.h"
#include "game/figures/activities/activity_marker_setup.h"
#include "game/figures/activities/image_constants_markers.h"
#include "game/figures/activities/keyed_activity_task.h"
#include "game/figures/activities/menu_marker_driver.h"
#include "game/flow/game_state.h"
#include "game/memory/heap_set.h"
#include "game/scene/scene_object.h"
#include "game/settings/settings_records.h"
#include "game/stage_events/stage_event_status.h"
#include "game/stage_events/stage_event_table.h"
#include "game/ui/menu_result_screen.h"
#include "game/ui/game_memory.h"
#include "game/ui/results_screen.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/installed_scene_banks.h"
#include "tests/support/keyed_activities.h"
#include "tests/support/screen_task_modules.h"
#include "tools/scene_package_writer.h"
#include "tests/support/cue_requests.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace korvend::figures {
namespace {

// Null gives an empty string, so objects without a name can be compared like the others.
std::string Text(uint32_t address) { return address == 0u ? std::string() : std::string(ReadGuestString(address)); }

// A test asks Board for a body with its markers set up, steps a driver on it and reads the
// markers, the centre and the cues back. Body alone gives a cleared body for tests that call a
// single routine.
class MarkerBoardTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    test::ResetScreenTaskModules();
    banks_.Install(2, tools::DemoSceneBanks()[2].second);
    stage_events::ResetStageEventStatus();
    korvend::test::ResetCueRequests();
    test::CreateKeyedActivitiesNow();
  }
  void TearDown() override {
    for (uint32_t body : bodies_) ReleaseActivityObjects(body);
  }

  // The cleared body of a fresh entry with the body's key `key`; the task
  // is made again once its three entries are taken.
  uint32_t Body(int32_t key) {
    // Once every entry is taken, the bodies handed out so far are released and the task is made
    // anew. An address from an earlier call must not be used after that, so a test can hold only a
    // few bodies at a time.
    if (bodies_.size() == kTask47EntrySlots) {
      for (uint32_t body : bodies_) ReleaseActivityObjects(body);
      bodies_.clear();
      test::CreateKeyedActivitiesNow();
    }
    // The entry's key is separate from the body's: entries count up from 100, so several bodies
    // with the same body key can exist side by side.
    const int32_t entry_key = 100 + static_cast<int32_t>(bodies_.size());
    EXPECT_EQ(StartTask47Entry(entry_key), 1u);
    const uint32_t body = ActivityBodyOf(FindTask47Entry(entry_key));
    // Zeros let a test recognise a field that the routine left alone. The key has to be stored
    // after the clearing.
    std::memset(static_cast<void*>(&B(body)), 0, sizeof(ActivityBody));
    B(body).key = key;
    bodies_.push_back(body);
    return body;
  }
  // A board set up for `key` over the given records.
  uint32_t Board(int32_t key, const std::vector<ActivityRecord>& records, int32_t hold = 0) {
    const uint32_t body = Body(key);
    // Without a pattern to read, the set-up adds no records of its own. The records, their count
    // and the timer are written after it, so they are what the driver sees first.
    gStageEventBlockOff();
    SetupActivityMarkers(body);
    ActivityBody& b = B(body);
    for (size_t i = 0; i < records.size(); ++i) b.records[i] = records[i];
    b.record_count = static_cast<int32_t>(records.size());
    b.hold_timer = hold;
    return body;
  }
  // As a signed byte 0xFF is -1, the negative count for which the layout reads no pattern.
  static void gStageEventBlockOff() { stage_events::gStageEventStatus->progress.completed = 0xFF; }
  static ActivityBody& B(uint32_t body) { return *GuestRecord<ActivityBody>(body); }
  static ActivityMarkerRecord& M(uint32_t body, int32_t k) { return B(body).markers[k]; }
  // An empty handle and an object without a start label both give an empty string.
  static std::string StartLabel(scene::SceneHandlePtr handle) {
    if (!*handle || !(*handle)->start_label) return {};
    return Text((*handle)->start_label->name);
  }
  // The names of the object's nodes without the hide flag (unnamed ones as "").
  static std::vector<std::string> ShownNodes(scene::SceneHandlePtr handle) {
    std::vector<std::string> shown;
    // The handle must hold an object here; only StartLabel accepts an empty one.
    const scene::SceneObject& o = **handle;
    for (int32_t i = 0; i < o.node_count.get(); ++i) {
      const scene::SceneNode& node = o.node_buffer.get()[i];
      if ((node.flags.get() & scene::kSceneNodeHidden) == 0u) shown.push_back(Text(node.desc->name));
    }
    return shown;
  }
  static std::string Label(const AnimPair& pair) { return Text(pair[0].get()); }

  GuestThreadContext thread_;
  test::InstalledSceneBanks banks_;
  std::vector<uint32_t> bodies_;
};

// One cell of a pattern as the test feeds it in. Flags of 0 mark the cell as empty, whatever its
// code.
struct Cell {
  int8_t code;
  uint8_t flags;
};
// The part of an activity record that the expansion fills, with an equality so that whole lists
// can be compared.
struct Rec {
  int8_t code;
  uint8_t flags, extra;
  bool operator==(const Rec&) const = default;
};

TEST_F(MarkerBoardTest, APatternExpandsIntoTheRecordListByItsKey) {
  struct Case {
    const char* name;
    int32_t key;
    // The pattern's count byte is the index of the last cell, not the number of cells: 1 means
    // cells 0 and 1.
    int8_t n;
    std::vector<Cell> cells;
    int32_t word_b;
    std::vector<Rec> records;
    // An inserted record is not always counted. With key 3, (5, 3) and (8, 1) fill three records
    // but give a count of 2 and a last record of 1. The code 6 case and the key 2 case do include
    // it, with 4 and 5.
    int32_t count, last;
  };
  // Cells 0 to 31 are what the largest accepted count covers, so a count of 40 still ends with 32
  // records.
  std::vector<Cell> thirty_two_ones(32, Cell{1, 1});
  std::vector<Cell> thirty_two_fives(32, Cell{5, 2});
  std::vector<Rec> ones(32, Rec{1, 1, 0});
  std::vector<Rec> fives;
  // Each (5, 2) cell brings a (-2, 1) behind it, so 32 cells would need 64 records. The list has
  // room for 35: seventeen pairs and one more cell.
  for (int i = 0; i < 17; ++i) fives.insert(fives.end(), {Rec{5, 2, 0}, Rec{-2, 1, 0}});
  fives.push_back({5, 2, 0});
  const Case cases[] = {
      {"(5, 3) inserts (-2, 1) and moves cell 1 to record 2", 3, 1, {{5, 3}, {8, 1}}, 0,
       {{5, 3, 0}, {-2, 1, 0}, {8, 1, 0}}, 2, 1},
      {"(5, 1) inserts nothing", 3, 0, {{5, 1}}, 0, {{5, 1, 0}}, 1, 0},
      {"(13, 1) copied, (13, 2) followed by (-3, 1), code 6 sets the last record", 3, 2, {{13, 1}, {13, 2}, {6, 1}}, 0,
       {{13, 1, 0}, {13, 2, 0}, {-3, 1, 0}, {6, 1, 0}}, 4, 3},
      {"an empty cell leaves its record", 3, 1, {{4, 0}, {8, 1}}, 0, {{0, 0, 0}, {8, 1, 0}}, 1, 1},
      {"key 5, word B 0: 16 only at n - 1, followed by (-5, v)", 5, 2, {{16, 1}, {16, 2}, {9, 0}}, 0,
       {{0, 0, 0}, {16, 2, 1}, {-5, 2, 1}}, 2, 2},
      {"key 5, word B set: 16 copied anywhere", 5, 2, {{16, 1}, {16, 2}, {9, 0}}, 1, {{16, 1, 1}, {16, 2, 1}}, 2, 2},
      {"key 5: 19 at n - 1 followed by (-4, v)", 5, 1, {{19, 3}, {9, 0}}, 0, {{19, 3, 1}, {-4, 3, 1}}, 2, 1},
      {"key 5: 22 only at n - 1, followed by (-6, v)", 5, 2, {{22, 1}, {22, 3}, {9, 0}}, 1,
       {{0, 0, 0}, {22, 3, 1}, {-6, 3, 1}}, 2, 2},
      {"other keys copy 16, 19 and 22", 3, 2, {{16, 1}, {19, 1}, {22, 1}}, 0, {{16, 1, 0}, {19, 1, 0}, {22, 1, 0}}, 3,
       2},
      {"key 2 lights at once up to the first (-2)", 2, 3, {{1, 1}, {5, 2}, {7, 1}, {8, 1}}, 0,
       {{1, 1, 0}, {5, 2, 0}, {-2, 1, 0}, {7, 1, 1}, {8, 1, 1}}, 5, 4},
      {"key 1 lights every record at once", 1, 1, {{3, 1}, {4, 1}}, 0, {{3, 1, 1}, {4, 1, 1}}, 2, 1},
      {"a count above 31 is taken as 31", 3, 40, thirty_two_ones, 0, ones, 32, 31},
      {"records past the 35th are dropped", 3, 31, thirty_two_fives, 0, fives, 32, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stage_events::gStageEventStatus->end_result = c.word_b;
    const uint32_t body = Body(c.key);
    std::array<uint8_t, kMarkerPatternSize> pattern{};
    // Byte 0 is the header, which the body must keep, and byte 1 the count. The cells follow as
    // pairs of code and flags, so cell 1 lies in bytes 4 and 5.
    pattern[0] = 0x5A;
    pattern[1] = static_cast<uint8_t>(c.n);
    for (size_t k = 0; k < c.cells.size(); ++k) {
      pattern[2 + 2 * k] = static_cast<uint8_t>(c.cells[k].code);
      pattern[3 + 2 * k] = c.cells[k].flags;
    }
    ExpandActivityPattern(body, pattern.data());
    const ActivityBody& b = B(body);
    std::vector<Rec> records;
    for (size_t i = 0; i < c.records.size(); ++i) records.push_back({b.records[i].code, b.records[i].flags, b.records[i].extra});
    EXPECT_EQ(records, c.records);
    // A full list has no record behind it to look at, so the check applies to shorter ones only.
    if (c.records.size() < kActivityRecordCount) {
      EXPECT_EQ(b.records[c.records.size()].flags, 0) << "nothing after";
    }
    EXPECT_EQ(b.record_count.get(), c.count);
    EXPECT_EQ(b.last_record, c.last);
    EXPECT_EQ(b.pattern_header, 0x5A);
  }
}

TEST_F(MarkerBoardTest, TheSourceTheHoldTimerAndThePairFollowTheKeyAndMode) {
  struct Case {
    const char* name;
    int32_t key, mode;
    bool pattern;
    // The timer counts frames, 60 to a second.
    int32_t records, hold;
    // Null means that the key sets no pair, so the zeros of the cleared body must remain.
    const AnimPair* pair;
  };
  const Case cases[] = {
      {"a negative count: no record, no timer", 3, 0, false, 0, 0, &*kLayoutAnimDefault},
      {"key 3", 3, 0, true, 1, 0, &*kLayoutAnimDefault},
      {"key 1 holds a second", 1, 0, true, 1, 60, &*kLayoutAnimDefault},
      {"key 5 holds a second", 5, 0, true, 1, 60, &*kLayoutAnimDefault},
      {"key 2 holds a second with its own pair", 2, 0, true, 1, 60, &*kLayoutAnimKey2},
      {"key 1 without a pattern keeps its timer", 1, 0, false, 0, 0, &*kLayoutAnimDefault},
      {"key 4 in mode 0 reads no pattern", 4, 0, true, 0, 0, &*kLayoutAnimDefault},
      {"key 4 in mode 1 reads no pattern", 4, 1, true, 0, 0, &*kLayoutAnimDefault},
      {"key 4 in mode 2 without a roster", 4, 2, true, 0, 0, &*kLayoutAnimDefault},
      {"key 0 takes neither timer nor pair", 0, 0, true, 1, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stage_events::StageProgressBlock& block = stage_events::gStageEventStatus->progress;
    block.completed = c.pattern ? 0 : 0xFF;
    block.rows[0] = {6, 1};
    const uint32_t body = Body(c.key);
    // Set after Body, which clears the mode with everything else.
    B(body).mode = c.mode;
    ChooseActivityLayout(body);
    const ActivityBody& b = B(body);
    EXPECT_EQ(b.record_count.get(), c.records);
    EXPECT_EQ(b.hold_timer.get(), c.hold);
    EXPECT_EQ(b.centre_pair[0].get(), c.pair ? (*c.pair)[0].get() : 0u);
    EXPECT_EQ(b.centre_pair[1].get(), c.pair ? (*c.pair)[1].get() : 0u);
  }
}

TEST_F(MarkerBoardTest, TheSetUpCreatesEmptyMarkersAndACentreShowingOnlyItsThreeNodes) {
  // The set-up reads the player record to choose the centre's third node, so the type and variant
  // must be in place before Board is called.
  player::PlayerRecordAt(0)->type = 1;
  player::PlayerRecordAt(0)->variant = 2;
  const uint32_t body = Board(3, {});
  for (int32_t k = 0; k < kActivityMarkerCount; ++k) {
    EXPECT_TRUE(*MarkerHandle(body, k)) << k;
    EXPECT_FALSE((*MarkerHandle(body, k))->model) << "created empty: " << k;
    EXPECT_EQ(M(body, k).state.get(), 0);
  }
  const scene::SceneHandlePtr centre = CentreHandle(body);
  ASSERT_TRUE(*centre);
  EXPECT_EQ(test::SelectedSceneNodeName(centre), "act_ctr");
  const std::vector<std::string> shown = ShownNodes(centre);
  EXPECT_EQ(shown, (std::vector<std::string>{"ctr_v07", "ctr_core", "ctr_ring"}))
      << "the two fixed nodes and type 1 variant 2's; every other node carries the flag";
  EXPECT_EQ(StartLabel(centre), "idle_s");
  // No marker has been lit yet; 0 could not say so, because it is a marker's own index.
  EXPECT_EQ(B(body).last_lit_marker.get(), -1);

  player::PlayerRecordAt(0)->type = 3;  // outside the centre's table
  const uint32_t other = Board(3, {});
  EXPECT_EQ(ShownNodes(CentreHandle(other)), (std::vector<std::string>{"ctr_core", "ctr_ring"}));
}

TEST_F(MarkerBoardTest, RecordsAreCompleteWhenAllInUseAreDoneOrMoreThanSixteenArePlayed) {
  struct Case {
    // In these flags 0x80 marks a record in use and 0x20 one that is done, so 0xA0 is both. Two
    // unfinished records still count as complete with a count of 17. A list with none in use is
    // not complete, even if a record carries 0x20.
    std::vector<uint8_t> flags;
    int32_t count;
    uint32_t complete;
  };
  const Case cases[] = {
      {{}, 0, 0},
      {{0x80, 0x80}, 17, 1},
      {{0xA0, 0xA0}, 2, 1},
      {{0xA0, 0x80}, 2, 0},
      {{0x20, 0x01}, 2, 0},
  };
  for (const Case& c : cases) {
    const uint32_t body = Body(3);
    for (size_t i = 0; i < c.flags.size(); ++i) B(body).records[i].flags = c.flags[i];
    B(body).record_count = c.count;
    EXPECT_EQ(AreActivityRecordsComplete(body), c.complete) << c.count;
  }
}

TEST_F(MarkerBoardTest, WithoutRecordsNoMarkerLightsAndTheCentreStaysStill) {
  const uint32_t body = Board(3, {});
  for (int i = 0; i < 3; ++i) UpdateActivityMarkers(body);
  for (int32_t k = 0; k < kActivityMarkerCount; ++k) {
    // This driver moves a marker from 0, as created, to 1 when idle, 2 while lighting and 3 when
    // lit.
    EXPECT_EQ(M(body, k).state.get(), k == 26 ? 0 : 1) << "marker 26 waits for a complete list: " << k;
    EXPECT_EQ(B(body).draw_order[k].get(), k);
  }
  // The model is missing after the set-up and is installed by the first update, which also selects
  // the marker's node.
  EXPECT_EQ(test::SelectedSceneNodeName(MarkerHandle(body, 3)), "mk_03");
  EXPECT_EQ(StartLabel(MarkerHandle(body, 3)), "idle_s");
  EXPECT_EQ(B(body).centre_state.get(), 0);
  EXPECT_TRUE(korvend::test::PlayedCues().empty());
}

TEST_F(MarkerBoardTest, ARecordWithoutExtraLightsAtOnceAndTheHoldTimerHoldsTheOthersReached) {
  // The last field of a record is what separates the two. With 0 the marker goes straight to lit,
  // and with 1 it waits for the timer and then plays its lighting animation.
  const uint32_t body = Board(3, {{0, 0x80, 0}, {5, 0x80, 1}}, 2);
  UpdateActivityMarkers(body);
  EXPECT_EQ(M(body, 0).state.get(), 3) << "lit in its first frame, hold timer or not";
  EXPECT_EQ(StartLabel(MarkerHandle(body, 0)), "lit_s");
  EXPECT_EQ(B(body).lit_count.get(), 1);
  EXPECT_EQ(M(body, 5).state.get(), 1) << "held";
  // Being reached is noted while the timer still holds the marker back, and the draw order already
  // follows it: 5 and 6 have changed places.
  EXPECT_EQ(M(body, 5).reached.get(), 1);
  EXPECT_EQ(B(body).draw_order[5].get(), 6) << "drawn above its successor already";
  EXPECT_EQ(B(body).draw_order[6].get(), 5);
  EXPECT_TRUE(korvend::test::PlayedCues().empty());
  // The timer of 2 is used up by the first two updates, so the third is the first that may light
  // marker 5.
  UpdateActivityMarkers(body);
  EXPECT_EQ(M(body, 5).state.get(), 1);
  UpdateActivityMarkers(body);
  EXPECT_EQ(M(body, 5).state.get(), 2) << "the timer ran out";
  EXPECT_EQ(StartLabel(MarkerHandle(body, 5)), "lt_s");
  EXPECT_EQ(B(body).last_lit_marker.get(), 5);
  int frames = 0;
  // The bound keeps an animation that never ends from hanging the test; the check below then fails
  // instead.
  while (M(body, 5).state.get() == 2 && frames < 100) {
    UpdateActivityMarkers(body);
    ++frames;
  }
  EXPECT_EQ(M(body, 5).state.get(), 3);
  EXPECT_EQ(M(body, 5).lit.get(), 1);
  EXPECT_EQ(B(body).lit_count.get(), 2);
}

TEST_F(MarkerBoardTest, ThePredecessorsLastActiveRecordPicksTheNodeAndTheSound) {
  // Marker 1 follows code 0: the later of two active records of code 0 is
  // only active, so it takes the active node and sound.
  const uint32_t body = Board(3, {{0, 0x80, 0}, {1, 0x80, 1}, {0, 0xB0, 0}, {0, 0x90, 0}});
  // Here 0x10 marks a record as active. The 0xB0 record is also done, but the 0x90 one comes later
  // and decides.
  UpdateActivityMarkers(body);
  EXPECT_EQ(test::SelectedSceneNodeName(MarkerHandle(body, 1)), "mk_01a");
  EXPECT_EQ(M(body, 1).state.get(), 2);
  ASSERT_EQ(korvend::test::PlayedCues().size(), 1u);
  EXPECT_EQ(korvend::test::PlayedCues()[0], kMarkerLightSoundActive);
  // The record of code 1 has 0x80 alone, so marker 2 keeps its plain node.
  EXPECT_EQ(test::SelectedSceneNodeName(MarkerHandle(body, 2)), "mk_02") << "no record of code 1 is active";
}

TEST_F(MarkerBoardTest, TheCentreReactsThenPlaysItsFinalAndStopsTheLoopSound) {
  const uint32_t body = Board(3, {{0, 0x80, 1}});
  const scene::SceneHandlePtr centre = CentreHandle(body);
  UpdateActivityMarkers(body);
  EXPECT_EQ(StartLabel(centre), "rc_s");
  // Kept in a local because the driver clears the body's copy when the sound stops, and the voice
  // itself is checked after that.
  const uint32_t voice = B(body).sound.get();
  ASSERT_NE(voice, 0u);
  EXPECT_EQ(korvend::test::HeldCues(), std::vector<int32_t>{static_cast<int32_t>(kCentreLoopSound)});
  // The loop cue is only held until now. Starting it lets the next updates act on a running voice.
  korvend::test::StartPendingCues();
  UpdateActivityMarkers(body);
  EXPECT_EQ(korvend::test::SlotVolume(voice), korvend::test::EffectsVolumeTimes(kCentreVolumeNormal->get()));
  // The volume is set again on each update, so a change of the mask shows in the very next frame.
  flow::gGameState->mask_word = 3u;
  UpdateActivityMarkers(body);
  EXPECT_EQ(korvend::test::SlotVolume(voice), korvend::test::EffectsVolumeTimes(kCentreVolumeMasked->get()))
      << "under the mask";
  flow::gGameState->mask_word = 0u;
  // Notes a state only when it changes, so the list shows the order of the states and not how many
  // frames each one took.
  std::vector<int32_t> states;
  for (int frame = 0; frame < 40 && B(body).centre_state.get() != 2; ++frame) {
    UpdateActivityMarkers(body);
    if (states.empty() || states.back() != B(body).centre_state.get()) states.push_back(B(body).centre_state.get());
  }
  EXPECT_EQ(states, (std::vector<int32_t>{0, 1, 2})) << "1 once every record was reached, then 2";
  EXPECT_EQ(StartLabel(centre), "fin_s");
  EXPECT_EQ(B(body).sound.get(), 0u);
  EXPECT_EQ(audio::VoiceAt(voice).in_use, 0u) << "the loop sound stopped and its voice freed";
}

TEST_F(MarkerBoardTest, AMarkerWithoutFinalStopsTheSoundAtEachReactionAndKeepsTheCentreReacting) {
  // Code -3 belongs to marker 28, which has no final animation for the centre to play.
  const uint32_t body = Board(3, {{-3, 0x80, 1}});
  UpdateActivityMarkers(body);
  EXPECT_EQ(B(body).last_lit_marker.get(), 28);
  EXPECT_EQ(B(body).sound.get(), 0u) << "started and stopped at once";
  // The body's zero alone could also mean that the sound never began. The voice count shows that
  // it was started once, and the last check that it was then dropped.
  EXPECT_EQ(korvend::test::CueVoiceCount(static_cast<int32_t>(kCentreLoopSound)), 1);
  EXPECT_TRUE(korvend::test::HeldCues().empty());
  EXPECT_TRUE(korvend::test::CueDropped(static_cast<int32_t>(kCentreLoopSound)));
  // Long enough for the marker to finish lighting. With one that has a final, the centre would
  // have gone on to states 1 and 2 by then.
  for (int i = 0; i < 60; ++i) UpdateActivityMarkers(body);
  EXPECT_EQ(M(body, 28).state.get(), 3);
  EXPECT_EQ(B(body).centre_state.get(), 0);
}

// The replay driver reads its steps from the result record of the results screen and looks them up
// in the stage-event table. Tests change both, so the fixture supplies a record and restores the
// table.
class ReplayBoardTest : public MarkerBoardTest {
 protected:
  void SetUp() override {
    MarkerBoardTest::SetUp();
    // The table is shared by all tests in the process, so its rows are copied before a test may
    // renumber them.
    std::memcpy(&saved_rows_, stage_events::StageEventTable.get(), sizeof(saved_rows_));
    // Allocated after the base set-up, which initialises the heaps.
    record_ = ui::AllocGameMemoryZeroed(static_cast<int32_t>(sizeof(settings::ResultRecord)), 0);
    ASSERT_NE(record_, 0u);
  }
  void TearDown() override {
    std::memcpy(stage_events::StageEventTable.get(), &saved_rows_, sizeof(saved_rows_));
    // The screen must let go of the record before its memory is freed, and both must happen before
    // the base fixture tears down.
    ui::gResultsScreen->record = 0u;
    ui::FreeGameMemory(record_);
    MarkerBoardTest::TearDown();
  }
  // The replay screen's record holding `choices`, then -1 (none: no end
  // within the record when all fifteen are given).
  void Replay(const std::vector<int32_t>& choices) {
    // The first key of -1 ends the list. Two choices therefore leave entries 2 to 14 at -1, and
    // fifteen leave no end mark at all.
    settings::ResultRecord& r = *GuestRecord<settings::ResultRecord>(record_);
    for (int32_t i = 0; i < settings::kResultEntryCount; ++i) {
      r.entries[i].key = i < static_cast<int32_t>(choices.size()) ? choices[static_cast<size_t>(i)] : -1;
    }
    ui::gResultsScreen->record = record_;
  }
  // Row k of the stage-event table names stage k.
  static void CountingRows() {
    for (int32_t k = 0; k < stage_events::kStageEventRowCount; ++k) (*stage_events::StageEventTable)[k].stage = k;
  }
  stage_events::StageEventRows saved_rows_{};
  uint32_t record_ = 0;
};

TEST_F(ReplayBoardTest, WithoutARecordTheBoardIsFrozen) {
  // Replay is not called, so the results screen has no record. The driver then returns without
  // setting up a marker, and the state stays 0.
  const uint32_t body = Board(4, {}, 5);
  UpdateActivityMarkersReplay(body);
  EXPECT_EQ(M(body, 0).state.get(), 0);
  EXPECT_EQ(B(body).hold_timer.get(), 5) << "no timer step";
}

TEST_F(ReplayBoardTest, AnEmptyListLightsOnlyTheMarkersThatFollowNoStep) {
  Replay({});
  const uint32_t body = Board(4, {}, 5);
  UpdateActivityMarkersReplay(body);
  EXPECT_EQ(StartLabel(MarkerHandle(body, 0)), "idle_s");
  EXPECT_EQ(StartLabel(MarkerHandle(body, 28)), "lit_s") << "negative own code, no predecessor";
  EXPECT_EQ(StartLabel(MarkerHandle(body, 30)), "idle_s");
  EXPECT_EQ(test::SelectedSceneNodeName(MarkerHandle(body, 30)), "mk_30d");
  EXPECT_TRUE(ShownNodes(MarkerHandle(body, 31)).empty());
  EXPECT_TRUE(ShownNodes(MarkerHandle(body, 27)).empty()) << "unlit: hidden";
  EXPECT_TRUE(ShownNodes(CentreHandle(body)).empty());
  EXPECT_EQ(B(body).hold_timer.get(), 4);
  // In this driver 1 means that a marker has been styled. Marker 28 is lit and has the same state
  // as the idle ones.
  for (int32_t k = 0; k < kActivityMarkerCount; ++k) EXPECT_EQ(M(body, k).state.get(), 1) << k;
}

TEST_F(ReplayBoardTest, AtMostFifteenChoicesAreMatchedAFrameAndAnUnendedListStopsAtTheRecordsEnd) {
  CountingRows();
  // All fifteen entries hold a choice, so only the size of the record can end the matching.
  Replay(std::vector<int32_t>(settings::kResultEntryCount, 0));
  const uint32_t body = Board(4, {});
  UpdateActivityMarkersReplay(body);
  // Fifteen choices light markers 0 to 14, and marker 15 is the first left idle.
  for (int32_t k = 0; k < 15; ++k) EXPECT_NE(StartLabel(MarkerHandle(body, k)), "idle_s") << k;
  EXPECT_EQ(StartLabel(MarkerHandle(body, 11)), "alt_s");
  EXPECT_EQ(StartLabel(MarkerHandle(body, 15)), "idle_s");
  EXPECT_EQ(B(body).draw_order[5].get(), 6) << "lit and drawn above";
  EXPECT_EQ(B(body).draw_order[13].get(), 14);
}

TEST_F(ReplayBoardTest, TheDrawOrderIsRecomputedEveryFrameButAMarkerIsStyledOnce) {
  CountingRows();
  Replay({0, 0});
  const uint32_t body = Board(4, {});
  UpdateActivityMarkersReplay(body);
  EXPECT_EQ(StartLabel(MarkerHandle(body, 1)), "lit_s");
  // The list is now empty, but marker 1 was styled in the frame before and keeps its look.
  Replay({});
  UpdateActivityMarkersReplay(body);
  EXPECT_EQ(StartLabel(MarkerHandle(body, 1)), "lit_s") << "styled in its first frame only";
  EXPECT_EQ(B(body).draw_order[5].get(), 5);
}

// The menu driver takes its marker from the menu's selection and not from records, so these boards
// are made with an empty list.
class MenuBoardTest : public MarkerBoardTest {
 protected:
  // The pair is looked up in a table: (2, 1) gives marker 5 and (3, 0) marker 6. It is no plain
  // sum, since (14, 1) gives 28.
  static void Select(int32_t primary, int32_t secondary) {
    ui::gMenuResult->primary = primary;
    ui::gMenuResult->secondary = secondary;
  }
};

TEST_F(MenuBoardTest, EveryMarkerIsSetUpOnceWithItsOwnNodeAndDrawnInOrder) {
  Select(0, 0);
  const uint32_t body = Board(4, {});
  UpdateActivityMarkersMenu(body);
  for (int32_t k = 0; k < kActivityMarkerCount; ++k) {
    EXPECT_EQ(M(body, k).state.get(), 1) << k;
    EXPECT_EQ(B(body).draw_order[k].get(), k);
  }
  EXPECT_EQ(test::SelectedSceneNodeName(MarkerHandle(body, 4)), "mk_04");
  EXPECT_EQ(test::SelectedSceneNodeName(MarkerHandle(body, 30)), "mk_30");
  for (int32_t k : {27, 29, 31}) EXPECT_TRUE(ShownNodes(MarkerHandle(body, k)).empty()) << k;
  // Changes one animation and one place in the draw order between two updates. The second update
  // must leave the animation alone, since the marker is set up already, but write the order again.
  scene::SetSceneObjectAnimation(MarkerHandle(body, 4), (*kMarkerAnimLit)[0].get(), (*kMarkerAnimLit)[1].get());
  B(body).draw_order[3] = 9;
  UpdateActivityMarkersMenu(body);
  EXPECT_EQ(StartLabel(MarkerHandle(body, 4)), "lit_s") << "not set up again";
  EXPECT_EQ(B(body).draw_order[3].get(), 3);
}

TEST_F(MenuBoardTest, TheCentreFollowsTheMenusSelectionAfterTheHoldTimer) {
  Select(2, 1);
  const uint32_t body = Board(4, {}, 2);
  const scene::SceneHandlePtr centre = CentreHandle(body);
  UpdateActivityMarkersMenu(body);
  // The timer of 2 covers these two updates, so the selection is first read in the third. The
  // centre then goes to 1, and to 2 in the fourth with its final animation.
  UpdateActivityMarkersMenu(body);
  EXPECT_EQ(B(body).centre_state.get(), 0);
  EXPECT_EQ(B(body).last_lit_marker.get(), -1) << "no selection while the timer holds";
  UpdateActivityMarkersMenu(body);
  EXPECT_EQ(B(body).last_lit_marker.get(), 5);
  EXPECT_EQ(B(body).centre_state.get(), 1);
  UpdateActivityMarkersMenu(body);
  EXPECT_EQ(B(body).centre_state.get(), 2);
  EXPECT_EQ(StartLabel(centre), "fin_s");
  // The final is already playing, and a different selection still returns the centre to 0 and
  // replaces the marker.
  Select(3, 0);
  UpdateActivityMarkersMenu(body);
  EXPECT_EQ(B(body).centre_state.get(), 0) << "a new selection sends the centre back";
  EXPECT_EQ(B(body).last_lit_marker.get(), 6);
}

TEST_F(MenuBoardTest, ASelectionWithoutFinalOrOutsideTheTableLeavesTheCentreWaiting) {
  Select(14, 1);  // marker 28, which has no final
  const uint32_t body = Board(4, {});
  for (int i = 0; i < 3; ++i) UpdateActivityMarkersMenu(body);
  EXPECT_EQ(B(body).centre_state.get(), 0);
  EXPECT_EQ(B(body).last_lit_marker.get(), 28) << "kept, not read again";
  Select(20, 0);
  // A fresh board is needed, because the first one holds on to marker 28. Here the pair has no
  // entry, so no marker is ever recorded.
  const uint32_t other = Board(4, {});
  UpdateActivityMarkersMenu(other);
  EXPECT_EQ(B(other).centre_state.get(), 0);
  EXPECT_EQ(B(other).last_lit_marker.get(), -1);
}

TEST_F(MenuBoardTest, TheCentresOwnNodesAreHiddenWhileTheMenuResultScreenIsBusy) {
  Select(0, 0);
  const uint32_t body = Board(4, {});
  ui::gMenuResult->state = ui::kMenuResultChoosing;
  UpdateActivityMarkersMenu(body);
  EXPECT_TRUE(ShownNodes(CentreHandle(body)).empty());
  // The nodes come back in the next update, so the hiding follows the menu's state frame by frame
  // and is not decided once.
  ui::gMenuResult->state = ui::kMenuResultShowing;  // confirmed, its screen not running
  UpdateActivityMarkersMenu(body);
  EXPECT_EQ(ShownNodes(CentreHandle(body)).size(), 3u);
}

}  // namespace
}  // namespace korvend::figures
