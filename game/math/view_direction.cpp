/*
 * Fetches the view position, carries it through the inverse of the top matrix and turns its x and
 * y into a bearing.
 */
#include "game/math/view_direction.h"

#include "game/math/angles.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/views/view_position.h"
#include "generated/default/guest_thread.h"

namespace korvend::math {

float ViewDirectionAngle() {
  // The view manager and the stack take the position by guest address.
  GuestStackScratch scratch(3 * sizeof(be_f32));
  be_f32* position = scratch.as<be_f32>();
  const Vec3Ptr v(scratch.address());
  // Gives the position a defined value, the origin, for when no view is current.
  for (int i = 0; i < 3; ++i) position[i] = kZero.value();
  views::GetViewPosition(v);

  // The inversion replaces the top, so it works on a pushed entry that the pop discards.
  MatrixPush();
  MatrixInvertRigid();
  MatrixTransformPoint(v, v);
  MatrixPop();
  return static_cast<float>(kQuarterTurn.value() + Atan2Angle(position[1], position[0]));
}

}  // namespace korvend::math
