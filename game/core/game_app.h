#pragma once
// The spine of the title: its main function, the application object that main
// creates, and the frame loop that drives every frame through the object's
// virtual operations until the game asks to stop.
//
// Two words of the AppState block decide what a frame does: the loop handler
// (the game's logic, run by the pump) and the frame handler (the game's
// drawing, run by the frame update). The loop ends at the first pump after
// which the loop handler is 0; clearing it is how the game or the platform
// layer ends the run. While a frame handler is installed it clears and
// presents by itself, so the frame's begin and end do neither.

#include "game/core/app_framework.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::core {

struct GameApp {
  AppFramework base;
  be_u32 word3;  // 0
};
KORVEND_RECORD_SIZE(GameApp, 16);
KORVEND_FIELD_AT(GameApp, base, 0);
KORVEND_FIELD_AT(GameApp, word3, 12);

// The title's main, called once by the C run-time start-up with the split
// command line: makes the application object and runs it. Returns 0; the
// object is never destroyed. A failed allocation of the object raises the
// out-of-memory exception out of here.
int32_t GuestMain(int32_t argc, GuestPtr<GuestPtr<char>> argv);

// The framework's constructor (words 6, 0), then the application's table,
// word 3 = 0, and argc and argv into the AppState block.
void ConstructGameApp(GuestPtr<GameApp> app, int32_t argc, GuestPtr<GuestPtr<char>> argv);
// Reinstalls the application's table and runs the framework's destructor;
// frees the object when bit 0 of `flags` is set.
void DestroyGameApp(GuestPtr<GameApp> app, uint32_t flags);

// Store a guest code address (0: none) into the AppState block.
void SetAppLoopHandler(uint32_t handler);
void SetAppFrameHandler(uint32_t handler);

// Starts the game with the argc and argv of the AppState block.
void StartGameFromArgs();

// Virtual operations of the application object.
//
// Run: Init (false: return at once, no Shutdown), IsReady until true, then
// while Pump returns true: BeginFrame, UpdateFrame, EndFrame; then Shutdown.
void RunGameApp(GuestPtr<GameApp> app);
// The framework's start-up, the heap set, the option records, the event
// table and the game's start.
bool InitGameApp(GuestPtr<GameApp> app);
// The framework's pump, the option refresh, the controller poll, the
// services' update and the loop handler; whether the loop handler is still
// installed afterwards.
bool PumpGameApp(GuestPtr<GameApp> app);
// The framework's clear, only while no frame handler is installed.
void BeginGameAppFrame(GuestPtr<GameApp> app);
// The services' draws, the frame handler, the services' post-draws.
void UpdateGameAppFrame(GuestPtr<GameApp> app);
// The framework's present, only while no frame handler is installed.
void EndGameAppFrame(GuestPtr<GameApp> app);
// Stops every service and updates the services until none is finishing,
// clears the loader flag and the service list, then shuts the framework
// down, which does not return.
[[noreturn]] void ShutdownGameApp(GuestPtr<GameApp> app);

}  // namespace korvend::core
