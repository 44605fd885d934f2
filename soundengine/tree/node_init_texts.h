#pragma once
// Texts of the engine's read-only data that the initialisations of sound
// nodes, leaves and containers report with (image_constants_node_init.cpp).

#include "soundengine/engine_texts.h"

#include <span>

namespace korvend::soundengine {

extern ImageConstant<EngineText> kTextNodeNoLinkObject;
extern ImageConstant<EngineText> kTextNodeTooManyLinkLines;
extern ImageConstant<EngineText> kTextNodeLinkNameNotFound;
extern ImageConstant<EngineText> kTextNodeLinkRefused;
extern ImageConstant<EngineText> kTextLeafStreamNotFound;
extern ImageConstant<EngineText> kTextLeafZeroRate;
extern ImageConstant<EngineText> kTextLeafBadChannelCount;
extern ImageConstant<EngineText> kTextLeafBadCodingKind;
extern ImageConstant<EngineText> kTextContainerTooDeep;
extern ImageConstant<EngineText> kTextContainerChildKeyNotFound;
extern ImageConstant<EngineText> kTextContainerChildBadKind;
extern ImageConstant<EngineText> kTextContainerChildNotCreated;
extern ImageConstant<EngineText> kTextContainerBadMode;

std::span<GuestGlobalBase* const> NodeInitTextGuestGlobals();

}  // namespace korvend::soundengine
