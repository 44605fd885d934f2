// The demo craft's parts: every group is a shadow caster, which the shadow
// slots' caster passes draw (they skip every group not flagged so).

#include "tools/demo_craft_elements.h"

#include <gtest/gtest.h>

namespace korvend::tools {
namespace {

constexpr uint32_t kShadowCasterGroup = 0x2;

TEST(DemoCraftElements, EveryGroupOfEveryPartCastsAShadow) {
  const std::vector<SpriteElementSpec> elements = DemoCraftElements();
  ASSERT_EQ(elements.size(), kCraftElementCount);
  for (const SpriteElementSpec& element : elements) {
    ASSERT_FALSE(element.parts.empty()) << element.name;
    for (const SpritePartSpec& part : element.parts) {
      ASSERT_FALSE(part.groups.empty()) << element.name;
      for (const SpriteGroupSpec& group : part.groups) EXPECT_EQ(group.flags, kShadowCasterGroup) << element.name;
    }
  }
}

}  // namespace
}  // namespace korvend::tools
