#pragma once
// The roster: the work area of numbered task 31, up to two participant
// entries of 512 bytes and the record-wide state, flags, counters and
// request/reply pair around them. Nothing in the game creates task 31, so
// the accessors (roster.h) normally answer for an absent roster; the layout
// is here so that a creator finds every field where the accessors look.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::roster {

inline constexpr uint32_t kRosterTaskId = 31;
// The record leaves room for two entries.
inline constexpr int32_t kRosterEntryCapacity = 2;
// `RosterEntryWord` reads from this entry offset on.
inline constexpr uint32_t kRosterEntryWordBase = 8;

struct RosterEntry {
  uint8_t pad_0[16];
  be_u32 flags;  // +16, `RosterHasFlags`
  uint8_t pad_20[10];
  be_i8 byte_d;  // +30
  be_i8 byte_e;  // +31
  uint8_t pad_32;
  be_i8 branch;     // +33, `RosterEntryByteA`
  uint8_t nibbles;  // +34: low and high 4-bit values
  be_i8 byte_b;     // +35
  uint8_t pad_36;
  be_i8 player_id;  // +37
  be_i8 byte_c;     // +38
  uint8_t pad_39[5];
  be_f32 scalar;       // +44
  be_f32 float_value;  // +48, `RosterEntryGetFloat`
  be_f32 axes[3];      // +52..+60, `RosterEntryFloatByKind` kinds 6..8
  uint8_t pad_64[4];
  be_f32 vector_a[3];  // +68
  be_f32 vector_b[3];  // +80
  be_f32 vector_c[3];  // +92
  be_f32 vector[3];    // +104, `RosterEntryCopyVector`
  be_f32 vector_e[3];  // +116
  uint8_t pad_128[132];
  uint8_t name[66];  // +260
  uint8_t pad_326[2];
  be_u32 word_b;  // +328
  uint8_t pad_332[20];
  be_u32 sequence;  // +352
  uint8_t pad_356[12];
  be_u32 word;  // +368, `RosterEntryGetWord`
  uint8_t pad_372[3];
  uint8_t stage;  // +375
  uint8_t pad_376[4];
  be_u32 aux_flags;  // +380
  uint8_t pad_384[4];
  be_f32 float_a;  // +388
  be_f32 float_b;  // +392
  uint8_t pad_396[28];
  be_f32 angles[3];  // +424
  be_f32 step[3];    // +436
  uint8_t pad_448[12];
  be_f32 offset[3];  // +460
  uint8_t pad_472[40];
};
KORVEND_RECORD_SIZE(RosterEntry, 512);
KORVEND_FIELD_AT(RosterEntry, flags, 16);
KORVEND_FIELD_AT(RosterEntry, byte_d, 30);
KORVEND_FIELD_AT(RosterEntry, byte_e, 31);
KORVEND_FIELD_AT(RosterEntry, branch, 33);
KORVEND_FIELD_AT(RosterEntry, nibbles, 34);
KORVEND_FIELD_AT(RosterEntry, byte_b, 35);
KORVEND_FIELD_AT(RosterEntry, player_id, 37);
KORVEND_FIELD_AT(RosterEntry, byte_c, 38);
KORVEND_FIELD_AT(RosterEntry, scalar, 44);
KORVEND_FIELD_AT(RosterEntry, float_value, 48);
KORVEND_FIELD_AT(RosterEntry, axes, 52);
KORVEND_FIELD_AT(RosterEntry, vector_a, 68);
KORVEND_FIELD_AT(RosterEntry, vector_b, 80);
KORVEND_FIELD_AT(RosterEntry, vector_c, 92);
KORVEND_FIELD_AT(RosterEntry, vector, 104);
KORVEND_FIELD_AT(RosterEntry, vector_e, 116);
KORVEND_FIELD_AT(RosterEntry, name, 260);
KORVEND_FIELD_AT(RosterEntry, word_b, 328);
KORVEND_FIELD_AT(RosterEntry, sequence, 352);
KORVEND_FIELD_AT(RosterEntry, word, 368);
KORVEND_FIELD_AT(RosterEntry, stage, 375);
KORVEND_FIELD_AT(RosterEntry, aux_flags, 380);
KORVEND_FIELD_AT(RosterEntry, float_a, 388);
KORVEND_FIELD_AT(RosterEntry, float_b, 392);
KORVEND_FIELD_AT(RosterEntry, angles, 424);
KORVEND_FIELD_AT(RosterEntry, step, 436);
KORVEND_FIELD_AT(RosterEntry, offset, 460);

struct RosterRecord {
  uint8_t active;      // +0
  uint8_t closed;      // +1: while set the roster is not active
  uint8_t mode;        // +2: non-zero switches deadline and counter to their direct forms
  uint8_t work_byte;   // +3
  uint8_t final_flag;  // +4: what the final phase answers
  uint8_t pad_5[331];
  be_i32 local_index;                         // +336: skipped by the tests over the other entries
  be_i32 current_index;                       // +340: the entry every per-entry accessor reads
  RosterEntry entries[kRosterEntryCapacity];  // +344, +856
  uint8_t pad_1368[4];
  be_i32 state_word;  // +1372
  be_u32 final_word;  // +1376: must be non-zero for the final phase
  be_u32 flags;       // +1380
  be_i32 deadline;    // +1384
  be_u32 counter;     // +1388
  uint8_t pad_1392[4];
  be_i32 counter_gate;  // +1396: the counter moves only while this is 0 or below
  be_u32 aux_flags;     // +1400
  uint8_t pad_1404[4];
  be_u32 counter_base;  // +1408
  uint8_t pad_1412[12];
  be_i32 phase;  // +1424: 3 is the final phase
  uint8_t pad_1428[42];
  be_i16 request_id;  // +1470
  uint8_t pad_1472[2];
  be_i16 reply_id;       // +1474: -1 none
  be_i32 request_value;  // +1476
  uint8_t pad_1480[4];
  be_i32 reply_value;  // +1484
  be_i32 reply_key;    // +1488
  uint8_t byte_flag;   // +1492
  uint8_t pad_1493[3];
  be_u32 extra_flags;  // +1496
  be_u32 notify_area;  // +1500: handed to `RosterNotify`
};
KORVEND_RECORD_SIZE(RosterRecord, 1504);
KORVEND_FIELD_AT(RosterRecord, active, 0);
KORVEND_FIELD_AT(RosterRecord, closed, 1);
KORVEND_FIELD_AT(RosterRecord, mode, 2);
KORVEND_FIELD_AT(RosterRecord, work_byte, 3);
KORVEND_FIELD_AT(RosterRecord, final_flag, 4);
KORVEND_FIELD_AT(RosterRecord, local_index, 336);
KORVEND_FIELD_AT(RosterRecord, current_index, 340);
KORVEND_FIELD_AT(RosterRecord, entries, 344);
KORVEND_FIELD_AT(RosterRecord, state_word, 1372);
KORVEND_FIELD_AT(RosterRecord, final_word, 1376);
KORVEND_FIELD_AT(RosterRecord, flags, 1380);
KORVEND_FIELD_AT(RosterRecord, deadline, 1384);
KORVEND_FIELD_AT(RosterRecord, counter, 1388);
KORVEND_FIELD_AT(RosterRecord, counter_gate, 1396);
KORVEND_FIELD_AT(RosterRecord, aux_flags, 1400);
KORVEND_FIELD_AT(RosterRecord, counter_base, 1408);
KORVEND_FIELD_AT(RosterRecord, phase, 1424);
KORVEND_FIELD_AT(RosterRecord, request_id, 1470);
KORVEND_FIELD_AT(RosterRecord, reply_id, 1474);
KORVEND_FIELD_AT(RosterRecord, request_value, 1476);
KORVEND_FIELD_AT(RosterRecord, reply_value, 1484);
KORVEND_FIELD_AT(RosterRecord, reply_key, 1488);
KORVEND_FIELD_AT(RosterRecord, byte_flag, 1492);
KORVEND_FIELD_AT(RosterRecord, extra_flags, 1496);
KORVEND_FIELD_AT(RosterRecord, notify_area, 1500);

inline constexpr int32_t kRosterFinalPhase = 3;

// Read next to the roster; nothing in the game writes them, so they hold 0.
extern GuestGlobal<be_i32> gRosterReadyCount;  // 0x84781E58
extern GuestGlobal<be_i32> gRosterEntryCount;  // 0x84781E5C
extern GuestGlobal<be_f32> gRosterTimeBase;    // 0x84781E74

}  // namespace korvend::roster
