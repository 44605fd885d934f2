#pragma once
// The application framework: the base class of the application object. It
// owns the order in which the platform layer comes up (memory pool, platform
// services, files, audio, graphics, one empty frame) and goes down (one last
// empty frame, audio, files, network, then the launch of another image), the
// per-frame notification pump and the default frame begin (clear) and end
// (present). The application object derives from it and calls these from its
// own virtual operations.

#include "game/core/app_steps.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::core {

struct AppFramework {
  be_u32 class_table;
  be_u32 word1;  // 6; nothing reads it
  be_u32 word2;  // 0
};
KORVEND_RECORD_SIZE(AppFramework, 12);
KORVEND_FIELD_AT(AppFramework, class_table, 0);
KORVEND_FIELD_AT(AppFramework, word1, 4);
KORVEND_FIELD_AT(AppFramework, word2, 8);

// Virtual slots of the application classes (byte offset 4 x slot).
enum AppSlot : uint32_t {
  kAppInitSlot = 0,         // (this) -> bool: start-up succeeded
  kAppIsReadySlot = 1,      // (this) -> bool: ready to enter the frame loop
  kAppPumpSlot = 2,         // (this) -> bool: keep looping
  kAppBeginFrameSlot = 3,   // (this)
  kAppUpdateFrameSlot = 4,  // (this)
  kAppEndFrameSlot = 5,     // (this)
  kAppShutdownSlot = 6,     // (this); does not return
  kAppDestroySlot = 7,      // (this, flags): deleting destructor; nothing calls it
  kAppRunSlot = 8,          // (this)
};
constexpr uint32_t kAppSlotCount = 9;

constexpr uint32_t kAppWord1 = 6;

// Base table, word 1 = 6, word 2 = 0.
void ConstructAppFramework(GuestPtr<AppFramework> app);
// Reinstalls the base table: the body that both destructors share.
void DestructAppFramework(GuestPtr<AppFramework> app);
// Destructs, then frees the object when bit 0 of `flags` is set.
void DestroyAppFramework(GuestPtr<AppFramework> app, uint32_t flags);

// Brings the platform layer up in its fixed order and presents one empty
// frame. No step's result is tested: always true.
bool InitAppFramework(GuestPtr<AppFramework> app);
// The readiness test; nothing has to become ready, so true at once.
bool IsAppReady(GuestPtr<AppFramework> app);
// The platform's notification poll; always true.
bool PumpAppFramework(GuestPtr<AppFramework> app);
// Clears colour, depth and stencil.
void BeginAppFrame(GuestPtr<AppFramework> app);
// Presents.
void EndAppFrame(GuestPtr<AppFramework> app);
// One last empty frame, audio, files and network down, then the launch of
// the image that the title image names: the title ends there.
[[noreturn]] void ShutdownAppFramework(GuestPtr<AppFramework> app);

// The steps of InitAppFramework, in order.
std::span<const AppStep> FrameworkStartupSteps();

}  // namespace korvend::core
