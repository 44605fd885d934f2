#pragma once
// Task 13, the effect manager, and its runner, the tagged task 'EOSO'. The
// manager owns the pool of effect objects, the twelve kind entries, the time
// scale and the eight built-in draw entries; its update steps the live
// objects in creation order and purges the dead ones, its draw runs their
// draw handlers. The runner shares task 13's work area and, running before
// it in every pass (group 11 before 12), calls the update handlers of the
// objects in run state 1.
//
// Objects are stepped in list order; the successor is read after a handler
// returns, so an object created during a pass is stepped in the same pass.

#include "game/effects/effect_manager_records.h"
#include "game/tasks/task_record.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::effects {

inline constexpr uint32_t kEffectManagerTaskId = 13;
inline constexpr int32_t kEffectManagerTaskGroup = 12;
inline constexpr uint32_t kEffectObjectRunnerTag = tasks::MakeTaskTag("EOSO");
inline constexpr int32_t kEffectObjectRunnerGroup = 11;

// Task 13's work area while it runs, else 0.
extern GuestGlobal<be_u32> gActiveEffectManager;

// Creates task 13 (its init runs at once) and then the runner. 1 when both
// were made, 0 (logged) when the task pool refused one.
uint32_t CreateEffectManagerTask(uint32_t options);
uint32_t CreateEffectObjectRunner(uint32_t options);

void EffectManagerInit(uint32_t work);
void EffectManagerUpdate(uint32_t work);
void EffectManagerDraw(uint32_t work);
// No release handler runs for the objects still in the pool.
void EffectManagerExit(uint32_t work);
// The runner's update: the handlers of live objects in run state 1 (the
// suspension bit is not looked at).
void RunEffectObjects(uint32_t work);

// The running manager's work area, or null.
EffectManagerWork* ActiveEffectManager();

}  // namespace korvend::effects
