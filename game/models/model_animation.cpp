/*
 * Builds a model's parts from its source nodes, selects which group of nodes is active and moves
 * the animation time on. InstanceNodeTree creates the linked parts, SelectModelAnimation hangs one
 * group's parts under the root, and RestartModelEntry then sets time and speed from that group, so
 * selection has to come first. AdvanceModelAnimation steps the time, loops or hands over to
 * EndGroup, and has the parts posed. These steps communicate through the root's flag word, which
 * UpdateModelBlink also uses to choose the root's colour.
 */
#include "game/models/model_animation.h"

#include "game/core/float_truncation.h"
#include "game/math/matrix_stack.h"
#include "game/models/image_constants_models.h"
#include "game/models/model_entries.h"
#include "game/models/model_node_draw.h"
#include "game/models/model_pose.h"
#include "game/models/model_records.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"

#include <cmath>
#include <cstddef>

namespace korvend::models {
namespace {

constexpr int32_t kFlashFrames = 3;
// Tied to kModelPulseStep (1/30): counters 0..29 keep the phase below 1, which with an angle
// factor of pi is half a sine wave. Change both together.
constexpr int32_t kPulsePeriod = 30;

ModelEntry& EntryAt(uint32_t entry) { return *GuestRecord<ModelEntry>(entry); }

uint32_t PartFlagsOf(uint32_t node_flags) {
  uint32_t flags = 0;
  if ((node_flags & kNodeFaceView) != 0) flags |= kPartFaceView;
  if ((node_flags & kNodeTurnZ) != 0) flags |= kPartTurnZ;
  if ((node_flags & kNodeFaceViewY) != 0) flags |= kPartFaceViewY;
  if ((node_flags & kNodeRoll) != 0) flags |= kPartRoll;
  return flags;
}

// The pushed top becomes the part's world matrix.
void StoreRestTransform(ModelPart& part) {
  // This push is left on the stack so that children build on this part's matrix. The caller must
  // pop once the children are done.
  math::MatrixPush();
  math::MatrixTranslateVec(GuestPtrTo(part.position));
  math::MatrixRotateZYXVec(GuestPtrTo(part.rotation));
  math::MatrixScaleVec(GuestPtrTo(part.scale));
  math::MatrixStore(GuestPtrTo(part.world));
  // The matrix is stored as rows of four, so the translation sits in elements 3, 7 and 11.
  for (int axis = 0; axis < 3; ++axis) part.last_position[axis] = part.world[4 * axis + 3];
  part.frame = -1;
}

void StartPart(ModelPart& part) {
  part.in_use = 1;
  part.draw = GuestAddressOf<&DrawModelNodeSprite>();
  part.alpha = UnitFloat->get();
}

void InstanceRoot(uint32_t entry, uint32_t source, uint32_t root_source) {
  ModelPart& root = EntryAt(entry).root;
  const ModelPlacement& placement = *GuestRecord<ModelPlacement>(root_source);
  StartPart(root);
  for (int axis = 0; axis < 3; ++axis) {
    root.position[axis] = placement.position[axis];
    root.rotation[axis] = placement.rotation[axis];
    root.scale[axis] = UnitFloat->get();
  }
  StoreRestTransform(root);
  InstanceNodeTree(entry, source, 0, GuestPtrTo(&root.child).address(), 0);
  math::MatrixPop();
}

}  // namespace

// Recurses into children and loops over siblings. `parent_link` and `prev_link` are guest
// addresses of words that receive the new part's address, 0 for none: for siblings A and B under
// P, P.child becomes A and A.sibling becomes B. `part_cursor` must point at room for one ModelPart
// per source node. Link words of childless and last parts are not written here.
void InstanceNodeTree(uint32_t entry, uint32_t source, uint32_t root_source, uint32_t parent_link, uint32_t prev_link) {
  if (root_source != 0) {
    InstanceRoot(entry, source, root_source);
    return;
  }
  ModelEntry& record = EntryAt(entry);
  for (; source != 0; source = GuestRecord<ModelSourceNode>(source)->sibling) {
    const ModelSourceNode& node = *GuestRecord<ModelSourceNode>(source);
    const uint32_t address = record.part_cursor;
    record.part_cursor = address + sizeof(ModelPart);
    if (parent_link != 0) *GuestRecord<be_u32>(parent_link) = address;
    if (prev_link != 0) *GuestRecord<be_u32>(prev_link) = address;
    // Only the first sibling is the parent's child; later ones are reached through the sibling
    // links.
    parent_link = 0;
    ModelPart& part = *GuestRecord<ModelPart>(address);
    StartPart(part);
    part.flags = PartFlagsOf(node.flags);
    part.node = source;
    part.mode = 0;
    for (int axis = 0; axis < 3; ++axis) {
      part.position[axis] = node.position[axis];
      part.rotation[axis] = node.rotation[axis];
      part.scale[axis] = node.scale[axis];
    }
    StoreRestTransform(part);
    // Has to run before the pop, while this part's matrix is still the top of the stack.
    if (node.child != 0u) InstanceNodeTree(entry, node.child, 0, address + offsetof(ModelPart, child), 0);
    math::MatrixPop();
    prev_link = address + offsetof(ModelPart, sibling);
  }
}

uint32_t SelectModelAnimation(uint32_t entry, uint32_t n) {
  ModelEntry& record = EntryAt(entry);
  const ModelHeader& header = *GuestRecord<ModelHeader>(record.header);
  // Counts from the header's own address, so this relies on the group array being the header's
  // first member.
  record.group = record.header + n * sizeof(ModelGroup);
  record.group_index = n;
  record.root.child = record.group_first[n];
  // These three flags belong to the group, so the old group's are dropped and the new root node's
  // taken over. The other flags, playing among them, are kept.
  uint32_t flags = record.root.flags & ~(kPartLoop | kPartToGroup1 | kPartToGroup2);
  if (const uint32_t source = header.groups[n].root; source != 0) {
    const uint32_t node_flags = GuestRecord<ModelSourceNode>(source)->flags;
    if ((node_flags & kNodeLoop) != 0) flags |= kPartLoop;
    if ((node_flags & kNodeToGroup1) != 0) flags |= kPartToGroup1;
    if ((node_flags & kNodeToGroup2) != 0) flags |= kPartToGroup2;
  }
  record.root.flags = flags;
  return record.root.child != 0u ? 1 : 0;
}

// Needs a selected group, since the special start values resolve to its times. With
// kModelStartAtEnd at -2 and a tolerance of 0.001, a start of -2.0005 still means the group's end.
uint32_t RestartModelEntry(uint32_t entry, float start, float rate) {
  ModelEntry& record = EntryAt(entry);
  const ModelGroup& group = *GuestRecord<ModelGroup>(record.group);
  record.root.flags = record.root.flags | kPartPlaying;
  const float tolerance = kModelStartTolerance->get();
  if (std::fabs(start - FlipFloat->get()) < tolerance) {
    record.time = rate > ClearFloat->get() ? group.start_time : group.end_time;
  } else if (std::fabs(start - kModelStartAtEnd->get()) < tolerance) {
    record.time = group.end_time;
  } else {
    record.time = start;
  }
  record.speed = rate;
  UnbindModelAttachments(record, true);
  return 1;
}

uint32_t StartModelAnimation(uint32_t key, float start, float rate) {
  ModelEntry* entry = LookupModelEntry(key);
  if (entry == nullptr) return 0;
  if (rate > ClearFloat->get()) {
    entry->root.flags = entry->root.flags | kPartRestarted;
  } else {
    entry->root.flags = entry->root.flags & ~kPartRestarted;
  }
  const uint32_t address = GuestPtrTo(entry).address();
  // Goes back to group 0 whichever group was active, and before the restart, which reads the
  // selected group's times.
  SelectModelAnimation(address, 0);
  return RestartModelEntry(address, start, rate);
}

void UpdateModelBlink(uint32_t entry) {
  ModelEntry& record = EntryAt(entry);
  uint32_t flags = record.root.flags;
  if ((flags & (kPartAutoRestart | kPartFlashRequest)) == (kPartAutoRestart | kPartFlashRequest)) {
    // Reloaded on each call that sees both flags, so the flash covers that call and the next two:
    // the counter goes 3, 2, 1, and the call that finds 0 ends it.
    record.flash_counter = kFlashFrames;
  }
  if (record.flash_counter > 0) {
    flags |= kPartFlash;
    record.flash_counter = record.flash_counter - 1;
  } else {
    flags &= ~kPartFlash;
  }
  if ((flags & kPartPulse) != 0) {
    // Runs during a flash as well, so the pulse doesn't stand still beneath it.
    record.pulse_counter = record.pulse_counter + 1;
    if (record.pulse_counter >= kPulsePeriod) record.pulse_counter = 0;
  }
  record.root.flags = flags;
  if ((flags & kPartFlash) != 0) {
    record.root.colour = 0xFFFFFFFF;
  } else if ((flags & kPartPulse) != 0) {
    // Counter 15 gives phase 0.5 and wave 255, so colour 0x0000FF00. Counter 5 gives 127.5,
    // truncated to 127, so 0x00007F00.
    const float phase = static_cast<float>(record.pulse_counter.get()) * kModelPulseStep->get();
    const float wave = kModelPulseAmplitude->get() * std::sin(kModelPulseAngle->get() * phase);
    record.root.colour = (static_cast<uint32_t>(core::TruncateSaturating<int32_t>(wave)) & 0xFF) << 8;
  } else {
    record.root.colour = 0;
  }
}

namespace {

// A group that ended without loop: playing stops, and the group number and
// direction decide what follows.
void EndGroup(uint32_t entry, bool forward) {
  // Group 0 leads to group 1 or 2, group 1 returns to 0 when it ends forward, and group 2 returns
  // to 0 when it ends backward. Playing stays off, so the newly selected group waits for a
  // restart.
  ModelEntry& record = EntryAt(entry);
  uint32_t flags = record.root.flags & ~kPartPlaying;
  // Stored before any selection, because SelectModelAnimation reads the root's flags back and
  // replaces the group's bits.
  record.root.flags = flags;
  switch (record.group_index.get()) {
    case 0:
      if ((flags & kPartToGroup1) != 0) {
        record.root.flags = flags & ~kPartRestarted;
        SelectModelAnimation(entry, 1);
      } else {
        if ((flags & kPartToGroup2) != 0) record.root.flags = flags & ~kPartRestarted;
        SelectModelAnimation(entry, 2);
      }
      break;
    case 1:
      if (forward) SelectModelAnimation(entry, 0);
      break;
    case 2:
      if (!forward) SelectModelAnimation(entry, 0);
      break;
    default:
      break;
  }
}

}  // namespace

void AdvanceModelAnimation(uint32_t entry, float rate) {
  ModelEntry& record = EntryAt(entry);
  const uint32_t flags = record.root.flags;
  // Uses up one whole call: time stands still, nothing is posed, and a dirty flag waits for the
  // next call.
  if ((flags & kPartSkipOnce) != 0) {
    record.root.flags = flags & ~kPartSkipOnce;
    return;
  }
  const uint32_t root = GuestPtrTo(&record.root).address();
  if ((flags & kPartPlaying) != 0 && (flags & kPartPaused) == 0) {
    record.root.flags = flags & ~kPartDirty;
    const float scaled = rate * record.speed;
    const float step = kModelTimeStep->get() * scaled;
    record.time = record.time + step;
    const ModelGroup& group = *GuestRecord<ModelGroup>(record.group);
    const float start = group.start_time;
    const float end = group.end_time;
    const float epsilon = kModelEndEpsilon->get();
    const bool forward = record.speed > ClearFloat->get();
    // With times 0 to 60 and a step of 1, forward play shows 60, then finds 61 past the end and
    // loops to 1. Backward, where the step is -1, the limit is 0.9999: time 1 is shown, and 0
    // loops to 60. Start and end thus count as one frame.
    const bool ended = forward ? record.time >= end + epsilon : record.time <= start - step - epsilon;
    if (ended && (record.root.flags & kPartLoop) != 0) {
      record.time = forward ? start + step : end;
    } else if (ended) {
      EndGroup(entry, forward);
    }
    PoseModelParts(entry, root, 1);
  }
  // Lets a stopped or paused model still take up changes made through the accessors.
  if ((record.root.flags & kPartDirty) != 0) {
    record.root.flags = record.root.flags & ~kPartDirty;
    PoseModelParts(entry, root, 0);
  }
}

}  // namespace korvend::models
