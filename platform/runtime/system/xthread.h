#pragma once
// Kernel objects that the shell holds: reference-counted, waitable. A guest
// thread is a host thread with a guest thread context; it is created
// suspended and runs its entry once resumed.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace vela::system {

class XObject {
 public:
  virtual ~XObject() = default;
  void Retain() { references_.fetch_add(1); }
  // Drops a reference; the last one deletes the object.
  void Release();

  // Waits until signalled; with a non-null timeout (milliseconds) at most that
  // long. Returns 0 when signalled, 258 on time-out, as the console's waits do.
  uint32_t Wait(uint32_t wait_reason, uint32_t processor_mode, uint32_t alertable, const uint64_t* timeout_ms);

 protected:
  void Signal();

 private:
  std::atomic<int> references_{1};
  std::mutex lock_;
  std::condition_variable signalled_changed_;
  bool signalled_ = false;
};

class XThread final : public XObject {
 public:
  // The entry runs on a new host thread once the thread is resumed.
  XThread(std::function<void()> entry, uint32_t stack_size);
  ~XThread() override;

  // Starts or continues the thread. `previous_suspend_count` may be null.
  static uint32_t Resume(XThread* thread, uint32_t* previous_suspend_count);

  uint32_t stack_size() const { return stack_size_; }

 private:
  void Run();

  std::function<void()> entry_;
  uint32_t stack_size_;
  std::mutex lock_;
  std::condition_variable resumed_;
  uint32_t suspend_count_ = 1;
  std::thread thread_;
};

}  // namespace vela::system
