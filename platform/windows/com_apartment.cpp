#include "platform/windows/com_apartment.h"

namespace vela::windows {

int32_t CoInitializeEx(void* /*reserved*/, int32_t /*apartment*/) { return 0; }

void CoUninitialize() {}

}  // namespace vela::windows
