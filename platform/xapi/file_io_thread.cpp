/*
 * Runs queued file requests on one background thread and lets callers wait for, cancel, hold and
 * inspect them. Queue adds a request under the lock; Run takes it out, performs the I/O unlocked,
 * publishes the result in the guest's record and wakes waiters. One condition variable tells the
 * thread of new work or a changed flag, the other tells waiting callers that a request ended. The
 * free functions forward to a single shared IoThread, except for the two byte-moving loops, which
 * use none of its state.
 */
#include "platform/xapi/file_io_thread.h"

#include "generated/default/guest_atomic.h"
#include "platform/runtime/guest_write_watch.h"
#include "platform/xapi/event.h"

#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace korvend::xapi {
namespace {

constexpr uint32_t kErrorReadFault = 30;
constexpr uint32_t kErrorWriteFault = 29;
constexpr uint32_t kErrorDiskFull = 112;
constexpr uint32_t kErrorOperationAborted = 995;

class IoThread {
 public:
  IoThread() : thread_([this] { Run(); }) {}
  ~IoThread() {
    {
      std::lock_guard guard(lock_);
      stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }

  void Queue(FileReadRequest request) {
    {
      std::lock_guard guard(lock_);
      queue_.push_back(std::move(request));
    }
    changed_.notify_all();
  }

  void WaitFor(Overlapped& overlapped) {
    std::unique_lock guard(lock_);
    // The status can be stored without the lock, but Run retakes the lock before it notifies, so a
    // waiter that just saw the pending status is already asleep and gets the wakeup.
    completed_.wait(guard, [&] { return AtomicLoad(overlapped.internal) != kStatusPending; });
  }

  // Reads of `file` still queued end as aborted, moving no byte; one being
  // read is waited for. Afterwards nothing of the file's reads touches guest
  // memory again, so its buffers and OVERLAPPED records may be reused.
  void Cancel(const FileObject* file) {
    std::unique_lock guard(lock_);
    for (auto it = queue_.begin(); it != queue_.end();) {
      if (it->file.get() != file) {
        ++it;
        continue;
      }
      // A dropped write leaves the file incomplete, so the mark keeps the last close from renaming
      // it over its target.
      if (it->write) it->file->MarkWriteFailed();
      Publish(*it, kStatusFromErrorBase | kErrorOperationAborted, 0);
      it = queue_.erase(it);
    }
    // Wakes callers blocked in WaitFor on the requests just aborted, which Run will not see.
    completed_.notify_all();
    // The lock is held from the sweep to this wait, so no request of the file can slip from the
    // queue into progress in between.
    completed_.wait(guard, [&] { return reading_ != file; });
  }

  void Hold(bool hold) {
    {
      std::lock_guard guard(lock_);
      held_ = hold;
    }
    changed_.notify_all();
  }

  void FailNext(uint32_t error) {
    std::lock_guard guard(lock_);
    fail_next_ = error;
  }

  std::vector<PendingFileRead> Pending() {
    std::lock_guard guard(lock_);
    std::vector<PendingFileRead> reads;
    if (reading_ != nullptr) reads.push_back(reading_range_);
    for (const FileReadRequest& request : queue_) reads.push_back({request.offset, request.count});
    return reads;
  }

 private:
  void Run() {
    std::unique_lock guard(lock_);
    for (;;) {
      // Holding only stops the next request from being taken; one in progress still finishes.
      // Stopping ends even a held thread, so the join returns.
      changed_.wait(guard, [&] { return stopping_ || (!held_ && !queue_.empty()); });
      if (stopping_) return;
      FileReadRequest request = std::move(queue_.front());
      queue_.pop_front();
      // Taken and cleared under the lock, so one injected error reaches one request.
      uint32_t injected = fail_next_;
      fail_next_ = 0;
      // Once out of the queue, the request is visible to Cancel and Pending only through these two
      // fields. The raw pointer is just compared; the request's shared_ptr keeps the object alive.
      reading_ = request.file.get();
      reading_range_ = {request.offset, request.count};
      guard.unlock();
      Complete(request, injected);
      guard.lock();
      reading_ = nullptr;
      completed_.notify_all();
    }
  }

  static void Complete(const FileReadRequest& request, uint32_t injected) {
    uint32_t status = kStatusSuccess;
    uint32_t transferred = 0;
    if (injected != 0) {
      status = kStatusFromErrorBase | injected;
    } else if (request.write) {
      return CompleteWrite(request);
    } else {
      int64_t bytes = ReadFileBytes(request.file->descriptor(), request.destination, request.count, request.offset);
      if (bytes < 0) {
        status = kStatusFromErrorBase | kErrorReadFault;
      } else {
        transferred = static_cast<uint32_t>(bytes);
      }
    }
    Publish(request, status, transferred);
  }

  // The bytes go out and are flushed before the write counts as done, so
  // the close that commits the file finds nothing left to wait for. A short
  // or failed write marks the file, which then keeps its previous contents.
  static void CompleteWrite(const FileReadRequest& request) {
    FileObject& file = *request.file;
    const int64_t bytes = WriteFileBytes(file.descriptor(), request.destination, request.count, request.offset);
    const bool flushed = bytes == int64_t{request.count} && fsync(file.descriptor()) == 0;
    uint32_t status = kStatusSuccess;
    if (bytes < 0) {
      // A failed write ends the && above before fsync, so errno is still the one pwrite left.
      status = kStatusFromErrorBase | (errno == ENOSPC ? kErrorDiskFull : kErrorWriteFault);
    } else if (bytes < int64_t{request.count}) {
      // With 4096 bytes asked and 1024 written, the status is disk full and 1024 is published as
      // transferred.
      status = kStatusFromErrorBase | kErrorDiskFull;
    } else if (!flushed) {
      status = kStatusFromErrorBase | kErrorWriteFault;
    }
    if (status != kStatusSuccess) file.MarkWriteFailed();
    Publish(request, status, bytes < 0 ? 0u : static_cast<uint32_t>(bytes));
  }

  static void Publish(const FileReadRequest& request, uint32_t status, uint32_t transferred) {
    AtomicStore(request.overlapped->internal_high, transferred);
    AtomicStore(request.overlapped->internal, status);
    if (request.event != 0) SetEvent(request.event);
  }

  std::mutex lock_;
  std::condition_variable changed_;
  std::condition_variable completed_;
  std::deque<FileReadRequest> queue_;
  const FileObject* reading_ = nullptr;  // the file of the read in progress
  PendingFileRead reading_range_{};
  bool held_ = false;
  bool stopping_ = false;
  uint32_t fail_next_ = 0;
  // Declared last, so the fields Run uses are initialized before the thread starts.
  std::thread thread_;
};

IoThread& TheIoThread() {
  static IoThread thread;
  return thread;
}

}  // namespace

void QueueFileRead(FileReadRequest request) {
  request.write = false;
  TheIoThread().Queue(std::move(request));
}

void QueueFileWrite(FileReadRequest request) {
  request.write = true;
  TheIoThread().Queue(std::move(request));
}

void WaitForFileRead(Overlapped& overlapped) { TheIoThread().WaitFor(overlapped); }

void CancelFileReads(const FileObject* file) { TheIoThread().Cancel(file); }

void HoldFileReads(bool hold) { TheIoThread().Hold(hold); }

void FailNextFileRead(uint32_t error) { TheIoThread().FailNext(error); }

std::vector<PendingFileRead> PendingFileReads() { return TheIoThread().Pending(); }

int64_t ReadFileBytes(int descriptor, uint8_t* destination, uint32_t count, uint64_t offset) {
  // The kernel's write cannot take a write watch's fault: the watch is lifted
  // first, and again should one be taken over the buffer meanwhile.
  vela::NoteHostWrite(destination, count);
  constexpr int kWatchLifts = 4;
  int lifts = 0;
  uint64_t done = 0;
  while (done < count) {
    ssize_t bytes = pread(descriptor, destination + done, count - done, static_cast<off_t>(offset + done));
    if (bytes < 0 && errno == EINTR) continue;
    // The count covers the whole call: four faults are retried, a fifth returns -1 even if bytes
    // were already read.
    if (bytes < 0 && errno == EFAULT && lifts++ < kWatchLifts) {
      vela::NoteHostWrite(destination + done, count - done);
      continue;
    }
    if (bytes < 0) return -1;
    // Zero means the end of the file: asking 4096 bytes at offset 1024 of a 2048-byte file gets
    // 1024, then 0, and the call returns 1024.
    if (bytes == 0) break;
    done += static_cast<uint64_t>(bytes);
  }
  return static_cast<int64_t>(done);
}

int64_t WriteFileBytes(int descriptor, const uint8_t* source, uint32_t count, uint64_t offset) {
  uint64_t done = 0;
  while (done < count) {
    ssize_t bytes = pwrite(descriptor, source + done, count - done, static_cast<off_t>(offset + done));
    if (bytes < 0 && errno == EINTR) continue;
    if (bytes < 0) return -1;
    if (bytes == 0) break;
    done += static_cast<uint64_t>(bytes);
  }
  return static_cast<int64_t>(done);
}

}  // namespace korvend::xapi

