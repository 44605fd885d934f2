/*
 * Advances an actor along its direction by one time step and rebuilds the matrices that follow
 * from it. Speed is settled first, then velocity, distance and position, then the local matrix,
 * and the world copies come last because they derive from those local values.
 */
#include "game/actors/actor_motion.h"

#include "game/actors/actor_frames.h"
#include "game/actors/actor_pool_task.h"
#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_steps.h"
#include "game/math/sin_cos_series.h"

#include <cmath>

namespace korvend::actors {

KORVEND_FMA_CLONES void RebuildActorLocalMatrix(ActorNode& n) {
  // The builders' steps row by row in registers (each step changes a row
  // from that row alone), stored once.
  const be_f32* identity = math::IdentityMatrix->data();
  const float px = n.position[0], py = n.position[1], pz = n.position[2];
  const math::SinCosValues z = math::SinCosOfAngle(n.angles[2]);
  const math::SinCosValues y = math::SinCosOfAngle(n.angles[1]);
  const math::SinCosValues x = math::SinCosOfAngle(n.angles[0]);
  const math::SinCosValues roll = math::SinCosOfAngle(n.roll);
  for (int r = 0; r < 4; ++r) {
    float c0 = identity[4 * r + 0], c1 = identity[4 * r + 1], c2 = identity[4 * r + 2], c3 = identity[4 * r + 3];
    // Must come before the rotations, which overwrite the c0 to c2 this sum needs.
    c3 = c3 + math::matrix_steps::TranslateRowSum(r, c0, c1, c2, px, py, pz);
    math::matrix_steps::RotateRowXZ(c0, c1, z.sin, z.cos);
    math::matrix_steps::RotateRowY(c0, c2, y.sin, y.cos);
    math::matrix_steps::RotateRowXZ(c1, c2, x.sin, x.cos);
    // Roll mixes the first two columns and leaves c2 alone, so it spins the actor without changing
    // its forward axis.
    math::matrix_steps::RotateRowXZ(c0, c1, roll.sin, roll.cos);
    n.local_matrix[4 * r + 0] = c0;
    n.local_matrix[4 * r + 1] = c1;
    n.local_matrix[4 * r + 2] = c2;
    n.local_matrix[4 * r + 3] = c3;
  }
}

KORVEND_FMA_CLONES void AdvanceActorMotion(uint32_t node) {
  ActorNode& n = NodeAt(node);
  const float step = n.time_step;
  float speed = n.speed;
  // With a maximum of 10, speed 9, acceleration 4 and step 0.5, the sum 11 is capped to 10. A
  // speed already at 12 skips this block and stays 12.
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
  RebuildActorLocalMatrix(n);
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
