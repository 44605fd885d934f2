// The draw side's release at shutdown, watched through a game heap that
// records every block given back to it and the debug line of the one release
// step that only logs.

#include "game/flow/frame_resources.h"
#include "game/memory/game_heap.h"
#include "game/memory/heap_set.h"
#include "game/effects/instance_records.h"
#include "game/camera/effects/burst_records.h"
#include "game/score/shadow_slot_bank.h"
#include "game/effects/sprite_batch_resources.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/logging.h"

#include <gtest/gtest.h>
#include <fmt/format.h>
#include <spdlog/sinks/base_sink.h>


#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace korvend::flow {
namespace {

// What happened, in order; each entry also notes whether the stage reference
// had been released by then.
std::vector<std::string> g_events;

std::string StageMark() { return *score::gSlotBankPointer != 0u ? "" : " (stage released)"; }

void RecordingHeapFree(uint32_t /*heap*/, uint32_t block) { g_events.push_back(fmt::format("free {:#x}{}", block, StageMark())); }

constexpr GuestFunctionDef kReleaseTestFunctions[] = {GUEST_FUNCTION(RecordingHeapFree)};

class ReleaseLogSink : public spdlog::sinks::base_sink<std::mutex> {
 protected:
  // Only the release step's own line: what the GL layer says of the device
  // (there is none here) depends on what earlier tests left in it.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (std::string_view(msg.logger_name.data(), msg.logger_name.size()) != "effects") return;
    std::string text(msg.payload.data(), msg.payload.size());
    g_events.push_back(text.substr(0, text.find(':')) + StageMark());
  }
  void flush_() override {}
};

TEST(FrameResourcesReleaseTest, ReleasesOverlayThenEffectRecordsThenBatchBlocksThenShadersThenStageReference) {
  LoadTitleImage();
  static const GuestFunctionTable table = TitleFunctionsWith(kReleaseTestFunctions);
  InstallGuestFunctionTable(table);
  GuestThreadContext thread;
  core::InitHeapSet();
  // The stage's shadow slot bank, made on the real heap; its render target
  // and then the bank go back through the recording heap, the bank still
  // named while they do.
  score::CreateSlotBank();
  ASSERT_NE(score::CurrentSlotBank(), nullptr);
  const uint32_t bank = *score::gSlotBankPointer;
  const uint32_t bank_target = score::CurrentSlotBank()->render_target;
  // A heap object whose class table answers only the free slot.
  GuestStackScratch class_table(4 * 10);
  std::fill_n(class_table.as<be_u32>(), 10, be_u32{0});
  class_table.as<be_u32>()[core::kHeapFreeSlot] = GuestAddressOf<&RecordingHeapFree>();
  GuestStackScratch heap(16);
  heap.as<be_u32>()[0] = class_table.address();
  be_u32& game_heap = (*core::gHeapSlots)[core::kGameHeapSlot];
  const uint32_t real_heap = game_heap;
  game_heap = heap.address();

  *camera::gBurstRecordTable = 0x1000u;
  *effects::gInstanceRecords = 0x2000u;
  std::vector<std::string> expected = {"free 0x1000", "free 0x2000"};
  // The stream blocks go back in their allocation order.
  effects::SpriteBatchStreams& streams = effects::gSpriteBatchStatics->streams;
  for (uint32_t i = 0; i < effects::kSpriteBatchStreamCount; ++i) {
    effects::StreamSlotAt(streams, i / effects::kStreamsPerSet, i % effects::kStreamsPerSet).word =
        0x3000u + 0x100u * i;
    expected.push_back(fmt::format("free {:#x}", 0x3000u + 0x100u * i));
  }
  expected.push_back("ReleaseSpriteBatchShaders");
  expected.push_back(fmt::format("free {:#x}", bank_target));
  expected.push_back(fmt::format("free {:#x}", bank));
  vela::SetLogLevel(vela::RegisterLogCategory("effects"), spdlog::level::debug);
  auto sink = std::make_shared<ReleaseLogSink>();
  g_events.clear();
  vela::AddSink(sink);
  ReleaseFrameResources();
  vela::RemoveSink(sink);
  game_heap = real_heap;

  EXPECT_EQ(g_events, expected);
  EXPECT_EQ(*score::gSlotBankPointer, 0u) << "the stage reference goes last: the shadow slot bank is gone";
  EXPECT_EQ(*camera::gBurstRecordTable, 0u);
  EXPECT_EQ(*effects::gInstanceRecords, 0u);
  for (uint32_t i = 0; i < effects::kSpriteBatchStreamCount; ++i) {
    EXPECT_EQ((&streams.position[0])[i], 0u) << i;
  }
}

}  // namespace
}  // namespace korvend::flow
