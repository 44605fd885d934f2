/*
 * Covers how D3D calls are recorded into a command buffer and played back. Between
 * D3DBeginCommandBuffer and D3DEndCommandBuffer the device's calls go into the buffer's storage
 * and not to the backend; D3DRunCommandBuffer sends them later. The fixture makes a D3DRecorder
 * the backend, and the replay tests compare the call texts it collects, clearing it before the
 * part they measure. Other checks read the buffer's own record for its used bytes and status, or
 * the warnings logged for refused calls and damaged streams.
 */
#include "platform/d3d/command_buffer.h"

#include "platform/d3d/recorder.h"
#include "platform/d3d/render_state.h"
#include "platform/d3d/render_targets.h"
#include "platform/d3d/shader_constants.h"
#include "platform/d3d/state_buffer.h"
#include "platform/d3d/texture.h"
#include "platform/d3d/tiled_pass.h"
#include "tests/platform/d3d/d3d_test_support.h"
#include "tests/support/log_recorder.h"

#include <gmock/gmock.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace korvend::d3d::test {
namespace {

constexpr uint32_t kListBufferSize = 0x40000;
// The argument script fills scratch offsets from 0x100 to 0x24F, so the masks share no bytes with
// its records.
constexpr uint32_t kStateMasks = 0x800;  // five 64-bit masks in the scratch area

class CommandBufferTest : public D3DTest {
 protected:
  void SetUp() override {
    D3DTest::SetUp();
    SetD3DBackend(&recorder_);
  }

  void Begin(uint32_t buffer) { D3DBeginCommandBuffer(device_, buffer, 0x10, Scratch(kStateMasks), 0, 0, 0); }

  // The display lists' colour-mask variants, as the renderer records them.
  void RecordColorMaskVariants() {
    // Pairs of selection bit and colour mask. A run with selection 4 plays the call with mask 15
    // and skips the other two.
    const uint32_t variants[][2] = {{1, 7}, {2, 8}, {4, 15}};
    for (const auto& [selection, mask] : variants) {
      D3DSetPredication(device_, 0, selection);
      D3DWriteColorMask(device_, mask);
    }
    // Selection 0 ends the predicated part, so the two calls below play in the run with selection
    // 2 and in the run with selection 4 alike.
    D3DSetPredication(device_, 0, 0);
    D3DSetSurfaceClearState(device_, 0);
    D3DSetZFunc(device_, 1);
  }

  // Calls with every kind of argument: scalars, floats, structs, spans, a
  // constant block written after its call, optional resolve parts.
  void RunArgumentScript(uint32_t device, uint32_t texture) {
    auto* viewport = GuestRecord<D3DViewportRecord>(Scratch(0x100));
    *viewport = {};
    viewport->x = 10;
    viewport->y = 20;
    viewport->width = 100;
    viewport->height = 50;
    viewport->max_z = 1.0f;
    D3DSetViewport(device, Scratch(0x100));
    D3DSetScissorTestEnable(device, 1);
    *GuestRecord<D3DRectRecord>(Scratch(0x140)) = {0, 0, 50, 200};
    D3DSetScissorRect(device, Scratch(0x140));
    // Passed as the float's bit pattern in a 32-bit integer, 0x3FC00000 for 1.5f.
    D3DSetSlopeScaleDepthBias(device, std::bit_cast<uint32_t>(1.5f));
    D3DSetVertexShaderConstantF(device, 4, WriteFloats(0x180, {1, 2, 3, 4, 5, 6, 7, 8.5f}), 2);
    uint32_t block = D3DSetShaderConstantBlock(device, kShaderKindPixel, 40, 1);
    // A failure here returns from this helper and not from the test, which then goes on with a
    // shorter script.
    ASSERT_NE(block, 0u);
    // The values are stored after the call has returned, so a backend text with the right numbers
    // shows that they were read later than the call itself.
    auto* registers = GuestRecord<be_f32>(block);
    registers[0] = 0.5f;
    registers[1] = 0.25f;
    registers[2] = -1.0f;
    registers[3] = 2.0f;
    D3DClear(device, 1, Scratch(0x140), kClearColorTargets | kClearDepth, 0xFF336699, 1.0f, 0);
    *GuestRecord<D3DRectRecord>(Scratch(0x1C0)) = {0, 0, 64, 64};
    *GuestRecord<be_i32>(Scratch(0x1D0)) = 8;
    *GuestRecord<be_i32>(Scratch(0x1D4)) = 4;
    D3DResolve(device, 0, Scratch(0x1C0), texture, Scratch(0x1D0), 0, 0, WriteFloats(0x1E0, {0.25f, 0.5f, 0.75f, 1}),
               0.5f, 3, 0);
    // Two rectangles as left, top, right, bottom: the left and right halves of 1280 x 720.
    const uint32_t tiles[] = {0, 0, 640, 720, 640, 0, 1280, 720};
    for (uint32_t i = 0; i < 8; ++i) GuestRecord<be_u32>(Scratch(0x200))[i] = tiles[i];
    D3DBeginFrameBufferSetup(device, 1, 2, Scratch(0x200), WriteFloats(0x240, {0, 0, 0, 1}), 1.0f, 0);
    D3DFlushRenderTargetState(device, 3 << 2);
    D3DResolveWithState(device, 0, 0.0f);
  }

  uint32_t ReferenceCount(uint32_t resource) {
    return GuestRecord<D3DResourceHeader>(resource)->reference_count.get();
  }

  // D3DTest::TearDown sets the backend to nullptr before the fixture's members are destroyed, so
  // the runtime keeps no pointer to a dead recorder.
  D3DRecorder recorder_;
};

TEST_F(CommandBufferTest, PredicatedRecordingIsClonedAndReplaysOnlyItsSelection) {
  uint32_t buffer = D3DCreateCommandBuffer(kListBufferSize, 0);
  ASSERT_NE(buffer, 0u);
  recorder_.Clear();

  Begin(buffer);
  RecordColorMaskVariants();
  D3DEndCommandBuffer(device_);
  EXPECT_TRUE(recorder_.Texts().empty()) << "recorded calls are not sent";
  // The variants wrote 7, 8 and 15 in turn, and the device keeps the last one, whatever selection
  // it was recorded under.
  EXPECT_EQ(device().written_color_mask.get(), 15u) << "the device's records still follow";

  uint32_t copy = D3DCloneCommandBuffer(buffer, 0x800, 0);
  ASSERT_NE(copy, 0u);
  // The original is gone before the first run, so the clone has to hold the recorded calls itself.
  EXPECT_EQ(D3DResourceRelease(buffer), 0u);
  recorder_.Clear();

  D3DRunCommandBuffer(device_, copy, 2, 1);
  EXPECT_EQ(recorder_.Texts(),
            (std::vector<std::string>{"WriteColorMask(mask=8)", "SetSurfaceClearState(value=0)", "SetZFunc(func=1)"}));
  recorder_.Clear();
  // The same clone runs a second time with another selection: a run does not use up the calls.
  D3DRunCommandBuffer(device_, copy, 4, 1);
  EXPECT_EQ(recorder_.Texts(),
            (std::vector<std::string>{"WriteColorMask(mask=15)", "SetSurfaceClearState(value=0)", "SetZFunc(func=1)"}));
}

TEST_F(CommandBufferTest, ReplayGivesTheBackendWhatTheLiveCallsGave) {
  uint32_t texture = D3DCreateTexture(64, 64, 1, 1, 0, 0x28280106, 0, kResourceTypeTexture);
  uint32_t buffer = D3DCreateCommandBuffer(kListBufferSize, 0);
  // The live script changes the state of device_, so the recording is made on a device that is
  // still in its starting state, as device_ was before the script.
  uint32_t fresh_device = CreateHardwareDevice();
  ASSERT_NE(texture, 0u);
  ASSERT_NE(buffer, 0u);
  ASSERT_NE(fresh_device, 0u);
  recorder_.Clear();

  RunArgumentScript(device_, texture);
  std::vector<std::string> live = recorder_.Texts();
  recorder_.Clear();

  D3DBeginCommandBuffer(fresh_device, buffer, 0x10, Scratch(kStateMasks), 0, 0, 0);
  RunArgumentScript(fresh_device, texture);
  D3DEndCommandBuffer(fresh_device);
  ASSERT_TRUE(recorder_.Texts().empty());
  D3DRunCommandBuffer(fresh_device, buffer, 1, 1);

  // Two empty lists would be equal too, so the checks below name calls that must be there.
  EXPECT_EQ(recorder_.Texts(), live);
  EXPECT_THAT(live, testing::Contains("SetShaderConstantBlock(kind=1, start=40, values=[(0.5, 0.25, -1, 2)])"));
  EXPECT_THAT(live, testing::Contains(testing::StartsWith("BeginFrameBufferSetup(")));
  EXPECT_THAT(live, testing::Contains(testing::StartsWith("Resolve(")));
}

TEST_F(CommandBufferTest, FullBufferDropsTheRestFlagsItselfOnceAndNeverWritesPastItsStorage) {
  korvend::test::LogRecorder log;
  constexpr uint32_t kSize = 64;  // five one-argument calls of 12 bytes fit
  uint32_t buffer = D3DCreateCommandBuffer(kSize, 0);
  ASSERT_NE(buffer, 0u);
  auto& record = *GuestRecord<D3DCommandBuffer>(buffer);
  uint8_t* storage = GuestRecord<uint8_t>(record.header.storage_address.get());
  std::memset(storage + kSize, 0xCD, 64);

  Begin(buffer);
  // Five calls take 60 bytes and leave 4, while the sixth needs 12. If the last three were written
  // all the same, they would end at byte 96, inside the marked range.
  for (uint32_t func = 0; func < 8; ++func) D3DSetZFunc(device_, func);
  D3DEndCommandBuffer(device_);

  EXPECT_EQ(record.used.get(), 60u);
  EXPECT_EQ(record.status.get(), kCommandBufferOverflowed);
  for (uint32_t i = kSize; i < kSize + 64; ++i) ASSERT_EQ(storage[i], 0xCD) << "byte " << i;
  // Three calls are dropped, yet the log holds one line, which names the first of them.
  EXPECT_EQ(log.Texts("d3d", spdlog::level::warn),
            std::vector<std::string>{fmt::format("command buffer 0x{:08X} is full (60 of 64 bytes used): SetZFunc (12 "
                                                 "bytes) and the calls after it are dropped",
                                                 buffer)});
  recorder_.Clear();
  // The overflow costs the dropped calls alone; the five whole ones before it still play.
  D3DRunCommandBuffer(device_, buffer, 1, 1);
  EXPECT_EQ(recorder_.Texts(), (std::vector<std::string>{"SetZFunc(func=0)", "SetZFunc(func=1)", "SetZFunc(func=2)",
                                                         "SetZFunc(func=3)", "SetZFunc(func=4)"}));

  Begin(buffer);
  EXPECT_EQ(record.status.get(), 0u) << "a new recording starts empty";
  EXPECT_EQ(record.used.get(), 0u);
  D3DEndCommandBuffer(device_);
}

TEST_F(CommandBufferTest, RecordingBufferHoldsAReferenceUntilTheEnd) {
  uint32_t buffer = D3DCreateCommandBuffer(kListBufferSize, 0);
  ASSERT_NE(buffer, 0u);
  Begin(buffer);
  // Creation gives one reference and Begin adds another, so the caller's release leaves one and
  // the buffer goes on recording.
  EXPECT_EQ(D3DResourceRelease(buffer), 1u);
  D3DSetZFunc(device_, 1);
  EXPECT_EQ(GuestRecord<D3DCommandBuffer>(buffer)->used.get(), 12u);
  D3DEndCommandBuffer(device_);
  // End has dropped the last reference, so the address no longer names a resource.
  EXPECT_EQ(FindResource(buffer), nullptr);
  EXPECT_EQ(device().open_command_buffer.get(), 0u);
}

TEST_F(CommandBufferTest, BadCallsAreRefusedAndLogged) {
  korvend::test::LogRecorder log;
  uint32_t buffer = D3DCreateCommandBuffer(kListBufferSize, 0);
  uint32_t other = D3DCreateCommandBuffer(kListBufferSize, 0);
  EXPECT_EQ(D3DCreateCommandBuffer(0, 0), 0u);
  // The size below is a good one, so its 0 comes from the forced failure and not from the size
  // check.
  FailNextD3DCreations(1);
  EXPECT_EQ(D3DCreateCommandBuffer(kListBufferSize, 0), 0u);
  Begin(buffer);
  // Refused because `buffer` is open, and it stays the target: the SetZFunc below lands in it and
  // the first End closes it, so the second End finds nothing to close.
  Begin(other);
  D3DSetPredication(device_, 0, 8);
  D3DSetZFunc(device_, 2);
  D3DEndCommandBuffer(device_);
  D3DEndCommandBuffer(device_);
  D3DRunCommandBuffer(device_, device_, 1, 1);
  // A stream damaged by a stray write stops the replay at the damage.
  *GuestRecord<be_u32>(GuestRecord<D3DCommandBuffer>(buffer)->header.storage_address.get()) = 0xFFFF0000;
  recorder_.Clear();
  // The damaged word is the header of the first call, so nothing plays. The logged length of 12 is
  // one SetZFunc, which shows that the refused predication took no room in the stream.
  D3DRunCommandBuffer(device_, buffer, 1, 1);

  EXPECT_TRUE(recorder_.Texts().empty());
  EXPECT_EQ(log.Texts("d3d", spdlog::level::warn),
            (std::vector<std::string>{
                "D3DCreateCommandBuffer: size 0 refused",
                "D3DCreateCommandBuffer: creation failed (injected)",
                fmt::format("D3DBeginCommandBuffer: device 0x{:08X} already records into 0x{:08X}; 0x{:08X} refused",
                            device_, buffer, other),
                "D3DSetPredication: selection 0x8 refused (1, 2, 4 or 0)",
                fmt::format("D3DEndCommandBuffer: device 0x{:08X} records no command buffer; ignored", device_),
                fmt::format("D3DRunCommandBuffer: 0x{:08X} is a device, not a command buffer; ignored", device_),
                fmt::format("D3DRunCommandBuffer: 0x{:08X} has a malformed call at byte 0 of 12 (header "
                            "0xFFFF0000); runs stop there",
                            buffer),
            }));
}

// A buffer whose end cuts its second call (inside its header, after its
// header, inside its payload) plays the first call at every run and is
// logged by the first run only.
TEST_F(CommandBufferTest, CutCallStopsEveryRunAfterTheWholeCallsAndIsLoggedOnce) {
  // The two calls fill bytes 0 to 11 and 12 to 23. A length of 14 leaves half of the second
  // header, 16 leaves the header alone, and 20 and 22 leave part of the payload behind it.
  for (uint32_t used : {14u, 16u, 20u, 22u}) {
    SCOPED_TRACE(used);
    korvend::test::LogRecorder log;
    uint32_t buffer = D3DCreateCommandBuffer(kListBufferSize, 0);
    ASSERT_NE(buffer, 0u);
    Begin(buffer);
    D3DSetZFunc(device_, 1);
    D3DSetZFunc(device_, 2);
    D3DEndCommandBuffer(device_);
    auto& record = *GuestRecord<D3DCommandBuffer>(buffer);
    // The cut lengths above hold for calls of 12 bytes, so a change in the encoding stops the test
    // here.
    ASSERT_EQ(record.used.get(), 24u);
    // Shortens the length in the buffer's record and leaves the stored bytes as they are.
    record.used = used;
    // The second call's header, when a whole word of it is left.
    uint32_t header = used >= 16 ? GuestRecord<be_u32>(record.header.storage_address.get())[3].get() : 0;
    recorder_.Clear();

    D3DRunCommandBuffer(device_, buffer, 1, 1);
    D3DRunCommandBuffer(device_, buffer, 1, 1);

    EXPECT_EQ(recorder_.Texts(), (std::vector<std::string>{"SetZFunc(func=1)", "SetZFunc(func=1)"}));
    EXPECT_EQ(log.Texts("d3d", spdlog::level::warn),
              std::vector<std::string>{fmt::format("D3DRunCommandBuffer: 0x{:08X} has a malformed call at byte 12 of "
                                                   "{} (header 0x{:08X}); runs stop there",
                                                   buffer, used, header)});
    EXPECT_EQ(D3DResourceRelease(buffer), 0u);
  }
}

TEST_F(CommandBufferTest, StateBuffersKeepTheirKindAndCountOrFailWithZero) {
  uint32_t state = D3DCreateStateBuffer(device_, 9, 14);
  ASSERT_NE(state, 0u);
  EXPECT_EQ(GuestRecord<D3DStateBuffer>(state)->header.kind(), ResourceKind::kStateBuffer);
  EXPECT_EQ(GuestRecord<D3DStateBuffer>(state)->count.get(), 14u);
  // The request below differs from the one that worked just in its count, so the 0 stems from the
  // forced failure.
  FailNextD3DCreations(1);
  EXPECT_EQ(D3DCreateStateBuffer(device_, 9, 1), 0u);
}

}  // namespace
}  // namespace korvend::d3d::test
