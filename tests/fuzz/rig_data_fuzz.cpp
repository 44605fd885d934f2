// A figure data file as its load request delivers it, taken both as a
// description file and as an animation file: each check either refuses the
// bytes and leaves them as they were, or the conversion that follows stays
// inside them. A rig is then built from the first description of an
// accepted description file, and the first animations of an accepted
// animation file (the same bytes) are bound to it and solved at a few times;
// every converted record address lies inside its file. An accepted file is
// then paired with the demo file of the other kind, and an animation player
// on its description starts the first and a far-off animation and steps
// each a few times. Both copies end at the edge of committed memory.

#include "fuzz_guest_memory.h"
#include "game/figures/pose/pose_rig.h"
#include "game/figures/rig_data/rig_files.h"
#include "game/figures/rig_data/sprite_rig_module.h"
#include "game/figures/rig_players/rig_anim_step.h"
#include "game/figures/rig_players/rig_pose_access.h"
#include "game/figures/rig_players/rig_pose_pools.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/tasks/game_clock.h"
#include "generated/default/guest_thread.h"
#include "game/ui/game_memory.h"
#include "generated/default/title_image.h"
#include "tools/rig_data_writer.h"

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace korvend;
using namespace korvend::figures;

namespace {

constexpr int32_t kAnimationsBound = 4;
constexpr int32_t kPlayerSteps = 3;

void Ready() {
  static const bool ready = [] {
    LoadTitleImage();
    static GuestThreadContext thread;
    core::InitHeapSet();
    math::ConstructMatrixStack();
    tasks::gGameClock->rate = 1.0f;
    return true;
  }();
  (void)ready;
}

bool Checked(uint32_t block, const uint8_t* data, size_t size, std::string (*check)(uint32_t, uint32_t)) {
  const bool passed = check(block, static_cast<uint32_t>(size)).empty();
  if (size != 0 && std::memcmp(GuestRecord<uint8_t>(block), data, size) != 0) std::abort();
  return passed;
}

// The rig of the first description, or 0; the converted file in `file`.
uint32_t BuildRig(const uint8_t* data, size_t size, uint32_t& file) {
  const uint32_t block = fuzz::OutputBuffer(size);
  if (size != 0) std::memcpy(GuestRecord<uint8_t>(block), data, size);
  if (!Checked(block, data, size, CheckRigDescFile)) return 0;
  file = block;
  FixupRigDescFile(block);
  const RigFileHeader& header = *GuestRecord<RigFileHeader>(block);
  if (header.count <= 0) return 0;
  const uint32_t desc = *GuestRecord<be_u32>(header.table);
  fuzz::CheckInside(desc, sizeof(PoseRigDesc), block, static_cast<uint32_t>(size));
  const int32_t nodes = GuestRecord<PoseRigDesc>(desc)->node_count;
  if (nodes <= 0) return 0;  // no rig to build (the build would log it)
  fuzz::CheckInside(GuestRecord<PoseRigDesc>(desc)->nodes.address(), uint64_t{sizeof(PoseNodeDesc)} * nodes, block,
                    static_cast<uint32_t>(size));
  return CreatePoseRig(0, GuestPtr<PoseRigDesc>(desc));
}

// The converted file, or 0 when it was refused.
uint32_t BindAnimations(uint32_t rig, const uint8_t* data, size_t size) {
  const uint32_t block = fuzz::PlaceInput(data, size);
  if (!Checked(block, data, size, CheckRigAnimFile)) return 0;
  SwapRigAnimFileHeader(block);
  FixupRigAnimFile(block);
  const RigFileHeader& header = *GuestRecord<RigFileHeader>(block);
  for (int32_t j = 0; j < header.count; ++j) {
    const uint32_t record = GuestRecord<be_u32>(header.table)[j];
    fuzz::CheckInside(record, sizeof(PoseAnimation), block, static_cast<uint32_t>(size));
    const PoseAnimation& animation = *GuestRecord<PoseAnimation>(record);
    fuzz::CheckInside(animation.key_stream, 2, block, static_cast<uint32_t>(size));
    if (rig == 0u || j >= kAnimationsBound) continue;
    UpdatePoseRig(GuestPtr<PoseRig>(rig), GuestPtr<PoseAnimation>(record));
    for (float t : {0.0f, 7.5f, 1000.0f}) SolvePoseTree(GuestPtr<PoseRig>(rig), t);
  }
  return block;
}

// A converted copy of a demo file in game memory (freed by the caller).
uint32_t DemoFile(bool description) {
  static const std::vector<uint8_t> desc = tools::BuildRigDescFile({tools::DemoRigDescription()});
  static const std::vector<uint8_t> anim = tools::BuildRigAnimFile(tools::DemoRigAnimations());
  const std::vector<uint8_t>& bytes = description ? desc : anim;
  const uint32_t file = ui::AllocGameMemory(static_cast<int32_t>(bytes.size()), 0);
  if (file == 0u) std::abort();
  std::memcpy(GuestRecord<uint8_t>(file), bytes.data(), bytes.size());
  if (description) {
    FixupRigDescFile(file);
  } else {
    SwapRigAnimFileHeader(file);
    FixupRigAnimFile(file);
  }
  return file;
}

void StepPlayers(uint32_t desc_file, uint32_t anim_file) {
  SpriteRigShared& shared = RigShared();
  shared.desc_file = desc_file;
  shared.anim_file = anim_file;
  AllocRigPosePools(1);
  const int32_t entry = AllocRigPoseEntry();
  if (entry >= 0) {
    RigAnimPlayer& player = RigAnimPlayerAt(RigPoseEntryAt(entry).player_a);
    for (uint32_t animation : {0u, 0xFFFFu}) {
      RequestRigPoseAnim(entry, animation);
      for (int32_t step = 0; step < kPlayerSteps; ++step) StepRigAnimPlayer(player);
    }
  }
  FreeRigPosePools();
  shared = SpriteRigShared{};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize) return 0;
  Ready();
  uint32_t desc_file = 0;
  const uint32_t rig = BuildRig(data, size, desc_file);
  const uint32_t anim_file = BindAnimations(rig, data, size);
  if (rig != 0u) DestroyPoseRig(GuestPtr<PoseRig>(rig));
  if (desc_file != 0u) {
    const uint32_t demo = DemoFile(false);
    StepPlayers(desc_file, demo);
    ui::FreeGameMemory(demo);
  }
  if (anim_file != 0u) {
    const uint32_t demo = DemoFile(true);
    StepPlayers(demo, anim_file);
    ui::FreeGameMemory(demo);
  }
  return 0;
}
