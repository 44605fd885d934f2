#pragma once
// Task 49, the name-entry screen: the player turns a character wheel and
// picks up to three characters against a time limit; the name goes to the
// current player record, then an outro plays and the task reports step 14
// of the game sequence done and kills itself.

#include "game/scene/scene_object.h"
#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::name_entry {

inline constexpr int32_t kNameEntryTaskId = 49;
inline constexpr int32_t kNameEntryGroup = 6;
inline constexpr uint32_t kNameEntryAssetSlot = 8;
inline constexpr int32_t kNameEntrySceneBank = 6;
inline constexpr int32_t kNameEntrySlotCount = 13;
inline constexpr int32_t kMaxNameLength = 3;
inline constexpr int32_t kNameFinished = 4;  // name length once the entry has ended
inline constexpr int32_t kNameEntryStep = 14;

enum NameEntryState : int32_t { kIntro = 0, kEntry = 1, kOutro = 2, kLeaving = 3 };

struct NameEntrySlot {
  scene::SceneObjectHandle handle;
  be_i32 stage;
  uint8_t unused[12];
};
KORVEND_RECORD_SIZE(NameEntrySlot, 20);
KORVEND_FIELD_AT(NameEntrySlot, stage, 4);

struct NameEntryTask {
  be_i32 state;
  be_i32 timer;      // frames left in the entry state
  be_i32 frame;      // update frames since the set-up
  be_i32 end_frame;  // frame when the entry ended
  be_i32 length;     // 0..3, kNameFinished once ended
  char name[4];
  NameEntrySlot slots[kNameEntrySlotCount];
  be_i32 wheel_position;  // index of the character under the cursor
  be_i32 wheel_target;
  be_f32 wheel_step;        // accumulated turning, a step at WheelUnit
  be_i32 wheel_direction;   // +1 steps the position down, -1 up
  be_f32 wheel_speed;
  uint8_t auto_move;       // turning by itself to the end mark
  uint8_t roster_waiting;  // other participants not done yet
  uint8_t pad_306[2];
  be_u32 node_choice;  // selects slot 2's node
  be_u32 node_index;   // NameEntryNodeTable index of slot 5
  be_i32 first_number;
  be_i32 second_number;
  be_i32 block_byte;
  int8_t slot_values[8];  // the first five are drawn; -1 is empty
  uint8_t outro_done;     // slot 11's outro finished and the roster was told
  uint8_t set_up;
  uint8_t pad_338[2];
};
KORVEND_RECORD_SIZE(NameEntryTask, 340);
KORVEND_FIELD_AT(NameEntryTask, timer, 4);
KORVEND_FIELD_AT(NameEntryTask, frame, 8);
KORVEND_FIELD_AT(NameEntryTask, end_frame, 12);
KORVEND_FIELD_AT(NameEntryTask, length, 16);
KORVEND_FIELD_AT(NameEntryTask, name, 20);
KORVEND_FIELD_AT(NameEntryTask, slots, 24);
KORVEND_FIELD_AT(NameEntryTask, wheel_position, 284);
KORVEND_FIELD_AT(NameEntryTask, wheel_target, 288);
KORVEND_FIELD_AT(NameEntryTask, wheel_step, 292);
KORVEND_FIELD_AT(NameEntryTask, wheel_direction, 296);
KORVEND_FIELD_AT(NameEntryTask, wheel_speed, 300);
KORVEND_FIELD_AT(NameEntryTask, auto_move, 304);
KORVEND_FIELD_AT(NameEntryTask, roster_waiting, 305);
KORVEND_FIELD_AT(NameEntryTask, node_choice, 308);
KORVEND_FIELD_AT(NameEntryTask, node_index, 312);
KORVEND_FIELD_AT(NameEntryTask, first_number, 316);
KORVEND_FIELD_AT(NameEntryTask, second_number, 320);
KORVEND_FIELD_AT(NameEntryTask, block_byte, 324);
KORVEND_FIELD_AT(NameEntryTask, slot_values, 328);
KORVEND_FIELD_AT(NameEntryTask, outro_done, 336);
KORVEND_FIELD_AT(NameEntryTask, set_up, 337);

using NameEntryPtr = GuestPtr<NameEntryTask>;

// Creates task 49 in group 6 with the four handlers; the result of
// SetTaskHandlers.
uint32_t CreateTask49();
// Handlers; the argument is the work area.
void Task49Init(NameEntryPtr work);
void Task49Update(NameEntryPtr work);
void Task49Exit(NameEntryPtr work);
void Task49Draw(NameEntryPtr work);

// Called first by every update: 1 while the set-up had not been done before
// this frame (whether or not it could be done now), 0 afterwards.
int32_t NameEntrySetUp(NameEntryPtr work);

// The handle address of slot i.
scene::SceneHandlePtr NameEntrySlotHandle(NameEntryPtr work, int32_t i);

}  // namespace korvend::name_entry
