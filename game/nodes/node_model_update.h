#pragma once
// A scoring node's model instance refreshed once a frame: its placement and
// state packed into the update record, the two turret parts turned for the
// model types that have them, model type 25's yaw kept spinning.

#include "game/nodes/node_records.h"
#include "game/scene/model_update_params.h"
#include "generated/default/guest_pointer.h"

namespace korvend::nodes {

// Nothing for a node without flag 0x80000.
void UpdateNodeModelInstance(Task7Node& node);
// The record the update hands over, with its part list in `parts` (three
// entries) for the model types that turn two parts; turns model type 25's
// yaw and marks the instance of a turret type (flag 0x2000).
void ComposeNodeModelParams(Task7Node& node, GuestPtr<scene::ModelUpdateParams> params,
                            GuestPtr<scene::NodeOverride> parts);

}  // namespace korvend::nodes
