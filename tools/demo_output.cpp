/*
 * Turns the single command-line argument into an output folder and writes files there; callers
 * check status() before Write, since after a usage error the folder path is still empty.
 */
#include "tools/demo_output.h"

#include "tools/archive_writer.h"

#include <cstdio>
#include <system_error>

namespace korvend::tools {

DemoOutput::DemoOutput(const char* tool, int argc, char** argv, const char* subfolder) : tool_(tool) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", tool);
    status_ = 2;
    return;
  }
  folder_ = std::filesystem::path(argv[1]) / subfolder;
  // The error code keeps this from throwing, and an existing folder is no error, so reruns work.
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) {
    std::fprintf(stderr, "%s: cannot create %s: %s\n", tool, folder_.c_str(), error.message().c_str());
    status_ = 1;
  }
}

bool DemoOutput::Write(const std::string& name, std::span<const uint8_t> bytes) const {
  const std::string failure = WriteBinaryFile(folder_ / name, bytes);
  if (failure.empty()) return true;
  // A failed write leaves status() unchanged; only the false result carries it.
  Fail(failure);
  return false;
}

int DemoOutput::Fail(const std::string& message) const {
  std::fprintf(stderr, "%s: %s\n", tool_, message.c_str());
  return 1;
}

}  // namespace korvend::tools
