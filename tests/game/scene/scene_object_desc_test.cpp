// The description defaults: every field the initialiser owns, and the ones it
// leaves to the caller.

#include "game/scene/scene_object_desc.h"

#include "game/draw/image_constants_draw.h"
#include "game/math/image_constants_math.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::scene::test {
namespace {

// A description and the 8 bytes past it, all 0xA5 before the initialiser
// runs.
class SceneObjectDescTest : public testing::Test {
 protected:
  void SetUp() override { std::memset(bytes_, 0xA5, sizeof(SceneObjectDesc) + 8); }
  const SceneObjectDesc& Desc() const { return *GuestRecord<SceneObjectDesc>(scratch_.address()); }

  bool loaded_ = (LoadTitleImage(), true);  // before the thread takes a guest stack
  GuestThreadContext thread_;
  GuestStackScratch scratch_{sizeof(SceneObjectDesc) + 8};
  uint8_t* bytes_ = GuestRecord<uint8_t>(scratch_.address());
};

TEST_F(SceneObjectDescTest, DefaultsEveryOwnedFieldAndKeepsTheOthers) {
  InitSceneObjectDesc(scratch_.address());

  const SceneObjectDesc& desc = Desc();
  const float zero = math::kZero->get();
  const float one = math::kOne->get();
  EXPECT_EQ(desc.flags, 0u);
  EXPECT_EQ(desc.model_id, 0u);
  EXPECT_EQ(desc.position[0], zero);
  EXPECT_EQ(desc.position[1], zero);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(desc.rotation[i], zero);
    EXPECT_EQ(desc.scale[i], one);
  }
  EXPECT_EQ(desc.rate, one);
  EXPECT_EQ(desc.alpha, one);
  EXPECT_EQ(desc.node, 0u);
  EXPECT_EQ(desc.start_label, 0u);
  EXPECT_EQ(desc.end_label, 0u);
  EXPECT_EQ(desc.layer, draw::kDefaultLayer->get());
  // Position z, the pivot, word +72 and the bytes past the record keep the pattern.
  for (uint32_t offset : {16u, 32u, 36u, 40u, 72u, 84u, 88u}) {
    SCOPED_TRACE(offset);
    EXPECT_EQ(std::memcmp(bytes_ + offset, "\xA5\xA5\xA5\xA5", 4), 0);
  }

  InitSceneObjectDesc(0);  // nothing to write to, nothing written
}

TEST_F(SceneObjectDescTest, FullDefaultsWriteEverythingButWord72) {
  InitSceneObjectDescFull(scratch_.address());

  const SceneObjectDesc& desc = Desc();
  const float zero = math::kZero->get();
  const float one = math::kOne->get();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(desc.position[i], zero);
    EXPECT_EQ(desc.rotation[i], zero);
    EXPECT_EQ(desc.pivot[i], zero);
    EXPECT_EQ(desc.scale[i], one);
  }
  EXPECT_EQ(desc.flags | desc.model_id | desc.node | desc.start_label | desc.end_label, 0u);
  EXPECT_EQ(desc.rate, one);
  EXPECT_EQ(desc.alpha, one);
  EXPECT_EQ(desc.layer, 3.0f) << "the image's three";
  for (uint32_t offset : {72u, 84u, 88u}) {
    SCOPED_TRACE(offset);
    EXPECT_EQ(std::memcmp(bytes_ + offset, "\xA5\xA5\xA5\xA5", 4), 0);
  }

  InitSceneObjectDescFull(0);
}

}  // namespace
}  // namespace korvend::scene::test
