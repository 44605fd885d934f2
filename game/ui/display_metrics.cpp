#include "game/ui/display_metrics.h"

#include <cmath>
#include <limits>

#include "game/play/view_size.h"

namespace korvend::ui {
namespace {

int32_t SaturatingTruncate(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

int32_t QueryDisplayMetric(int32_t id) {
  switch (id) {
    case kDisplayMetricViewWidth:
      return SaturatingTruncate(play::GetViewWidth());
    case kDisplayMetricViewHeight:
      return SaturatingTruncate(play::GetViewHeight());
    default:
      return 0;
  }
}

}  // namespace korvend::ui
