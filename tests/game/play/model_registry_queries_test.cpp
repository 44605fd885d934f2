// The model registry's answers over its stand-in entries: lookup by the
// key's upper 24 bits, the sphere into a destination or the shared buffer,
// the matrix of part 0, and the answers for an unknown key.

#include "game/play/model_registry_queries.h"

#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

namespace korvend::play {
namespace {

// Fills the model registry with one known entry and asks for its flag, time, sphere and matrix by
// key. Before each test the table is cleared and the entry set again, its sphere holding 1 to 4
// and its matrix 0 to 15, so an element read back tells its own index.
class ModelRegistryQueriesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    ClearModelRegistryEntries();
    ModelRegistryStandIn entry{};
    entry.key = 0x12300;
    entry.definition_flags = kModelDefinitionBrightFlag | 1u;
    for (int i = 0; i < 4; ++i) entry.sphere[i] = static_cast<float>(i + 1);
    for (int i = 0; i < 16; ++i) entry.matrix[i] = static_cast<float>(i);
    entry.entry_time = 2.5f;
    ASSERT_TRUE(SetModelRegistryEntry(entry));
  }
};

TEST_F(ModelRegistryQueriesTest, KnownKeyAnswersByItsUpperBits) {
  // The low byte is ignored: 0x123AB and the stored 0x12300 share the upper bits 0x123.
  const uint32_t key = 0x123AB;
  EXPECT_EQ(GetModelDefinitionFlag(key), 1u);
  EXPECT_EQ(GetModelEntryTime(key), 2.5f);

  const uint32_t sphere = GetModelBoundingSphere(key, GuestPtr<be_f32>());
  EXPECT_EQ(sphere, GuestPtrTo(gModelSphereBuffer->data()).address());
  EXPECT_EQ((*gModelSphereBuffer)[3], 4.0f);
  GuestThreadContext thread;
  // Room for 20 floats, enough for the 16 of the matrix, which is the larger of the two answers
  // written here.
  GuestStackScratch own(20 * sizeof(be_f32));
  const GuestPtr<be_f32> destination(own.address());
  EXPECT_EQ(GetModelBoundingSphere(key, destination), own.address());
  EXPECT_EQ(destination[0], 1.0f);

  const uint32_t matrix = GetModelMatrix(key, 0, destination);
  ASSERT_NE(matrix, 0u);
  EXPECT_EQ(GuestRecord<be_f32>(matrix)[7], 7.0f);
  EXPECT_EQ(destination[15], 15.0f);
  EXPECT_EQ(GetModelMatrix(key, 1, GuestPtr<be_f32>()), 0u) << "the stand-ins have no parts";
}

TEST_F(ModelRegistryQueriesTest, UnknownKeyAnswersZero) {
  // The first two keys have upper bits of zero, and 0x124 is simply not registered.
  for (uint32_t key : {0x0u, 0xABu, 0x12400u}) {
    EXPECT_EQ(GetModelDefinitionFlag(key), 0u) << key;
    EXPECT_EQ(GetModelBoundingSphere(key, GuestPtr<be_f32>()), 0u) << key;
    EXPECT_EQ(GetModelMatrix(key, 0, GuestPtr<be_f32>()), 0u) << key;
    EXPECT_EQ(GetModelEntryTime(key), 0.0f) << key;
  }
}

TEST_F(ModelRegistryQueriesTest, FlagClearAndFullTable) {
  ModelRegistryStandIn plain{};
  plain.key = 0x12300;
  ASSERT_TRUE(SetModelRegistryEntry(plain)) << "the same key replaces its entry";
  EXPECT_EQ(GetModelDefinitionFlag(0x12300), 0u);
  // These keys and the 0x12300 already present fill the table exactly. That holds while the table
  // has at most 0x123 places; beyond that the loop would meet 0x12300 again and replace it.
  for (uint32_t k = 1; k < kModelRegistryStandInCount; ++k) {
    plain.key = k << 8;
    EXPECT_TRUE(SetModelRegistryEntry(plain));
  }
  plain.key = 0x99900;
  EXPECT_FALSE(SetModelRegistryEntry(plain));
  plain.key = 0;
  EXPECT_FALSE(SetModelRegistryEntry(plain));
}

}  // namespace
}  // namespace korvend::play
