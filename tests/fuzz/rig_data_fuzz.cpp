// A figure data file as its load request delivers it, taken both as a
// description file and as an animation file: each check either refuses the
// bytes and leaves them as they were, or the conversion that follows stays
// inside them. A rig is then built from the first description of an
// accepted description file, and the first animations of an accepted
// animation file (the same bytes) are bound to it and solved at a few times;
// every converted record address lies inside its file. Both copies end at
// the edge of committed memory.

#include "fuzz_guest_memory.h"
#include "game/figures/pose/pose_rig.h"
#include "game/figures/rig_data/rig_files.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <cstdlib>
#include <cstring>

using namespace korvend;
using namespace korvend::figures;

namespace {

constexpr int32_t kAnimationsBound = 4;

void Ready() {
  static const bool ready = [] {
    LoadTitleImage();
    static GuestThreadContext thread;
    core::InitHeapSet();
    math::ConstructMatrixStack();
    return true;
  }();
  (void)ready;
}

bool Checked(uint32_t block, const uint8_t* data, size_t size, std::string (*check)(uint32_t, uint32_t)) {
  const bool passed = check(block, static_cast<uint32_t>(size)).empty();
  if (size != 0 && std::memcmp(GuestRecord<uint8_t>(block), data, size) != 0) std::abort();
  return passed;
}

// The rig of the first description, or 0.
uint32_t BuildRig(const uint8_t* data, size_t size) {
  const uint32_t block = fuzz::OutputBuffer(size);
  if (size != 0) std::memcpy(GuestRecord<uint8_t>(block), data, size);
  if (!Checked(block, data, size, CheckRigDescFile)) return 0;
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

void BindAnimations(uint32_t rig, const uint8_t* data, size_t size) {
  const uint32_t block = fuzz::PlaceInput(data, size);
  if (!Checked(block, data, size, CheckRigAnimFile)) return;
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize) return 0;
  Ready();
  const uint32_t rig = BuildRig(data, size);
  BindAnimations(rig, data, size);
  if (rig != 0u) DestroyPoseRig(GuestPtr<PoseRig>(rig));
  return 0;
}
