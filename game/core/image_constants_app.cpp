/*
 * Defines the two class tables of the application object and the constants used for its first
 * frame and its final launch. Each table's order has to match AppSlot, because CallVirtual picks a
 * function by slot number: slot 5, at byte offset 20, holds EndAppFrame in one table and
 * EndGameAppFrame in the other. The constructors store a table's address in the object, and
 * RunGameApp then reaches the functions through it. The framework's table has null in slots 4 and
 * 8, so an object carrying that table cannot be run.
 */
#include "game/core/image_constants_app.h"

#include "game/core/game_app.h"

namespace korvend::core {

// The framework leaves the per-frame update and the run to the derived class.
GuestClassTable<kAppSlotCount> kAppFrameworkClass{"kAppFrameworkClass",
                                                  {
                                                      GuestSlot<&InitAppFramework>(),
                                                      GuestSlot<&IsAppReady>(),
                                                      GuestSlot<&PumpAppFramework>(),
                                                      GuestSlot<&BeginAppFrame>(),
                                                      nullptr,
                                                      GuestSlot<&EndAppFrame>(),
                                                      GuestSlot<&ShutdownAppFramework>(),
                                                      GuestSlot<&DestroyAppFramework>(),
                                                      nullptr,
                                                  }};

// The readiness test is the framework's.
GuestClassTable<kAppSlotCount> kGameAppClass{"kGameAppClass",
                                             {
                                                 GuestSlot<&InitGameApp>(),
                                                 GuestSlot<&IsAppReady>(),
                                                 GuestSlot<&PumpGameApp>(),
                                                 GuestSlot<&BeginGameAppFrame>(),
                                                 GuestSlot<&UpdateGameAppFrame>(),
                                                 GuestSlot<&EndGameAppFrame>(),
                                                 GuestSlot<&ShutdownGameApp>(),
                                                 GuestSlot<&DestroyGameApp>(),
                                                 GuestSlot<&RunGameApp>(),
                                             }};

// Black, opaque: the first frame shows nothing of the game.
ImageConstant<be_f32> kStartupClearShade{"kStartupClearShade", be_f32{0.0f}};
// PresentStartupFrame passes this as the last argument of glClearColor and the shade as the first
// three, giving (0, 0, 0, 1).
ImageConstant<be_f32> kStartupClearAlpha{"kStartupClearAlpha", be_f32{1.0f}};

// Ending the title starts its own image afresh.
ImageConstant<ImageText<32>> kLaunchImagePath{"kLaunchImagePath", MakeImageText<32>("game:\\default.xex")};

}  // namespace korvend::core
