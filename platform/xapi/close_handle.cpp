#include "platform/xapi/close_handle.h"

#include "platform/kernel/object_table.h"
#include "platform/xapi/call_failure.h"
#include "platform/xapi/file_io_thread.h"
#include "platform/xapi/thread_object.h"

namespace korvend::xapi {

uint32_t CloseHandle(uint32_t handle) {
  if (handle == kCurrentThreadHandle) return 1;
  // A read still pending on a closed file would write into a buffer its
  // owner frees once the file is closed.
  if (auto file = kernel::LookupHandleAs<FileObject>(handle)) CancelFileReads(file.get());
  if (!kernel::CloseKernelHandle(handle)) return FailWith(kErrorInvalidHandle);
  return 1;
}

}  // namespace korvend::xapi
