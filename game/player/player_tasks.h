#pragma once
// The stage's player tasks over the two records: 'PLCT' (group 6, control)
// and 'PLET' (group 9, model instances and effects), made at every stage
// start with the caller's option bits.

#include "game/player/player_records.h"
#include "game/tasks/task_record.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::player {

inline constexpr uint32_t kPlayerControlTag = tasks::MakeTaskTag("PLCT");
inline constexpr uint32_t kPlayerEffectTag = tasks::MakeTaskTag("PLET");

// 1 when both tasks were made; a refused creation is logged, its task gets
// nothing set and the result is 0.
uint32_t PlayerTasksCreate(uint32_t options);

using RecordsPtr = GuestPtr<PlayerRecord>;

void PlayerControlInit(RecordsPtr records);
void PlayerControlUpdate(RecordsPtr records);
void PlayerControlExit(RecordsPtr records);
void DrawPlayerRecords(RecordsPtr records);

void PlayerEffectsInit(RecordsPtr records);
void PlayerEffectsUpdate(RecordsPtr records);
void PlayerEffectsExit(RecordsPtr records);
void PlayerEffectsDraw(RecordsPtr records);

}  // namespace korvend::player
