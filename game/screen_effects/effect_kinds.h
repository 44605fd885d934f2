#pragma once
// The kinds whose routines draw the compositions, and whose programs other
// routines borrow by number.

#include <cstdint>

namespace korvend::screen_effects {

inline constexpr int32_t kFocusKind = 5;
inline constexpr int32_t kHistoryKind = 9;
inline constexpr int32_t kGlowKind = 10;
inline constexpr int32_t kFourTapKind = 13;
inline constexpr int32_t kViewLinesKind = 24;
inline constexpr int32_t kColourMatrixKind = 28;
inline constexpr int32_t kTrailKind = 36;

}  // namespace korvend::screen_effects
