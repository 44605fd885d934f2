/*
 * Builds the one global service object in place and, as the last step, registers its teardown with
 * atexit. Construction goes from the base through the two handles to the text strip. The exit step
 * undoes this in reverse, so the base is taken down last.
 */
#include "game/ui/front_end_aux_service.h"

#include "game/scene/scene_object.h"
#include "game/ui/image_constants_ui.h"
#include "generated/default/function_table.h"
#include "platform/crt/exit_handlers.h"

#include <cstddef>

namespace korvend::ui {

GuestGlobal<FrontEndAuxService> gSecondScreenService{"SecondScreenService", PinnedAt{0x825B3188}};

namespace {

scene::SceneHandlePtr HandleAt(uint32_t object, size_t offset) {
  return scene::SceneHandlePtr(object + static_cast<uint32_t>(offset));
}

}  // namespace

void ConstructFrontEndAuxService(uint32_t object) {
  core::ConstructService(object);
  FrontEndAuxService& service = *GuestRecord<FrontEndAuxService>(object);
  // Written after the base step, so that this class's table is the one that stays.
  service.base.class_table = kFrontEndAuxClass.address();
  service.first = scene::SceneObjectHandle();
  service.second = scene::SceneObjectHandle();
  ConstructUiTextStrip(UiTextStripPtr(object + offsetof(FrontEndAuxService, strip)));
}

void ConstructSecondScreenService() {
  ConstructFrontEndAuxService(gSecondScreenService.address());
  crt::atexit(GuestAddressOf<&ExitSecondScreenService>());
}

void ExitSecondScreenService() {
  const uint32_t object = gSecondScreenService.address();
  // The strip's own handle lies at the sum of two offsets: the strip in the service (0x70) plus
  // the object in the strip.
  scene::DestroySceneObject(HandleAt(object, offsetof(FrontEndAuxService, strip) + offsetof(UiTextStrip, object)));
  core::DestructBaseObject(object + offsetof(FrontEndAuxService, strip));
  scene::DestroySceneObject(HandleAt(object, offsetof(FrontEndAuxService, second)));
  scene::DestroySceneObject(HandleAt(object, offsetof(FrontEndAuxService, first)));
  core::DestructBaseObject(object);
}

}  // namespace korvend::ui
