/*
 * Keeps a launcher's on-screen stock in step with its state. The update step starts, advances and
 * removes the flash and marker objects from the launcher's flags; the draw step submits the icons
 * and draws both objects. Both steps use the same mode test to choose between the icon row and the
 * marker, and both split the count into tens and units, so the flash lands where the row ends.
 */
#include "game/stage/launcher_display.h"

#include "game/draw/asset_slots.h"
#include "game/draw/draw_item.h"
#include "game/draw/draw_submit.h"
#include "game/draw/shared_factor.h"
#include "game/player/player_record_queries.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/scene/scene_object_desc.h"
#include "game/settings/option_predicates.h"
#include "game/stage/image_constants_stage_director.h"
#include "game/stage/scene_layer/image_constants_scene_layer_marker.h"
#include "game/stage/twin_slot_task.h"
#include "generated/default/guest_thread.h"

namespace korvend::stage {
namespace {

constexpr uint32_t kIconColour = 0xFFFFFFFF;
constexpr int32_t kNone = -1;

bool NormalPlay() { return player::PlayerGetStatusFlag() == 0 && settings::OptionByteThreeIsTwo() == 0; }

// The entry address is followed without a test, so display_entry must be set before the launcher
// is updated or drawn.
const LauncherKindDisplayEntry& Display(const SlotLauncher& launcher) {
  return *GuestRecord<LauncherKindDisplayEntry>(launcher.display_entry);
}

scene::SceneHandlePtr Flash(SlotLauncher& launcher) { return GuestPtrTo(&launcher.flash_object); }
scene::SceneHandlePtr Marker(SlotLauncher& launcher) { return GuestPtrTo(&launcher.marker_object); }

// Looks the stock up by owner, launcher index and kind; when none is found the count is 0 and the
// row is empty.
int32_t DisplayedCount(const SlotLauncher& launcher) {
  const LauncherStock* stock = FindLauncherStock(launcher.owner_id, launcher.launcher_index, launcher.stock.kind);
  return stock != nullptr ? int32_t{stock->count} : 0;
}

// A fresh description at the display level.
scene::SceneObjectDesc& FreshDesc(GuestStackScratch& scratch) {
  // The description lives in the caller's scratch block, so that block must outlast the returned
  // reference. The layer is set after the initialisation, which would otherwise be free to
  // overwrite it.
  scene::InitSceneObjectDesc(scratch.address());
  scene::SceneObjectDesc& desc = *scratch.as<scene::SceneObjectDesc>();
  desc.layer = kDisplayLevel.value();
  return desc;
}

// Replaces any running flash with a new one at the icon just used up. The count is already lowered
// by then: with 12 left, x is origin_x plus one ten_spacing plus two unit_spacing, just past the
// last icon still drawn.
void StartFlash(SlotLauncher& launcher, const LauncherKindDisplayEntry& d) {
  scene::DestroySceneObject(Flash(launcher));
  GuestStackScratch scratch(sizeof(scene::SceneObjectDesc));
  scene::SceneObjectDesc& desc = FreshDesc(scratch);
  desc.model_id = static_cast<uint32_t>(int32_t{d.flash_model});
  // Outside normal play the flash stays at origin_x, where the draw step puts its one icon.
  float x = d.origin_x;
  if (NormalPlay()) {
    const int32_t count = DisplayedCount(launcher);
    const int32_t tens = count / 10;
    const int32_t units = count - 10 * tens;
    x = d.origin_x + static_cast<float>(tens) * d.ten_spacing + static_cast<float>(units) * d.unit_spacing;
  }
  desc.position[0] = x;
  desc.position[1] = d.row_y - static_cast<float>(draw::GetImageEntryHeight(static_cast<uint32_t>(int32_t{d.unit_sprite})));
  scene::SetupSceneObject(Flash(launcher), GuestPtr<scene::SceneObjectDesc>(scratch.address()));
}

// Does not destroy an earlier marker; the update step calls this only when the marker is not
// active.
void StartMarker(SlotLauncher& launcher) {
  GuestStackScratch scratch(sizeof(scene::SceneObjectDesc));
  scene::SceneObjectDesc& desc = FreshDesc(scratch);
  desc.flags = desc.flags | kLooping;
  desc.model_id = kStatusMarkerModel;
  scene::SetupSceneObject(Marker(launcher), GuestPtr<scene::SceneObjectDesc>(scratch.address()));
  scene::SetSceneObjectAnimations(Marker(launcher), MarkerAnimationName(0), MarkerAnimationName(1),
                                  MarkerAnimationName(2), MarkerAnimationName(3));
}

// The item is initialised again for each icon, which lets one scratch item serve the whole row.
// The colour takes the same shared factor as the alpha of the flash and marker, so they fade
// together.
void DrawIcon(GuestPtr<draw::DrawItem> item, int32_t sprite, float x, float y) {
  draw::InitDrawItem(item);
  item->image_id = static_cast<uint32_t>(sprite);
  item->position[0] = x;
  item->position[1] = y;
  item->flags = kIconDrawFlags;
  item->layer = kDisplayLevel.value();
  item->colour = draw::ApplySharedFactor(kIconColour);
  draw::SubmitDrawItem(item);
}

}  // namespace

void UpdateLauncherDisplay(SlotLauncher& launcher) {
  const LauncherKindDisplayEntry& d = Display(launcher);
  // A refill suppresses the flash for this update even if fire_flag is set. Only the refill bit is
  // cleared; other change flags stay.
  if ((launcher.change_flags & kLauncherRefilled) != 0u) {
    launcher.change_flags = launcher.change_flags & ~kLauncherRefilled;
  } else if (launcher.fire_flag != 0 && d.flash_model != kNone && d.unit_sprite != kNone && launcher.multi_fire == 0) {
    // Reached only for kinds with both images, and not during multi-fire.
    StartFlash(launcher, d);
  }
  if (NormalPlay()) {
    scene::DestroySceneObject(Marker(launcher));
  } else if (scene::IsSceneObjectActive(Marker(launcher)) == 0) {
    StartMarker(launcher);
  }
  // The test comes before the advance, so a flash that ends in this update can still be drawn once
  // and goes in the next.
  if (scene::IsSceneObjectAnimationDone(Flash(launcher)) != 0) scene::DestroySceneObject(Flash(launcher));
  scene::SetSceneObjectAlpha(Flash(launcher), draw::GetSharedFactor());
  scene::AdvanceSceneObjectAnimation(Flash(launcher));
  scene::AdvanceSceneObjectAnimation(Marker(launcher));
  // Cleared last, because the flash test above still needs it.
  launcher.multi_fire = 0;
}

void DrawLauncherDisplay(SlotLauncher& launcher) {
  if (player::PlayerGetCountUnlessOption() > 0) return;
  const LauncherKindDisplayEntry& d = Display(launcher);
  GuestStackScratch scratch(sizeof(draw::DrawItem));
  const auto item = GuestPtr<draw::DrawItem>(scratch.address());
  if (NormalPlay()) {
    const int32_t count = DisplayedCount(launcher);
    const int32_t tens = count / 10;
    const int32_t units = count - 10 * tens;
    // Where the single icons begin. For a count of 23, two ten icons move it to origin_x plus two
    // ten_spacing, and three singles follow from there. Without a ten sprite it stays at origin_x
    // and only the units are drawn.
    float x0 = d.origin_x;
    if (d.ten_sprite != kNone) {
      for (int32_t i = 0; i < tens; ++i) {
        const float x = d.origin_x + static_cast<float>(i) * d.ten_spacing;
        DrawIcon(item, d.ten_sprite, x, d.row_y);
        x0 = x + d.ten_spacing;
      }
    }
    if (d.unit_sprite != kNone) {
      for (int32_t i = 0; i < units; ++i) DrawIcon(item, d.unit_sprite, x0 + static_cast<float>(i) * d.unit_spacing, d.row_y);
    }
  } else if (scene::IsSceneObjectActive(Flash(launcher)) == 0 && d.unit_sprite != kNone) {
    // The icon gives way while the flash is active, since both sit at origin_x.
    DrawIcon(item, d.unit_sprite, d.origin_x, d.row_y);
  }
  // Set again here so that drawing uses the current factor even if it changed after the update.
  scene::SetSceneObjectAlpha(Flash(launcher), draw::GetSharedFactor());
  scene::SetSceneObjectAlpha(Marker(launcher), draw::GetSharedFactor());
  scene::DrawSceneObject(Flash(launcher));
  scene::DrawSceneObject(Marker(launcher));
}

}  // namespace korvend::stage
