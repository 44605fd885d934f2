// The timed-effect requests kept while task 53 does not exist: callers ask
// every frame, so only the newest requests are kept.

#include "game/flow/timed_effects.h"

#include <gtest/gtest.h>

namespace korvend::flow {
namespace {

TEST(TimedEffectsTest, OnlyTheNewestRequestsAreKept) {
  ClearTimedEffectRequests();
  const int32_t calls = static_cast<int32_t>(kKeptTimedEffectRequests) + 10;
  for (int32_t frame = 0; frame < calls; ++frame) TriggerTimedEffect(9, frame);
  const auto& kept = TimedEffectRequests();
  ASSERT_EQ(kept.size(), kKeptTimedEffectRequests);
  EXPECT_EQ(kept.front(), (TimedEffectRequest{TimedEffectRequestKind::kTrigger, 9, 10}));
  EXPECT_EQ(kept.back(), (TimedEffectRequest{TimedEffectRequestKind::kTrigger, 9, calls - 1}));
  ClearTimedEffectRequests();
}

}  // namespace
}  // namespace korvend::flow
