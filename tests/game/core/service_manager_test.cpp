// The service manager's record, its node pool and the starts and stops that
// it accepts or refuses.

#include "service_fixture.h"

#include "game/core/image_constants_service.h"
#include "game/memory/memory_api.h"
#include "generated/default/guest_string.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvend::core::testing_support {
namespace {

using korvend::test::LogLine;
using korvend::test::LogRecorder;

// The recorder is a member and so exists before SetUp runs; without the Clear, lines logged while
// the manager is set up would count too.
class ServiceLogTest : public ServiceManagerTest {
 protected:
  void SetUp() override {
    ServiceManagerTest::SetUp();
    log_.Clear();  // only what the test itself logs
  }
  LogRecorder log_;
};

// Uses ServiceTest because ServiceManagerTest would already hold a reference. The count goes 1
// with the acquire, 2 with CreateServiceManager, then back to 1 and 0 with the releases; only the
// last one clears the manager pointer.
TEST_F(ServiceTest, ManagerLivesFromTheFirstAcquireToTheLastRelease) {
  ASSERT_EQ(*gServiceManagerRefs, 0u);
  ASSERT_FALSE(*gServiceManager);
  uint32_t service = Make("early");
  EXPECT_FALSE(Start(service)) << "no manager, no list to join";

  EXPECT_EQ(AcquireServiceManager(0x1234), 0x1234u);
  GuestPtr<ServiceManager> manager = *gServiceManager;
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->class_table, kServiceManagerClass.address());
  // An empty list is a ring of the sentinel alone: it is its own next and previous.
  EXPECT_EQ(manager->list, GuestPtrTo(&manager->sentinel));
  EXPECT_EQ(manager->sentinel.next, manager->list);
  EXPECT_EQ(manager->sentinel.previous, manager->list);
  EXPECT_EQ(manager->count, 0u);

  CreateServiceManager();
  EXPECT_EQ(*gServiceManagerRefs, 2u);
  EXPECT_EQ(*gServiceManager, manager) << "later references share the first manager";
  ReleaseServiceManager(0x1234);
  EXPECT_EQ(*gServiceManager, manager);
  ReleaseServiceManager(0);
  EXPECT_EQ(*gServiceManagerRefs, 0u);
  EXPECT_FALSE(*gServiceManager);
}

TEST_F(ServiceLogTest, StartBeyondTheSixtyFourthNodeFailsAndLeavesTheServiceNotStarted) {
  std::vector<uint32_t> services;
  for (int i = 0; i < 64; ++i) {
    services.push_back(Make("s" + std::to_string(i)));
    ASSERT_TRUE(Start(services.back())) << i;
  }
  uint32_t extra = Make("the 65th");
  EXPECT_FALSE(Start(extra));
  EXPECT_EQ(Svc(extra).phase, kServiceNotStarted);
  EXPECT_EQ(Svc(extra).state, kServiceInactive);
  EXPECT_EQ(Svc(extra).requested_state, kServiceRequestNone);
  EXPECT_FALSE(IsServiceListed(extra));
  EXPECT_FALSE(IsServiceBusy(extra));
  EXPECT_EQ((*gServiceManager)->count, 64u);
  std::vector<LogLine> lines = log_.Lines();
  // Exactly one line means that the 64 accepted starts logged nothing.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].category, "core");
  EXPECT_EQ(lines[0].level, spdlog::level::err);
  EXPECT_NE(lines[0].text.find("the 65th"), std::string::npos) << lines[0].text;

  // A purged service gives its node back.
  UpdateServices();
  // The update before this took the services out of init, where a stop would have to wait. The
  // next update runs the finish step and the one after it purges the service, which frees a node
  // for the extra one.
  ASSERT_TRUE(StopService(services[10]));
  UpdateServices();
  UpdateServices();
  ASSERT_FALSE(IsServiceListed(services[10]));
  EXPECT_TRUE(Start(extra));
  EXPECT_EQ(Svc(extra).phase, kServiceInit);

  // Clearing the list empties the pool too.
  ClearServiceList();
  EXPECT_EQ((*gServiceManager)->count, 0u);
  for (uint32_t s : services) EXPECT_FALSE(IsServiceListed(s));
  // Needs all 64 nodes again, so a single node kept back by the clear would make the last start
  // fail.
  for (uint32_t s : services) ASSERT_TRUE(Start(s));
}

TEST_F(ServiceManagerTest, StartsOfListedServicesAndStopsOfUnlistedOnesAreRefused) {
  uint32_t a = Make("A");
  // A refused stop leaves no request behind that could act once the service is started.
  EXPECT_FALSE(StopService(a));
  EXPECT_EQ(Svc(a).requested_state, kServiceRequestNone);

  ASSERT_TRUE(Start(a, 2));
  // Leaves a pause pending, to show that the refused start below drops it while the tier stays 2
  // rather than becoming 0.
  RequestStateRecursive(a, kServiceRequestPause);
  EXPECT_FALSE(Start(a, 0));
  EXPECT_EQ(Svc(a).tier, 2) << "a refused start leaves the service as it was";
  EXPECT_EQ(Svc(a).requested_state, kServiceRequestNone) << "apart from its request";
  EXPECT_EQ((*gServiceManager)->count, 1u);
}

TEST_F(ServiceManagerTest, ConstructionGivesTheDefaultsAndStartsCutNamesTo31Characters) {
  uint32_t service = OperatorNew(sizeof(ServiceObject));
  // Filled with a non-zero pattern, so a field that ConstructService failed to set would not pass
  // as a zero default.
  std::memset(vela::GuestMemory::HostAddress(service), 0xA5, sizeof(ServiceObject));
  ConstructService(service);
  const ServiceObject& svc = Svc(service);
  EXPECT_EQ(svc.class_table, kServiceObjectClass.address());
  EXPECT_EQ(svc.tier, kServiceTierDefault);
  EXPECT_EQ(svc.parent, 0u);
  EXPECT_EQ(svc.phase, kServiceNotStarted);
  EXPECT_EQ(svc.state, kServiceInactive);
  EXPECT_EQ(svc.requested_state, kServiceRequestNone);
  EXPECT_EQ(svc.restart, 0);
  EXPECT_EQ(svc.step_mode, 0);
  EXPECT_EQ(ReadGuestString(service + offsetof(ServiceObject, name)), ReadGuestString(kDefaultServiceName.address()));
  EXPECT_EQ(kDefaultServiceName.address(), 0x82000FA4u);

  // 40 characters, of which the start keeps the first 31, up to the second "0".
  const std::string long_name = "0123456789012345678901234567890123456789";
  uint32_t name = OperatorNew(64);
  WriteGuestString(name, long_name, 64);
  ASSERT_TRUE(StartService(service, name));
  EXPECT_EQ(ReadGuestString(service + offsetof(ServiceObject, name)), long_name.substr(0, 31));

  // The base class is complete: all three phases end at the first step.
  UpdateServices();
  EXPECT_EQ(svc.phase, kServiceFinish);
  UpdateServices();
  EXPECT_FALSE(IsServiceListed(service));
  // With 0 as the second argument the memory stays, so the class table can still be read and the
  // block is freed below. This service did not come from Make, so TearDown would not free it.
  DestroyBaseObject(service, 0);
  EXPECT_EQ(svc.class_table, kBaseObjectClass.address());
  OperatorDelete(name);
  OperatorDelete(service);
}

// The first update runs init, run and finish in one go. As the flag is set, the service returns to
// init and the flag is cleared, but the new round waits for the second update. That round ends in
// finish, and the third update takes the service off the list.
TEST_F(ServiceManagerTest, RestartFlagStartsAFinishedServiceAgainInsteadOfEndingIt) {
  uint32_t a = Make("A", {.init_steps = 1, .run_steps = 1, .finish_steps = 1});
  ASSERT_TRUE(Start(a));
  Svc(a).restart = 1;
  UpdateServices();
  EXPECT_EQ(Svc(a).phase, kServiceInit);
  EXPECT_EQ(Svc(a).state, kServiceActive);
  EXPECT_EQ(Svc(a).restart, 0);
  UpdateServices();
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"A.init", "A.run", "A.finish", "A.init", "A.run", "A.finish"}));
  EXPECT_EQ(Svc(a).phase, kServiceFinish);
  UpdateServices();
  EXPECT_FALSE(IsServiceListed(a));
}

// The map holds 64 bits, the low word first and bit 0 the lowest. With 0b1011, bits 0, 1 and 3 are
// used, so the answer is 2. A full low word carries the search on to bit 32. With 0xFFFFFFFE in
// the high word and start 33, bit 32 is free but lies below the start, so the result is -1, as it
// is for a start of 64.
TEST_F(ServiceTest, FindNextFreeBitTreatsBitsBelowTheStartAsUsed) {
  struct Case {
    uint32_t low;
    uint32_t high;
    uint32_t start;
    int32_t expected;
  };
  const Case cases[] = {
      {0, 0, 0, 0},
      {0b1011, 0, 0, 2},
      {0, 0, 5, 5},
      {0b100000, 0, 5, 6},
      {0xFFFFFFFF, 0, 0, 32},
      {0xFFFF0000, 0, 16, 32},
      {0xFFFFFFFF, 0b111, 0, 35},
      {0, 0b1, 32, 33},
      {0, 0, 63, 63},
      {0, 0x7FFFFFFF, 33, 63},
      {0xFFFFFFFF, 0xFFFFFFFF, 0, -1},
      {0, 0xFFFFFFFE, 33, -1},
      {0, 0, 64, -1},
  };
  uint32_t map = OperatorNew(8);
  for (const Case& c : cases) {
    GuestRecord<be_u32>(map)[0] = c.low;
    GuestRecord<be_u32>(map)[1] = c.high;
    EXPECT_EQ(FindNextFreeBit(map, c.start), c.expected)
        << std::hex << "map " << c.high << ":" << c.low << std::dec << " from " << c.start;
  }
  OperatorDelete(map);
}

}  // namespace
}  // namespace korvend::core::testing_support
