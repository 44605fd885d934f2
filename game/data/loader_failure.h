#pragma once
// What a caller that waits on a load request meets once the loader has
// halted: the request's path and why the loader halted. Nobody catches it in
// the game; the guest thread's entry ends the program with its text.

#include <stdexcept>
#include <string>

namespace korvend::data {

class LoaderFailure : public std::runtime_error {
 public:
  LoaderFailure(const std::string& path, const std::string& reason);

  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string path_;
  std::string reason_;
};

}  // namespace korvend::data
