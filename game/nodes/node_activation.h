#pragma once
// Waiting nodes count their start delays down frame by frame; a node whose
// delay has run out is activated (its per-activation values, placement,
// model instance and light entry), with a warning overlay now and then for
// one that appears at a view depth below the base value. The motion set-up prepares a node's
// path and sprite animation.

#include "game/nodes/node_manager_work.h"
#include "game/nodes/node_records.h"

namespace korvend::nodes {

void RunNodeActivationPass(NodeManagerWork& work);
void ActivateNode(Task7Node& node);
void SetUpNodeMotion(Task7Node& node);

}  // namespace korvend::nodes
