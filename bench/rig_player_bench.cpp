// One animation player's step: the demo figure's 23-node rig (aim and
// two-bone chains) playing a looping animation whose nine channels of every
// node hold 40 Hermite keys, with the start commands and events of a step.
// Goal: at most 10 us a step.

#include "bench/bench_title_heaps.h"
#include "game/figures/rig_data/rig_files.h"
#include "game/figures/rig_data/sprite_rig_module.h"
#include "game/figures/rig_players/rig_anim_step.h"
#include "game/figures/rig_players/rig_pose_access.h"
#include "game/figures/rig_players/rig_pose_pools.h"
#include "game/math/matrix_stack.h"
#include "game/memory/memory_api.h"
#include "game/tasks/game_clock.h"
#include "tools/rig_data_writer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace korvend::figures {
namespace {

// Builds a description file and an animation file in host memory, copies them into guest memory
// and converts them in place, as the player works on the converted form. A pose entry from the
// pools then gets the animation, and its first player is stepped in the timed loop. The files'
// addresses live in the shared rig record, which is cleared at the end because the benchmark
// function can be called more than once.
constexpr uint32_t kNodes = 23;
constexpr uint16_t kKeys = 40;
constexpr uint16_t kKeySpacing = 4;

// Returns a block the caller must release with OperatorDelete; the title's heaps must be ready
// before the call.
uint32_t Place(const std::vector<uint8_t>& bytes) {
  const uint32_t block = core::OperatorNew(static_cast<uint32_t>(bytes.size()));
  std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), bytes.size());
  return block;
}

std::vector<tools::RigAnimSpec> FullAnimation() {
  tools::RigAnimSpec spec{"full", 0, kKeys * kKeySpacing, true, {}, {}, {}};
  for (uint32_t node = 0; node < kNodes; ++node) {
    for (uint32_t c = 0; c < 9; ++c) {
      tools::RigChannelSpec channel{node, c, false, 0.0f, {}};
      for (uint16_t k = 0; k < kKeys; ++k) {
        // Channels 6 to 8 vary around a base of 1 and the others from 0, in steps of 0.05 up to
        // 0.3. Node 1, channel 7, key 3 gives 19 % 7 = 5, so 1.25.
        const float value = (c >= 6 ? 1.0f : 0.0f) + 0.05f * static_cast<float>((node * 9 + c + k) % 7);
        channel.keys.push_back({static_cast<uint16_t>(k * kKeySpacing), {value, 0.02f, -0.02f}});
      }
      spec.channels.push_back(channel);
    }
  }
  return {spec};
}

void BM_StepRigAnimPlayer(benchmark::State& bench) {
  bench::ReadyTitleAndHeaps();
  math::ConstructMatrixStack();
  const std::vector<uint8_t> desc = tools::BuildRigDescFile({tools::DemoRigDescription()});
  const std::vector<uint8_t> anim = tools::BuildRigAnimFile(FullAnimation());
  SpriteRigShared& shared = RigShared();
  shared.desc_file = Place(desc);
  shared.anim_file = Place(anim);
  // The checks read the files as they were written, so they come before any conversion; an empty
  // message means the file was accepted.
  if (!CheckRigDescFile(shared.desc_file, static_cast<uint32_t>(desc.size())).empty()) std::abort();
  if (!CheckRigAnimFile(shared.anim_file, static_cast<uint32_t>(anim.size())).empty()) std::abort();
  FixupRigDescFile(shared.desc_file);
  // The header is swapped before the fixup, which relies on it.
  SwapRigAnimFileHeader(shared.anim_file);
  FixupRigAnimFile(shared.anim_file);
  tasks::gGameClock->rate = 1.0f;
  AllocRigPosePools(kRigPoseEntryCount);
  const int32_t entry = AllocRigPoseEntry();
  if (entry < 0) std::abort();
  RequestRigPoseAnim(entry, 0);
  RigAnimPlayer& player = RigAnimPlayerAt(RigPoseEntryAt(entry).player_a);
  // The requested animation takes its first step outside the timed loop, before looping and speed
  // are set.
  StepRigAnimPlayer(player);
  // Adds the loop flag and keeps those already set; the timed loop can run far more steps than the
  // animation's 160 frames.
  player.flags = player.flags | kRigPlayerLoop;
  player.speed = 0.5f;
  for (auto _ : bench) StepRigAnimPlayer(player);
  // The player reference points into these pools and must not be used from here on.
  FreeRigPosePools();
  core::OperatorDelete(shared.anim_file);
  core::OperatorDelete(shared.desc_file);
  // Leaves no address of a freed file behind in the shared record.
  shared = SpriteRigShared{};
}
BENCHMARK(BM_StepRigAnimPlayer)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::figures
