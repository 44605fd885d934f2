#include "app/host_entry.h"

#include "app/korvend_app.h"
#include "platform/runtime/cvar/cvar.h"
#include "platform/runtime/logging.h"
#include "platform/runtime/ui/sdl_app_context.h"
#include "platform/shader_compiler/hlsl_to_spirv.h"
#include "platform/shader_compiler/module_cache.h"
#include "platform/windows/com_apartment.h"

#include <SDL.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace korvend {
namespace {

// SIGINT and SIGTERM close the program the way the window's close button
// does: an SDL_QUIT event asks every window to close, and closing exits the
// process (VelaApp::OnClosing). The handler only writes the signal's number
// to a pipe, since write is async-signal-safe and SDL_PushEvent is not (it
// takes the event queue's lock, which the interrupted thread may hold); a
// watcher thread reads the pipe and pushes the event from ordinary thread
// context. A 0 byte ends the watcher.
class TerminationSignals {
 public:
  TerminationSignals() {
    if (pipe2(fds_, O_CLOEXEC) != 0) {
      VELA_LOG("core", spdlog::level::warn, "No pipe for termination signals (errno {}): SIGINT and SIGTERM end the "
               "process without closing the window", errno);
      return;
    }
    write_fd_ = fds_[1];
    watcher_ = std::thread([read_fd = fds_[0]] { Watch(read_fd); });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previous_int_);
    sigaction(SIGTERM, &action, &previous_term_);
  }

  ~TerminationSignals() {
    if (!watcher_.joinable()) return;
    sigaction(SIGINT, &previous_int_, nullptr);
    sigaction(SIGTERM, &previous_term_, nullptr);
    WriteByte(0);
    watcher_.join();
    write_fd_ = -1;
    close(fds_[0]);
    close(fds_[1]);
  }

  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  static void OnSignal(int signal) {
    int saved_errno = errno;
    WriteByte(static_cast<char>(signal));
    errno = saved_errno;
  }

  static void WriteByte(char byte) {
    int fd = write_fd_;
    if (fd < 0) return;
    // A full pipe already holds a request to close; nothing is lost.
    ssize_t written = write(fd, &byte, 1);
    static_cast<void>(written);
  }

  static void Watch(int read_fd) {
    char signal = 0;
    while (true) {
      ssize_t got = read(read_fd, &signal, 1);
      if (got < 0 && errno == EINTR) continue;
      if (got != 1 || signal == 0) return;
      VELA_LOG("core", spdlog::level::info, "Signal {} received; closing the window", static_cast<int>(signal));
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  }

  // Read by the signal handler, so a plain int set before the handler is installed.
  static inline volatile sig_atomic_t write_fd_ = -1;
  int fds_[2] = {-1, -1};
  std::thread watcher_;
  struct sigaction previous_int_ {};
  struct sigaction previous_term_ {};
};

}  // namespace

std::map<std::string, std::string> MapPositionalOptions(const std::vector<std::string>& names,
                                                        const std::vector<std::string>& arguments) {
  std::map<std::string, std::string> options;
  size_t count = std::min(names.size(), arguments.size());
  for (size_t i = 0; i < count; ++i) options[names[i]] = arguments[i];
  // Said on standard error like the flags' own complaints: the log is not
  // open yet.
  for (size_t i = count; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    const char* hint = word.size() > 1 && word.front() == '-' ? " (flags start with '--')" : "";
    fmt::print(stderr, "command line: '{}' is no flag and no option of this program{}; it is ignored\n", word, hint);
  }
  return options;
}

int HostEntry(int argc, const char* const* argv) {
  // Arguments arrive as UTF-8 here, as the flags want them.
  std::vector<std::string> positional = vela::cvar::Init(argc, argv);
  vela::cvar::ApplyEnvironment();
  vela::InitLoggingEarly();
  // The title compiles its built-in programs during start-up: modules compiled
  // by an earlier run are read from the user's cache, and the compiler's own
  // tables are built meanwhile for the others.
  shader_compiler::UseModuleCache(shader_compiler::DefaultCacheFolder());
  shader_compiler::PrepareFrontEnd();

  auto context = std::make_unique<vela::ui::SDLWindowedAppContext>();
  if (!context->Initialize()) return 1;
  if (vela::windows::CoInitializeEx(nullptr, vela::windows::kComApartmentThreaded) < 0) return 1;
  auto signals = std::make_unique<TerminationSignals>();

  std::unique_ptr<vela::ui::WindowedApp> app = GetAppFactory()(context.get());
  app->set_positional_options(MapPositionalOptions(app->positional_option_names(), positional));

  int exit_code = 1;
  if (app->OnInitialize()) exit_code = context->RunMainMessageLoop();
  context->ExecutePendingFunctionsFromUIThread(false);
  app->OnDestroy();
  app.reset();
  signals.reset();
  context.reset();
  vela::windows::CoUninitialize();
  return exit_code;
}

}  // namespace korvend
