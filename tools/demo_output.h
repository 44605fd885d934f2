#pragma once
// What the demo-folder tools share: `tool <folder>` run with one argument,
// their files written below one subfolder of it, and every failure told on
// stderr under the tool's name.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace korvend::tools {

class DemoOutput {
 public:
  // Checks the arguments and creates <folder>/<subfolder>; status() then
  // says how the tool ends: 0 to go on, 2 after the usage, 1 when the
  // folder could not be made.
  DemoOutput(const char* tool, int argc, char** argv, const char* subfolder);

  int status() const { return status_; }
  const std::filesystem::path& folder() const { return folder_; }

  // One file below the folder; false once the reason was told.
  bool Write(const std::string& name, std::span<const uint8_t> bytes) const;
  // Tells `message`; the tool's exit status, 1.
  int Fail(const std::string& message) const;

 private:
  const char* tool_;
  std::filesystem::path folder_;
  int status_ = 0;
};

}  // namespace korvend::tools
