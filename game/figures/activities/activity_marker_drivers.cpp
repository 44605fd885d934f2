/*
 * Steps the board's markers and centre by one frame, in a normal and a replay form.
 * UpdateActivityMarkers lights markers from the body's records: lit_count is the index of the next
 * record, last_group_code the code a follower must name as its predecessor, and a marker climbs
 * from state 0 to 3. UpdateActivityMarkersReplay instead follows the results record's choice list
 * in one pass over the markers. Both rebuild the draw order, step the hold timer and then advance
 * the animations, and they share the marker states in the body.
 */
#include "game/figures/activities/activity_marker_drivers.h"

#include "game/audio/counted_sounds.h"
#include "game/audio/sound_calls.h"
#include "game/figures/activities/activity_marker_setup.h"
#include "game/figures/activities/image_constants_markers.h"
#include "game/figures/activities/keyed_activity_records.h"
#include "game/flow/game_state.h"
#include "game/scene/scene_object.h"
#include "game/settings/settings_records.h"
#include "game/stage_events/stage_event_table.h"
#include "game/ui/results_screen.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <algorithm>

namespace korvend::figures {
namespace {

constexpr int32_t kCompleteByCount = 16;
constexpr uint32_t kGameMaskMuted = 3;
constexpr uint32_t kReplayHiddenNodeFlag = 0x2;

ActivityBody& Body(uint32_t body) { return *GuestRecord<ActivityBody>(body); }
const ActivityMarkerDescriptor& Descriptor(int32_t k) { return (*kActivityMarkerDescriptors)[static_cast<size_t>(k)]; }
const ActivityCentreAnims& CentreAnims(int32_t k) { return (*ActivityCentreAnimTable)[static_cast<size_t>(k)]; }

void Animate(scene::SceneHandlePtr handle, const AnimPair& pair) {
  scene::SetSceneObjectAnimation(handle, pair[0].get(), pair[1].get());
}

// 0 no record of the predecessor's code is active, 1 the last is done, 2
// it is only active.
int32_t PredecessorState(const ActivityBody& b, const ActivityMarkerDescriptor& d) {
  int32_t e = 0;
  const int32_t count = std::min<int32_t>(b.record_count.get(), kActivityRecordCount);
  for (int32_t i = 0; i < count; ++i) {
    const ActivityRecord& r = b.records[i];
    if (static_cast<uint8_t>(r.code) != d.predecessor_code || (r.flags & kActivityRecordActive) == 0) continue;
    // A later match overwrites an earlier one: done at index 1 and merely active at index 4 gives
    // 2.
    e = (r.flags & kActivityRecordDone) != 0 ? 1 : 2;
  }
  return e;
}

void RaiseLitCount(ActivityBody& b) {
  // Stops at record_count, the equality that StepCentre takes as the board being fully lit.
  if (b.lit_count.get() < b.record_count.get()) b.lit_count = b.lit_count.get() + 1;
}

// State 1: the record at the lit count reached by marker `k`. Answers
// whether the marker was reached this frame.
bool TryLight(uint32_t body, int32_t k, int32_t e) {
  ActivityBody& b = Body(body);
  const ActivityMarkerDescriptor& d = Descriptor(k);
  const int32_t at = b.lit_count.get();
  if (at < 0 || at >= kActivityRecordCount) return false;
  const ActivityRecord& r = b.records[at];
  if (r.flags == 0 || r.code != d.own_code) return false;
  // A marker with a predecessor can light only while the code lit last is that predecessor's.
  if (d.predecessor_code != kNoPredecessor && static_cast<int8_t>(d.predecessor_code) != b.last_group_code) return false;
  ActivityMarkerRecord& m = b.markers[k];
  const scene::SceneHandlePtr marker = MarkerHandle(body, k);
  m.reached = 1;
  // A record without extra goes straight to state 3 and raises the count at once, so a
  // higher-numbered marker can take the next record in the same frame.
  if (r.extra == 0) {
    scene::SetSceneObjectLoop(marker, 1);
    Animate(marker, *kMarkerAnimLit);
    b.last_lit_marker = k;
    b.last_group_code = d.own_code;
    RaiseLitCount(b);
    m.state = 3;
    m.lit = 1;
    return true;
  }
  // During the hold the marker stays in state 1 and tries again each frame; it already counts as
  // reached, which affects the draw order.
  if (b.hold_timer.get() > 0) return true;
  scene::SetSceneObjectLoop(marker, 0);
  Animate(marker, *kMarkerAnimLighting);
  b.last_lit_marker = k;
  b.last_group_code = d.own_code;
  if (e == 1) audio::PlaySound(kMarkerLightSoundDone);
  if (e == 2) audio::PlaySound(kMarkerLightSoundActive);
  // The count stays on this record until StepMarker sees the lighting animation done.
  m.state = 2;
  return true;
}

// Returns whether the marker was reached this frame.
bool StepMarker(uint32_t body, int32_t k, uint32_t desc) {
  ActivityBody& b = Body(body);
  ActivityMarkerRecord& m = b.markers[k];
  const ActivityMarkerDescriptor& d = Descriptor(k);
  const int32_t e = PredecessorState(b, d);
  const scene::SceneHandlePtr marker = MarkerHandle(body, k);
  bool reached = false;
  if (m.state.get() == 0) {
    FillBoardObjectDesc(desc, kMarkerDescLastFloat->get());
    // Returning here leaves the state at 0, so the setup is tried again each frame until the
    // records are complete.
    if (d.needs_complete.get() != 0u && AreActivityRecordsComplete(body) == 0u) return false;
    scene::SetupSceneObject(marker, GuestPtr<scene::SceneObjectDesc>(desc));
    scene::SelectSceneObjectNode(marker, d.node_names[e].get());
    Animate(marker, *kMarkerAnimIdle);
    m.state = 1;
  }
  // Follows the setup without an else, so a marker can be set up and lit in the same frame. State
  // 3 matches no branch and is where a marker rests.
  if (m.state.get() == 1) {
    reached = TryLight(body, k, e);
  } else if (m.state.get() == 2) {
    if (scene::IsSceneObjectAnimationDone(marker) != 0) {
      scene::SetSceneObjectLoop(marker, 1);
      Animate(marker, *kMarkerAnimLit);
      RaiseLitCount(b);
      m.lit = 1;
      m.state = 3;
    }
  }
  return reached;
}

void StepCentre(uint32_t body, bool lit_this_frame) {
  ActivityBody& b = Body(body);
  const scene::SceneHandlePtr centre = CentreHandle(body);
  const int32_t last = b.last_lit_marker.get();
  const bool has_last = last >= 0 && last < kActivityMarkerCount;
  switch (b.centre_state.get()) {
    case 0: {
      if (b.hold_timer.get() > 0 || (b.last_record == 0 && b.records[0].flags == 0)) return;
      // With three records, a third one without extra raises lit_count to 3 before this runs, so
      // the centre skips that marker's reaction. One with extra leaves the count at 2 for now, and
      // the reaction plays.
      if (b.lit_count.get() == b.record_count.get()) {
        if (has_last && CentreAnims(last).final_pair[0].get() != 0u) b.centre_state = 1;
        return;
      }
      if (!lit_this_frame || !has_last) return;
      scene::SetSceneObjectLoop(centre, 0);
      Animate(centre, CentreAnims(last).reaction);
      if (b.sound.get() == 0u) b.sound = audio::PlaySoundPlain(kCentreLoopSound);
      const AnimPair& final_pair = CentreAnims(last).final_pair;
      // An empty final pair cannot lead to state 1, which would otherwise stop the sound, so it is
      // stopped here.
      if (final_pair[0].get() == 0u && final_pair[1].get() == 0u) StopCentreSound(body);
      return;
    }
    case 1:
      scene::SetSceneObjectLoop(centre, 1);
      if (has_last) Animate(centre, CentreAnims(last).final_pair);
      StopCentreSound(body);
      b.centre_state = 2;
      return;
    default:
      return;
  }
}

// A negative timer is raised to 0, not left alone.
void StepHoldTimer(ActivityBody& b) { b.hold_timer = std::max(b.hold_timer.get() - 1, 0); }

// The replay record's choice list: entries of three words after nine.
constexpr uint32_t kReplayListOffset = 9 * 4;
constexpr uint32_t kReplayEntryBytes = 12;

}  // namespace

uint32_t AreActivityRecordsComplete(uint32_t body) {
  const ActivityBody& b = Body(body);
  const int32_t n = b.record_count.get();
  if (n > 0) {
    int32_t in_use = 0;
    int32_t done = 0;
    for (int32_t i = 0; i < std::min<int32_t>(n, kActivityRecordCount); ++i) {
      const uint8_t flags = b.records[i].flags;
      if ((flags & kActivityRecordInUse) == 0) continue;
      ++in_use;
      if ((flags & kActivityRecordDone) != 0) ++done;
    }
    // Two records in use and both done give 1; with none in use the answer rests on the count
    // alone, where 17 is the first that passes.
    if (in_use >= 1 && done >= in_use) return 1;
  }
  return n > kCompleteByCount ? 1u : 0u;
}

void AdvanceActivityObjects(uint32_t body) {
  for (int32_t k = 0; k < kActivityMarkerCount; ++k) scene::AdvanceSceneObjectAnimation(MarkerHandle(body, k));
  scene::AdvanceSceneObjectAnimation(CentreHandle(body));
}

void UpdateActivityMarkers(uint32_t body) {
  GuestStackScratch scratch(sizeof(scene::SceneObjectDesc));
  const uint32_t desc = scratch.address();
  scene::InitSceneObjectDescFull(desc);
  ActivityBody& b = Body(body);
  bool lit_this_frame = false;
  for (int32_t k = 0; k < kActivityMarkerCount; ++k) {
    if (StepMarker(body, k, desc)) lit_this_frame = true;
    b.draw_order[k] = k;
  }
  // Swaps act on positions, so they chain: if markers 0 and 1 both qualify, 0 1 2 becomes 1 0 2
  // and then 1 2 0, which draws marker 0 last of the three. The loop ends one short because the
  // last position has no successor.
  for (int32_t k = 0; k < kActivityMarkerCount - 1; ++k) {
    if (Descriptor(k).draw_above.get() == 1u && b.markers[k].reached.get() != 0) {
      const int32_t first = b.draw_order[k].get();
      b.draw_order[k] = b.draw_order[k + 1].get();
      b.draw_order[k + 1] = first;
    }
  }
  StepCentre(body, lit_this_frame);
  if (b.sound.get() != 0u) {
    const float volume = flow::TestGameMaskWord(kGameMaskMuted) != 0u ? kCentreVolumeMasked->get()
                                                                       : kCentreVolumeNormal->get();
    audio::SetObjectSoundVolume(b.sound.get(), volume);
  }
  // Stepped after the markers and the centre so that both test the same timer value within a
  // frame.
  StepHoldTimer(b);
  AdvanceActivityObjects(body);
}

namespace {

// The replay's list as the frame reads it.
struct ReplayCursor {
  uint32_t entry;
  uint32_t end;  // just past the record's last entry
  bool active = true;
  int32_t steps = 0;
  // At -1 no code has matched yet, which keeps back the markers that need a predecessor.
  int8_t last_code = -1;
};

void ReportUnendedList(uint32_t record) {
  static bool logged = false;
  if (!logged) {
    VELA_LOG("figures", spdlog::level::warn, "replay record {:#x}: its choice list has no end within the record",
             record);
  }
  logged = true;
}

// Whether marker `k` is lit in this frame's walk of the list.
bool ReplayLit(ActivityBody& b, int32_t k, ReplayCursor& cursor, uint32_t record) {
  const ActivityMarkerDescriptor& d = Descriptor(k);
  const int8_t predecessor = static_cast<int8_t>(d.predecessor_code);
  // A marker without a code of its own uses up no entry and can be lit even after the list has
  // ended.
  if (d.own_code < 0) return predecessor < 0 || predecessor == cursor.last_code;
  if (!cursor.active || cursor.steps > kMaxReplaySteps - 1) return false;
  if (cursor.entry >= cursor.end) {
    ReportUnendedList(record);
    cursor.active = false;
    return false;
  }
  const int32_t choice = static_cast<int32_t>(GuestRecord<be_u32>(cursor.entry)->get());
  if (choice < 0) {
    cursor.active = false;
    return false;
  }
  const int32_t code = stage_events::FindStageEventIndex(cursor.steps, choice);
  // A mismatch leaves the cursor in place, so the same entry is offered to the next marker.
  // Entries are therefore matched in ascending marker order within a frame.
  if (code != d.own_code || (predecessor >= 0 && predecessor != cursor.last_code)) return false;
  if (k <= kActivityMarkerCount - 2 && d.draw_above.get() == 1u) {
    const int32_t first = b.draw_order[k].get();
    b.draw_order[k] = b.draw_order[k + 1].get();
    b.draw_order[k + 1] = first;
  }
  cursor.entry += kReplayEntryBytes;
  cursor.steps += 1;
  cursor.last_code = d.own_code;
  return true;
}

void StyleReplayMarker(uint32_t body, int32_t k, bool lit, uint32_t desc) {
  const scene::SceneHandlePtr marker = MarkerHandle(body, k);
  FillBoardObjectDesc(desc, kReplayMarkerDescLastFloat->get());
  scene::SetupSceneObject(marker, GuestPtr<scene::SceneObjectDesc>(desc));
  if (k == 31) {
    scene::SetSceneObjectNodeFlag(marker, 0u, kReplayHiddenNodeFlag);
  } else if (k == 30) {
    scene::SelectSceneObjectNode(marker, kReplayMarker30Node.address());
    Animate(marker, lit ? *kMarkerAnimReplay30 : *kMarkerAnimIdle);
  } else {
    scene::SelectSceneObjectNode(marker, Descriptor(k).node_names[0].get());
    // These two show whether they are lit through the hidden flag; their animation is the same
    // either way.
    if (k == 27 || k == 29) {
      scene::SetSceneObjectNodeFlag(marker, 0u, lit ? 0u : kReplayHiddenNodeFlag);
      Animate(marker, *kMarkerAnimReplayAlt);
    } else if (!lit) {
      Animate(marker, *kMarkerAnimIdle);
    } else {
      Animate(marker, k == 11 || k == 21 ? *kMarkerAnimReplayAlt : *kMarkerAnimLit);
    }
  }
  // State 1 keeps this from running again, so the look chosen in the first replay frame stays. The
  // normal driver reads the same state as already set up and goes on to TryLight.
  Body(body).markers[k].state = 1;
}

}  // namespace

void UpdateActivityMarkersReplay(uint32_t body) {
  const uint32_t record = ui::ResultsScreenGetRecord();
  // Without a record the draw order, hold timer and animations all stay as they are this frame.
  if (record == 0u) return;
  ActivityBody& b = Body(body);
  for (int32_t k = 0; k < kActivityMarkerCount; ++k) b.draw_order[k] = k;
  // Entry i sits at record + 36 + 12 * i, so entry 2 is at record + 60.
  const ReplayCursor start{record + kReplayListOffset,
                           record + kReplayListOffset + settings::kResultEntryCount * kReplayEntryBytes};
  ReplayCursor cursor = start;
  GuestStackScratch scratch(sizeof(scene::SceneObjectDesc));
  const uint32_t desc = scratch.address();
  for (int32_t k = 0; k < kActivityMarkerCount; ++k) {
    scene::InitSceneObjectDescFull(desc);
    // Called for styled markers too, because it also moves the cursor and swaps the draw order,
    // which is rebuilt each frame.
    const bool lit = ReplayLit(b, k, cursor, record);
    if (b.markers[k].state.get() == 0) StyleReplayMarker(body, k, lit, desc);
  }
  scene::SetSceneObjectNodeFlag(CentreHandle(body), 0u, kReplayHiddenNodeFlag);
  StepHoldTimer(b);
  AdvanceActivityObjects(body);
}

}  // namespace korvend::figures
