#pragma once
// The second screen service of the front end: two scene-object handles and a
// text strip member, with the service base's steps. One object, constructed
// before main.

#include "game/core/service_object.h"
#include "game/scene/scene_object_records.h"
#include "game/ui/ui_text_members.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::ui {

struct FrontEndAuxService {
  core::ServiceObject base;
  uint8_t words_76[24];
  scene::SceneObjectHandle first;
  scene::SceneObjectHandle second;
  uint8_t pad_108[4];
  UiTextStrip strip;
};
KORVEND_RECORD_SIZE(FrontEndAuxService, 208);
KORVEND_FIELD_AT(FrontEndAuxService, first, 0x64);
KORVEND_FIELD_AT(FrontEndAuxService, second, 0x68);
KORVEND_FIELD_AT(FrontEndAuxService, strip, 0x70);

extern GuestGlobal<FrontEndAuxService> gSecondScreenService;  // 0x825B3188

void ConstructFrontEndAuxService(uint32_t object);  // 0x8213DBA0
// Its row of the initialiser table and the exit stub.
void ConstructSecondScreenService();  // 0x824FA030
void ExitSecondScreenService();       // 0x82500DB0

}  // namespace korvend::ui
