/*
 * Draws a record in layers: the model first if visible, then the overlays that suit its kind. The
 * drawing calls share a context stack, a matrix stack and, for local records, a slot bank request,
 * so each push must be matched by a pop before the next record is drawn.
 */
#include "game/player/player_drawing.h"

#include "game/app_modes/app_mode_record.h"
#include "game/draw/shared_factor.h"
#include "game/flow/light_set_stack.h"
#include "game/flow/ltet_points.h"
#include "game/flow/stage_light_tracks.h"
#include "game/math/matrix_stack.h"
#include "game/score/slot_bank_operations.h"
#include "game/player/player_edge_warning.h"
#include "game/player/player_hud.h"
#include "game/player/player_reticle.h"
#include "game/player/player_records.h"
#include "game/scene/model_instance_render.h"
#include "game/scene/scene_object.h"

#include <cmath>

namespace korvend::player {
namespace {

constexpr int32_t kEntryTrackKey = 1;
constexpr int32_t kLocalRenderMode = 0;
constexpr int32_t kRosterRenderMode = 1;
constexpr int32_t kNoHudMode = 12;
constexpr int kRosterParts[] = {13, 14, 15};

void DrawModel(PlayerRecord& r) {
  // The track is sampled by the distance from zero along Z, so the sign of the course direction
  // does not matter.
  const int32_t code = flow::ApplyStageEntryTrack(r.stage_entry, kEntryTrackKey, std::fabs(float{r.course_anchor[2]}));
  const auto context = static_cast<uint32_t>(code);
  const GuestPtr<scene::ModelInstance> instance(r.model_instance);
  const math::MatrixPtr matrix = GuestPtrTo(&r.model_matrix[0]);
  if ((r.flags & kPlayerLocal) == 0) {
    flow::ContextStackPushSet(context);
    math::MatrixPushLoadUnchecked(matrix);
    scene::RenderModelInstanceByType(instance, kRosterRenderMode);
    math::MatrixPop();
  } else {
    flow::ContextStackPush();
    flow::ContextStackSet(context);
    // The sub-codes are added to the context set just above, so they must follow it and come
    // before the render call.
    flow::ContextStackAddSubCode(flow::GetLtetListItem(0, 0));
    flow::ContextStackAddSubCode(flow::GetLtetListItem(0, 1));
    score::PushSlotBankRequest(0);
    math::MatrixPushLoadUnchecked(matrix);
    scene::RenderModelInstanceByType(instance, kLocalRenderMode);
    math::MatrixPop();
    score::PopSlotBankRequest();
  }
  // Matches the single context push made in either branch.
  flow::ContextStackPop();
}

void DrawRosterParts(PlayerRecord& r) {
  for (int k : kRosterParts) {
    PartSlot& slot = r.slots[k];
    const float shared = draw::GetSharedFactor();
    // A part is drawn once its own level reaches the display level; equal levels draw.
    if (r.display_level > slot.level) continue;
    const scene::SceneHandlePtr handle(GuestPtrTo(&slot.handle).address());
    scene::SetSceneObjectAlpha(handle, slot.alpha * shared);
    scene::DrawSceneObject(handle);
  }
}

}  // namespace

void DrawPlayerRecord(GuestPtr<PlayerRecord> record) {
  PlayerRecord& r = *record;
  // Visibility gates the model alone. The reticle and the overlays below are still drawn for a
  // hidden local record.
  if ((r.flags & kPlayerVisible) != 0) DrawModel(r);
  if ((r.flags & kPlayerLocal) == 0) {
    DrawRosterParts(r);
    return;
  }
  DrawPlayerReticle(record);
  // This mode keeps the reticle, drawn just above, but skips the warning and the rest of the
  // display.
  if (app_modes::GetAppMode() == kNoHudMode) return;
  DrawPlayerEdgeWarning(record);
  DrawPlayerHud(record);
}

}  // namespace korvend::player
