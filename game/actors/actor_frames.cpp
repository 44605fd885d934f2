/*
 * Maintains the frame an actor moves in and derives its world-space values from it. The attach
 * mode decides what the frame follows: BuildActorFrame sets it up from scratch, UpdateActorFrame
 * moves it on afterwards, and UpdateActorWorldFrame then carries position and direction through
 * it. frame_matrix and frame_inverse must change together, because points go out to the world
 * through one and come back through the other in ToActorFrameSpace.
 */
#include "game/actors/actor_frames.h"

#include "game/actors/actor_pool_task.h"
#include "game/actors/image_constants_actor_kinds.h"
#include "game/flow/game_state.h"
#include "game/math/angles.h"
#include "game/math/matrix_builders.h"
#include "game/math/matrix_inverse.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/nodes/node_counts.h"
#include "game/figures/brmv_points.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_vector_queries.h"
#include "game/views/view_values.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <cstring>

namespace korvend::actors {
namespace {

constexpr uint32_t kStageDriftGroup = 2;
constexpr uint32_t kPlainGroup = 0;
constexpr uint32_t kModeFiveGroup = 1;
constexpr int32_t kCurrentStage = -1;

// A guest vector cleared with ClearFloat.
class ScratchVector {
 public:
  ScratchVector() : scratch_(16) {
    for (uint32_t i = 0; i < 3; ++i) ptr()[i] = ClearFloat->get();
  }
  // Points to live guest storage, so what a getter writes through it is what operator[] reads
  // next. It must not outlive the object.
  GuestPtr<be_f32> ptr() const { return GuestPtr<be_f32>(scratch_.address()); }
  float operator[](uint32_t i) const { return ptr()[i]; }

 private:
  GuestStackScratch scratch_;
};

GuestPtr<be_f32> Ptr(be_f32* field) { return GuestPtrTo(field); }

void LoadIdentity(be_f32* m) { std::memcpy(static_cast<void*>(m), math::IdentityMatrix.get(), 64); }

// Belongs after the last change to frame_matrix; a later edit would leave the two matrices out of
// step.
void Invert(ActorNode& n) { math::CopyInvertMatrix4x4(Ptr(n.frame_inverse), Ptr(n.frame_matrix)); }

void BuildTurnedFrame(ActorNode& n) {
  ScratchVector b, d;
  flow::GetGamePointB(b.ptr());
  flow::GetGamePointD(d.ptr());
  LoadIdentity(n.frame_matrix);
  // Translation first, then rotation: the frame turns about game point B instead of swinging
  // around the world origin.
  math::ApplyTranslationXYZ(Ptr(n.frame_matrix), b[0], b[1], b[2]);
  math::ApplyRotationY(Ptr(n.frame_matrix), d[1]);
  Invert(n);
}

void BuildPlacedFrame(ActorNode& n) {
  ScratchVector b;
  flow::GetGamePointB(b.ptr());
  LoadIdentity(n.frame_matrix);
  math::ApplyTranslationXYZ(Ptr(n.frame_matrix), b[0], b[1], b[2]);
  Invert(n);
}

void BuildViewFrame(ActorNode& n) {
  // The view matrix leads from world to view space, which is the inverse direction for a frame,
  // hence the crossed pairing. No inversion has to be computed.
  views::CopyViewMatrix(Ptr(n.frame_inverse));
  views::CopyInverseViewMatrix(Ptr(n.frame_matrix));
}

// Mode 3 after spawn: the scaled game point A, level with the floor.
void FollowPointA(ActorNode& n) {
  ScratchVector a;
  flow::GetGamePointA(a.ptr());
  const float k = FlipFloat->get();
  LoadIdentity(n.frame_matrix);
  math::ApplyTranslationXYZ(Ptr(n.frame_matrix), k * a[0], ClearFloat->get(), k * a[2]);
  Invert(n);
}

// The reference point whose drift the frame follows.
uint32_t DriftPoint(const ActorNode& n) {
  // A finished actor uses point 3 whatever its kind. Among the rest owner bits are tested before
  // player bits, and kinds with neither share the owner's point.
  if ((n.node_flags & kActorFinished) != 0u) return 3;
  if ((n.spawn.kind_mask & kClassOwner) != 0u) return 1;
  if ((n.spawn.kind_mask & kClassPlayer) != 0u) return 2;
  return 1;
}

void DriftAndTurn(ActorNode& n) {
  ScratchVector d, p, e, t;
  flow::GetGamePointD(d.ptr());
  const uint32_t group = flow::GetStageTableFlag(kCurrentStage) != 0u ? kStageDriftGroup : kPlainGroup;
  figures::GetBrmvGroupPointPosition(DriftPoint(n), group, p.ptr());
  const GuestPtr<be_f32> drift = p.ptr();
  drift[0] = drift[0] * nodes::GetTask7RatioValue();
  player::PlayerGetVectorE(e.ptr());
  const float f = player::PlayerGetStatusFlag() != 0u ? n.spawn.follow_factor_alt.get() : n.spawn.follow_factor.get();
  const float toward = e[1] - drift[1];
  const float keep = UnitFloat->get() - f;
  // Moves the height part of the way to the player's: a drift of 4, a player value of 8 and a
  // factor of 0.75 give 4 + 4 * 0.25 = 5.
  drift[1] = std::fma(toward, keep, drift[1].get());
  drift[2] = drift[2] * n.spawn.follow_factor_alt;
  drift[0] = drift[0] * f;
  const GuestPtr<be_f32> translation = t.ptr();
  // Saves the last column of the row-major matrix before the identity overwrites it. This is how
  // the frame keeps the drift gathered so far: a stored x of 10 and a drift of 0.5 give 10.5.
  translation[0] = n.frame_matrix[3];
  translation[1] = n.frame_matrix[7];
  translation[2] = n.frame_matrix[11];
  // Starting again from the identity keeps the rotation from adding up, as d[1] is applied as a
  // whole angle and not as a step. The drift goes in before that rotation and so runs along the
  // unturned axes.
  LoadIdentity(n.frame_matrix);
  math::ApplyTranslation(Ptr(n.frame_matrix), translation);
  math::ApplyTranslation(Ptr(n.frame_matrix), drift);
  math::ApplyRotationY(Ptr(n.frame_matrix), d[1]);
  Invert(n);
}

void Drift(ActorNode& n) {
  ScratchVector p;
  figures::GetBrmvGroupPointPosition(DriftPoint(n), kModeFiveGroup, p.ptr());
  // Adds to the existing frame without a reset, so the steps accumulate from the placement made by
  // BuildPlacedFrame.
  math::ApplyTranslation(Ptr(n.frame_matrix), p.ptr());
  Invert(n);
}

void Copy3(be_f32* to, const be_f32* from) { std::memcpy(static_cast<void*>(to), from, 12); }

}  // namespace

// Modes 2 and 4 start alike, as do 3 and 5; they part in UpdateActorFrame. Modes 4 and 5 build on
// the previous frame there, so this must have run first.
void BuildActorFrame(uint32_t node) {
  ActorNode& n = NodeAt(node);
  switch (n.attach_mode.get()) {
    case 1:
      BuildViewFrame(n);
      return;
    case 2:
    case 4:
      BuildTurnedFrame(n);
      return;
    case 3:
    case 5:
      BuildPlacedFrame(n);
      return;
    default:
      return;
  }
}

void UpdateActorFrame(uint32_t node) {
  ActorNode& n = NodeAt(node);
  // A node still marked new keeps the frame it was given and is not advanced.
  if ((n.node_flags & kActorNew) != 0u) return;
  switch (n.attach_mode.get()) {
    case 1:
      BuildViewFrame(n);
      return;
    case 2:
      BuildTurnedFrame(n);
      return;
    case 3:
      FollowPointA(n);
      return;
    case 4:
      DriftAndTurn(n);
      return;
    case 5:
      Drift(n);
      return;
    default:
      return;
  }
}

void UpdateActorWorldFrame(uint32_t node) {
  ActorNode& n = NodeAt(node);
  if (n.attach_mode == 0) {
    // Without a frame the earlier world position is taken from last_world_position, so that field
    // must still hold the old value at this point.
    Copy3(n.previous_world_position, n.last_world_position);
    Copy3(n.world_position, n.position);
    Copy3(n.world_angles, n.angles);
    Copy3(n.world_direction, n.direction);
    return;
  }
  math::MatrixPushLoadUnchecked(Ptr(n.frame_matrix));
  // Both the old and the new position go through the current frame, so the difference between them
  // shows the actor's own motion without that of the frame.
  math::MatrixTransformPoint(Ptr(n.previous_world_position), Ptr(n.previous_position));
  math::MatrixTransformPoint(Ptr(n.world_position), Ptr(n.position));
  math::MatrixTransformVector(Ptr(n.world_direction), Ptr(n.direction));
  math::MatrixPop();
  // Angles can't be carried through a matrix like a point, so they are recovered from the
  // direction, which must already be transformed.
  math::VectorToAnglesChecked(Ptr(n.world_direction), Ptr(n.world_angles));
}

}  // namespace korvend::actors
