/*
 * Keeps the last requested view angle, unconverted, in one variable that reads 0 until the first
 * request.
 */
#include "game/play/view_angle.h"

#include "platform/runtime/logging.h"

namespace korvend::play {
namespace {

float gRequestedViewAngle = 0.0f;

}  // namespace

void SetViewAngle(float angle) {
  gRequestedViewAngle = angle;
  VELA_LOG("play", spdlog::level::debug, "View angle {} kept: no view manager yet", angle);
}

float GetRequestedViewAngle() { return gRequestedViewAngle; }

}  // namespace korvend::play
