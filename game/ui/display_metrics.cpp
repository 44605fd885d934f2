#include "game/ui/display_metrics.h"

#include "game/core/float_truncation.h"
#include "game/play/view_size.h"

namespace korvend::ui {

int32_t QueryDisplayMetric(int32_t id) {
  if (id == kMetricViewWidth) return core::TruncateSaturating<int32_t>(play::GetViewWidth());
  if (id == kMetricViewHeight) return core::TruncateSaturating<int32_t>(play::GetViewHeight());
  return 0;
}

}  // namespace korvend::ui
