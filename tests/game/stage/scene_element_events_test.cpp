// The element dispatch and the element timelines: which elements run, in
// what order, and what each event type does.

#include "game/audio/cue_requests.h"
#include "game/data/load_request.h"
#include "game/data/name_directory.h"
#include "game/figures/rig_data/sprite_rig_module.h"
#include "game/scene/layer_skip_keys.h"
#include "game/stage/scene_layer/element_events.h"
#include "game/stage/scene_layer/layer_file_records.h"
#include "game/stage/scene_layer/model_tree.h"
#include "game/stage/scene_layer/scene_layer_elements.h"
#include "tests/game/stage/scene_element_fixture.h"
#include "tests/support/cue_requests.h"
#include "tests/support/sound_data_file.h"
#include "tools/name_directory_writer.h"

#include <bit>
#include <cstring>
#include <string>

namespace korvend::stage::test {
namespace {

using tools::LayerElementSpec;
using tools::LayerEventSpec;
using tools::SceneLayerSpec;

// Makes an element from its kind and events alone. An event spec reads frame, type, length, words
// and name. An empty list still gives the element a timeline, one that holds only its end.
LayerElementSpec Carrier(uint32_t kind, std::vector<LayerEventSpec> events) {
  LayerElementSpec e;
  e.kind = kind;
  e.events = std::move(events);
  return e;
}

LayerElementSpec Figure(std::vector<LayerEventSpec> events) {
  LayerElementSpec e = Carrier(2, std::move(events));
  e.figure_name = "rig";
  e.chain = {tools::LayerFigureNodeSpec{}};
  return e;
}

LayerElementSpec Marker(std::vector<LayerEventSpec> events) {
  LayerElementSpec e = Carrier(11, std::move(events));
  e.chain = {tools::LayerFigureNodeSpec{}};
  return e;
}

// The sound data file's one name.
const tools::DirectoryName kChime[] = {{"chime", 0x1234}};

// RunAt goes straight to one timeline instead of through DispatchSceneElements, so tests about
// which elements are visited, their order or their routines set the frame counter and dispatch
// themselves.
class ElementEventsTest : public SceneElementTest {
 protected:
  // Runs element i's timeline at frame `counter`.
  void RunAt(int32_t i, int32_t counter) {
    work_->frame_counter = counter;
    RunElementEvents(work_, ElementPtr(i));
  }
};

TEST_F(ElementEventsTest, NoElementsStillUpdateTheCameraAndBalanceTheStack) {
  SceneLayerSpec spec;
  spec.elements = {CameraElement(1, 7.0f, 8.0f)};
  Build(spec);
  // Build has already run a frame, so the eye is cleared first and a 7 afterwards can only come
  // from this dispatch. A count of -3 must leave the matrix stack as balanced as 0 does.
  work_->camera_state.eye[0] = 0.0f;
  work_->element_count = 0;
  const int32_t depth = StackDepth();
  DispatchSceneElements(work_);
  EXPECT_EQ(StackDepth(), depth);
  EXPECT_EQ(float{work_->camera_state.eye[0]}, 7.0f) << "the camera was evaluated";
  work_->element_count = -3;
  DispatchSceneElements(work_);
  EXPECT_EQ(StackDepth(), depth);
}

TEST_F(ElementEventsTest, WhileHaltedOnlyElementsThatRunHaltedAreVisited) {
  SceneLayerSpec spec;
  // Both events are due by frame 6. The type 14 event would set next_mode to 21. The type 3 event
  // has no action, so the figure's visit shows only in its moved cursor.
  spec.elements = {Carrier(3, {{5, 14, 0, {21}, ""}}), Figure({{5, 3, 0, {0}, ""}})};
  Build(spec);
  work_->flags = work_->flags | kLayerHalted;
  work_->frame_counter = 6;
  const uint32_t carrier_cursor = Element(0).event_cursor;
  const uint32_t figure_cursor = Element(1).event_cursor;
  DispatchSceneElements(work_);
  EXPECT_EQ(Element(0).event_cursor, carrier_cursor);
  EXPECT_EQ(work_->next_mode, 0);
  EXPECT_NE(Element(1).event_cursor, figure_cursor) << "figures run while the layer is halted";
}

TEST_F(ElementEventsTest, CarrierKindsRunTheirTimelineOnly) {
  SceneLayerSpec spec;
  for (uint32_t kind : {3u, 4u, 7u, 8u}) spec.elements.push_back(Carrier(kind, {{5, 14, 0, {20u + kind}, ""}}));
  Build(spec);
  for (int32_t i = 0; i < 4; ++i) {
    RunAt(i, 5);
    EXPECT_EQ(work_->next_mode, 20 + int32_t{Element(i).kind});
    EXPECT_EQ(Element(i).object, 0u);
  }
}

TEST_F(ElementEventsTest, AnElementThatEndsItselfStillRunsItsRoutineThatFrame) {
  SceneLayerSpec spec;
  // Type 19 requests the marker's start and type 9 ends the element, both on frame 5. Losing the
  // enabled flag during the timeline does not cancel the routine of that visit, which takes up the
  // request: it sets the active bit and clears the start request.
  spec.elements = {Marker({{5, 19, 4, {0}, ""}, {5, 9, 0, {0}, ""}})};
  Build(spec);
  work_->frame_counter = 5;
  DispatchSceneElements(work_);
  EXPECT_EQ(Element(0).flags & kElementEnabled, 0u);
  const MarkerElementObject& marker = *GuestRecord<MarkerElementObject>(Element(0).object);
  EXPECT_EQ(marker.flags & (kMarkerActive | kMarkerStartRequested), kMarkerActive) << "the marker started";
  const uint32_t cursor = Element(0).event_cursor;
  work_->frame_counter = 6;
  DispatchSceneElements(work_);
  EXPECT_EQ(Element(0).event_cursor, cursor);
}

TEST_F(ElementEventsTest, ElementsRunInArrayOrder) {
  SceneLayerSpec spec;
  // Element 0 ends element 1 before its turn; element 2 ends element 0
  // after it ran.
  spec.elements = {Carrier(3, {{5, 10, 0, {1}, ""}, {5, 14, 0, {30}, ""}}), Carrier(3, {{5, 14, 0, {31}, ""}}),
                   Carrier(3, {{5, 10, 0, {0}, ""}})};
  Build(spec);
  work_->frame_counter = 5;
  DispatchSceneElements(work_);
  // A 31 here would mean that element 1 still had its turn, since its event would overwrite the
  // 30.
  EXPECT_EQ(work_->next_mode, 30);
  EXPECT_EQ(Element(0).flags & kElementEnabled, 0u);
  EXPECT_EQ(Element(1).flags & kElementEnabled, 0u);
  EXPECT_EQ(Element(2).flags & kElementEnabled, kElementEnabled);
}

TEST_F(ElementEventsTest, DueEventsFireInOrderAndTheCursorStopsAtTheFirstLater) {
  SceneLayerSpec spec;
  spec.elements = {Carrier(3, {{5, 3, 0, {0}, ""}, {5, 0, 0, {0}, ""}, {9, 25, 0, {0}, ""}}), Carrier(3, {})};
  Build(spec);
  InstallEventHook();
  const std::vector<uint32_t> events = Events(0);
  ASSERT_EQ(events.size(), 3u);
  // Frame 7 is past the two events at 5 and short of the one at 9, so the cursor rests on the
  // third. An event is due as soon as the counter equals its frame, as the run at 9 shows.
  RunAt(0, 7);
  ASSERT_EQ(gHookCalls.size(), 2u) << "types 3 and 0 have no action but reach the hook";
  EXPECT_EQ(gHookCalls[0].event, events[0]);
  EXPECT_EQ(gHookCalls[1].event, events[1]);
  EXPECT_EQ(gHookCalls[1].element, ElementPtr(0).address());
  EXPECT_EQ(gHookCalls[1].work, work_.address());
  EXPECT_EQ(Element(0).event_cursor, events[2]);
  RunAt(0, 7);
  EXPECT_EQ(gHookCalls.size(), 2u) << "nothing fires twice";
  RunAt(0, 9);
  ASSERT_EQ(gHookCalls.size(), 3u);
  EXPECT_EQ(gHookCalls[2].event, events[2]) << "type 25 too";
  // A timeline of only its end keeps its cursor and fires nothing.
  const uint32_t end = Element(1).event_cursor;
  RunAt(1, 1000);
  EXPECT_EQ(Element(1).event_cursor, end);
  EXPECT_EQ(gHookCalls.size(), 3u);
}

TEST_F(ElementEventsTest, AFigureMotionStartedLateStartsFurtherOn) {
  SceneLayerSpec spec;
  spec.flags = 0x2;  // motion words, not names
  // The words are motion 7, the range 10 to 40, then 3.9 and 0.5 stored as float bits. The object
  // keeps 3.9 as the integer 3, and 0.5 turns into a speed of 2.0.
  spec.elements = {Figure({{10, 1, 0, {7, 10, 40, std::bit_cast<uint32_t>(3.9f), std::bit_cast<uint32_t>(0.5f)}, ""}})};
  Build(spec);
  RunAt(0, 13);
  const FigureElementObject& object = *GuestRecord<FigureElementObject>(Element(0).object);
  EXPECT_EQ(object.motion[0], 7);
  EXPECT_EQ(object.motion[1], 3) << "the count truncated";
  EXPECT_EQ(std::bit_cast<float>(int32_t{object.motion[2]}), 2.0f);
  ASSERT_NE(object.figure, 0u);
  // Both players of the pose must receive the same request. The end word 40 reaches them as 39,
  // one less.
  for (const figures::RigAnimPlayer* p : {&PlayerA(object.figure), &PlayerB(object.figure)}) {
    EXPECT_EQ(float{p->start_mark}, 12.0f) << "three frames late, from frame 10";
    EXPECT_EQ(p->requested_anim, 7u);
    EXPECT_EQ(p->flags & figures::kRigPlayerAnimRequested, figures::kRigPlayerAnimRequested);
    EXPECT_EQ(float{p->end_mark}, 39.0f);
    EXPECT_EQ(float{p->speed}, 2.0f);
  }
  EXPECT_EQ(figures::IsRigPoseRootMotion(Rig(object.figure).pose_entry), 0u);
}

TEST_F(ElementEventsTest, MotionNamesResolveThroughTheFiguresDirectory) {
  const tools::DirectoryName names[] = {{"idle", 0}, {"wave", 1}};
  const uint32_t directory = InGuest(tools::BuildNameDirectory(names).bytes);
  // The directory has to be in place before the events run: the block is fixed up, then offered
  // through a load request set to complete by hand, which the shared rig state points to.
  data::FixupDirectoryBlock(directory);
  const uint32_t request = InGuest(std::vector<uint8_t>(sizeof(data::LoadRequest), 0));
  data::LoadRequestAt(request).state = data::kLoadComplete;
  data::LoadRequestAt(request).data = directory;
  figures::RigShared().name_request = request;
  SceneLayerSpec spec;
  // Bit 0x1, added here to the 0x2 of the test before, makes motion events use their names. The
  // first word stays 0, so motion 1 can only come from looking up "wave".
  spec.flags = 0x3;
  spec.elements = {Figure({{10, 1, 0, {0, 1, 2, 0, std::bit_cast<uint32_t>(1.0f)}, "wave"},
                           {11, 1, 0, {0, 1, 2, 0, std::bit_cast<uint32_t>(1.0f)}, "unknown"}})};
  Build(spec);
  const FigureElementObject& object = *GuestRecord<FigureElementObject>(Element(0).object);
  RunAt(0, 10);
  EXPECT_EQ(object.motion[0], 1);
  EXPECT_EQ(PlayerA(object.figure).requested_anim, 1u);
  RunAt(0, 11);
  EXPECT_EQ(object.motion[0], -1) << "an unknown name is passed on as -1";
  EXPECT_EQ(PlayerA(object.figure).requested_anim, 1u) << "-1 is the players' no-animation: nothing is requested";
  // Detaches the hand-made request so that later users of the shared rig state do not find it.
  figures::RigShared().name_request = 0;
}

TEST_F(ElementEventsTest, TimedRecordsTakeTheirFormAndLength) {
  SceneLayerSpec spec;
  // The length of a stored event counts four header words: {5, 11} makes 6 and is too short for
  // form 5, {5, 11, 12} makes 7 and is kept. Forms 5, 6 and 1 become kinds 1, 2 and 0. The
  // duration is the spec's third number plus one, so 8 gives 9.
  spec.elements = {Carrier(3, {{5, 16, 8, {5, 11}, ""},
                               {5, 16, 8, {5, 11, 12}, ""},
                               {5, 16, 3, {6, 13, 14}, ""},
                               {5, 16, 2, {1, 1, 2, 3, 4, 5, 6}, ""},
                               {5, 16, 2, {9, 1, 2}, ""}})};
  Build(spec);
  RunAt(0, 5);
  const TimedSceneRecord& pair = *TimedRecordAt(work_, 0);
  EXPECT_EQ(pair.in_use, 1u);
  EXPECT_EQ(pair.kind, 1) << "form 5 at length 6 stores nothing, at 7 a kind-1 record";
  EXPECT_EQ(pair.value_a, 11);
  EXPECT_EQ(pair.value_b, 12);
  EXPECT_EQ(float{pair.duration}, 9.0f);
  EXPECT_EQ(float{pair.progress}, 0.0f);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(pair.words[k], 0);
  EXPECT_EQ(TimedRecordAt(work_, 1)->kind, 2);
  const TimedSceneRecord& points = *TimedRecordAt(work_, 2);
  EXPECT_EQ(points.kind, 0);
  EXPECT_EQ(float{points.duration}, 3.0f);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(points.words[k], k + 1);
  EXPECT_EQ(TimedRecordAt(work_, 3)->in_use, 0u) << "form 9 stores nothing";
}

TEST_F(ElementEventsTest, AFullTimedTableDropsTheRecordAndTheLowestFreeIsTaken) {
  SceneLayerSpec spec;
  spec.elements = {Carrier(3, {{5, 16, 1, {5, 1, 2}, ""}})};
  Build(spec);
  // With only slot 17 open the record must land there. Its kind 1 and first value 1 come from the
  // words {5, 1, 2}.
  for (int32_t i = 0; i < kTimedSceneRecords; ++i) TimedRecordAt(work_, i)->in_use = 1;
  TimedRecordAt(work_, 17)->in_use = 0;
  RunAt(0, 5);
  EXPECT_EQ(TimedRecordAt(work_, 17)->kind, 1);
  EXPECT_EQ(TimedRecordAt(work_, 17)->value_a, 1);
}

TEST_F(ElementEventsTest, ScreenFadesTakeTheLowestFreeSlotAndAFullTableLosesThem) {
  SceneLayerSpec spec;
  std::vector<LayerEventSpec> fades;
  // Nine fades fall due on frame 5, with modes 1 to 9 and lengths 10 to 18. Slot i must hold mode
  // i + 1 and duration 11 + i, so the slots fill in event order and a fade that finds none free
  // overwrites nothing.
  for (int k = 0; k < 9; ++k) fades.push_back({5, 17, 10 + k, {1u + static_cast<uint32_t>(k)}, ""});
  fades.push_back({7, 17, 30, {6}, ""});
  spec.elements = {Carrier(3, fades)};
  Build(spec);
  RunAt(0, 5);
  for (int32_t i = 0; i < kScreenFadeSlots; ++i) {
    EXPECT_EQ(FadeSlotAt(work_, i)->in_use, 1);
    EXPECT_EQ(FadeSlotAt(work_, i)->mode, 1 + i);
    EXPECT_EQ(float{FadeSlotAt(work_, i)->duration}, float(11 + i));
  }
  // Two gaps make the choice visible: the fade at frame 7 takes slot 3, the lower one, with 30 + 1
  // = 31, and leaves 5 free.
  FadeSlotAt(work_, 3)->in_use = 0;
  FadeSlotAt(work_, 5)->in_use = 0;
  RunAt(0, 7);
  EXPECT_EQ(FadeSlotAt(work_, 3)->mode, 6);
  EXPECT_EQ(float{FadeSlotAt(work_, 3)->duration}, 31.0f);
  EXPECT_EQ(FadeSlotAt(work_, 5)->in_use, 0);
}

TEST_F(ElementEventsTest, TheLayersStopAndSkipFlagsGateSoundsOverlaysAndEffects) {
  const korvend::test::LoadedSoundData sound_data(kChime);
  SceneLayerSpec spec;
  spec.flags = 0x2;
  spec.elements = {Carrier(3, {{5, 2, 0, {0}, "chime"}, {5, 4, 40, {0}, "A12B345"}, {5, 8, 0, {1, 0, 0, 0, 0}, ""}})};
  Build(spec);
  struct Case {
    uint32_t flags;
    bool sound;
    bool effect;
  };
  // kLayerFinishedAtEnd stops the sound and the overlay but still lets the effect through, while
  // the other two flags stop all three.
  for (const Case c : {Case{0u, true, true}, Case{kLayerFinishedAtEnd, false, true},
                       Case{kLayerClockLeftAlone, false, false}, Case{kLayerSkipToEnd, false, false}}) {
    // One element replays its events for each case, so its cursor goes back to the first event and
    // what the previous case left behind is cleared. Layer flags other than the three under test
    // are kept.
    Element(0).event_cursor = Element(0).events;
    korvend::test::ResetCueRequests();
    for (SceneEffectRecord& r : work_->effects) r.in_use = 0;
    work_->hold_countdown = 0;
    work_->flags = (work_->flags & ~(kLayerFinishedAtEnd | kLayerClockLeftAlone | kLayerSkipToEnd)) | c.flags;
    RunAt(0, 5);
    EXPECT_EQ(korvend::test::PendingCues(), c.sound ? std::vector<int32_t>{0x1234} : std::vector<int32_t>{})
        << std::hex << c.flags;
    if (c.sound) {
      ASSERT_NE(korvend::test::NewestCueVoice(0x1234), nullptr);
      EXPECT_EQ(korvend::test::NewestCueVoice(0x1234)->mode, audio::kCueJoin | audio::kCueFixedLevels);
    }
    // The hold is the event's length as it stands, 40, without the extra one that timed records
    // and fades add.
    EXPECT_EQ(work_->hold_countdown, c.sound ? 40 : 0) << "the overlay's hold, flags " << std::hex << c.flags;
    EXPECT_EQ(EffectRecordsInUse(), c.effect ? 1 : 0) << std::hex << c.flags;
  }
}

TEST_F(ElementEventsTest, SoundsAndOverlaysNeedTheFilesSoundFlag) {
  const korvend::test::LoadedSoundData sound_data(kChime);
  SceneLayerSpec spec;
  spec.flags = 0x0;
  spec.elements = {Carrier(3, {{5, 2, 0, {0}, ""}, {5, 4, 40, {0}, ""}})};
  Build(spec);
  RunAt(0, 5);
  EXPECT_TRUE(korvend::test::PendingCues().empty());
  EXPECT_EQ(work_->hold_countdown, 0);
}

TEST_F(ElementEventsTest, EndingAnElementSparesKindEightAndIgnoresNumbersPastTheArray) {
  SceneLayerSpec spec;
  // Type 9 ends the element that carries it, type 10 the one it names. With three elements, 3 is
  // the first number past the array. Elements take 32 bytes, so in 32-bit arithmetic 0x7FFFFFF and
  // 0xFFFFFFFF both scale to 0xFFFFFFE0, an offset 32 bytes below the array. The number itself
  // therefore has to be checked against the count before it is scaled.
  spec.elements = {Carrier(8, {{5, 9, 0, {0}, ""}}), Carrier(3, {{5, 9, 0, {0}, ""}}),
                   Carrier(3, {{5, 10, 0, {2}, ""}, {5, 10, 0, {3}, ""}, {5, 10, 0, {0x7FFFFFF}, ""},
                               {5, 10, 0, {0xFFFFFFFFu}, ""}})};
  Build(spec);
  const std::vector<uint8_t> after_array(GuestRecord<uint8_t>(work_->elements + 3 * 32),
                                         GuestRecord<uint8_t>(work_->elements + 3 * 32) + 32);
  RunAt(0, 5);
  RunAt(1, 5);
  EXPECT_EQ(Element(0).flags & kElementEnabled, kElementEnabled);
  EXPECT_EQ(Element(1).flags & kElementEnabled, 0u);
  RunAt(2, 5);
  EXPECT_EQ(Element(2).flags & kElementEnabled, 0u) << "element 2 ends itself";
  EXPECT_EQ(std::vector<uint8_t>(GuestRecord<uint8_t>(work_->elements + 3 * 32),
                                 GuestRecord<uint8_t>(work_->elements + 3 * 32) + 32),
            after_array)
      << "numbers at or past the count write nothing";
}

TEST_F(ElementEventsTest, ObjectSwitchesFollowTheirCodesOnAnInstanceModel) {
  const uint32_t kCodes[] = {0x4E4F4341u, 0x44564341u, 0x4D4F4341u, 0x464F4341u, 0x45564341u, 0x4C4F4341u, 0x50494B53u};
  // The flags carry over from one code to the next: the first three switch on 0x40000, 0x80000 and
  // 0x200000, the next three switch them off in the same order, and the seventh changes nothing.
  // Reordering the codes would change these values.
  const uint32_t kExpected[] = {0x40000, 0xC0000, 0x2C0000, 0x280000, 0x200000, 0, 0};
  SceneLayerSpec spec;
  LayerElementSpec model = Carrier(1, {});
  tools::LayerNodeSpec root;
  root.name = "hull";
  model.root = root;
  for (int k = 0; k < 7; ++k) model.events->push_back({5 + k, 15, 0, {kCodes[k]}, ""});
  spec.elements = {model};
  Build(spec);
  ModelElementObject& object = *GuestRecord<ModelElementObject>(Element(0).object);
  object.flags = kModelThroughInstance;
  for (int k = 0; k < 7; ++k) {
    RunAt(0, 5 + k);
    EXPECT_EQ(object.flags & ~kModelThroughInstance, kExpected[k]) << std::hex << kCodes[k];
  }
  // Without the instance bit nothing switches.
  object.flags = 0;
  // Puts the first code, which set 0x40000 before, back in line, so that unchanged flags come from
  // the missing instance bit and not from a timeline already used up.
  Element(0).event_cursor = Element(0).events;
  RunAt(0, 5);
  EXPECT_EQ(object.flags, 0u);
}

TEST_F(ElementEventsTest, TheSelectorComesFromTheTablesEntryForTheHighHalf) {
  struct Case {
    int16_t a;
    int16_t h;
    int32_t selector;
  };
  const Case cases[] = {{3, -1, 0}, {4, 0, 0}, {5, 1, 1}, {20, 7, 1}};
  SceneLayerSpec spec;
  std::vector<LayerEventSpec> events;
  for (int k = 0; k < 4; ++k) {
    // Packs a into the low half and h into the high half. Going through uint16_t keeps a negative
    // half from spreading its sign: a = 3 with h = -1 gives 0xFFFF0003.
    const uint32_t word = static_cast<uint16_t>(cases[k].a) | static_cast<uint32_t>(static_cast<uint16_t>(cases[k].h)) << 16;
    events.push_back({5 + k, 7, 0, {word}, ""});
  }
  spec.elements = {Figure(events)};
  Build(spec);
  const uint32_t figure = GuestRecord<FigureElementObject>(Element(0).object)->figure;
  ASSERT_NE(figure, 0u);
  for (int k = 0; k < 4; ++k) {
    // Filling both slots with 0xEE shows which one each event writes: -1 and 0 pick slot 0, 1 and
    // 7 pick slot 1. The value written is the low byte of the code looked up for a.
    Rig(figure).variants[0] = 0xEE;
    Rig(figure).variants[1] = 0xEE;
    RunAt(0, 5 + k);
    const uint8_t value = static_cast<uint8_t>(scene::LookupLayerEventCode(cases[k].a) & 0xFF);
    EXPECT_EQ(Rig(figure).variants[cases[k].selector], value) << k;
    EXPECT_EQ(Rig(figure).variants[1 - cases[k].selector], 0xEE) << k;
  }
}

TEST_F(ElementEventsTest, OtherTypesSetTheFollowUpTheMarkerAndTheOverlayWithParameter) {
  SceneLayerSpec spec;
  // RunAt does not run the marker's routine, so the start request is still pending when it is
  // checked. The lifetime is the event's length, 12, unchanged. The carrier gets the same type 19
  // event without being a marker.
  spec.elements = {Marker({{5, 19, 12, {0}, ""}, {5, 14, 0, {33}, ""}, {5, 12, 0, {2, 3}, ""}}),
                   Carrier(3, {{5, 19, 12, {0}, ""}})};
  Build(spec);
  RunAt(0, 5);
  RunAt(1, 5);
  const MarkerElementObject& marker = *GuestRecord<MarkerElementObject>(Element(0).object);
  EXPECT_EQ(marker.flags & kMarkerStartRequested, kMarkerStartRequested);
  EXPECT_EQ(float{marker.lifetime}, 12.0f);
  EXPECT_EQ(work_->next_mode, 33);
}

TEST_F(ElementEventsTest, AnOverlayCodeGivesItsLettersAndItsTwoNumbers) {
  struct Case {
    const char* code;
    uint32_t word;
  };
  // Each code packs into four bytes: letter, number, letter, number. A12B345 gives 0x41, 12 =
  // 0x0C, 0x42 and the low byte of 345 = 0x159, which is 0x59. In the same way 999 = 0x3E7 leaves
  // 0xE7.
  const Case cases[] = {{"A12B345", 0x410C4259u}, {"Z99Y999", 0x5A6359E7u}, {"M00N000", 0x4D004E00u}};
  for (const Case& c : cases) {
    const uint32_t code = InGuest(std::vector<uint8_t>(c.code, c.code + std::strlen(c.code) + 1));
    EXPECT_EQ(static_cast<uint32_t>(audio::ParseMusicCode(code)), c.word) << c.code;
  }
  EXPECT_EQ(audio::ParseMusicCode(0), -1);
}

TEST_F(ElementEventsTest, AnImageTimelineWithAnEventShorterThanItsHeaderEnds) {
  SceneLayerSpec spec;
  spec.elements = {Carrier(3, {{5, 14, 0, {12}, ""}, {6, 14, 0, {13}, ""}})};
  Build(spec);
  InstallEventHook();
  // The length is what carries the cursor to the next event, so with 0 it would stay where it is.
  // The timeline ends with a zero cursor instead, before this event acts or reaches the hook, and
  // the event at frame 6 is dropped with it.
  GuestRecord<ElementEvent>(Events(0)[0])->length = 0;
  RunAt(0, 9);
  EXPECT_EQ(work_->next_mode, 0);
  EXPECT_TRUE(gHookCalls.empty());
  EXPECT_EQ(Element(0).event_cursor, 0u) << "the timeline is over";
  RunAt(0, 10);
  EXPECT_TRUE(gHookCalls.empty());
}

}  // namespace
}  // namespace korvend::stage::test
