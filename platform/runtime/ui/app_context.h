#pragma once
// The UI thread and its message loop. The thread that constructs the context
// is the UI thread; other threads reach it only through CallInUIThread.

#include <functional>

namespace vela::ui {

class WindowedAppContext {
 public:
  virtual ~WindowedAppContext() = default;

  bool IsInUIThread() const;

  // Queues `fn` for the UI thread. From the UI thread itself it runs at once.
  // False when the loop has already quit and will run nothing more.
  virtual bool CallInUIThread(std::function<void()> fn) = 0;
  // Queues `fn` to run from the message loop, also when called on the UI thread.
  virtual bool CallInUIThreadDeferred(std::function<void()> fn) = 0;
  // Ends the message loop after the current event; UI thread only.
  virtual void QuitFromUIThread() = 0;
  // Runs what is queued. With `is_final` the queue is closed afterwards.
  virtual void ExecutePendingFunctionsFromUIThread(bool is_final) = 0;

 protected:
  WindowedAppContext();

 private:
  const void* ui_thread_;
};

}  // namespace vela::ui
