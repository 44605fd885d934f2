#include "app_test_support.h"

#include "generated/default/title_image.h"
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
  if (Observer()) Observer()(Events().back());
}

void ObserveEvents(std::function<void(const std::string&)> observer) { Observer() = std::move(observer); }

void StepRecordingSink::sink_it_(const spdlog::details::log_msg& message) {
  std::string_view line(message.payload.data(), message.payload.size());
  if (IsRecordedLine(line)) Record(std::string(line));
}

AppFixture::AppFixture(FunctionLists test_functions) : test_functions_(std::move(test_functions)) {}

void AppFixture::SetUp() {
  // The title's functions stay at the addresses that the image's class
  // tables hold.
  for (const vela::PPCFuncMapping& row : LoadTitleImage().functions.entries()) {
    if (row.host_function) {
      title_functions_.push_back({"title", static_cast<uint32_t>(row.guest_address), row.host_function});
    }
  }
  FunctionLists lists = {title_functions_};
  lists.insert(lists.end(), test_functions_.begin(), test_functions_.end());
  auto built = GuestFunctionTable::Build(lists);
  ASSERT_EQ(built.error, "");
  table_ = std::make_unique<GuestFunctionTable>(std::move(built.table));
  InstallGuestFunctionTable(*table_);

  thread_ = std::make_unique<GuestThreadContext>();
  vela::SetLogLevel(vela::RegisterLogCategory("core"), spdlog::level::debug);
  vela::AddSink(sink_);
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

uint32_t AppFixture::GuestBlock(uint32_t size) {
  blocks_.push_back(std::make_unique<GuestStackScratch>(size));
  uint32_t address = blocks_.back()->address();
  std::memset(GuestRecord<uint8_t>(address), 0, size);
  return address;
}

uint32_t AppFixture::ClassTable(std::span<PPCFunc* const> slots) {
  uint32_t table = GuestBlock(static_cast<uint32_t>(slots.size() * 4));
  for (size_t i = 0; i < slots.size(); ++i) {
    *GuestRecord<be_u32>(table + 4 * static_cast<uint32_t>(i)) = slots[i] ? GuestAddressOf(slots[i]) : 0u;
  }
  return table;
}

}  // namespace korvend::core::test
