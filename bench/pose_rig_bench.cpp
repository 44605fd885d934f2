// The pose rigs: a 23-node rig (a binary tree of 19 nodes and a two-bone
// chain under the root) with all nine channels of every node animated by 40
// keys of three values, solved at steadily increasing times, solved at
// times that go back (every channel rewinds and walks forward again), and
// key decoding alone. Targets: the solve at most 8 us, the rewinding solve
// at most 16 us, decoding at most 20 ns a key.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "game/figures/pose/pose_nodes.h"
#include "game/figures/pose/pose_rig.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/ui/game_memory.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

namespace korvend::figures {
namespace {

// Each benchmark loads the title image, sets up a guest thread context and builds its data in
// guest memory before the timed loop. The two solve benchmarks share PoseScene, whose constructor
// makes the node descriptors, the rig and then the animation it plays; they differ only in how the
// time moves between solves. The decoding benchmark needs no rig and packs bare key lists from
// KeyList through Put.
constexpr uint32_t kNodes = 23;
constexpr uint32_t kKeys = 40;
constexpr uint32_t kKeySpacing = 4;
// Keys sit at frames 0, 4, 8 and so on up to 39 * 4 = 156.
constexpr float kLastFrame = static_cast<float>((kKeys - 1) * kKeySpacing);

// Stores the words big-endian in a new game memory block and returns its guest address. The heap
// set must be initialized first, and nothing here frees the block.
uint32_t Put(const std::vector<uint16_t>& words) {
  const uint32_t at = ui::AllocGameMemory(static_cast<int32_t>(words.size() * 2), 0);
  for (size_t i = 0; i < words.size(); ++i) GuestRecord<be_u16>(at)[i] = words[i];
  return at;
}

// Three-value keys whose halves wander around 1.0.
std::vector<uint16_t> KeyList(uint32_t seed) {
  std::vector<uint16_t> words;
  for (uint32_t k = 0; k < kKeys; ++k) {
    // The frame sits in the low 14 bits and the value count in the top two: key 1 gives 4 | 0xC000
    // = 0xC004.
    words.push_back(static_cast<uint16_t>((k * kKeySpacing) | (3u << 14)));
    // The mask touches only the ten mantissa bits, so as a half float the value stays from 0.5 to
    // just under 1.0; seed 0 and key 1 give 0x3865.
    words.push_back(static_cast<uint16_t>(0x3800 + ((seed * 37 + k * 101) & 0x3FF)));
    words.push_back(static_cast<uint16_t>(0x2C00 + ((seed * 11 + k * 7) & 0x1FF)));
    words.push_back(static_cast<uint16_t>(0xAC00 + ((seed * 5 + k * 13) & 0x1FF)));
  }
  return words;
}

struct PoseScene {
  PoseScene() {
    core::InitHeapSet();
    math::ConstructMatrixStack();
    const uint32_t descs = ui::AllocGameMemoryZeroed(kNodes * sizeof(PoseNodeDesc), 0);
    PoseNodeDesc* d = GuestRecord<PoseNodeDesc>(descs);
    std::vector<std::vector<uint16_t>> children(kNodes);
    // Parent (i - 1) / 2 numbers the tree level by level: node 18 hangs under node 8, and nodes 9
    // to 18 are leaves.
    for (uint16_t i = 1; i < 19; ++i) children[(i - 1) / 2].push_back(i);
    children[0].push_back(19);
    for (uint16_t i = 19; i < 22; ++i) children[i].push_back(static_cast<uint16_t>(i + 1));
    for (uint32_t i = 0; i < kNodes; ++i) {
      for (int k = 0; k < 9; ++k) d[i].rest_values[k] = k >= 6 ? 1.0f : 0.5f;
      d[i].child_count = static_cast<uint8_t>(children[i].size());
      // A leaf keeps the null child pointer of the zeroed block.
      if (!children[i].empty()) d[i].child_indices = GuestPtr<be_u16>(Put(children[i]));
    }
    d[19].kind = kPoseNodeSolved;
    d[19].form = kPoseFormTwoBone;
    d[20].kind = kPoseNodeStored;
    d[21].kind = kPoseNodeStored;
    // Set after the loop above, which would put 0.5 back.
    d[21].rest_values[0] = 3.0f;
    d[22].rest_values[0] = 2.0f;
    const uint32_t desc = ui::AllocGameMemoryZeroed(sizeof(PoseRigDesc), 0);
    GuestRecord<PoseRigDesc>(desc)->node_count = static_cast<int16_t>(kNodes);
    GuestRecord<PoseRigDesc>(desc)->nodes = GuestPtr<PoseNodeDesc>(descs);
    rig = GuestPtr<PoseRig>(CreatePoseRig(0, GuestPtr<PoseRigDesc>(desc)));

    std::vector<uint16_t> list, stream;
    for (uint16_t i = 0; i < kNodes; ++i) {
      list.push_back(i);
      // Nine set bits, one for each channel of the node.
      list.push_back(0x1FF);
      for (uint32_t c = 0; c < 9; ++c) {
        // The stream follows the list's order, node by node and channel by channel, with a
        // different seed for each: 23 * 9 * 40 = 8280 keys of four words.
        const std::vector<uint16_t> keys = KeyList(i * 9 + c);
        stream.insert(stream.end(), keys.begin(), keys.end());
      }
    }
    stream.push_back(kPoseKeyEndOfStream);
    const uint32_t animation = ui::AllocGameMemoryZeroed(sizeof(PoseAnimation), 0);
    PoseAnimation& a = *GuestRecord<PoseAnimation>(animation);
    a.flags = kPoseAnimWideList;
    a.frame_count = static_cast<uint16_t>(kLastFrame);
    a.channel_list = Put(list);
    a.key_stream = Put(stream);
    UpdatePoseRig(rig, GuestPtr<PoseAnimation>(animation));
    SetPoseSolverState(0, 1.0f, 0.0f, 0, 0);
  }
  GuestPtr<PoseRig> rig;
};

void BM_SolvePoseTree(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  PoseScene scene;
  float t = 0.0f;
  for (auto _ : bench) {
    SolvePoseTree(scene.rig, t);
    t += 0.25f;
    // A quarter frame is exact in binary, so frame 156 itself is solved before the wrap. Only that
    // one solve in 625 goes back in time.
    if (t > kLastFrame) t = 0.0f;
  }
}
BENCHMARK(BM_SolvePoseTree);

void BM_SolvePoseTreeRewinding(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  PoseScene scene;
  float t = kLastFrame;
  // Puts the channels at the last key first, so that the first timed solve already goes back.
  SolvePoseTree(scene.rig, t);
  for (auto _ : bench) {
    t -= 0.37f;
    if (t < 0.0f) t = kLastFrame;
    SolvePoseTree(scene.rig, t);
  }
}
BENCHMARK(BM_SolvePoseTreeRewinding);

void BM_DecodePoseKey(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  core::InitHeapSet();
  std::vector<uint16_t> words;
  for (uint32_t i = 0; i < 26; ++i) {
    const std::vector<uint16_t> keys = KeyList(i);
    words.insert(words.end(), keys.begin(), keys.end());
  }
  const uint32_t stream = Put(words);
  // Four words a key: 26 lists of 40 keys make 1040. This count alone ends the decoding loop, as
  // the stream has no end mark.
  const uint32_t key_count = static_cast<uint32_t>(words.size() / 4);
  PoseKey key{};
  be_u32 cursor;
  for (auto _ : bench) {
    // Decoding moves the cursor on, so each pass starts it at the first key again.
    cursor = stream;
    for (uint32_t i = 0; i < key_count; ++i) DecodePoseKey(key, cursor);
    benchmark::DoNotOptimize(key);
  }
  bench.SetItemsProcessed(static_cast<int64_t>(bench.iterations()) * key_count);
}
BENCHMARK(BM_DecodePoseKey);

}  // namespace
}  // namespace korvend::figures
