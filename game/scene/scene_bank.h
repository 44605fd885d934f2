#pragma once
// The eleven scene data banks. A bank is one loaded file holding a list of
// models; the first acquisition starts its load, every acquisition takes a
// reference, and the last release discards it. A model is named by a model
// id, (bank slot << 16) | index into the bank's model table.

#include "game/data/load_request.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::scene {

inline constexpr int32_t kSceneBankCount = 11;
inline constexpr uint32_t kSceneBankModuleAddress = 0x83C50B38;

// One bank slot. State 1 while a load started by an acquisition is pending.
struct SceneDataBank {
  be_u32 models;      // the loaded block, which starts with the model table; 0 when empty
  be_i32 count;       // entries of the model table
  be_i32 references;  // every acquisition counts, the completion keeps the count
  data::LoadRequest request;
  uint8_t state;
  uint8_t pad_101[3];
};
KORVEND_RECORD_SIZE(SceneDataBank, 104);
KORVEND_FIELD_AT(SceneDataBank, models, 0);
KORVEND_FIELD_AT(SceneDataBank, count, 4);
KORVEND_FIELD_AT(SceneDataBank, references, 8);
KORVEND_FIELD_AT(SceneDataBank, request, 12);
KORVEND_FIELD_AT(SceneDataBank, state, 100);

struct SceneBankModule {
  be_u32 word0;  // neither read nor written by the bank routines
  SceneDataBank slots[kSceneBankCount];
  be_u32 object;  // a scene-object handle the module owns
};
KORVEND_RECORD_SIZE(SceneBankModule, 1152);
KORVEND_FIELD_AT(SceneBankModule, slots, 4);
KORVEND_FIELD_AT(SceneBankModule, object, 1148);

extern GuestGlobal<SceneBankModule> gSceneBankModule;

// Guest address of slot `slot` (0..10).
uint32_t SceneBankSlotAddress(int32_t slot);

// Takes a reference, starting the load when the slot holds no data and no
// load is pending. Returns the paired asset slot, or -1 outside 0..10.
int32_t AcquireSceneBankSlot(int32_t slot);
// Drops a reference; the last one cancels the load and empties the slot.
// Returns the paired asset slot, or -1 outside 0..10.
int32_t ReleaseSceneBankSlot(int32_t slot);
// Clears the module and acquires slot 2.
void ResetSceneDataBank();
uint8_t GetSceneBank2State();
// The slot's state byte: 1 while its load is pending. 0 (logged) outside 0..10.
uint8_t GetSceneBankSlotState(int32_t slot);

// Completion callback 0 of a slot's request; `bank` is the slot's address.
uint32_t SceneBankLoaded(uint32_t data, uint32_t bank);
// Callback 1: the request was aborted while its load was pending.
uint32_t SceneBankLoadFailed(uint32_t data, uint32_t bank);

// Task 40: no code of its own, the module as its work area. Returns 1 when
// the module is attached.
uint32_t CreateSceneBankTask();
// Readies the slots' load requests and clears the module's object handle; run
// by the initialiser table before main.
void ConstructSceneBankModuleGlobal();

// The SceneModel address a model id names, or 0 when it names none.
uint32_t ResolveModelId(uint32_t id);
// The model's root ModelGroup (the last of its groups), 0 for none.
uint32_t GetModelRootGroup(uint32_t model);
// `count` plus the node descriptions in `group` and every group below it.
int32_t CountModelNodes(uint32_t group, int32_t count);

}  // namespace korvend::scene
