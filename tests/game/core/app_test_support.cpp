/*
 * Builds the guest environment around each application test and gathers what happens into one
 * static list of events. Events come from direct Record calls and from log lines that pass the
 * sink's prefix filter, and an observer can follow each one as it arrives. Tear-down detaches the
 * observer and the sink first, then releases guest memory before its thread, and puts the title's
 * own function table back last.
 */
#include "app_test_support.h"

#include "game/memory/memory_hooks.h"
#include "game/memory/xmem_alloc.h"
#include "game/render/gl/gl_device_state.h"
#include "generated/default/title_image.h"
#include "platform/d3d/device.h"
#include "platform/runtime/logging.h"

#include <cstring>
#include <string_view>

namespace korvend::core::test {
namespace {

bool IsRecordedLine(std::string_view line) {
  return line.starts_with("Start-up: ") || line.starts_with("Title started: ") || line.starts_with("Shutdown: ") ||
         line.starts_with("Title launches image");
}

}  // namespace

std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

namespace {

std::function<void(const std::string&)>& Observer() {
  static std::function<void(const std::string&)> observer;
  return observer;
}

}  // namespace

void Record(std::string event) {
  Events().push_back(std::move(event));
  // The observer gets a reference into the list, which holds only until the next event is added.
  if (Observer()) Observer()(Events().back());
}

void ObserveEvents(std::function<void(const std::string&)> observer) { Observer() = std::move(observer); }

void StepRecordingSink::sink_it_(const spdlog::details::log_msg& message) {
  std::string_view line(message.payload.data(), message.payload.size());
  if (IsRecordedLine(line)) Record(std::string(line));
}

AppFixture::AppFixture(FunctionLists test_functions) : test_functions_(std::move(test_functions)) {}

void AppFixture::SetUp() {
  LoadTitleImage();
  std::vector<GuestFunctionDef> test_functions;
  for (std::span<const GuestFunctionDef> list : test_functions_) {
    test_functions.insert(test_functions.end(), list.begin(), list.end());
  }
  table_ = std::make_unique<GuestFunctionTable>(TitleFunctionsWith(test_functions));
  InstallGuestFunctionTable(*table_);

  thread_ = std::make_unique<GuestThreadContext>();
  InstallRuntimeAllocator();
  InitMemoryHooks();
  vela::SetLogLevel(vela::RegisterLogCategory("core"), spdlog::level::debug);
  vela::AddSink(sink_);
  // The list is static and outlives the fixture, so the events of an earlier test are dropped
  // here.
  Events().clear();
  if (!*gServiceManager) CreateServiceManager();
  SetAppLoopHandler(0);
  SetAppFrameHandler(0);
}

void AppFixture::TearDown() {
  ObserveEvents(nullptr);
  vela::RemoveSink(sink_);
  vela::SetLogLevel(vela::RegisterLogCategory("core"), spdlog::level::info);
  ClearServiceList();
  while (!blocks_.empty()) blocks_.pop_back();  // scratch scopes end in reverse order
  thread_.reset();
  InstallGuestFunctionTable(LoadTitleImage().functions);
}

uint32_t AppFixture::SwapsQueued() {
  uint32_t device = render::CurrentDevice();
  return device == 0 ? 0 : uint32_t{GuestRecord<d3d::D3DDevice>(device)->swaps_queued};
}

uint32_t AppFixture::GuestBlock(uint32_t size) {
  // The unique_ptr keeps each scratch scope in place while the vector grows.
  blocks_.push_back(std::make_unique<GuestStackScratch>(size));
  uint32_t address = blocks_.back()->address();
  std::memset(GuestRecord<uint8_t>(address), 0, size);
  return address;
}

uint32_t AppFixture::ClassTable(std::span<PPCFunc* const> slots) {
  // Four bytes per slot: three functions take a 12-byte block with big-endian addresses at offsets
  // 0, 4 and 8.
  uint32_t table = GuestBlock(static_cast<uint32_t>(slots.size() * 4));
  for (size_t i = 0; i < slots.size(); ++i) {
    *GuestRecord<be_u32>(table + 4 * static_cast<uint32_t>(i)) = slots[i] ? GuestAddressOf(slots[i]) : 0u;
  }
  return table;
}

}  // namespace korvend::core::test
