#include "platform/xam/dirty_disc.h"

#include "platform/runtime/logging.h"
#include "platform/runtime/message_box.h"

#include <fmt/format.h>

#include <atomic>
#include <mutex>
#include <unistd.h>

namespace korvend::xam {
namespace {

// Noted on the game's main thread, read on the thread that shows the screen.
struct NotedError {
  std::mutex lock;
  std::string what;
};

NotedError& Noted() {
  static NotedError noted;
  return noted;
}

constexpr uint32_t kAnyUser = 255;

std::atomic<bool> gKeepTitle{false};
std::atomic<uint32_t> gScreensShown{0};

}  // namespace

void NoteDiscReadError(std::string_view what) {
  NotedError& noted = Noted();
  std::lock_guard guard(noted.lock);
  noted.what = what;
}

std::string NotedDiscReadError() {
  NotedError& noted = Noted();
  std::lock_guard guard(noted.lock);
  return noted.what;
}

void KeepTitleAfterDirtyDisc(bool keep) { gKeepTitle.store(keep); }

uint32_t DirtyDiscScreensShown() { return gScreensShown.load(); }

void XShowDirtyDiscErrorUI(uint32_t user_index) {
  // Never unlocked in the program: the holder ends it.
  static std::mutex showing;
  std::lock_guard guard(showing);
  std::string what = NotedDiscReadError();
  if (what.empty()) what = "no file was named";
  VELA_LOG("xam", spdlog::level::critical, "disc read error shown to user {}: {}", user_index, what);
  if (gKeepTitle.load()) {
    gScreensShown.fetch_add(1);
    return;
  }
  vela::ShowSimpleMessageBox(vela::MessageBoxType::kError,
                             fmt::format("The game data could not be read ({}). The game ends.", what));
  vela::FlushLogging();
  // The screen never hands control back, and the title's threads may be in
  // any state: nothing of the process is run down.
  _exit(kDiscErrorExitStatus);
}

bool EndOnNotedDiscReadError(std::string_view error) {
  if (NotedDiscReadError().empty()) return false;
  VELA_LOG("xam", spdlog::level::err, "a thread stopped on an error after the disc read error: {}", error);
  XShowDirtyDiscErrorUI(kAnyUser);
  return true;
}

}  // namespace korvend::xam
