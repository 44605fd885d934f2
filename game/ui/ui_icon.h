#pragma once
// A small looping icon on a scene object, as the loading screens show it:
// created hidden, set up on its model, then shown or hidden as a whole.

#include "game/scene/scene_object_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::ui {

inline constexpr uint32_t kUiIconModel = 0x20019;

struct UiIcon {
  scene::SceneObjectHandle object;
  uint8_t visible;
  uint8_t pad_5[3];
};
KORVEND_RECORD_SIZE(UiIcon, 8);
KORVEND_FIELD_AT(UiIcon, object, 0);
KORVEND_FIELD_AT(UiIcon, visible, 4);

using UiIconPtr = GuestPtr<UiIcon>;

// Creates the object, hidden.
void UiIconCreate(UiIconPtr icon);
// Sets the object up on the icon's model and node, looping; its nodes are
// hidden or shown as the visible byte says.
void UiIconLoad(UiIconPtr icon);
// Stores the byte and hides every node for 0, shows them otherwise.
void UiIconSetVisible(UiIconPtr icon, uint32_t visible);
void UiIconAdvance(UiIconPtr icon);
void UiIconDraw(UiIconPtr icon);
// Frees the object's nodes, keeping the object.
void UiIconReset(UiIconPtr icon);

}  // namespace korvend::ui
