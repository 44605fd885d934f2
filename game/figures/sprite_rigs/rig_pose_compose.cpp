/*
 * Turns the two players of a pose entry into one set of node matrices and root vectors. Both
 * players step first, because the later stages read their solved poses and start flags. The base
 * stage then writes A's nodes and decides which root offset is kept, and the overlay stage places
 * B's nodes on that offset. The results are multiplied by the stack top in place, and the
 * placement copies are made from those products, so the order of the stages is fixed. Working
 * vectors pass between the stages in ComposeScratch.
 */
#include "game/figures/sprite_rigs/rig_pose_compose.h"

#include "game/figures/image_constants_figure_data.h"
#include "game/figures/image_constants_sprite_rigs.h"
#include "game/figures/pose/pose_records.h"
#include "game/figures/rig_players/rig_anim_step.h"
#include "game/figures/rig_players/rig_pose_pools.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

namespace korvend::figures {
namespace {

// The call's working vectors and the overlay's matrix, on the guest stack.
struct ComposeScratch {
  be_f32 kept[3];     // K: the root offset the overlay stands on
  be_f32 removed[3];  // D: the root's horizontal movement, taken out
  be_f32 placed_point[3];  // Q: the placed root point before this call
  be_f32 overlay[16];
};

// Points at the rig's own matrix, not a copy, so its contents are those of the latest solve.
be_f32* PoseMatrix(const RigAnimPlayer& player, int32_t node) {
  return player.rig->nodes.get()[node].pose_matrix;
}

bool Composable(int32_t entry, const RigAnimPlayer& a, const RigAnimPlayer& b) {
  const bool ok = a.rig && b.rig && a.skeleton_selector >= 0 && a.skeleton_selector < kRigSkeletonSelectors &&
                  b.skeleton_selector >= 0 && b.skeleton_selector < kRigSkeletonSelectors;
  // One flag serves all entries: after the first refusal, later ones are silent, whichever entry
  // they concern.
  static bool logged = false;
  if (!ok && !logged) {
    logged = true;
    VELA_LOG("figures", spdlog::level::err,
             "pose entry {} is not composed: player {} (rig 0x{:08X}, selector {}) or {} (rig 0x{:08X}, selector {})",
             entry, a.index.get(), a.rig.address(), a.skeleton_selector.get(), b.index.get(), b.rig.address(),
             b.skeleton_selector.get());
  }
  return ok;
}

// The node is packed as twice its number plus one, so node 5 gives 11. For -1 the unsigned
// arithmetic wraps and gives 0xFFFFFFFF.
void Step(RigAnimPlayer& player, int32_t skip_node) {
  player.rig->skip_word = static_cast<uint32_t>(skip_node) * 2u + 1u;
  StepRigAnimPlayer(player);
}

void SetVec(be_f32* v, float x, float y, float z) {
  v[0] = x;
  v[1] = y;
  v[2] = z;
}

// Top = I x T(-D) x (pose matrix of `node`), stored into `out`.
void StoreWithoutRootMovement(const be_f32* removed, const be_f32* pose, be_f32* out) {
  // The pushed matrix is left on the stack for the caller to pop; ComposeBase reads the root's
  // translation from it first.
  math::MatrixPushIdentity();
  math::MatrixTranslateVecNeg(GuestPtrTo(const_cast<be_f32*>(removed)));
  math::MatrixMultiply(GuestPtrTo(const_cast<be_f32*>(pose)));
  math::MatrixStore(GuestPtrTo(out));
}

void ComposeBase(RigPoseEntry& e, const RigAnimPlayer& a, ComposeScratch& s) {
  const RigSkeletonSelector& table = RigSkeletonTables->selectors[a.skeleton_selector];
  const be_f32* root = PoseMatrix(a, table.root_node);
  // Elements 3, 7 and 11 hold the translation.
  const float x = root[3], y = root[7], z = root[11];
  const float floor = RigFloatFloor->get();
  if ((e.flags & kRigPoseRootMotion) != 0u) {
    // With a root at (4, 10, 7), the height 10 is kept for the overlay while 4 and 7 are taken out
    // of all base nodes. The figure then stays over its origin and the movement is reported
    // through root_delta.
    SetVec(s.kept, floor, y, floor);
    SetVec(s.removed, x, floor, z);
  } else {
    // Here `removed` keeps the floor values that ComposeRigPose filled in.
    SetVec(s.kept, x, y, z);
  }
  StoreWithoutRootMovement(s.removed, root, e.root_matrix);
  math::MatrixGetTranslation(GuestPtrTo(e.root_point));
  math::MatrixPop();

  // Read before the next statement overwrites them; the delta below needs both the old and the new
  // translation.
  const float px = e.previous_root_translation[0], py = e.previous_root_translation[1],
              pz = e.previous_root_translation[2];
  SetVec(e.previous_root_translation, x, y, z);
  if ((a.flags & kRigPlayerAnimStarted) != 0u) {
    // After a start or wrap the old translation belongs to another point of the motion. If x went
    // from 95 back to 2, the difference would be a jump of -93; the new offset 2 is taken instead.
    SetVec(e.root_delta, x, floor, z);
  } else {
    SetVec(e.root_delta, x - px, y - py, z - pz);
  }
  for (const RigNodePair* p = GuestRecord<const RigNodePair>(table.list_a); p->source != kRigNodeListEnd; ++p) {
    StoreWithoutRootMovement(s.removed, PoseMatrix(a, p->source), e.node_matrices[p->destination]);
    math::MatrixPop();
  }
}

void ComposeOverlay(RigPoseEntry& e, const RigAnimPlayer& b, ComposeScratch& s) {
  const RigSkeletonSelector& table = RigSkeletonTables->selectors[b.skeleton_selector];
  const be_f32* root = PoseMatrix(b, table.root_node);
  const float rx = root[3], ry = root[7], rz = root[11];
  // The overlay runs after the base, so a destination named in both lists ends up with B's matrix.
  for (const RigNodePair* p = GuestRecord<const RigNodePair>(table.list_b); p->source != kRigNodeListEnd; ++p) {
    math::MatrixPushIdentity();
    math::MatrixCopy(GuestPtrTo(s.overlay), GuestPtrTo(PoseMatrix(b, p->source)));
    // B's own root offset is replaced by the kept one. A node at height 12 over a B root at 9,
    // with 10 kept, ends at 12 - 9 + 10 = 13. The work is done on a copy, so the rig's pose is not
    // altered.
    s.overlay[3] = s.overlay[3] - rx;
    s.overlay[7] = s.overlay[7] - ry;
    s.overlay[11] = s.overlay[11] - rz;
    math::MatrixTranslateVec(GuestPtrTo(s.kept));
    math::MatrixMultiply(GuestPtrTo(s.overlay));
    math::MatrixStore(GuestPtrTo(e.node_matrices[p->destination]));
    math::MatrixPop();
  }
}

// `m` = top x `m`.
void ApplyTop(be_f32* m, be_f32* out) {
  // The product is built on a pushed copy, so the top survives for the next matrix and `out` may
  // be the same as `m`.
  math::MatrixPush();
  math::MatrixMultiply(GuestPtrTo(m));
  math::MatrixStore(GuestPtrTo(out));
  math::MatrixPop();
}

// The products replace their inputs, so this relies on the node lists having rewritten the
// matrices in this call; running it twice would apply the top twice.
void ToFigureSpace(RigPoseEntry& e) {
  for (auto& m : e.node_matrices) ApplyTop(m, m);
  ApplyTop(e.root_matrix, e.root_matrix);
  math::MatrixTransformPoint(GuestPtrTo(e.root_point), GuestPtrTo(e.root_point));
  math::MatrixTransformVector(GuestPtrTo(e.root_delta), GuestPtrTo(e.root_delta));
}

void ToPlacementSpace(RigPoseEntry& e, const RigAnimPlayer& b, ComposeScratch& s) {
  math::MatrixPushLoad(GuestPtrTo(e.placement));
  for (uint32_t k = 0; k < kRigPoseNodeMatrices; ++k) ApplyTop(e.node_matrices[k], e.placed_node_matrices[k]);
  ApplyTop(e.root_matrix, e.placed_root_matrix);
  math::MatrixGetEulerAngles(GuestPtrTo(e.placed_root_matrix), GuestPtrTo(e.placed_root_angles));
  // The old placed point has to be saved before the next line replaces it.
  for (int i = 0; i < 3; ++i) s.placed_point[i] = e.placed_root_point[i];
  math::MatrixTransformPoint(GuestPtrTo(e.placed_root_point), GuestPtrTo(e.root_point));
  if ((b.flags & kRigPlayerAnimStarted) != 0u) {
    math::MatrixTransformVector(GuestPtrTo(e.placed_root_delta), GuestPtrTo(e.root_delta));
  } else {
    // The difference between two placed points also contains any change of the placement or of the
    // stack top since the last call.
    for (int i = 0; i < 3; ++i) e.placed_root_delta[i] = e.placed_root_point[i] - s.placed_point[i];
  }
  math::MatrixPop();
}

}  // namespace

void ComposeRigPose(int32_t entry) {
  RigPoseEntry& e = RigPoseEntryAt(entry);
  RigAnimPlayer& a = RigAnimPlayerAt(e.player_a);
  RigAnimPlayer& b = RigAnimPlayerAt(e.player_b);
  // Checked before either player steps, so a refused entry does not advance one player without the
  // other.
  if (!Composable(entry, a, b)) return;
  GuestStackScratch scratch(sizeof(ComposeScratch));
  ComposeScratch& s = *scratch.as<ComposeScratch>();
  const float floor = RigFloatFloor->get();
  // The scratch vectors need defined values here, since ComposeBase does not write `removed` when
  // root motion is off.
  SetVec(s.kept, floor, floor, floor);
  SetVec(s.removed, floor, floor, floor);
  Step(a, RigSkeletonTables->selectors[a.skeleton_selector].skip_a);
  Step(b, RigSkeletonTables->selectors[b.skeleton_selector].skip_b);
  ComposeBase(e, a, s);
  ComposeOverlay(e, b, s);
  ToFigureSpace(e);
  ToPlacementSpace(e, b, s);
}

}  // namespace korvend::figures
