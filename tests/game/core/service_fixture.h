#pragma once
// A service class whose steps and draws record their calls ("name.init",
// "name.run", "name.finish", "name.draw", "name.post") and report a phase done
// at a scripted call, and the test fixture that builds such services in guest
// memory over a live service manager.

#include "game/core/service_manager.h"
#include "game/core/service_object.h"
#include "generated/default/guest_thread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvend::core::testing_support {

struct ScriptedService {
  ServiceObject base;
  be_i32 init_steps;    // the call of the phase that reports done; 0: never
  be_i32 run_steps;
  be_i32 finish_steps;
  be_i32 phase_calls;   // calls so far in counted_phase
  be_i32 counted_phase;
  be_u32 child;         // started (once) from the next run step; 0: none
  be_i32 child_tier;
  be_u32 draw_start;    // the draw step tries to start it; 0: none
  be_u32 draw_stop;     // the draw step tries to stop it; 0: none
};

struct Script {
  int32_t init_steps = 1;
  int32_t run_steps = 0;
  int32_t finish_steps = 1;
};

// What the recorded steps and draws did, in call order.
extern std::vector<std::string> gCalls;
// Results of the starts and stops tried from draw steps, in call order.
extern std::vector<bool> gDrawProbeResults;

// Loads the title image and installs a function table that holds the title's
// functions at their addresses and the scripted class's.
void InstallScriptedFunctions();

class ServiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InstallScriptedFunctions(); }
  void SetUp() override;
  void TearDown() override;

  // A constructed, not started service of the scripted class.
  uint32_t Make(const std::string& name, Script script = {});
  // Starts outside any step (no parent) under the service's own name.
  bool Start(uint32_t service, int32_t tier = kServiceTierDefault);
  // The calls recorded since the last Take.
  std::vector<std::string> TakeCalls();

  static ServiceObject& Svc(uint32_t service) { return *GuestRecord<ServiceObject>(service); }
  static ScriptedService& Scripted(uint32_t service) { return *GuestRecord<ScriptedService>(service); }

  GuestThreadContext thread_;

 private:
  uint32_t class_table_ = 0;
  std::vector<uint32_t> blocks_;
};

// Holds the one service manager reference for each test.
class ServiceManagerTest : public ServiceTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace korvend::core::testing_support
