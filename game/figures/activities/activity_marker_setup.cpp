/*
 * Turns a board's key and mode into its starting state: a record list, a hold timer, an animation
 * pair for the centre, and markers that have no state yet. SetupActivityMarkers drives it:
 * ChooseActivityLayout fetches a pattern, ExpandActivityPattern spreads its cells over the record
 * list, and SetHoldTimerAndPair finishes the layout. The functions pass results to each other only
 * through the body in guest memory, so the order of the steps in SetupActivityMarkers matters. The
 * small helpers for handles, node flags and the sound work on that same body.
 */
#include "game/figures/activities/activity_marker_setup.h"

#include "game/audio/object_sounds.h"
#include "game/figures/activities/image_constants_markers.h"
#include "game/figures/activities/keyed_activity_records.h"
#include "game/player/player_record_queries.h"
#include "game/roster/roster.h"
#include "game/scene/scene_object.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/stage_events/stage_progress_block.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace korvend::figures {
namespace {

constexpr uint32_t kLoopFlag = 0x10000;
// A cell takes two bytes after a two-byte header, so cell 31 ends at byte 3 + 2 * 31 = 65, the
// last of the 66.
constexpr int32_t kMaxPatternCell = kMarkerPatternCells - 1;

ActivityBody& Body(uint32_t body) { return *GuestRecord<ActivityBody>(body); }

void SetPair(ActivityBody& b, const AnimPair& pair) {
  b.centre_pair[0] = pair[0].get();
  b.centre_pair[1] = pair[1].get();
}

// Writes record `j`; a record past the list is dropped (logged once a
// pattern).
void Put(ActivityBody& b, int32_t j, int8_t code, uint8_t flags, bool& dropped) {
  if (j < 0 || j >= kActivityRecordCount) {
    if (!dropped) {
      VELA_LOG("figures", spdlog::level::warn, "marker pattern of key {} expands past the {} records; record {} dropped",
               b.key.get(), kActivityRecordCount, j);
    }
    dropped = true;
    return;
  }
  // The last byte stays 0 here; ExpandActivityPattern sets the extra byte in its closing pass.
  b.records[j] = {code, flags, 0};
}

// 1 when the record takes the extra byte of `key`; key 2 lights a record
// at once up to the first inserted (-2) record.
uint8_t ExtraByte(int32_t key, bool after_minus_two) {
  // Key 2 gives 0 up to and including the first -2 record and 1 from the next record on, because
  // the caller raises after_minus_two only after asking.
  if (key == 1 || key == 5) return 1;
  if (key == 2) return after_minus_two ? 1 : 0;
  return 0;
}

// Keys 1, 2 and 5 share one scaled hold time and keys 3 and 4 have none; a key outside 1 to 5
// leaves the timer and the pair untouched.
void SetHoldTimerAndPair(ActivityBody& b) {
  const int32_t key = b.key.get();
  if (key == 1 || key == 5 || key == 2) {
    b.hold_timer = tasks::ScaleByFrameFactorToInt(kActivityHoldTime->get());
    SetPair(b, key == 2 ? *kLayoutAnimKey2 : *kLayoutAnimDefault);
  } else if (key == 3 || key == 4) {
    b.hold_timer = 0;
    SetPair(b, *kLayoutAnimDefault);
  }
}

// Gives the guest address of a node name, or 0, which SetCentreOwnNodesFlag takes as no variant
// node. The table runs type by type, so type 1 variant 0 is entry kCentreVariantCount.
uint32_t CentreVariantName() {
  const int32_t type = player::PlayerGetType(-1);
  const int32_t variant = player::PlayerGetVariant(-1);
  if (type < 0 || type >= kCentreTypeCount || variant < 0 || variant >= kCentreVariantCount) {
    static bool logged = false;
    if (!logged) {
      VELA_LOG("figures", spdlog::level::warn, "player type {} variant {} has no centre node; none is shown", type,
               variant);
    }
    logged = true;
    return 0u;
  }
  return kCentreVariantNodeNames.address() +
         static_cast<uint32_t>(type * kCentreVariantCount + variant) * static_cast<uint32_t>(sizeof(MarkerName));
}

}  // namespace

// The handle sits at the start of the marker's record. k is not checked and must lie in 0 to
// kActivityMarkerCount - 1.
scene::SceneHandlePtr MarkerHandle(uint32_t body, int32_t k) {
  return scene::SceneHandlePtr(body + static_cast<uint32_t>(offsetof(ActivityBody, markers)) +
                               static_cast<uint32_t>(k) * static_cast<uint32_t>(sizeof(ActivityMarkerRecord)));
}

scene::SceneHandlePtr CentreHandle(uint32_t body) {
  return scene::SceneHandlePtr(body + static_cast<uint32_t>(offsetof(ActivityBody, centre)));
}

void SetCentreOwnNodesFlag(uint32_t body, uint32_t on) {
  const scene::SceneHandlePtr centre = CentreHandle(body);
  // A name the model lacks is skipped: node 0 would stand for every node.
  const auto set = [&](uint32_t name) {
    if (const uint32_t node = scene::FindSceneObjectNode(centre, name)) scene::SetSceneObjectNodeFlag(centre, node, on);
  };
  for (uint32_t i = 0; i < 2; ++i) set(kCentreShownNodes.address() + i * static_cast<uint32_t>(sizeof(MarkerName)));
  if (const uint32_t name = CentreVariantName()) set(name);
}

void FillBoardObjectDesc(uint32_t desc, float layer) {
  scene::InitSceneObjectDesc(desc);
  scene::SceneObjectDesc& d = *GuestRecord<scene::SceneObjectDesc>(desc);
  // Only the loop bit is added; the default flags from the init call stay.
  d.flags = d.flags.get() | kLoopFlag;
  d.model_id = kMarkerModelId;
  d.layer = layer;
}

// The sound word is both handle and playing mark: ReleaseObjectSound gets its address, and
// clearing it makes a second call return at once.
void StopCentreSound(uint32_t body) {
  ActivityBody& b = Body(body);
  if (b.sound.get() == 0u) return;
  audio::ReleaseObjectSound(body + static_cast<uint32_t>(offsetof(ActivityBody, sound)));
  b.sound = 0u;
}

void SetupActivityMarkers(uint32_t body) {
  GuestStackScratch scratch(sizeof(scene::SceneObjectDesc));
  const uint32_t desc = scratch.address();
  scene::InitSceneObjectDescFull(desc);
  ActivityBody& b = Body(body);
  b.lit_count = 0;
  b.record_count = 0;
  b.last_lit_marker = -1;
  // Needs the resets above, since the expansion adds to record_count, and must precede the
  // centre's animation below, which reads centre_pair.
  ChooseActivityLayout(body);
  for (int32_t k = 0; k < kActivityMarkerCount; ++k) {
    b.markers[k].state = 0;
    scene::CreateSceneObject(MarkerHandle(body, k));
  }
  FillBoardObjectDesc(desc, kPanelBankD->get());
  const scene::SceneHandlePtr centre = CentreHandle(body);
  scene::SetupSceneObject(centre, GuestPtr<scene::SceneObjectDesc>(desc));
  scene::SelectSceneObjectNode(centre, kCentreNodeName.address());
  // Node 0 stands for every node, so the whole centre gets flag 1 first and its own nodes then go
  // back to 0; in the other order this call would cover them again.
  scene::SetSceneObjectNodeFlag(centre, 0u, 1u);
  SetCentreOwnNodesFlag(body, 0u);
  scene::SetSceneObjectAnimation(centre, b.centre_pair[0].get(), b.centre_pair[1].get());
  b.centre_state = 0;
  b.sound = 0u;
}

void ChooseActivityLayout(uint32_t body) {
  ActivityBody& b = Body(body);
  GuestStackScratch scratch(kMarkerPatternSize);
  uint8_t* pattern = GuestRecord<uint8_t>(scratch.address());
  // Cells the source does not fill keep flags 0 and are skipped by the expansion.
  std::memset(pattern, 0, kMarkerPatternSize);
  const int32_t key = b.key.get();
  bool found = true;
  if (key == 4) {
    // Key 4 has a pattern only in mode 2; in other modes no record is written or counted.
    if (b.mode.get() != 2) {
      b.hold_timer = 0;
      SetPair(b, *kLayoutAnimDefault);
      return;
    }
    found = roster::RosterCopyEntryName(GuestPtr<uint8_t>(scratch.address())) != 0u;
  } else {
    found = stage_events::GetStageEventBlock(scratch.address()) >= 0;
  }
  if (!found) {
    // Without a pattern only the pair is set; the records, their count and the hold timer keep
    // what they held.
    SetPair(b, *kLayoutAnimDefault);
    return;
  }
  ExpandActivityPattern(body, pattern);
  SetHoldTimerAndPair(b);
}

// The first pass places the cells, the second counts the records in use and sets their extra byte.
// l counts inserted records, so cell k lands on record k + l: if cell 0 holds code 5 with flags 3,
// record 0 takes it, record 1 becomes code -2 with flags 1, and cell 1 moves to record 2.
void ExpandActivityPattern(uint32_t body, const uint8_t* pattern) {
  ActivityBody& b = Body(body);
  const int32_t key = b.key.get();
  b.pattern_header = pattern[0];
  // The count is signed and the loop includes cell n, so 4 reads five cells and a negative count
  // reads none.
  int32_t n = static_cast<int8_t>(pattern[1]);
  if (n > kMaxPatternCell) {
    VELA_LOG("figures", spdlog::level::warn, "marker pattern of key {} counts {} cells; taken as {}", key, n,
             kMaxPatternCell);
    n = kMaxPatternCell;
  }
  int32_t l = 0;
  bool dropped = false;
  for (int32_t k = 0; k <= n; ++k) {
    const int8_t c = static_cast<int8_t>(pattern[2 + 2 * k]);
    const uint8_t v = pattern[3 + 2 * k];
    // An unused cell writes nothing but still takes up its index, so later cells do not move down.
    if (v == 0) continue;
    const int32_t j = k + l;
    // This is the cell before the last one read, as the loop runs through n.
    const bool at_end = k == n - 1;
    switch (c) {
      case 5:
      case 13:
      case 14:
        Put(b, j, c, v, dropped);
        if (v != 1) {
          Put(b, j + 1, c == 5 ? -2 : -3, 1, dropped);
          ++l;
        }
        break;
      case 6:
      case 7:
      case 17:
        // Holds the inserts so far; n is added after the loop. With l = 1 and n = 4 it ends as 5,
        // the record of cell 4 if nothing more is inserted.
        b.last_record = static_cast<int8_t>(l);
        Put(b, j, c, v, dropped);
        break;
      case 16:
      case 19:
        // Key 5 with word B at 0 keeps these codes only in cell n - 1, followed by one extra
        // record. l is not raised for it, so cell n, if it is written, lands on that same record.
        if (key != 5 || stage_events::GetStageEventWordB() != 0) {
          Put(b, j, c, v, dropped);
        } else if (at_end) {
          Put(b, j, c, v, dropped);
          Put(b, j + 1, c == 16 ? -5 : -4, v, dropped);
        }
        break;
      case 22:
        if (key != 5) {
          Put(b, j, c, v, dropped);
        } else if (at_end) {
          Put(b, j, c, v, dropped);
          Put(b, j + 1, -6, v, dropped);
        }
        break;
      default:
        Put(b, j, c, v, dropped);
        break;
    }
  }
  b.last_record = static_cast<int8_t>(b.last_record + n);
  if (b.last_record < 0) return;
  // Only the walk is capped; b.last_record keeps its own value.
  const int32_t last = std::min<int32_t>(b.last_record, kActivityRecordCount - 1);
  bool after_minus_two = false;
  for (int32_t e = 0; e <= last; ++e) {
    ActivityRecord& r = b.records[e];
    if (r.flags == 0) continue;
    r.extra = ExtraByte(key, after_minus_two);
    b.record_count = b.record_count.get() + 1;
    if (r.code == -2) after_minus_two = true;
  }
}

}  // namespace korvend::figures
