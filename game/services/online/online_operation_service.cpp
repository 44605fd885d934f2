#include "game/services/online/online_operation_service.h"

namespace korvend::services {

GuestGlobal<OnlineOperationService> gOnlineOperationService{"OnlineOperationService", PinnedAt{0x825B7210}};

}  // namespace korvend::services
