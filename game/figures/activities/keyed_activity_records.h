#pragma once
// Task 47's work area: three keyed activity entries, each with its four
// handler words and the 944-byte body its handlers own. The body's layout
// serves every kind: the marker boards use its marker part, the result
// boards its side slots and result columns as well.

#include "game/scene/scene_object_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::figures {

inline constexpr int32_t kActivityMarkerCount = 32;
inline constexpr int32_t kActivityRecordCount = 35;
inline constexpr int32_t kActivitySideSlotCount = 6;
inline constexpr int32_t kActivityColumnWords = 8;
inline constexpr int32_t kTask47EntrySlots = 3;

// One marker of the board: its object and the drivers' words.
struct ActivityMarkerRecord {
  scene::SceneObjectHandle object;
  be_i32 state;    // 0 not set up, 1 waiting, 2 lighting, 3 lit
  be_i32 reached;  // 1 once the marker's record was reached
  be_i32 lit;      // 1 once the marker is lit
};
KORVEND_RECORD_SIZE(ActivityMarkerRecord, 16);

// A record of the board's list: code, flags (0x80 in use, 0x20 done, 0x10
// active), extra (0: the marker lights at once).
struct ActivityRecord {
  int8_t code;
  uint8_t flags;
  uint8_t extra;
};
KORVEND_RECORD_SIZE(ActivityRecord, 3);

inline constexpr uint8_t kActivityRecordInUse = 0x80;
inline constexpr uint8_t kActivityRecordDone = 0x20;
inline constexpr uint8_t kActivityRecordActive = 0x10;

struct ActivitySideSlot {
  scene::SceneObjectHandle object;
  be_i32 state;
};
KORVEND_RECORD_SIZE(ActivitySideSlot, 8);

struct ActivityBody {
  be_i32 key;
  be_i32 ending;    // 1 once a result board's lifetime fell to its threshold
  be_i32 mode;      // SelectActivityMode's 0, 1 or 2
  be_i32 lifetime;  // counts down while positive
  be_i32 delay;     // counts down while positive
  be_i32 player;
  be_i32 leader;
  be_i32 rank_class;
  be_i32 ranked_score;
  ActivitySideSlot side_slots[kActivitySideSlotCount];
  be_u32 columns[2][kActivityColumnWords];
  ActivityMarkerRecord markers[kActivityMarkerCount];
  scene::SceneObjectHandle centre;
  be_i32 centre_state;  // 0 reacting, 1 final asked, 2 final running
  int8_t last_group_code;
  uint8_t pad_669[11];
  be_i32 last_lit_marker;  // -1: none
  be_i32 draw_order[kActivityMarkerCount];
  uint8_t pattern_header;
  int8_t last_record;
  ActivityRecord records[kActivityRecordCount];
  uint8_t pad_919[1];
  be_i32 lit_count;
  be_i32 record_count;
  be_i32 hold_timer;
  be_u32 centre_pair[2];
  be_u32 sound;  // the centre's loop sound object, 0: none
};
KORVEND_RECORD_SIZE(ActivityBody, 944);
KORVEND_FIELD_AT(ActivityBody, ranked_score, 32);
KORVEND_FIELD_AT(ActivityBody, side_slots, 36);
KORVEND_FIELD_AT(ActivityBody, columns, 84);
KORVEND_FIELD_AT(ActivityBody, markers, 148);
KORVEND_FIELD_AT(ActivityBody, centre, 660);
KORVEND_FIELD_AT(ActivityBody, centre_state, 664);
KORVEND_FIELD_AT(ActivityBody, last_group_code, 668);
KORVEND_FIELD_AT(ActivityBody, last_lit_marker, 680);
KORVEND_FIELD_AT(ActivityBody, draw_order, 684);
KORVEND_FIELD_AT(ActivityBody, pattern_header, 812);
KORVEND_FIELD_AT(ActivityBody, last_record, 813);
KORVEND_FIELD_AT(ActivityBody, records, 814);
KORVEND_FIELD_AT(ActivityBody, lit_count, 920);
KORVEND_FIELD_AT(ActivityBody, record_count, 924);
KORVEND_FIELD_AT(ActivityBody, hold_timer, 928);
KORVEND_FIELD_AT(ActivityBody, centre_pair, 932);
KORVEND_FIELD_AT(ActivityBody, sound, 940);
using ActivityBodyPtr = GuestPtr<ActivityBody>;

// State bits of an entry.
inline constexpr uint32_t kTask47InUse = 0x80000000u;
inline constexpr uint32_t kTask47Started = 0x40000000u;
inline constexpr uint32_t kTask47Ending = 0x20000000u;
inline constexpr uint32_t kTask47StateBits = kTask47InUse | kTask47Started | kTask47Ending;

struct Task47Entry {
  be_u32 state;
  be_i32 key;  // -1 in a never-used entry; kept when the entry is freed
  be_u32 init;
  be_u32 update;
  be_u32 exit;
  be_u32 draw;
  ActivityBody body;
};
KORVEND_RECORD_SIZE(Task47Entry, 968);
KORVEND_FIELD_AT(Task47Entry, body, 24);
using Task47EntryPtr = GuestPtr<Task47Entry>;

struct KeyedActivityWork {
  uint8_t enabled;  // 1 once the init ran; starts are refused before
  uint8_t pad_1[3];
  be_i32 entry_count;
  Task47Entry entries[kTask47EntrySlots];
};
KORVEND_RECORD_SIZE(KeyedActivityWork, 2912);
KORVEND_FIELD_AT(KeyedActivityWork, entry_count, 4);
KORVEND_FIELD_AT(KeyedActivityWork, entries, 8);

// The body of the entry at `entry`, and the entry of the body at `body`.
inline uint32_t ActivityBodyOf(uint32_t entry) { return entry + static_cast<uint32_t>(offsetof(Task47Entry, body)); }
inline uint32_t Task47EntryOf(uint32_t body) { return body - static_cast<uint32_t>(offsetof(Task47Entry, body)); }

}  // namespace korvend::figures
