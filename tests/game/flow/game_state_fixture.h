#pragma once
// The game-state record filled with a marker byte before every test, an
// empty task manager (so the roster answers as absent) and guest memory for
// the vectors and matrices the accessors copy.

#include "game/flow/game_state.h"
#include "game/memory/heap_set.h"
#include "game/player/player_records.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace korvend::flow {

using Floats3 = std::array<float, 3>;
using Floats16 = std::array<float, 16>;

inline Floats16 Read16(const be_f32* m) {
  Floats16 out{};
  for (size_t i = 0; i < out.size(); ++i) out[i] = m[i];
  return out;
}

class GameStateTest : public ::testing::Test {
 protected:
  static constexpr uint8_t kDirty = 0xA5;

  static void SetUpTestSuite() { LoadTitleImage(); }

  void SetUp() override {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    std::memset(static_cast<void*>(gGameState.get()), kDirty, sizeof(GameState));
    player::gPlayerModuleState->current = GuestPtr<player::PlayerRecord>();
    std::memset(scratch_.as<uint8_t>(), kDirty, kScratchSize);
  }

  // A vec3 in guest memory; slots 0..3 are distinct. The second form
  // writes the values first.
  GuestPtr<be_f32> Vec(uint32_t slot) const { return GuestPtr<be_f32>{scratch_.address() + 16 * slot}; }
  GuestPtr<be_f32> Vec(uint32_t slot, const Floats3& values) const {
    GuestPtr<be_f32> v = Vec(slot);
    for (uint32_t i = 0; i < 3; ++i) v[i] = values[i];
    return v;
  }
  static Floats3 Read3(GuestPtr<be_f32> v) { return {v[0], v[1], v[2]}; }
  static Floats3 Read3(const GameVec3& v) { return {v[0], v[1], v[2]}; }

  // 64 bytes for a matrix, past the vectors.
  GuestPtr<be_f32> MatrixOut() { return GuestPtr<be_f32>{scratch_.address() + 64}; }

  static constexpr uint32_t kScratchSize = 128;
  GuestThreadContext thread_;
  GuestStackScratch scratch_{kScratchSize};
};

}  // namespace korvend::flow
