// The scene's path point: its pose to effect pose 8, its step since the last
// frame and its ground position and heading to the game points.

#include "game/effects/effect_object_access.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/stage/scene_layer/layer_file_records.h"
#include "game/stage/scene_layer/scene_layer_elements.h"
#include "game/tasks/key_curve.h"
#include "generated/default/guest_thread.h"

namespace korvend::stage {
namespace {

constexpr int32_t kPathPoseSlot = 8;
constexpr int32_t kGroundPathMode = 1;

struct PathLocals {
  be_f32 pose[16];
  be_f32 point[3];
};

}  // namespace

void UpdateScenePathPoint(LayerWorkPtr work) {
  const uint32_t channels = work->path_channels;
  if (channels == 0u) return;
  // Has to run before the curves overwrite path_position, or the step would come out as zero. On
  // the first run path_previous keeps the value it already has.
  if ((work->flags & kLayerFirstRun) == 0u) {
    for (int c = 0; c < 3; ++c) work->path_previous[c] = work->path_position[c];
  }
  const float t = work->channel_time;
  for (int c = 0; c < 6; ++c) {
    GuestPtr<tasks::KeyCurve> curve(channels + kChannelSize * static_cast<uint32_t>(c));
    // A channel with a zero low half in its header is skipped, so its field keeps the value it
    // had.
    if ((curve->header & 0xFFFFu) == 0u) continue;
    // Channels 0 to 2 map to the position and 3 to 5 to the angles, so channel 4 writes
    // path_angles[1], the heading.
    be_f32& field = c < 3 ? work->path_position[c] : work->path_angles[c - 3];
    field = tasks::EvaluateKeyCurve(curve, t);
  }
  GuestStackScratch scratch(sizeof(PathLocals));
  PathLocals& locals = *scratch.as<PathLocals>();
  const uint32_t pose = scratch.address() + offsetof(PathLocals, pose);
  const GuestPtr<be_f32> point(scratch.address() + offsetof(PathLocals, point));

  // The pose is built on a pushed matrix so the caller's current one survives. The order of
  // translation, then Y, X and Z is part of the result; swapping the turns gives a different pose.
  math::MatrixPush();
  math::MatrixLoadIdentity();
  math::MatrixTranslateVec(GuestPtrTo(work->path_position));
  math::MatrixRotateY(work->path_angles[1]);
  math::MatrixRotateX(work->path_angles[0]);
  math::MatrixRotateZ(work->path_angles[2]);
  math::MatrixStore(math::MatrixPtr(pose));
  math::MatrixPop();
  effects::SetEffectKindMatrix(kPathPoseSlot, pose);

  // A position of 5 after a previous 2 gives a step of 3 on that axis.
  for (int c = 0; c < 3; ++c) work->path_step[c] = float{work->path_position[c]} - float{work->path_previous[c]};
  flow::SetGamePointA(GuestPtrTo(work->path_step));

  const float base = *math::kZero;
  // Mode 1 hands over only the negated height and leaves point C alone: a position of (4, 3, 9)
  // sets point B's y to -3.
  if (work->mode_id == kGroundPathMode) {
    locals.point[0] = base;
    locals.point[1] = -float{work->path_position[1]};
    locals.point[2] = base;
    flow::SetGamePointB(point);
    return;
  }
  // Other modes drop the height instead: (4, 3, 9) gives x 4 and z 9, and the heading follows
  // separately as the y of point C.
  locals.point[0] = work->path_position[0];
  locals.point[1] = base;
  locals.point[2] = work->path_position[2];
  flow::SetGamePointB(point);
  locals.point[0] = base;
  locals.point[1] = work->path_angles[1];
  locals.point[2] = base;
  flow::SetGamePointC(point);
}

}  // namespace korvend::stage
