/*
 * Checks the life of a tiled pass: D3DBeginFrameBufferSetup opens it with its tile rectangles,
 * state flushes name tiles by mask, and D3DResolveWithState closes it. The backend gets each
 * accepted call once, with the whole tile list, and is left to deal with the tiles itself. Calls
 * that do not fit the state of the pass are logged and not sent.
 */
#include "platform/d3d/tiled_pass.h"

#include "platform/d3d/recorder.h"
#include "tests/platform/d3d/d3d_test_support.h"
#include "tests/support/log_recorder.h"

#include <string>
#include <vector>

namespace korvend::d3d::test {
namespace {

class TiledPassTest : public D3DTest {
 protected:
  void SetUp() override {
    D3DTest::SetUp();
    SetD3DBackend(&recorder_);
  }

  // Two side-by-side strips of the back buffer.
  static uint32_t WriteTwoTiles() {
    // Four words a tile, two corners and not a corner and a size: the second tile runs from x 640
    // to x 1280.
    const uint32_t tiles[] = {0, 0, 640, 720, 640, 0, 1280, 720};
    for (uint32_t i = 0; i < 8; ++i) GuestRecord<be_u32>(Scratch(0x200))[i] = tiles[i];
    return Scratch(0x200);
  }

  D3DRecorder recorder_;
};

TEST_F(TiledPassTest, PassIsRecordedOnceNotReplayedPerTile) {
  // The eight tile words end at 0x220, so the clear colour at 0x240 does not overwrite them.
  D3DBeginFrameBufferSetup(device_, 1, 2, WriteTwoTiles(), WriteFloats(0x240, {0.5f, 0.25f, 0, 1}), 1.0f, 0);
  EXPECT_EQ(device().tiled_pass_open.get(), 1u);
  EXPECT_EQ(device().tile_count.get(), 2u);
  D3DFlushRenderTargetState(device_, 3);
  // 3 << 2 reaches the backend as 12. A mask of 0 is passed on too and not dropped.
  D3DFlushRenderTargetState(device_, 3 << 2);
  D3DFlushRenderTargetState(device_, 0);
  D3DResolveWithState(device_, 0, 0.0f);

  EXPECT_EQ(device().tiled_pass_open.get(), 0u);
  EXPECT_EQ(recorder_.Texts(),
            (std::vector<std::string>{
                "BeginFrameBufferSetup(args={flags 1, clear (0.5, 0.25, 0, 1), depth 1, stencil 0}, "
                "tiles=[{0, 0, 640, 720}, {640, 0, 1280, 720}])",
                "FlushRenderTargetState(tile_mask=3)",
                "FlushRenderTargetState(tile_mask=12)",
                "FlushRenderTargetState(tile_mask=0)",
                "ResolveWithState(flags=0, depth=0)",
            }));
}

TEST_F(TiledPassTest, PassesThatCannotBeOpenedOrClosedAreRefused) {
  korvend::test::LogRecorder log;
  D3DResolveWithState(device_, 0, 0.0f);
  // One more than the 15 tiles allowed. The order of these calls matters: the bad openings come
  // before the valid one, so they are refused for their own arguments and not because a pass is
  // open.
  D3DBeginFrameBufferSetup(device_, 1, kMaxTiles + 1, WriteTwoTiles(), 0, 1.0f, 0);
  D3DBeginFrameBufferSetup(device_, 1, 2, 0, 0, 1.0f, 0);
  // This one opens the pass, even without a clear colour, so the identical call after it is
  // refused.
  D3DBeginFrameBufferSetup(device_, 1, 2, WriteTwoTiles(), 0, 1.0f, 0);
  D3DBeginFrameBufferSetup(device_, 1, 2, WriteTwoTiles(), 0, 1.0f, 0);
  // 0x10 is the fifth bit, and a colour mask has only four.
  D3DWriteColorMask(device_, 0x10);

  EXPECT_EQ(recorder_.Texts().size(), 1u) << "only the first valid opening is sent";
  EXPECT_EQ(log.Texts("d3d", spdlog::level::warn),
            (std::vector<std::string>{
                fmt::format("D3DResolveWithState: device 0x{:08X} has no tiled pass open; ignored", device_),
                "D3DBeginFrameBufferSetup: 16 tiles at 0x40010200 refused (at most 15, each with its rectangle)",
                "D3DBeginFrameBufferSetup: 2 tiles at 0x00000000 refused (at most 15, each with its rectangle)",
                fmt::format("D3DBeginFrameBufferSetup: device 0x{:08X} has a tiled pass open; refused", device_),
                "D3DWriteColorMask: mask 0x10 refused (four bits)",
            }));
}

}  // namespace
}  // namespace korvend::d3d::test
