#pragma once
// Image constants of the file stream feeder and the stream file device:
// report texts, allocation tags, the device's operation table and the
// delivery-limit factor (image_constants_feeder.cpp).

#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "soundengine/engine_texts.h"
#include "soundengine/stream/file_stream_feeder.h"

#include <span>

namespace korvend::soundengine {

extern ImageConstant<EngineText> kTagFileStreamFeeder;
extern ImageConstant<EngineText> kTagFeederGatherElements;
extern ImageConstant<EngineText> kTextFeederNoStreamSystem;
extern ImageConstant<EngineText> kTextFeederBadArgument;
extern ImageConstant<EngineText> kTextFeederNoMemory;
extern ImageConstant<EngineText> kTextFeederNoChain;
extern ImageConstant<EngineText> kTextFeederNoDevice;
extern ImageConstant<EngineText> kTextFeederReleasedWithoutBuffer;
extern ImageConstant<EngineText> kTagStreamFileDevice;
extern ImageConstant<EngineText> kTextDeviceNoMemory;
extern ImageConstant<EngineText> kTextDeviceNoSource;
extern ImageConstant<EngineText> kTextDeviceBadElements;
// The share of a chain's rate (bits per second) that may wait with the
// consumer: 1/32, a quarter second of bytes.
extern ImageConstant<be_f32> kFeederDeliveryFactor;
extern GuestClassTable<kStreamDeviceSlots> kStreamFileDeviceTable;

std::span<GuestGlobalBase* const> FeederConstantGuestGlobals();

}  // namespace korvend::soundengine
