/*
 * Hands shader texts to a small pool of worker threads and lets a later compile collect each
 * result once. Every batch goes into two lists under one lock: a queue that the workers drain and
 * a list that lookups search. A matching lookup removes its entry from the second list, then waits
 * on the future outside the lock, so the workers can go on meanwhile.
 */
#include "platform/shader_compiler/compile_ahead.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace korvend::shader_compiler {
namespace {

constexpr size_t kWorkerCount = 4;

struct AheadEntry {
  AheadShader shader;
  std::promise<SpirvModule> made;
  // Declared after made, because members initialise in order and this one draws its future from
  // that promise.
  std::shared_future<SpirvModule> result = made.get_future().share();
};

// The results not yet taken and the compiles not yet begun, for a few
// workers started with the first batch and joined when the process ends, so
// that no compile is cut off by static destruction.
class AheadState {
 public:
  ~AheadState() {
    {
      std::lock_guard guard(lock_);
      stopping_ = true;
    }
    queued_.notify_all();
    // Joined with the lock released, since a worker must take it to see stopping_. Entries still
    // queued are left uncompiled.
    for (std::thread& worker : workers_) worker.join();
  }

  void Add(std::vector<AheadShader>& shaders) {
    {
      std::lock_guard guard(lock_);
      for (AheadShader& shader : shaders) {
        auto entry = std::make_shared<AheadEntry>();
        entry->shader = std::move(shader);
        // Both lists share the entry, so it outlives a Take that erases it from waiting_ while a
        // worker is still compiling it.
        waiting_.push_back(entry);
        to_compile_.push_back(std::move(entry));
      }
      while (workers_.size() < kWorkerCount) workers_.emplace_back([this] { Work(); });
    }
    queued_.notify_all();
  }

  std::optional<std::shared_future<SpirvModule>> Take(std::string_view text, std::string_view entry_point,
                                                      ShaderStage stage) {
    std::lock_guard guard(lock_);
    auto found = std::find_if(waiting_.begin(), waiting_.end(), [&](const auto& entry) {
      const AheadShader& shader = entry->shader;
      return shader.stage == stage && shader.entry_point == entry_point && shader.text == text;
    });
    if (found == waiting_.end()) return std::nullopt;
    std::shared_future<SpirvModule> result = (*found)->result;
    waiting_.erase(found);
    return result;
  }

 private:
  void Work() {
    for (;;) {
      std::shared_ptr<AheadEntry> entry;
      {
        std::unique_lock guard(lock_);
        queued_.wait(guard, [this] { return stopping_ || !to_compile_.empty(); });
        if (stopping_) return;
        entry = std::move(to_compile_.front());
        to_compile_.pop_front();
      }
      const AheadShader& shader = entry->shader;
      // Has to be the direct compile: CompileHlslToSpirv would search waiting_ first, could find
      // this very entry and would then wait for the result this thread has yet to set.
      entry->made.set_value(CompileHlslToSpirvDirect(shader.text, shader.entry_point, shader.stage));
    }
  }

  std::mutex lock_;  // guards all below
  std::condition_variable queued_;
  std::vector<std::shared_ptr<AheadEntry>> waiting_;
  std::deque<std::shared_ptr<AheadEntry>> to_compile_;
  std::vector<std::thread> workers_;
  bool stopping_ = false;
};

AheadState& State() {
  static AheadState state;
  return state;
}

}  // namespace

void CompileAhead(std::vector<AheadShader> shaders) {
  if (!shaders.empty()) State().Add(shaders);
}

std::optional<SpirvModule> TakeAheadModule(std::string_view text, std::string_view entry_point, ShaderStage stage) {
  std::optional<std::shared_future<SpirvModule>> result = State().Take(text, entry_point, stage);
  if (!result) return std::nullopt;
  return result->get();
}

}  // namespace korvend::shader_compiler
