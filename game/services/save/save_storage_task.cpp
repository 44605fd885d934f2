#include "game/services/save/save_storage_task.h"

namespace korvend::services {

GuestGlobal<SaveStorageTask> gSaveStorageTask{"SaveStorageTask", PinnedAt{0x825B5EB8}};

}  // namespace korvend::services
