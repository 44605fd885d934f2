#pragma once
// The load requests that the initialisers ready before main: each gets
// InitLoadRequest (or, for the one in initialised data, the same words
// written directly) and a stub that releases it at exit.

#include "game/data/load_request.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::globals {

extern ImageConstant<data::LoadRequest> kStaticLoadRequest;  // 0x82510760
extern GuestGlobal<data::LoadRequest> gStageLoadRequestA;    // 0x84AE18F8

// The sprite-package slots' two requests, slot by slot.
void InitSpritePackageRequests();
void ReleaseSpritePackageRequests();

std::span<GuestGlobalBase* const> LoadRequestRowGlobals();
std::span<const GuestFunctionDef> LoadRequestRowFunctions();

}  // namespace korvend::globals
