/*
 * Neither input field is cleared here, so each further call writes the same timer and ready values
 * again.
 */
#include "game/object_pool/ground/pool_least_forms.h"

#include "game/math/image_constants_math.h"

namespace korvend::object_pool {

void RunPoolTransition(PoolWorkArea& work) {
  if (work.transitionRequest != 0u) work.phaseTimer = math::kOne->get();
  if (work.pendingLayout >= 0) work.transitionReady = 1;
}

}  // namespace korvend::object_pool
