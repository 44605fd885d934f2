#pragma once
// The display metrics the front end answers by id.

#include <cstdint>

namespace korvend::ui {

inline constexpr int32_t kDisplayMetricViewWidth = 102;
inline constexpr int32_t kDisplayMetricViewHeight = 103;

// 102: the view width, 103: the view height, in whole pixels (truncated
// toward zero, saturating at the int32 range); any other id 0.
int32_t QueryDisplayMetric(int32_t id);

}  // namespace korvend::ui
