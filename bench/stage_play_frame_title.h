#pragma once
// The real title from boot on a demo data folder, on the null backend and
// the fixed frame clock of the reference-image test: the blank source is
// stepped by hand, one blank per presented frame once the frame's file
// reads are done, and the game's clock reads the blank count, so every run
// steps through the same frames however the machine is loaded. Between two
// steps the game waits for a blank: the records hold the last frame's
// values and may be read or changed.

#include "platform/runtime/system/runtime.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace korvend::bench {

// The user data folder of the title that process `pid` runs; the process
// that started it removes it.
std::filesystem::path SteppedTitleUserData(int pid);

class SteppedTitle {
 public:
  // Sets the runtime up on `demo` and loads its image; error() says what failed.
  explicit SteppedTitle(const std::filesystem::path& demo);
  const std::string& error() const { return error_; }

  // Starts the title's thread.
  void Start();
  // Runs one more frame and returns the application mode it ran in; the
  // game then waits for the next blank.
  int32_t StepFrame();
  // Controller 0 holds `buttons` from the frame after the next one on.
  void HoldButtons(uint16_t buttons);

 private:
  void StepOwedBlank();
  void AwaitSteppedFrame();

  std::filesystem::path user_data_;
  std::unique_ptr<vela::Runtime> runtime_;
  vela::system::XThread* thread_ = nullptr;
  std::string error_;
  bool blank_owed_ = false;
  uint32_t stepped_at_ = 0;
};

}  // namespace korvend::bench
