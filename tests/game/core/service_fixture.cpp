/*
 * Provides scripted services whose steps and draws are logged by name, and the fixtures that build
 * them. Make fills a guest record and points it at a class table whose slots lead to the Scripted
 * functions, so the service manager calls back into this code. Those functions append to gCalls
 * and gDrawProbeResults, which SetUp clears for every test. InstallScriptedFunctions must have run
 * before SetUp looks up the functions' guest addresses.
 */
#include "service_fixture.h"

#include "game/memory/memory_api.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_string.h"
#include "generated/default/title_image.h"

#include <cstring>
#include <utility>

namespace korvend::core::testing_support {

std::vector<std::string> gCalls;
std::vector<bool> gDrawProbeResults;

namespace {

std::string NameOf(uint32_t service) {
  const ServiceObject& svc = *GuestRecord<ServiceObject>(service);
  // strnlen stops at the end of the field, so a name that fills it without a terminator is still
  // read within bounds.
  return std::string(svc.name, strnlen(svc.name, sizeof(svc.name)));
}

// Counts calls per phase and starts over when the phase changes. With init_steps 2 and run_steps
// 2, init reports done at its second call, and the first run call counts as 1 again. A
// steps_to_done of 0 never reports done.
bool RecordStep(uint32_t service, const char* kind, int32_t steps_to_done) {
  gCalls.push_back(NameOf(service) + "." + kind);
  ScriptedService& script = *GuestRecord<ScriptedService>(service);
  if (script.counted_phase != script.base.phase) {
    script.counted_phase = script.base.phase;
    script.phase_calls = 0;
  }
  int32_t calls = ++script.phase_calls;
  return steps_to_done > 0 && calls >= steps_to_done;
}

bool ScriptedInit(uint32_t service) {
  return RecordStep(service, "init", GuestRecord<ScriptedService>(service)->init_steps);
}

bool ScriptedRun(uint32_t service) {
  ScriptedService& script = *GuestRecord<ScriptedService>(service);
  bool done = RecordStep(service, "run", script.run_steps);
  if (uint32_t child = script.child) {
    // Cleared before the start, so later run steps do not start the child again. The child is
    // started even when this step reports done.
    script.child = 0;
    StartServiceInTier(child, child + offsetof(ServiceObject, name), script.child_tier);
  }
  return done;
}

bool ScriptedFinish(uint32_t service) {
  return RecordStep(service, "finish", GuestRecord<ScriptedService>(service)->finish_steps);
}

void ScriptedDraw(uint32_t service) {
  gCalls.push_back(NameOf(service) + ".draw");
  const ScriptedService& script = *GuestRecord<ScriptedService>(service);
  // The start is tried before the stop, so with both set its result comes first in
  // gDrawProbeResults.
  if (uint32_t other = script.draw_start) {
    gDrawProbeResults.push_back(StartService(other, other + offsetof(ServiceObject, name)));
  }
  if (uint32_t other = script.draw_stop) gDrawProbeResults.push_back(StopService(other));
}

void ScriptedPostDraw(uint32_t service) { gCalls.push_back(NameOf(service) + ".post"); }

constexpr GuestFunctionDef kScriptedFunctions[] = {
    GUEST_FUNCTION(ScriptedInit), GUEST_FUNCTION(ScriptedRun),      GUEST_FUNCTION(ScriptedFinish),
    GUEST_FUNCTION(ScriptedDraw), GUEST_FUNCTION(ScriptedPostDraw),
};

}  // namespace

void InstallScriptedFunctions() {
  LoadTitleImage();
  // Static, so the table is built once and outlives this call.
  static const GuestFunctionTable table = TitleFunctionsWith(kScriptedFunctions);
  InstallGuestFunctionTable(table);
}

void ServiceTest::SetUp() {
  gCalls.clear();
  gDrawProbeResults.clear();
  class_table_ = OperatorNew(4 * kServiceClassSlotCount);
  blocks_.push_back(class_table_);
  // The order is the slot order of the class: destroy, init, run, finish, draw, post-draw.
  const uint32_t slots[kServiceClassSlotCount] = {
      GuestAddressOf<&DestroyBaseObject>(), GuestAddressOf<&ScriptedInit>(),
      GuestAddressOf<&ScriptedRun>(),       GuestAddressOf<&ScriptedFinish>(),
      GuestAddressOf<&ScriptedDraw>(),      GuestAddressOf<&ScriptedPostDraw>(),
  };
  be_u32* table = GuestRecord<be_u32>(class_table_);
  for (uint32_t i = 0; i < kServiceClassSlotCount; ++i) table[i] = slots[i];
}

void ServiceTest::TearDown() {
  for (uint32_t block : blocks_) OperatorDelete(block);
}

uint32_t ServiceTest::Make(const std::string& name, Script script) {
  uint32_t service = OperatorNew(sizeof(ScriptedService));
  blocks_.push_back(service);
  // Zero means none for the child and the draw probes, and never for step counts. It must come
  // before ConstructService, whose defaults it would otherwise wipe.
  std::memset(vela::GuestMemory::HostAddress(service), 0, sizeof(ScriptedService));
  ConstructService(service);
  ScriptedService& scripted = Scripted(service);
  scripted.base.class_table = class_table_;
  WriteGuestString(service + offsetof(ServiceObject, name), name, kServiceNameCapacity);
  scripted.init_steps = script.init_steps;
  scripted.run_steps = script.run_steps;
  scripted.finish_steps = script.finish_steps;
  return service;
}

bool ServiceTest::Start(uint32_t service, int32_t tier) {
  // The 0 is the parent. Starts made from a run step use StartServiceInTier instead, which is not
  // handed one.
  return StartServiceCore(service, 0, service + offsetof(ServiceObject, name), tier);
}

std::vector<std::string> ServiceTest::TakeCalls() { return std::exchange(gCalls, {}); }

void ServiceManagerTest::SetUp() {
  ServiceTest::SetUp();
  AcquireServiceManager(0);
}

void ServiceManagerTest::TearDown() {
  // The manager goes before the service blocks are freed, so its list never points at freed
  // records.
  ReleaseServiceManager(0);
  ServiceTest::TearDown();
}

}  // namespace korvend::core::testing_support
