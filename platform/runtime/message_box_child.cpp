#include "platform/runtime/message_box_child.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <mutex>

namespace vela {
namespace {

// Written before a box's fork, read in the forked child: plain words.
std::atomic<bool> g_armed{false};
pthread_t g_box_thread{};
pid_t g_parent = 0;

// Runs in the child right after fork; only async-signal-safe calls.
void OnForkedChild() {
  if (!g_armed.load() || !pthread_equal(pthread_self(), g_box_thread)) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent may have ended before the request above was made.
  if (getppid() != g_parent) _exit(1);
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

// Boxes are shown one at a time.
std::mutex& BoxLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

ScopedMessageBoxChild::ScopedMessageBoxChild() {
  static std::once_flag registered;
  std::call_once(registered, [] { pthread_atfork(nullptr, nullptr, OnForkedChild); });
  BoxLock().lock();
  g_box_thread = pthread_self();
  g_parent = getpid();
  g_armed.store(true);
}

ScopedMessageBoxChild::~ScopedMessageBoxChild() {
  g_armed.store(false);
  BoxLock().unlock();
}

}  // namespace vela
