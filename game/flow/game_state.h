#pragma once
// The game-state record that carries one game from start to quit, and the
// small accessors through which other modules reach it. Callers reach the
// accessors by their guest addresses, so those stay fixed.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::flow {

using GameVec3 = std::array<be_f32, 3>;
using GameMatrix = std::array<be_f32, 16>;  // row-major, column vectors

struct GameState {
  be_u32 flags;                   // kGameFlag* bits
  be_i32 step;                    // index into the step table; -1 after a reset
  be_i32 requested_step;          // the machine switches when it differs from step
  be_u32 phase;                   // kStepPhaseEnter, kStepPhaseLeave or handler-defined
  be_i32 done_count;              // reports of the current step's tasks; cleared at every step change
  be_i32 countdown;               // frames, counted down by the stage-load step
  be_u32 step_handler;            // guest address of the current step's handler; 0 = none
  be_i32 course_row;              // selected row of the stage-event table
  be_i32 stage_number;            // indexes StageFlagTable
  be_i32 next_stage_number;
  uint8_t reserved40[4];
  be_i32 loaded_stage;            // stage whose sprite packages the stage-load step loaded
  be_i32 stage_row;               // row of the stage number in the stage-event table
  be_i32 level_setting;           // 0..kMaxGameLevelSetting
  be_i32 stage_end_code;
  be_i32 rule_index;              // next stage package rule to apply
  be_u32 requested_package_bits;  // bit i: rule i requested its sprite package
  be_u32 withheld_package_bits;   // bit i: rule i withheld its sprite package
  uint8_t byte_h;                 // carries a choice toggle from one task instance to the next
  uint8_t reserved73[3];
  be_u32 mask_word;
  be_i32 load_frames;             // frames in the stage-load step; only a reset clears it
  uint8_t presence[4];            // per player index
  be_i32 present_count;
  be_u32 reserved92;
  GameVec3 point_a;
  GameVec3 point_b;               // translation of the game matrix
  GameVec3 point_d;               // its y is the rotation angle of the game matrix
  GameVec3 point_b_copy;
  GameVec3 point_c;               // pending value of point D
  GameVec3 point_e;
  GameVec3 reserved_floats;
  GameMatrix matrix;
  GameMatrix inverse_matrix;
  be_f32 float_f;
  be_f32 reserved_float;
  uint8_t matrices_stale;
  uint8_t pending_player_setup;
  uint8_t reserved318[2];
  be_i32 pending_player_type;
  be_i32 pending_player_variant;
};
KORVEND_RECORD_SIZE(GameState, 328);
KORVEND_FIELD_AT(GameState, flags, 0);
KORVEND_FIELD_AT(GameState, step, 4);
KORVEND_FIELD_AT(GameState, requested_step, 8);
KORVEND_FIELD_AT(GameState, phase, 12);
KORVEND_FIELD_AT(GameState, done_count, 16);
KORVEND_FIELD_AT(GameState, countdown, 20);
KORVEND_FIELD_AT(GameState, step_handler, 24);
KORVEND_FIELD_AT(GameState, course_row, 28);
KORVEND_FIELD_AT(GameState, stage_number, 32);
KORVEND_FIELD_AT(GameState, next_stage_number, 36);
KORVEND_FIELD_AT(GameState, reserved40, 40);
KORVEND_FIELD_AT(GameState, loaded_stage, 44);
KORVEND_FIELD_AT(GameState, stage_row, 48);
KORVEND_FIELD_AT(GameState, level_setting, 52);
KORVEND_FIELD_AT(GameState, stage_end_code, 56);
KORVEND_FIELD_AT(GameState, rule_index, 60);
KORVEND_FIELD_AT(GameState, requested_package_bits, 64);
KORVEND_FIELD_AT(GameState, withheld_package_bits, 68);
KORVEND_FIELD_AT(GameState, byte_h, 72);
KORVEND_FIELD_AT(GameState, reserved73, 73);
KORVEND_FIELD_AT(GameState, mask_word, 76);
KORVEND_FIELD_AT(GameState, load_frames, 80);
KORVEND_FIELD_AT(GameState, presence, 84);
KORVEND_FIELD_AT(GameState, present_count, 88);
KORVEND_FIELD_AT(GameState, reserved92, 92);
KORVEND_FIELD_AT(GameState, point_a, 96);
KORVEND_FIELD_AT(GameState, point_b, 108);
KORVEND_FIELD_AT(GameState, point_d, 120);
KORVEND_FIELD_AT(GameState, point_b_copy, 132);
KORVEND_FIELD_AT(GameState, point_c, 144);
KORVEND_FIELD_AT(GameState, point_e, 156);
KORVEND_FIELD_AT(GameState, reserved_floats, 168);
KORVEND_FIELD_AT(GameState, matrix, 180);
KORVEND_FIELD_AT(GameState, inverse_matrix, 244);
KORVEND_FIELD_AT(GameState, float_f, 308);
KORVEND_FIELD_AT(GameState, reserved_float, 312);
KORVEND_FIELD_AT(GameState, matrices_stale, 316);
KORVEND_FIELD_AT(GameState, pending_player_setup, 317);
KORVEND_FIELD_AT(GameState, reserved318, 318);
KORVEND_FIELD_AT(GameState, pending_player_type, 320);
KORVEND_FIELD_AT(GameState, pending_player_variant, 324);

// Flag bits of GameState::flags.
constexpr uint32_t kGameFlagActive = 0x80000000;          // set by a reset
constexpr uint32_t kGameFlagStageEnd = 0x40000000;        // RequestStageEnd
constexpr uint32_t kGameFlagSelectionDone = 0x02000000;
constexpr uint32_t kGameFlagRosterPlay = 0x00800000;      // never set by the game sequence itself
constexpr uint32_t kGameFlag22 = 0x00400000;
constexpr uint32_t kGameFlagRosterReady = 0x00200000;     // every other roster entry is ready
constexpr uint32_t kGameFlagLocalPresence = 0x00100000;
constexpr uint32_t kGameFlagRosterOpen = 0x00040000;      // roster open, not in its final phase
constexpr uint32_t kGameFlagSlotsHeld = 0x00010000;
constexpr uint32_t kGameFlagControlA = 0x00008000;
constexpr uint32_t kGameFlagControlB = 0x00004000;
constexpr uint32_t kGameFlagResetRequested = 0x00002000;  // SetGameResetFlag
constexpr uint32_t kGameFlagResetUnderway = 0x00001000;   // the machine is driving to the restart step

constexpr uint32_t kStepPhaseEnter = 0;
constexpr uint32_t kStepPhaseLeave = 0x60;

constexpr int32_t kStageCount = 38;
constexpr int32_t kMaxGameLevelSetting = 6;

extern GuestGlobal<GameState> gGameState;  // 0x847672A0

// Guest addresses of the two matrices, as GetGameMatrix and
// GetGameInverseMatrix return them.
constexpr uint32_t kGameMatrixAddress = 0x847672A0 + 180;
constexpr uint32_t kGameInverseMatrixAddress = 0x847672A0 + 244;

// Life cycle. ConstructGameState runs from the initialiser table before main;
// ResetGameState at game start-up and whenever the game sequence starts.
void ConstructGameState(GuestPtr<GameState> state);
void ResetGameState(GuestPtr<GameState> state);
// The initialiser table's entry: ConstructGameState on gGameState.
void ConstructGameStateGlobal();

// Steps. RequestGameStep lives with the step machine (game_sequence_task.h).
int32_t GetGameStep();
void SetGameResetFlag();
uint32_t IsGameResetUnderway();
// A task created for a step reports completion: counted only while the
// requested step is `step`. 1 when counted, else 0.
int32_t SignalStepDone(int32_t step);

// Course, stage and level.
int32_t GetGameValueC();
void SetGameValueC(int32_t row);
int32_t GetStageNumber();
void SetStageNumber(int32_t stage);  // also the next stage number
int32_t GetNextStageNumber();
void SetNextStageNumber(int32_t stage);
int32_t GetStageRow();
void SetStageRow(int32_t row);
// stage -1 = the current stage number; 0 outside 0..37.
uint32_t GetStageTableFlag(int32_t stage);
int32_t GetGameLevelSetting();
void SetGameLevelSetting(int32_t level);  // clamped to 0..6
void SetGameByteH(uint32_t value);
uint32_t GetGameByteH();

// Points. A null pointer does nothing, for setters and getters alike.
void SetGamePointA(GuestPtr<be_f32> v);
void GetGamePointA(GuestPtr<be_f32> out);
void SetGamePointB(GuestPtr<be_f32> v);  // marks the matrices stale
void GetGamePointB(GuestPtr<be_f32> out);
void SetGamePointC(GuestPtr<be_f32> v);  // marks the matrices stale
void GetGamePointD(GuestPtr<be_f32> out);
void GetGamePointE(GuestPtr<be_f32> out);
void SetGameFloatF(float value);

// Flags and gates.
uint32_t IsGameFlag23();
uint32_t CheckRosterGateA();
uint32_t IsGameFlag22();
uint32_t IsGameFlag21();
void RequestStageEnd(int32_t code);
uint32_t IsGameFlag30();
uint32_t CheckRosterGateB();
uint32_t TestGameMaskWord(uint32_t mask);

// Matrices: rebuilt from point B and point D's y while the stale byte is
// set. The getters rebuild first, copy 64 bytes to a non-null out and
// return the matrix's guest address.
void UpdateGameMatrices(GuestPtr<GameState> state);
uint32_t GetGameMatrix(GuestPtr<be_f32> out);
uint32_t GetGameInverseMatrix(GuestPtr<be_f32> out);
// Every update pass: point B from its copy, point D from point C, then the
// matrices. Does not mark them stale itself.
void ApplyGamePointCopies();

// Point A scaled by the object's depth (its height at +8, negated), then
// clamped in length. Nothing when out is null.
void GetGamePointAAtDepth(uint32_t object, GuestPtr<be_f32> out);
void GetGamePointAAtDepthEntry(uint32_t object, GuestPtr<be_f32> out);  // second entry

}  // namespace korvend::flow
