#pragma once
// The ground pool's step that is not built yet: the layout transition.
//
// Least form: the transition brings no layout in. It only answers what the stage events wait for: a
// requested transition's timer reads U at once, and a pending layout marks
// the transition ready, so the fade and the play step go on.

#include "game/object_pool/ground/pool_records.h"

namespace korvend::object_pool {

void RunPoolTransition(PoolWorkArea& work);

}  // namespace korvend::object_pool
