#pragma once
// Task 11 over a small track table, for the routines that ask the ground for
// a course point: a bare work area whose layer 0 runs its callback, with the
// track space equal to the layout's frame (origins, scroll start and travel
// at zero), over stage 1, whose tracks are straight lanes at a fixed x and y
// running from z = +kLaneReach down to -kLaneReach. A lane's point is found
// at the query's depth within kLaneDepthTolerance.

#include "game/models/sprite_anim_check.h"
#include "game/models/sprite_anim_records.h"
#include "game/models/sprite_anim_table.h"
#include "game/models/sprite_batch_data.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/object_pool/ground/track_search.h"
#include "game/tasks/task_manager.h"
#include "generated/default/guest_pointer.h"
#include "platform/xapi/physical_memory.h"
#include "tools/sprite_anim_writer.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace korvend::test {

class Task11Tracks {
 public:
  static constexpr int32_t kStage = 1;
  static constexpr float kLaneReach = 1000.0f;
  static constexpr float kLaneDepthTolerance = 0.1f;
  static constexpr float kPitch = 100.0f;

  // Lanes of `frames` frames (the search's walk grows with them).
  explicit Task11Tracks(int32_t frames = 200) : frames_(frames) {}
  ~Task11Tracks() {
    *object_pool::kStageTrackTable = object_pool::kStageTrackTable.value();
    *models::gSpriteAnimTable = models::SpriteAnimTable{};
    for (uint32_t block : blocks_) xapi::XPhysicalFree(block);
  }
  Task11Tracks(const Task11Tracks&) = delete;
  Task11Tracks& operator=(const Task11Tracks&) = delete;

  // Track i follows the lane at (x, y); tracks below i not yet set lie out
  // of every query's depth.
  void SetLane(int32_t i, float x, float y) { Set(i, Lane{x, y}); }
  // Track i no longer holds any query's depth.
  void Lose(int32_t i) { Set(i, std::nullopt); }

  // The work area, made on first use: task 11 with layer 0 in use and
  // running its callback, its pitch kPitch and its scale 1.
  static object_pool::PoolWorkArea& Work() {
    uint32_t work = tasks::FindTaskWorkArea(object_pool::kPoolTaskId);
    if (work == 0u) {
      Require(static_cast<bool>(tasks::CreateTask(object_pool::kPoolTaskId, sizeof(object_pool::PoolWorkArea),
                                                  object_pool::kPoolTaskGroup)),
              "task 11 could not be made");
      work = tasks::FindTaskWorkArea(object_pool::kPoolTaskId);
      std::memset(GuestRecord<uint8_t>(work), 0, sizeof(object_pool::PoolWorkArea));
      auto& w = *GuestRecord<object_pool::PoolWorkArea>(work);
      w.stageNumber = kStage;
      object_pool::PoolLayer& layer = w.layers[object_pool::kPoolLiveLayer];
      layer.flags = object_pool::kLayerInUse | object_pool::kLayerRunsCallback;
      layer.pitchX = kPitch;
      layer.pitchZ = kPitch;
      for (be_f32& s : layer.scale) s = 1.0f;
      layer.gridColumns = object_pool::kPoolGridSize;
      layer.gridRows = object_pool::kPoolGridSize;
    }
    return *GuestRecord<object_pool::PoolWorkArea>(work);
  }

 private:
  struct Lane {
    float x, y;
  };

  void Set(int32_t i, std::optional<Lane> lane) {
    Work();
    if (static_cast<size_t>(i) >= lanes_.size()) lanes_.resize(static_cast<size_t>(i) + 1);
    lanes_[static_cast<size_t>(i)] = lane;
    Install();
  }

  tools::SpriteAnimEntrySpec LaneEntry(const std::optional<Lane>& lane) const {
    tools::SpriteAnimEntrySpec entry;
    entry.end_frame = frames_;
    entry.frame_count = frames_;
    if (!lane) {
      entry.vector_a = entry.vector_b = {0.0f, 0.0f, 100.0f * kLaneReach};
      return entry;
    }
    entry.vector_a = {lane->x, lane->y, kLaneReach};
    entry.vector_b = {lane->x, lane->y, -kLaneReach};
    entry.channels[0] = {{0.0f, lane->x, 0.0f, 0.0f}, {1.0f, lane->x, 0.0f, 0.0f}};
    entry.channels[1] = {{0.0f, lane->y, 0.0f, 0.0f}, {1.0f, lane->y, 0.0f, 0.0f}};
    const float fall = -2.0f * kLaneReach;
    entry.channels[2] = {{0.0f, kLaneReach, fall, fall}, {1.0f, -kLaneReach, fall, fall}};
    return entry;
  }

  // The demo table with the lanes after it, converted into the holder, and
  // stage kStage's track list naming them.
  void Install() {
    std::vector<tools::SpriteAnimEntrySpec> entries = tools::DemoSpriteAnimTable();
    const auto first = static_cast<int32_t>(entries.size());
    for (const auto& lane : lanes_) entries.push_back(LaneEntry(lane));
    const std::vector<uint8_t> bytes = tools::BuildSpriteAnimTable(entries);
    const uint32_t block = Place(bytes.data(), static_cast<uint32_t>(bytes.size()));
    Require(models::CheckSpriteAnimTable(block, static_cast<uint32_t>(bytes.size())).Passed(),
            "the lane table was refused");
    *models::gSpriteAnimTable = models::SpriteAnimTable{};
    models::gSpriteAnimTable->loading = 1;
    models::FixupSpriteAnimTable(models::gSpriteAnimTable.address(), block);
    std::vector<be_i32> ids;
    for (size_t i = 0; i < lanes_.size(); ++i) ids.push_back(be_i32{first + static_cast<int32_t>(i)});
    const uint32_t list = Place(ids.data(), static_cast<uint32_t>(ids.size() * sizeof(be_i32)));
    object_pool::StageTrackEntry& stage = (*object_pool::kStageTrackTable)[kStage];
    stage.count = static_cast<int32_t>(lanes_.size());
    stage.tracks = GuestPtr<be_i32>(list);
  }

  // The helper's own set-up failing leaves nothing to test.
  static void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "Task11Tracks: %s\n", what);
    std::abort();
  }

  uint32_t Place(const void* bytes, uint32_t size) {
    const uint32_t block = xapi::XPhysicalAlloc(size + 4, 0, 0, 0x20000404);
    std::memcpy(GuestRecord<uint8_t>(block), bytes, size);
    blocks_.push_back(block);
    return block;
  }

  int32_t frames_;
  std::vector<std::optional<Lane>> lanes_;
  std::vector<uint32_t> blocks_;
};

}  // namespace korvend::test
