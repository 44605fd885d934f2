// The frame loop with recorded handlers and recorded virtual operations.

#include "app_test_support.h"
#include "game/render/gl/gl_device_setup.h"
#include "generated/default/guest_class.h"
#include "recording_service.h"

namespace korvend::core::test {
namespace {

struct LoopScript {
  bool init_result = true;
  int ready_from_call = 1;  // IsReady returns true from this call on
  int loop_stops_on_call = 1;  // the loop handler clears itself on this call
  int ready_calls = 0;
  int loop_calls = 0;
};
LoopScript g_script;

void RecordingLoopHandler() {
  Record("loop handler");
  if (++g_script.loop_calls == g_script.loop_stops_on_call) SetAppLoopHandler(0);
}
void RecordingFrameHandler() { Record("frame handler"); }

// The application's own operations behind a record of each call; Init,
// IsReady and Shutdown only record.
bool RecordingInit(GuestPtr<GameApp> /*app*/) {
  Record("init");
  return g_script.init_result;
}
bool RecordingIsReady(GuestPtr<GameApp> /*app*/) {
  Record("ready");
  return ++g_script.ready_calls >= g_script.ready_from_call;
}
bool RecordingPump(GuestPtr<GameApp> app) {
  Record("pump");
  return PumpGameApp(app);
}
void RecordingBegin(GuestPtr<GameApp> app) {
  Record("begin");
  BeginGameAppFrame(app);
}
void RecordingUpdate(GuestPtr<GameApp> app) {
  Record("update");
  UpdateGameAppFrame(app);
}
void RecordingEnd(GuestPtr<GameApp> app) {
  Record("end");
  EndGameAppFrame(app);
}
void RecordingShutdown(GuestPtr<GameApp> /*app*/) { Record("shutdown"); }

constexpr GuestFunctionDef kLoopFunctions[] = {
    GUEST_FUNCTION(RecordingLoopHandler), GUEST_FUNCTION(RecordingFrameHandler), GUEST_FUNCTION(RecordingInit),
    GUEST_FUNCTION(RecordingIsReady),     GUEST_FUNCTION(RecordingPump),         GUEST_FUNCTION(RecordingBegin),
    GUEST_FUNCTION(RecordingUpdate),      GUEST_FUNCTION(RecordingEnd),          GUEST_FUNCTION(RecordingShutdown),
};

constexpr std::array<PPCFunc*, kAppSlotCount> kRecordingAppSlots = {
    GuestSlot<&RecordingInit>(),   GuestSlot<&RecordingIsReady>(),  GuestSlot<&RecordingPump>(),
    GuestSlot<&RecordingBegin>(),  GuestSlot<&RecordingUpdate>(),   GuestSlot<&RecordingEnd>(),
    GuestSlot<&RecordingShutdown>(), nullptr,                       GuestSlot<&RunGameApp>(),
};

using EventList = std::vector<std::string>;

void Append(EventList& events, const EventList& more) { events.insert(events.end(), more.begin(), more.end()); }

EventList PumpEvents() { return {"pump", "service step", "loop handler"}; }

EventList FrameEvents(bool frame_handler) {
  EventList events = {"begin", "update", "service draw"};
  if (frame_handler) events.push_back("frame handler");
  Append(events, {"service post-draw", "end"});
  return events;
}

class AppLoopTest : public AppFixture {
 public:
  AppLoopTest() : AppFixture({kLoopFunctions, kRecordingServiceFunctions}) {}

  void SetUp() override {
    AppFixture::SetUp();
    g_script = {};
  }

  // Runs RunGameApp on an object whose class records every operation.
  void RunRecordingApp() {
    uint32_t app = GuestBlock(sizeof(GameApp));
    GuestRecord<GameApp>(app)->base.class_table = ClassTable(kRecordingAppSlots);
    CallVirtual(app, kAppRunSlot);
  }
};

TEST_F(AppLoopTest, InitThatFailsEndsTheRunWithoutReadinessPumpOrShutdown) {
  g_script.init_result = false;
  SetAppLoopHandler(GuestAddressOf<&RecordingLoopHandler>());
  RunRecordingApp();
  EXPECT_EQ(Events(), EventList{"init"});
}

// Every frame is pump (services, then the loop handler), begin, update
// (service draws, frame handler, post-draws), end; the pump after which the
// loop handler is 0 ends the loop and no frame follows it. While a frame
// handler is installed, the frame's begin and end leave clearing and
// presenting to it.
TEST_F(AppLoopTest, FramesRunInOrderUntilALoopHandlerIsGoneAfterAPump) {
  struct Case {
    int frames_until_stop;
    bool frame_handler;
  } cases[] = {{1, true}, {3, true}, {3, false}};
  StartRecordingService(*this, 1);
  ASSERT_EQ(render::InitGraphicsDevice(), 1u);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frames_until_stop << " pumps, frame handler " << c.frame_handler);
    g_script = {.ready_from_call = 2, .loop_stops_on_call = c.frames_until_stop};
    Events().clear();
    SetAppLoopHandler(GuestAddressOf<&RecordingLoopHandler>());
    SetAppFrameHandler(c.frame_handler ? GuestAddressOf<&RecordingFrameHandler>() : 0);
    uint32_t presented = SwapsQueued();

    RunRecordingApp();

    EventList expected = {"init", "ready", "ready"};
    for (int pump = 1; pump <= c.frames_until_stop; ++pump) {
      Append(expected, PumpEvents());
      if (pump < c.frames_until_stop) Append(expected, FrameEvents(c.frame_handler));
    }
    expected.push_back("shutdown");
    EXPECT_EQ(Events(), expected);
    uint32_t frames_drawn = static_cast<uint32_t>(c.frames_until_stop - 1);
    EXPECT_EQ(SwapsQueued() - presented, c.frame_handler ? 0u : frames_drawn);
  }
}

}  // namespace
}  // namespace korvend::core::test
