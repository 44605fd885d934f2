#pragma once
// What the application tests share: the title image with a function table
// that also holds the tests' guest functions, a record of what happened in
// order (the tests' guest functions and the start-up and shutdown steps of
// the log), and guest memory for the tests' objects and class tables.

#include "game/core/app_state.h"
#include "game/core/game_app.h"
#include "game/core/service_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace korvend::core::test {

// What happened, in order.
std::vector<std::string>& Events();
void Record(std::string event);
// Called with each event as it is recorded, until the test ends.
void ObserveEvents(std::function<void(const std::string&)> observer);

// Takes the log's start-up and shutdown steps and the image launch into Events.
class StepRecordingSink final : public spdlog::sinks::base_sink<std::mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& message) override;
  void flush_() override {}
};

// Installs the title image and a function table with the title's and the
// given functions, at the title's addresses, on a guest thread; records the
// log's steps at debug level.
class AppFixture : public testing::Test {
 public:
  using FunctionLists = std::vector<std::span<const GuestFunctionDef>>;
  explicit AppFixture(FunctionLists test_functions);
  void SetUp() override;
  void TearDown() override;

  // D3DSwap calls on the renderer's device so far; 0 before it exists.
  static uint32_t SwapsQueued();
  // A zeroed block of guest memory that lives until the test ends.
  uint32_t GuestBlock(uint32_t size);
  // A guest class table of the given functions' addresses (0 for null).
  uint32_t ClassTable(std::span<PPCFunc* const> slots);

 private:
  FunctionLists test_functions_;
  std::unique_ptr<GuestFunctionTable> table_;
  std::unique_ptr<GuestThreadContext> thread_;
  std::vector<std::unique_ptr<GuestStackScratch>> blocks_;
  std::shared_ptr<StepRecordingSink> sink_ = std::make_shared<StepRecordingSink>();
};

}  // namespace korvend::core::test
