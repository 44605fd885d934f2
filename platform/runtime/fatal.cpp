#include "platform/runtime/fatal.h"

#include "platform/runtime/logging.h"

#include <cstdio>
#include <cstdlib>

namespace vela {

void FatalError(std::string_view message) {
  // Standard error as well as the log: the log's sinks may all be files.
  std::fprintf(stderr, "korvend: fatal: %.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  LogFatalAndFlush(message);
  std::abort();
}

}  // namespace vela
