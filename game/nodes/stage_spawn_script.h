#pragma once
// The stage's spawn script: as the player's progress passes a record's
// threshold, and while no blocking node of earlier records remains, the
// record's descriptors become nodes (one record per frame at most), with
// the child sets some of them bring.

#include "game/nodes/node_manager_work.h"

#include <cstdint>

namespace korvend::nodes {

// A stage change or the stage-event bit retires every node and resets the
// script; then the next record is spawned when it is due.
void RunStageSpawnScript(NodeManagerWork& work);
// The current stage's script from its first record, status bits and
// counters dropped; the node states of the layout are forgotten when that
// was asked for.
void ResetStageSpawnScript(NodeManagerWork& work);
// Every descriptor of the record (a StageScriptRecord's address) that the
// level and the spawning rule allow; a full pool cuts the record short.
void SpawnScriptRecord(NodeManagerWork& work, uint32_t record);

}  // namespace korvend::nodes
