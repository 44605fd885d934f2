#pragma once
// Image constants of the engine's set-up and its sound file registry: the
// report texts and the default configuration record
// (image_constants_setup.cpp).

#include "generated/default/be.h"
#include "soundengine/engine_texts.h"
#include "soundengine/setup/engine_setup.h"

#include <cstddef>
#include <span>

namespace korvend::soundengine {

extern ImageConstant<EngineSetupConfig> kDefaultEngineSetupConfig;

extern ImageConstant<EngineText> kTextEngineConfigArgument;
extern ImageConstant<EngineText> kTextEngineNoNameStorage;
extern ImageConstant<EngineText> kTextEngineSizeArgument;
extern ImageConstant<EngineText> kTextEngineAlreadyInitialised;
extern ImageConstant<EngineText> kTextEngineNotInitialised;
extern ImageConstant<EngineText> kTextEngineBufferTooSmall;
extern ImageConstant<EngineText> kTextEngineSizeWithoutBuffer;
extern ImageConstant<EngineText> kTextEngineNoWorkMemory;
extern ImageConstant<EngineText> kTextEngineLayoutTooSmall;
extern ImageConstant<EngineText> kTextEngineBadThreadingMode;
extern ImageConstant<EngineText> kTextRegistryInitialised;
extern ImageConstant<EngineText> kTextRegistryBadCount;
extern ImageConstant<EngineText> kTextRegistryTooSmall;
extern ImageConstant<EngineText> kTextRegistryNotInitialised;
extern ImageConstant<EngineText> kTextRegistryIdCountNegative;
extern ImageConstant<EngineText> kTextRegistryQueryArgument;
extern ImageConstant<EngineText> kTextRegistrySizeArgument;
// In a name, the marker of an entry number that follows it directly.
extern ImageConstant<EngineText> kTextRegistryIndexMarker;
inline constexpr size_t kRegistryIndexMarkerLength = 3;
extern ImageConstant<EngineText> kTagAsyncFileReader;
extern ImageConstant<EngineText> kTextFileReaderNoMemory;
extern ImageConstant<EngineText> kTextFileReaderOpenFailed;
extern ImageConstant<EngineText> kTextFileReaderBadState;

std::span<GuestGlobalBase* const> SetupConstantGuestGlobals();

}  // namespace korvend::soundengine
