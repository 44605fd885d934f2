#include "platform/runtime/ui/app_context.h"

namespace vela::ui {
namespace {

// Each thread has its own marker, so its address names the thread.
thread_local const char thread_marker = 0;

}  // namespace

WindowedAppContext::WindowedAppContext() : ui_thread_(&thread_marker) {}

bool WindowedAppContext::IsInUIThread() const { return ui_thread_ == &thread_marker; }

}  // namespace vela::ui
