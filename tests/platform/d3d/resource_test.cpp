/*
 * Checks the life of guest resources: creation, handle checks, reference counts, and the allocator
 * behind them. A resource starts with one reference, a binding on the device adds another, and the
 * record dies when the last one goes. The tests follow this through the values returned by the
 * release call, the counts in guest memory and lookups of the handle. Bad handles must give one
 * warning each and leave the device unchanged.
 */
#include "platform/d3d/resource.h"

#include "platform/d3d/buffers.h"
#include "platform/d3d/render_state.h"
#include "platform/d3d/render_targets.h"
#include "platform/d3d/sampler_state.h"
#include "platform/d3d/texture.h"
#include "platform/d3d/vertex_input.h"
#include "tests/platform/d3d/d3d_test_support.h"
#include "tests/support/log_recorder.h"

#include <cstring>

namespace korvend::d3d::test {
namespace {

using ResourceTest = D3DTest;

TEST_F(ResourceTest, DeviceStartsWithAllConstantGroupsAndOneReference) {
  EXPECT_EQ(device().header.kind(), ResourceKind::kDevice);
  EXPECT_EQ(device().header.reference_count.get(), 1u);
  // All 64 bits of both masks are set from the start, so no constant group counts as up to date on
  // a new device.
  EXPECT_EQ(device().vertex_constant_mask.get(), ~0ull);
  EXPECT_EQ(device().pixel_constant_mask.get(), ~0ull);
  EXPECT_EQ(device().behaviour_flags.get(), 4u);
  EXPECT_EQ(device().render.viewport.width.get(), kBackBufferWidth);
}

TEST_F(ResourceTest, DeviceCreationRefusesWrongTypesAndMissingParameters) {
  uint32_t out = Scratch(0x200);
  // A hardware device with no parameters is refused, while the same arguments with the recording
  // type succeed below. Type 3 is no accepted type, and a null output address is refused even for
  // a recording device.
  EXPECT_EQ(D3DCreateDevice(0, kDeviceTypeHardware, 0, 0, 0, out), kD3DErrorInvalidCall);
  EXPECT_EQ(D3DCreateDevice(0, 3, 0, 0, 0, out), kD3DErrorInvalidCall);
  EXPECT_EQ(D3DCreateDevice(0, kDeviceTypeRecording, 0, 0, 0, 0), kD3DErrorInvalidCall);
  ASSERT_EQ(D3DCreateDevice(0, kDeviceTypeRecording, 0, 0, 0, out), kD3DOk);
  // The new handle is written to the output address as a big-endian guest word, so it is read back
  // through be_u32.
  auto* recording = GuestRecord<D3DDevice>(GuestRecord<be_u32>(out)->get());
  EXPECT_EQ(recording->device_type.get(), kDeviceTypeRecording);
}

TEST_F(ResourceTest, BadHandlesAreLoggedAndIgnored) {
  uint32_t buffer = D3DCreateVertexBuffer(64, 0, 0);
  korvend::test::LogRecorder log;
  D3DStoreDeviceSetting(0, 1);
  // An address inside a live device record is still unknown: a handle has to be the start of a
  // record.
  D3DStoreDeviceSetting(device_ + 16, 1);
  D3DStoreDeviceSetting(buffer, 1);
  // The device argument is valid here; it is the buffer argument that names a device, so the
  // warning is about the buffer.
  D3DSetStreamSource(device_, 0, device_, 0, 12, 1);
  EXPECT_EQ(D3DResourceRelease(Scratch(0x100)), 0u);
  EXPECT_EQ(log.Texts("d3d", spdlog::level::warn),
            (std::vector<std::string>{
                "D3DStoreDeviceSetting: null device ignored",
                fmt::format("D3DStoreDeviceSetting: unknown device 0x{:08X} ignored", device_ + 16),
                fmt::format("D3DStoreDeviceSetting: 0x{:08X} is a vertex buffer, not a device; ignored", buffer),
                fmt::format("D3DSetStreamSource: 0x{:08X} is a device, not a vertex buffer; ignored", device_),
                fmt::format("D3DResourceRelease: unknown resource 0x{:08X} ignored", Scratch(0x100))}));
  // The warnings alone would not prove the calls were ignored, so the fields they would have
  // changed are checked too.
  EXPECT_EQ(device().stored_setting.get(), 0u);
  EXPECT_EQ(device().streams[0].buffer.get(), 0u);
}

TEST_F(ResourceTest, ReleasedBufferStaysWhileBoundAndGoesWhenUnbound) {
  uint32_t buffer = D3DCreateVertexBuffer(256, 0, 0);
  ASSERT_NE(buffer, 0u);
  uint32_t storage = D3DVertexBufferLock(buffer, 0, 0, 0x1000);
  D3DSetStreamSource(device_, 1, buffer, 0, 16, 1);
  // Release returns the count that is left. The one remaining reference belongs to the stream
  // binding, so the record must still be found.
  EXPECT_EQ(D3DResourceRelease(buffer), 1u);
  ASSERT_NE(FindResource(buffer), nullptr);
  // Still usable through the binding: its storage has not moved or gone.
  std::memset(GuestRecord<uint8_t>(storage), 0xAB, 256);

  // Unbinding drops the last reference and destroys the buffer, so the write to its storage has to
  // come before this.
  D3DSetStreamSource(device_, 1, 0, 0, 0, 1);
  EXPECT_EQ(FindResource(buffer), nullptr);
}

// Checks are remembered per handle until a record dies: a buffer checked
// again and again right up to its release is still refused after it.
TEST_F(ResourceTest, ABufferCheckedBeforeItsReleaseIsRefusedAfterIt) {
  uint32_t buffer = D3DCreateVertexBuffer(64, 0, 0);
  ASSERT_NE(buffer, 0u);
  // Repeated binds make the handle a remembered one, which is the state the test needs before the
  // release.
  for (int i = 0; i < 3; ++i) D3DSetStreamSource(device_, 0, buffer, 0, 12, 1);
  D3DSetStreamSource(device_, 0, 0, 0, 0, 1);
  // Zero shows that the record really died. Had the binding been left in place, the count would be
  // 1 and the later refusal would prove nothing.
  ASSERT_EQ(D3DResourceRelease(buffer), 0u);

  korvend::test::LogRecorder log;
  D3DSetStreamSource(device_, 0, buffer, 0, 12, 1);
  EXPECT_EQ(log.Texts("d3d", spdlog::level::warn),
            (std::vector<std::string>{fmt::format("D3DSetStreamSource: unknown vertex buffer 0x{:08X} ignored", buffer)}));
  EXPECT_EQ(device().streams[0].buffer.get(), 0u);
}

// The device has a remembered slot of its own, and bindings look their
// records up through the remembered ones: neither outlives the record.
TEST_F(ResourceTest, ADeviceAndATextureCheckedBeforeTheirReleaseAreRefusedAfterIt) {
  uint32_t out = Scratch(0x200);
  ASSERT_EQ(D3DCreateDevice(0, kDeviceTypeRecording, 0, 0, 0, out), kD3DOk);
  uint32_t other = GuestRecord<be_u32>(out)->get();
  uint32_t texture = D3DCreateTexture(16, 16, 1, 1, 0, 0x28280106, 0, kResourceTypeTexture);
  ASSERT_NE(texture, 0u);
  for (int i = 0; i < 3; ++i) {
    // Each round checks the second device, then binds and unbinds the texture on the fixture's
    // device. Ending on the unbind leaves both with just their creation reference.
    D3DSetBlendState(other, 0, 0x10001);
    D3DSetTexture(device_, 0, texture);
    D3DSetTexture(device_, 0, 0);
  }
  // Both must reach zero here, or the handles used below would still be valid.
  ASSERT_EQ(D3DResourceRelease(other), 0u);
  ASSERT_EQ(D3DResourceRelease(texture), 0u);

  korvend::test::LogRecorder log;
  D3DSetBlendState(other, 0, 0x10001);
  D3DSetTexture(device_, 0, texture);
  EXPECT_EQ(log.Texts("d3d", spdlog::level::warn),
            (std::vector<std::string>{fmt::format("D3DSetBlendState: unknown device 0x{:08X} ignored", other),
                                      fmt::format("D3DSetTexture: unknown texture 0x{:08X} ignored", texture)}));
  EXPECT_EQ(device().samplers[0].texture.get(), 0u);
}

TEST_F(ResourceTest, RebindingTheSameBufferKeepsOneDeviceReference) {
  uint32_t buffer = D3DCreateVertexBuffer(64, 0, 0);
  for (int i = 0; i < 3; ++i) D3DSetStreamSource(device_, 0, buffer, 0, 12, 1);
  // One reference from creation and one from the stream. Three binds that each added a reference
  // without dropping the old one would give 4.
  EXPECT_EQ(GuestRecord<D3DResourceHeader>(buffer)->reference_count.get(), 2u);
}

TEST_F(ResourceTest, GetAddsAReferenceToTheBoundSurface) {
  // With nothing bound the call returns zero, and there is no surface to add a reference to.
  EXPECT_EQ(D3DGetRenderTarget(device_, 0), 0u);
  uint32_t surface = CreateResourceRecord(ResourceKind::kSurface, sizeof(D3DResourceHeader), "test");
  D3DSetRenderTarget(device_, 0, surface);
  D3DSetDepthStencilSurface(device_, surface);
  EXPECT_EQ(D3DGetRenderTarget(device_, 0), surface);
  EXPECT_EQ(D3DGetDepthStencilSurface(device_), surface);
  // Creation, two bindings, two gets.
  EXPECT_EQ(GuestRecord<D3DResourceHeader>(surface)->reference_count.get(), 5u);
}

TEST_F(ResourceTest, KnobFailsTheNextCreationsThenLetsThemThrough) {
  // The count is shared by the kinds of resource: the vertex buffer and the index buffer use up
  // one failure each, and the third creation goes through.
  FailNextD3DCreations(2);
  EXPECT_EQ(D3DCreateVertexBuffer(64, 0, 0), 0u);
  EXPECT_EQ(D3DCreateIndexBuffer(64, 0, kIndexFormat16, 0), 0u);
  EXPECT_NE(D3DCreateVertexBuffer(64, 0, 0), 0u);
}

TEST_F(ResourceTest, CreationFailsWithoutAnAllocator) {
  // An allocator without functions makes creation return zero, for a device as well as for a
  // buffer.
  SetD3DAllocator({});
  EXPECT_EQ(D3DCreateVertexBuffer(64, 0, 0), 0u);
  EXPECT_EQ(CreateHardwareDevice(), 0u);
}

TEST_F(ResourceTest, StorageUsesThePhysicalGpuAttributes) {
  // Static so that the lambda below can reach it without a capture. It outlives the test body, so
  // it is cleared first in case the test runs again in the same process.
  static std::vector<uint32_t> seen;
  seen.clear();
  SetD3DAllocator({[](uint32_t size, uint32_t attributes) {
                     seen.push_back(attributes);
                     return PhysicalAlloc(size, attributes);
                   },
                   &PhysicalFree});
  ASSERT_NE(D3DCreateVertexBuffer(64, 0, 0), 0u);
  // One vertex buffer makes two allocations with different attributes, and the comparison fixes
  // their order as well as their values.
  EXPECT_EQ(seen, (std::vector<uint32_t>{0xB2800000, 0xB0800000}));
}

}  // namespace
}  // namespace korvend::d3d::test
