#include "app/host_entry.h"

#include "app/korvend_app.h"
#include "platform/runtime/cvar/cvar.h"
#include "platform/runtime/logging.h"
#include "platform/runtime/ui/sdl_app_context.h"
#include "platform/windows/com_apartment.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace korvend {

std::map<std::string, std::string> MapPositionalOptions(const std::vector<std::string>& names,
                                                        const std::vector<std::string>& arguments) {
  std::map<std::string, std::string> options;
  size_t count = std::min(names.size(), arguments.size());
  for (size_t i = 0; i < count; ++i) options[names[i]] = arguments[i];
  return options;
}

int HostEntry(int argc, const char* const* argv) {
  // Arguments arrive as UTF-8 here; an empty argument stays an empty string.
  std::vector<std::string> arguments(argv, argv + argc);
  std::vector<const char*> pointers;
  for (const std::string& a : arguments) pointers.push_back(a.c_str());
  std::vector<std::string> positional = vela::cvar::Init(static_cast<int>(pointers.size()), pointers.data());
  vela::cvar::ApplyEnvironment();
  vela::InitLoggingEarly();

  auto context = std::make_unique<vela::ui::SDLWindowedAppContext>();
  if (!context->Initialize()) return 1;
  if (vela::windows::CoInitializeEx(nullptr, vela::windows::kComApartmentThreaded) < 0) return 1;

  std::unique_ptr<vela::ui::WindowedApp> app = GetAppFactory()(context.get());
  app->set_positional_options(MapPositionalOptions(app->positional_option_names(), positional));

  int exit_code = 1;
  if (app->OnInitialize()) exit_code = context->RunMainMessageLoop();
  context->ExecutePendingFunctionsFromUIThread(false);
  app->OnDestroy();
  app.reset();
  context.reset();
  vela::windows::CoUninitialize();
  return exit_code;
}

}  // namespace korvend
