#include "tools/demo_front_end_texts.h"

#include <gtest/gtest.h>

namespace korvend::tools {
namespace {

// The game reads a message below 39 at its id + 39 in the layout the demo
// runs in, so every such message the screens show needs its variant.
constexpr uint32_t kLayoutVariantCount = 39;

TEST(DemoFrontEndTextsTest, EveryLayoutTextHasTheSameTextInTheOtherLayout) {
  const std::map<uint32_t, std::string> texts = DemoFrontEndTexts();
  for (const auto& [id, text] : texts) {
    if (id >= kLayoutVariantCount) continue;
    const auto variant = texts.find(id + kLayoutVariantCount);
    ASSERT_NE(variant, texts.end()) << "message " << id << " (\"" << text << "\") has no message " << id + 39;
    EXPECT_EQ(variant->second, text) << "message " << id << " and " << id + 39;
  }
}

}  // namespace
}  // namespace korvend::tools
