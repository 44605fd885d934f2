#pragma once
// The integer view size that screens ask for by metric id.

#include <cstdint>

namespace korvend::ui {

inline constexpr int32_t kMetricViewWidth = 102;
inline constexpr int32_t kMetricViewHeight = 103;

// 102 the view width, 103 its height, truncated toward zero (saturating;
// NaN gives the lowest value); any other id 0.
int32_t QueryDisplayMetric(int32_t id);

}  // namespace korvend::ui
