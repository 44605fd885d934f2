#pragma once
// Texts of the engine's read-only data that bank sound handles tag their
// blocks with and report (image_constants_bank_sound_handles.cpp).

#include "soundengine/engine_texts.h"

#include <span>

namespace korvend::soundengine {

extern ImageConstant<EngineText> kTagBankSoundHandle;
extern ImageConstant<EngineText> kTextHandleNoMemory;
extern ImageConstant<EngineText> kTextHandleRowNotFound;
extern ImageConstant<EngineText> kTextHandleRowWithoutBody;
extern ImageConstant<EngineText> kTextHandleNoSoundObject;
extern ImageConstant<EngineText> kTextHandleStillReferenced;

std::span<GuestGlobalBase* const> BankSoundHandleTextGuestGlobals();

}  // namespace korvend::soundengine
