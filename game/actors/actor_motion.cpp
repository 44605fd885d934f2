#include "game/actors/actor_motion.h"

#include "game/actors/actor_frames.h"
#include "game/actors/actor_pool_task.h"
#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"

#include <cmath>
#include <cstring>

namespace korvend::actors {

KORVEND_FMA_CLONES void AdvanceActorMotion(uint32_t node) {
  ActorNode& n = NodeAt(node);
  const float step = n.time_step;
  float speed = n.speed;
  if (speed < n.max_speed) {
    speed = std::fma(n.acceleration.get(), step, speed);
    if (speed > n.max_speed) speed = n.max_speed;
    n.speed = speed;
  }
  for (int i = 0; i < 3; ++i) {
    n.acceleration_vector[i] = n.direction[i] * n.acceleration;
    n.velocity[i] = n.direction[i] * speed;
  }
  n.travelled = std::fma(speed, step, n.travelled.get());
  for (int i = 0; i < 3; ++i) n.position[i] = std::fma(n.velocity[i].get(), step, n.position[i].get());
  std::memcpy(static_cast<void*>(n.local_matrix), math::IdentityMatrix.get(), 64);
  const GuestPtr<be_f32> m = GuestPtrTo(n.local_matrix);
  math::ApplyTranslation(m, GuestPtrTo(n.position));
  math::ApplyRotationZ(m, n.angles[2]);
  math::ApplyRotationY(m, n.angles[1]);
  math::ApplyRotationX(m, n.angles[0]);
  math::ApplyRotationZ(m, n.roll);
  UpdateActorWorldFrame(node);
}

void UpdateHandlerMove(uint32_t node) {
  if ((NodeAt(node).node_flags & kActorHeld) != 0u) {
    UpdateActorWorldFrame(node);
    return;
  }
  AdvanceActorMotion(node);
}

}  // namespace korvend::actors
