#pragma once
// The bearing of the current view seen from the local frame of the matrix
// stack's top. Runs on a thread with a guest stack (the game's main thread).

namespace korvend::math {

// Quarter turn + Atan2Angle(y, x) of the view position taken into the top's
// local frame (the origin when no view is current); the stack is left as it was.
float ViewDirectionAngle();

}  // namespace korvend::math
