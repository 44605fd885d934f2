/*
 * Builds the guest-side records the pose tests work on and cuts them from one zeroed block that
 * SetUp allocates for each test. Host-side specs and word lists go through Words, Bytes and Desc
 * into guest memory; Rig then passes a description to CreatePoseRig, while StreamRig and
 * NewChannel place bare records for tests that need no nodes. Place hands out the addresses and
 * takes nothing back, so a record stays put for the whole test. The heap set must exist before the
 * arena is allocated, and the arena before a builder runs.
 */
#pragma once
// What the pose tests share: the title image, a fresh heap set and matrix
// stack, a guest context, a bump arena in guest memory for streams,
// descriptions and animations, and builders of rigs from node specs.

#include "game/figures/pose/pose_nodes.h"
#include "game/figures/pose/pose_rig.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/ui/game_memory.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace korvend::figures::test {

using Vec = std::array<float, 3>;
using Mat = std::array<float, 16>;

// Half-precision words of the values the tests use.
inline constexpr uint16_t kHalfZero = 0x0000, kHalfHalf = 0x3800, kHalfOne = 0x3C00, kHalfTwo = 0x4000,
                          kHalfThree = 0x4200, kHalfFour = 0x4400, kHalfFive = 0x4500, kHalfMinusTwo = 0xC000;

// A key header: frame, count of values, marker.
constexpr uint16_t Key(uint16_t frame, uint16_t values, bool marker = false) {
  // The count sits in bits 14 and 15, so it must not exceed 3, and the frame must not reach the
  // marker bit. Key(7, 3) is 0xC007. Key(0, 1) is 0x4000, the same word as kHalfTwo, so a header
  // is known by its position in the stream alone.
  return static_cast<uint16_t>(frame | (values << 14) | (marker ? kPoseKeyMarker : 0));
}
inline constexpr uint16_t kEnd = kPoseKeyEndOfStream;

struct NodeSpec {
  uint8_t kind = 0;
  uint8_t form = 0;
  uint8_t clear = 0;
  // Translation, rotation, then scale, x to z in each; the default leaves a node where its parent
  // is.
  std::array<float, 9> rest{0, 0, 0, 0, 0, 0, 1, 1, 1};
  std::vector<uint16_t> children;
};

inline Vec ReadVec(const be_f32* v) { return {v[0], v[1], v[2]}; }
inline Mat ReadMat(const be_f32* m) {
  Mat out{};
  for (int i = 0; i < 16; ++i) out[static_cast<size_t>(i)] = m[i];
  return out;
}

class PoseFixture : public testing::Test {
 protected:
  static constexpr uint32_t kArenaSize = 1u << 16;
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    thread_.emplace();
    core::InitHeapSet();
    math::ConstructMatrixStack();
    arena_ = ui::AllocGameMemoryZeroed(kArenaSize, 0);
    ASSERT_NE(arena_, 0u);
    next_ = arena_;
    // The solver state is one global record in guest memory; without this, flags or slots set by
    // one test could reach the next.
    std::memset(GuestRecord<uint8_t>(GuestPtrTo(gPoseSolverState.get()).address()), 0, sizeof(PoseSolverState));
  }
  void TearDown() override { thread_.reset(); }

  uint32_t Place(uint32_t size) {
    const uint32_t at = next_;
    // Rounds the size up to 16 bytes: 10 takes 16, 16 takes 16, and 0 takes nothing.
    next_ += (size + 15u) & ~15u;
    EXPECT_LE(next_, arena_ + kArenaSize);
    return at;
  }
  uint32_t Words(const std::vector<uint16_t>& words) {
    const uint32_t at = Place(static_cast<uint32_t>(words.size() * 2));
    for (size_t i = 0; i < words.size(); ++i) GuestRecord<be_u16>(at)[i] = words[i];
    return at;
  }
  uint32_t Bytes(const std::vector<uint8_t>& bytes) {
    const uint32_t at = Place(static_cast<uint32_t>(bytes.size()));
    std::memcpy(GuestRecord<uint8_t>(at), bytes.data(), bytes.size());
    return at;
  }
  // A given node_count replaces the number of specs in the description, so a test can claim zero
  // or a negative number of nodes. The records placed still follow specs.
  GuestPtr<PoseRigDesc> Desc(const std::vector<NodeSpec>& specs, std::optional<int16_t> node_count = std::nullopt) {
    const uint32_t records = Place(static_cast<uint32_t>(specs.size() * sizeof(PoseNodeDesc)));
    for (size_t i = 0; i < specs.size(); ++i) {
      PoseNodeDesc& d = GuestRecord<PoseNodeDesc>(records)[i];
      const NodeSpec& s = specs[i];
      d.id = 0x1000u + static_cast<uint32_t>(i);
      d.kind = s.kind;
      d.form = s.form;
      d.clear_rotation = s.clear;
      for (int k = 0; k < 9; ++k) d.rest_values[k] = s.rest[static_cast<size_t>(k)];
      d.child_count = static_cast<uint8_t>(s.children.size());
      d.child_indices = GuestPtr<be_u16>(s.children.empty() ? 0 : Words(s.children));
    }
    const uint32_t at = Place(sizeof(PoseRigDesc));
    PoseRigDesc& desc = *GuestRecord<PoseRigDesc>(at);
    desc.desc_word = 0xBEEF;
    desc.node_count = node_count.value_or(static_cast<int16_t>(specs.size()));
    desc.nodes = GuestPtr<PoseNodeDesc>(records);
    return GuestPtr<PoseRigDesc>(at);
  }
  GuestPtr<PoseRig> Rig(const std::vector<NodeSpec>& specs) {
    const uint32_t rig = CreatePoseRig(0x4321, Desc(specs));
    EXPECT_NE(rig, 0u);
    rigs_.push_back(rig);
    return GuestPtr<PoseRig>(rig);
  }
  static PoseRigNode& Node(GuestPtr<PoseRig> rig, uint32_t i) { return rig->nodes[i]; }
  GuestPtr<PoseAnimation> Animation(uint16_t flags, uint16_t frames, uint32_t list, uint32_t stream) {
    const uint32_t at = Place(sizeof(PoseAnimation));
    PoseAnimation& a = *GuestRecord<PoseAnimation>(at);
    a.flags = flags;
    a.frame_count = frames;
    a.channel_list = list;
    a.key_stream = stream;
    return GuestPtr<PoseAnimation>(at);
  }
  // A rig record whose stream position is the given stream, for channel tests.
  PoseRig& StreamRig(uint32_t stream) {
    // The fields not set here are zero, since the arena starts zeroed and Place gives no range out
    // twice.
    PoseRig& rig = *GuestRecord<PoseRig>(Place(sizeof(PoseRig)));
    rig.stream_position = stream;
    return rig;
  }
  // The default rest is far from the small values in the tests' keys, so a fallback to it shows.
  PoseChannel& NewChannel(float rest = 99.0f) {
    PoseChannel& channel = *GuestRecord<PoseChannel>(Place(sizeof(PoseChannel)));
    channel.rest_value = rest;
    return channel;
  }
  static Mat Top() { return ReadMat(math::MatrixTop()); }
  static int32_t Depth() { return math::gMatrixStack->depth; }

  std::optional<GuestThreadContext> thread_;
  uint32_t arena_ = 0;
  uint32_t next_ = 0;
  std::vector<uint32_t> rigs_;
};

}  // namespace korvend::figures::test
