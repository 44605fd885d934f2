#include "game/ui/front_end_mode.h"

namespace korvend::ui {

GuestGlobal<be_i32> gFrontEndMode{"FrontEndMode", PinnedAt{0x825B32B8}};

int32_t GetFrontEndMode() { return gFrontEndMode->get(); }

}  // namespace korvend::ui
