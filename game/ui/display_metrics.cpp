/*
 * Answers a metric id from the current view size with the fraction cut off, so a width of 639.9
 * reads as 639.
 */
#include "game/ui/display_metrics.h"

#include "game/core/float_truncation.h"
#include "game/score/view_settings.h"

namespace korvend::ui {

int32_t QueryDisplayMetric(int32_t id) {
  if (id == kMetricViewWidth) return core::TruncateSaturating<int32_t>(score::GetViewWidth());
  if (id == kMetricViewHeight) return core::TruncateSaturating<int32_t>(score::GetViewHeight());
  return 0;
}

}  // namespace korvend::ui
