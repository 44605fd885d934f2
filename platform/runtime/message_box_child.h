#pragma once
// SDL shows an X11 message box from a child process of its own (so that the
// box's locale changes stay out of the program). That child inherits the
// program's SIGINT and SIGTERM handlers, which only ask the program to quit,
// so it would ignore both, and nothing ends it when the program dies: it
// would stay on the display, polling X. While a ScopedMessageBoxChild lives,
// a child forked by the thread that made it takes the default action on
// those signals and is killed by the kernel when that thread ends, and with
// it the program.

#include <pthread.h>

namespace vela {

class ScopedMessageBoxChild {
 public:
  ScopedMessageBoxChild();
  ~ScopedMessageBoxChild();

  ScopedMessageBoxChild(const ScopedMessageBoxChild&) = delete;
  ScopedMessageBoxChild& operator=(const ScopedMessageBoxChild&) = delete;
};

}  // namespace vela
