// A named part of a scene object whose part table holds 64 sorted records:
// a name the cache answers (held to at most 50 ns) and a name the table does
// not hold, which takes the binary search every time (at most 200 ns).

#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_part_table.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace korvend::scene {
namespace {

constexpr uint32_t kRecords = 64;

class ScenePartBench {
 public:
  ScenePartBench() {
    core::InitHeapSet();
    block_ = core::OperatorNew(4096);
    *GuestRecord<be_u32>(block_) = 0;  // the handle
    next_text_ = block_ + 4;
    CreateSceneObject(Handle());
    const GuestPtr<ScenePartTable> parts = (*Handle())->parts;
    for (uint32_t i = 0; i < kRecords; ++i) {
      ScenePartRecord record{};
      record.name = Text("locator_" + std::to_string(i * 37 % kRecords));
      AppendScenePart(parts, record);
    }
    SortScenePartTable(parts);
  }
  ~ScenePartBench() {
    DestroySceneObject(Handle());
    core::OperatorDelete(block_);
  }
  SceneHandlePtr Handle() const { return SceneHandlePtr(block_); }
  uint32_t Text(const std::string& text) {
    const uint32_t address = next_text_;
    next_text_ += WriteGuestString(address, text, 64) + 1;
    return address;
  }

 private:
  bool image_loaded_ = (LoadTitleImage(), true);  // before the guest stack
  GuestThreadContext thread_;
  uint32_t block_ = 0;
  uint32_t next_text_ = 0;
};

void BM_FindSceneObjectPartCached(benchmark::State& bench) {
  ScenePartBench fixture;
  // Twelve names fill the cache; the last one entered is compared last.
  uint32_t name = 0;
  for (uint32_t i = 0; i < 12; ++i) {
    name = fixture.Text("locator_" + std::to_string(i));
    if (FindSceneObjectPart(fixture.Handle(), name) == 0) std::abort();
  }
  for (auto _ : bench) benchmark::DoNotOptimize(FindSceneObjectPart(fixture.Handle(), name));
}
BENCHMARK(BM_FindSceneObjectPartCached);

void BM_FindSceneObjectPartMiss64(benchmark::State& bench) {
  ScenePartBench fixture;
  const uint32_t name = fixture.Text("locator_40x");
  for (auto _ : bench) {
    if (FindSceneObjectPart(fixture.Handle(), name) != 0) std::abort();
  }
}
BENCHMARK(BM_FindSceneObjectPartMiss64);

}  // namespace
}  // namespace korvend::scene
