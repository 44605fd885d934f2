#pragma once
// The figure module's boot tasks: task 45, the posed sprite figures
// (sprite_rigs/sprite_rig_task.h), and task 47, the keyed activities
// (activities/keyed_activity_task.h).

#include "game/figures/activities/keyed_activity_task.h"
#include "game/figures/sprite_rigs/sprite_rig_task.h"
