// The draw queue's work after the task draw pass: 2,000 records queued into
// eight alternate lists (kind-1 sprites, a third of them with a before-draw
// hook so they stay single), then the flush that merges their runs into the
// primary lists and the depth sort of those eight lists. The argument is the
// number of elements the sprites show: 16 is the frame held to 300 us; with
// one per record nothing merges and every leader scans the rest of its list.

#include "game/sprites/sprite_alt_lists.h"
#include "game/sprites/sprite_list_sort.h"
#include "game/sprites/sprite_lists.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::sprites {
namespace {

constexpr int32_t kRecords = 2000;
constexpr int32_t kLists = 8;
constexpr int32_t kFirstList = 16;

void QueueFrame(int32_t elements) {
  SpriteResetDrawParams();
  SpriteQueueState& queue = *gSpriteQueueState;
  for (int32_t i = 0; i < kRecords; ++i) {
    SpriteRecord& record = queue.records[i];
    std::memset(static_cast<void*>(&record), 0, sizeof(SpriteRecord));
    record.kind = kSpriteKindElement;
    record.instance_count = 1;
    record.instance_word = 1;
    record.depth = static_cast<float>((i * 7919) % 1000);
    record.payload.instance.element = 0x82000000u + 4u * static_cast<uint32_t>(i % elements);
    record.payload.instance.param = -1;
    if (i % 3 == 0) record.pre_draw_hook = 0x82130000u;
    GuestPtr<SpriteList> list(GuestPtrTo(&queue.alternate_lists[kFirstList + i % kLists]).address());
    SpriteListPushBack(list, GuestPtrTo(&record).address());
  }
}

void BM_SpriteFlushAndSort(benchmark::State& state) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  GuestThreadContext thread;
  SpriteQueueConstruct(GuestPtr<SpriteQueueState>(gSpriteQueueState.address()));
  uint32_t comparator = GuestAddressOf<&SpriteRecordDepthGreater>();
  for (auto _ : state) {
    state.PauseTiming();
    QueueFrame(static_cast<int32_t>(state.range(0)));
    state.ResumeTiming();
    SpriteFlushListArrayA();
    for (int32_t k = 0; k < kLists; ++k) {
      SpriteListSortPayloads(GuestPtr<SpriteList>(GuestPtrTo(&gSpriteQueueState->primary_lists[kFirstList + k]).address()),
                             comparator);
    }
  }
  SpriteResetDrawParams();
}
BENCHMARK(BM_SpriteFlushAndSort)->Arg(16)->Arg(kRecords)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::sprites
