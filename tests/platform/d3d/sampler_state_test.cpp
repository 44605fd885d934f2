/*
 * Checks texture bindings and sampler settings per unit, read from the device record. Textures
 * created by the runtime are counted: a binding holds one reference and each successful get adds
 * one for the caller to release. Bare headers are bound without a count, and other addresses leave
 * the unit empty.
 */
#include "platform/d3d/sampler_state.h"

#include "platform/d3d/buffers.h"
#include "platform/d3d/vertex_input.h"
#include "tests/platform/d3d/d3d_test_support.h"
#include "tests/support/log_recorder.h"

namespace korvend::d3d::test {
namespace {

using SamplerStateTest = D3DTest;

// Reads the count straight from the guest header, so looking does not change it as a get would.
uint32_t References(uint32_t resource) { return GuestRecord<D3DResourceHeader>(resource)->reference_count.get(); }

TEST_F(SamplerStateTest, RuntimeTexturesAreHeldAndGetAddsAReference) {
  uint32_t texture = CreateResourceRecord(ResourceKind::kTexture, 52, "test");
  D3DSetTexture(device_, 2, texture);
  EXPECT_EQ(References(texture), 2u);
  EXPECT_EQ(D3DGetTexture(device_, 2), texture);
  EXPECT_EQ(References(texture), 3u);
  // Gives back the reference that the get added. Clearing the unit then drops the binding's, which
  // leaves the one from creation.
  D3DResourceRelease(texture);
  D3DSetTexture(device_, 2, 0);
  EXPECT_EQ(References(texture), 1u);
  EXPECT_EQ(D3DGetTexture(device_, 2), 0u);
}

TEST_F(SamplerStateTest, BareHeadersAreTakenWithoutAReferenceAndOthersRefused) {
  // A header the title filled over memory of its own.
  uint32_t bare = PhysicalAlloc(4096, 0);
  *GuestRecord<be_u32>(bare) = static_cast<uint32_t>(ResourceKind::kTexture);
  D3DSetTexture(device_, 0, bare);
  EXPECT_EQ(device().samplers[0].texture.get(), bare);
  {
    // Callers release whatever D3DGetTexture gave them: no count, no warning.
    korvend::test::LogRecorder log;
    EXPECT_EQ(D3DGetTexture(device_, 0), bare);
    EXPECT_EQ(D3DResourceRelease(bare), 0u);
    EXPECT_TRUE(log.Texts("d3d", spdlog::level::warn).empty());
  }

  uint32_t buffer = D3DCreateVertexBuffer(64, 0, 0);
  uint32_t not_a_header = PhysicalAlloc(4096, 0);
  // Looks like a header but lies in memory nobody allocated.
  *GuestRecord<be_u32>(Scratch(0)) = static_cast<uint32_t>(ResourceKind::kTexture);
  // Unit 1 has been empty so far, so zero there shows that nothing was bound, while unit 0 still
  // holds the bare header.
  for (uint32_t refused : {buffer, not_a_header, Scratch(0), 0x12345678u}) {
    D3DSetTexture(device_, 1, refused);
    EXPECT_EQ(device().samplers[1].texture.get(), 0u) << std::hex << refused;
  }
  PhysicalFree(bare, 0);
  PhysicalFree(not_a_header, 0);
}

TEST_F(SamplerStateTest, ReleasingTheDeviceDropsItsBindings) {
  uint32_t buffer = D3DCreateVertexBuffer(64, 0, 0);
  uint32_t texture = CreateResourceRecord(ResourceKind::kTexture, 52, "test");
  D3DSetStreamSource(device_, 0, buffer, 0, 12, 1);
  D3DSetTexture(device_, 0, texture);
  EXPECT_EQ(D3DResourceRelease(device_), 0u);
  // The device gave up its stream and texture references as it died, so each count falls from 2
  // back to 1.
  EXPECT_EQ(References(buffer), 1u);
  EXPECT_EQ(References(texture), 1u);
}

TEST_F(SamplerStateTest, UnitsPastTheLastAreIgnored) {
  D3DSetSamplerMinFilter(device_, 16, 1);
  D3DSetSamplerMinFilter(device_, 15, 1);
  EXPECT_EQ(device().samplers[15].min_filter.get(), 1u);
  // The mask holds exactly bit 15, so the call for unit 16 marked nothing on its way out.
  EXPECT_EQ(device().dirty_fetch_constants.get(), 1u << 15);
  EXPECT_EQ(D3DGetTexture(device_, 16), 0u);
}

}  // namespace
}  // namespace korvend::d3d::test
