// A node's timed event list over a real actor pool: what is due by the
// node's time, the launches with their level gate and one-shot values, the
// toggles and settings, the objective start, and types past the table.

#include "tests/game/nodes/node_launch_fixture.h"

#include "game/math/image_constants_math.h"
#include "game/nodes/image_constants_node_launches.h"
#include "game/nodes/node_event_list.h"
#include "game/objectives/objective_slot_queries.h"
#include "game/objectives/objective_slot_task.h"
#include "game/settings/settings_block.h"
#include "game/ui/front_end_mode.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace korvend::nodes::test {
namespace {

// Runs RunNodeEventList on nodes with hand-made lists and judges it by how far the cursor moved,
// which node fields changed and which actors appeared. List copies host-side events into game
// memory and closes them with a marker; WithEvents puts that list and an age on a node. The cursor
// keeps the walk's place between calls, so running a node again goes on from there. Launched
// actors stay in the pool, so loops that count them empty it first.
struct Event {
  int32_t type;
  float time;
  uint32_t parameter;
};
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

class NodeEventListTest : public NodeLaunchFixture {
 protected:
  void SetUp() override {
    NodeLaunchFixture::SetUp();
    SetTestPoints(0u, PointList({{0, 0, 0}, {0, 0, 0}}), PointList({{0, 0, 0}}));
    SetLevel(0);
  }
  static void SetLevel(int32_t level) {
    *ui::gFrontEndMode = 0;
    *settings::GetSettingsRecordA() = static_cast<uint32_t>(level);
  }
  // The list in game memory, ended by the marker, as the node's cursor.
  static uint32_t List(const std::vector<Event>& events) {
    const uint32_t list = core::OperatorNew(static_cast<uint32_t>(sizeof(NodeEvent) * (events.size() + 1)));
    NodeEvent* e = GuestRecord<NodeEvent>(list);
    for (size_t i = 0; i < events.size(); ++i) e[i] = {events[i].type, events[i].time, events[i].parameter};
    e[events.size()] = {-1, 0.0f, 0u};
    return list;
  }
  Task7Node& WithEvents(const std::vector<Event>& events, float age = 0.0f) {
    Task7Node& n = TestTypeNode(5);
    n.event_cursor = List(events);
    n.age = age;
    return n;
  }
  // How far the cursor has come, in events.
  static int64_t Consumed(const Task7Node& n, uint32_t list) {
    return (static_cast<int64_t>(n.event_cursor.get()) - list) / static_cast<int64_t>(sizeof(NodeEvent));
  }
  size_t Launched() const { return Actors().size(); }
};

TEST_F(NodeEventListTest, EverythingDueByTheNodesTimeActsOnceInListOrder) {
  // At age 2 the events at 1, 2 and 2 are due and the one at 3 is not. A strict comparison would
  // stop after the first event and leave the fire timer flag set.
  Task7Node& n = WithEvents({{5, 1.0f, 0}, {5, 2.0f, 0}, {6, 2.0f, 0}, {12, 3.0f, 0}}, 2.0f);
  const uint32_t list = n.event_cursor;
  RunNodeEventList(n);
  EXPECT_EQ(Consumed(n, list), 3) << "equal times in one frame, a time equal to the node's acts";
  EXPECT_EQ(n.flags & kNodeFireTimer, 0u) << "toggled twice";
  EXPECT_NE(n.flags & kNodeAimsAtReference, 0u);
  RunNodeEventList(n);
  EXPECT_EQ(Consumed(n, list), 3) << "nothing acts twice";
  n.age = 10.0f;
  RunNodeEventList(n);
  EXPECT_EQ(Consumed(n, list), 4);
  EXPECT_NE(n.flags & kNodeLinkDamage, 0u);
  RunNodeEventList(n);
  EXPECT_EQ(Consumed(n, list), 4) << "the cursor rests on the end marker";
  Task7Node& none = WithEvents({});
  none.event_cursor = 0u;
  RunNodeEventList(none);
  EXPECT_EQ(none.event_cursor, 0u);
}

TEST_F(NodeEventListTest, TheNodesTimeIsTheReleaseTimerOrTheAgeMeasuredFromTheRangeMark) {
  struct Case {
    uint32_t flags;
    float age, released, in_range;
    bool acts;  // the event at time 4
  };
  // With kNodeVectorRequired set and kNodeNoVectorQuery clear, the time is the release timer;
  // otherwise it is the age less the range mark, not below 0. The released values of 9 would make
  // the event due if the wrong clock were read. Mark 5 at age 9 gives 4, just due.
  const Case cases[] = {
      {0, 5.0f, 0.0f, 0.0f, true},
      {0, 3.0f, 9.0f, 0.0f, false},
      {kNodeVectorRequired, 3.0f, 4.0f, 0.0f, true},
      {kNodeVectorRequired | kNodeNoVectorQuery, 3.0f, 9.0f, 0.0f, false},
      {0, 5.0f, 0.0f, 2.0f, false},  // 3 since the mark
      {0, 9.0f, 0.0f, 5.0f, true},
      {0, 1.0f, 0.0f, 5.0f, false},  // before the mark: time 0, not negative
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " age " << c.age << " mark " << c.in_range);
    Task7Node& n = WithEvents({{12, 4.0f, 0}}, c.age);
    n.flags = n.flags | c.flags;
    n.post_release_timer = c.released;
    n.in_range_time = c.in_range;
    RunNodeEventList(n);
    EXPECT_EQ((n.flags & kNodeLinkDamage) != 0u, c.acts);
  }
  // Age 1 less mark 5 is -4, under the event's time of 0, so without the floor this event would
  // not act yet.
  Task7Node& at_mark = WithEvents({{12, 0.0f, 0}}, 1.0f);
  at_mark.in_range_time = 5.0f;
  RunNodeEventList(at_mark);
  EXPECT_NE(at_mark.flags & kNodeLinkDamage, 0u) << "an event at time 0 acts at the floor";
}

TEST_F(NodeEventListTest, LaunchEventsTakeTheirKindModeAndTheOneShotValues) {
  // The toggle between the two values and the first launch shows that they wait for a launch, not
  // merely for the next event. That launch uses them up.
  Task7Node& n = WithEvents({{9, 0, Bits(7.0f)}, {10, 0, Bits(9.0f)}, {5, 0, 0}, {1, 0, 3}, {1, 0, 0x5}});
  RunNodeEventList(n);
  const std::vector<uint32_t> actors = Actors();
  ASSERT_EQ(actors.size(), 2u);
  // Actors lists the newest first, so the earlier launch is at index 1.
  const actors::ActorSpawnRecord& first = actors::NodeAt(actors[1]).spawn;
  const actors::ActorSpawnRecord& second = actors::NodeAt(actors[0]).spawn;
  EXPECT_EQ(first.kind_index, 10);
  EXPECT_EQ(first.kind_values[1], 7.0f) << "value C reaches the next launch";
  EXPECT_EQ(first.kind_values[2], 9.0f);
  EXPECT_EQ(first.aim_weight, *kNodeLaunchValueA2) << "mode 3";
  EXPECT_EQ(second.kind_values[1], *math::kZero) << "and only that one";
  EXPECT_EQ(second.aim_weight, *kNodeLaunchValueA5) << "mode 5";
  struct Case {
    int32_t type, kind;
  };
  for (const Case& c : {Case{0, 6}, Case{2, 11}, Case{3, 12}}) {
    actors::ReleaseAllActors();
    RunNodeEventList(WithEvents({{c.type, 0, 4}}));
    ASSERT_EQ(Launched(), 1u) << "type " << c.type;
    EXPECT_EQ(Newest().kind_index, c.kind);
  }
  actors::ReleaseAllActors();
  Task7Node& suppressed = WithEvents({{9, 0, Bits(7.0f)}, {1, 0, 4}, {1, 0, 4}});
  suppressed.flags = suppressed.flags | kNodeStepsSuppressed;
  RunNodeEventList(suppressed);
  EXPECT_EQ(Launched(), 0u) << "flag 0x20 skips launches";
}

TEST_F(NodeEventListTest, TheLevelGateLetsALaunchThroughFromItsLevelOn) {
  struct Case {
    uint32_t gate;
    int32_t level;
    bool launched;
  };
  // The gate is the parameter's upper half. The rows fit a comparison of whole numbers, 1 shifted
  // left by the level against the gate: at level 4 that is 16, so 0x10 passes, while 0x1F, or 31,
  // is refused although a test of the level's bit would let it through.
  const Case cases[] = {{0, 0, true},         {0x10000, 0, true},  {0x20000, 0, false}, {0x20000, 1, true},
                        {0x100000, 4, true},  {0x100000, 3, false}, {0x1F0000, 4, false}, {0x40000, 2, true},
                        {0x40000, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.gate << std::dec << " at level " << c.level);
    actors::ReleaseAllActors();
    SetLevel(c.level);
    RunNodeEventList(WithEvents({{1, 0, c.gate | 4}}));
    EXPECT_EQ(Launched(), c.launched ? 1u : 0u);
  }
}

TEST_F(NodeEventListTest, ThePathSpawnerToggleSetsTheStateAndClearsOnlyOnTheWholeWord) {
  // Type 4 stores the low half of its parameter as the state but compares the state with the full
  // word. After 0x30006 the state is 6, so a second 0x30006 does not match and the flag stays; a
  // plain 6 matches and clears it.
  Task7Node& n = WithEvents({{4, 0, 0x30006}, {4, 1, 0x30006}, {4, 2, 6}});
  n.age = 0.0f;
  RunNodeEventList(n);
  EXPECT_NE(n.flags & kNodeLoopingSpawner, 0u);
  EXPECT_EQ(n.behaviour_state, 6);
  n.age = 1.0f;
  RunNodeEventList(n);
  EXPECT_NE(n.flags & kNodeLoopingSpawner, 0u) << "6 is not the whole word";
  n.age = 2.0f;
  RunNodeEventList(n);
  EXPECT_EQ(n.flags & kNodeLoopingSpawner, 0u);
  EXPECT_EQ(n.behaviour_state, 6);
  // Under option level 3 kinds 22 to 24 keep their spawner as it is.
  SetOptionByteFive(0);
  settings::gSettingsBlockA->options.bytes[9] = 3;
  // Kind 21 lies just outside the range and proves that the event itself works under this option.
  for (int32_t kind : {21, 22, 24}) {
    Task7Node& k = TestTypeNode(kind);
    k.event_cursor = List({{4, 0, 2}});
    RunNodeEventList(k);
    EXPECT_EQ((k.flags & kNodeLoopingSpawner) != 0u, kind == 21) << "kind " << kind;
  }
}

TEST_F(NodeEventListTest, SettingEventsWriteTheirFieldsAndLaterTypesAreConsumed) {
  // Types 7 and 8 are scaled by the angle factor; 11 and 13 are stored as they come. Types 16 and
  // 99 must still move the cursor, or they would hold back whatever follows them.
  Task7Node& n = WithEvents({{7, 0, Bits(90.0f)},
                             {8, 0, Bits(-45.0f)},
                             {11, 0, Bits(120.0f)},
                             {13, 0, Bits(2.5f)},
                             {16, 0, 1},
                             {99, 0, 1}});
  const uint32_t list = n.event_cursor;
  RunNodeEventList(n);
  EXPECT_EQ(n.part_pitch, 90.0f * *kNodeLaunchAngleFactor);
  EXPECT_EQ(n.part_yaw, -45.0f * *kNodeLaunchAngleFactor);
  EXPECT_EQ(n.trigger_range, 120.0f);
  EXPECT_EQ(n.chain_object_scale, 2.5f);
  EXPECT_EQ(Consumed(n, list), 6);
  EXPECT_EQ(Launched(), 0u);
}

TEST_F(NodeEventListTest, TheLastObjectiveKeyOfAWalkStartsItsSlot) {
  ASSERT_EQ(objectives::CreateObjectiveSlotTask(0), 1u);
  constexpr int32_t kFirstKey = 0x40001, kLastKey = 0x40002;
  // Type 15 carries an integer, not float bits: -3 becomes -3.0, where the same bits read as a
  // float would be NaN. The value stands before the last key and still reaches it, so the start
  // must wait until the walk ends.
  RunNodeEventList(WithEvents({{14, 0, kFirstKey}, {15, 0, static_cast<uint32_t>(-3)}, {14, 0, kLastKey}}));
  EXPECT_LT(objectives::FindObjectiveSlotByKey(kFirstKey), 0);
  const int32_t slot = objectives::FindObjectiveSlotByKey(kLastKey);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(objectives::GetObjectiveSlot(slot)->startValue, -3.0f);
  constexpr int32_t kDefaultKey = 0x40003;
  // There is no type 15 here, so the -3 of the walk before must not linger.
  RunNodeEventList(WithEvents({{14, 0, kDefaultKey}}));
  const int32_t plain = objectives::FindObjectiveSlotByKey(kDefaultKey);
  ASSERT_GE(plain, 0);
  EXPECT_EQ(objectives::GetObjectiveSlot(plain)->startValue, *kNodeMuzzleAxis) << "the default value";
  constexpr int32_t kOverriddenKey = 0x40004;
  RunNodeEventList(WithEvents({{14, 0, kOverriddenKey}, {14, 0, 0xFFFFFFFFu}}));
  EXPECT_LT(objectives::FindObjectiveSlotByKey(kOverriddenKey), 0) << "a key of -1 leaves none to start";
}

}  // namespace
}  // namespace korvend::nodes::test
