/*
 * Defines the tags, messages and delivery factor of the file stream feeder, and the function table
 * through which a stream file device is called. The table ties each slot number to one device
 * function, and StreamFileDeviceTable gives out its address. Texts, factor and table are then
 * listed together in one span.
 */
#include "soundengine/stream/feeder_texts.h"
#include "soundengine/stream/stream_file_device.h"

namespace korvend::soundengine {

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTagFileStreamFeeder, "FileStreamFeeder");
ENGINE_TEXT(kTagFeederGatherElements, "FeederGatherElements");
ENGINE_TEXT(kTextFeederNoStreamSystem, "File stream feeder: no stream system");
ENGINE_TEXT(kTextFeederBadArgument, "File stream feeder: no span ring");
ENGINE_TEXT(kTextFeederNoMemory, "File stream feeder: no memory");
ENGINE_TEXT(kTextFeederNoChain, "File stream feeder: no buffer chain");
ENGINE_TEXT(kTextFeederNoDevice, "File stream feeder: no stream device");
ENGINE_TEXT(kTextFeederReleasedWithoutBuffer, "File stream feeder: released bytes without a buffer");
ENGINE_TEXT(kTagStreamFileDevice, "StreamFileDevice");
ENGINE_TEXT(kTextDeviceNoMemory, "Stream file device: no memory");
ENGINE_TEXT(kTextDeviceNoSource, "Stream file device: no file source");
ENGINE_TEXT(kTextDeviceBadElements, "Stream file device: no gather elements");

#undef ENGINE_TEXT

// 1/32 is 0.03125, a power of two, so be_f32 starts from an exact value: 32 times the factor is
// exactly 1.
ImageConstant<be_f32> kFeederDeliveryFactor{"kFeederDeliveryFactor", be_f32{1.0f / 32.0f}};

// The order is the interface, as a slot is found by position: release is 0, open 1, close 2, read
// 3, seek 4, service 5 and status 6. Swapping two entries still compiles if their types allow it,
// but calls the wrong function.
GuestClassTable<kStreamDeviceSlots> kStreamFileDeviceTable{
    "kStreamFileDeviceTable",
    {GuestSlot<&ReleaseStreamFileDevice>(), GuestSlot<&OpenStreamFileDevice>(), GuestSlot<&CloseStreamFileDevice>(),
     GuestSlot<&ReadStreamFileDevice>(), GuestSlot<&SeekStreamFileDevice>(), GuestSlot<&ServiceStreamFileDevice>(),
     GuestSlot<&GetStreamFileDeviceStatus>()}};

// Asks the table for its address on each call and keeps no copy of it.
uint32_t StreamFileDeviceTable() { return kStreamFileDeviceTable.address(); }

std::span<GuestGlobalBase* const> FeederConstantGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kTagFileStreamFeeder,    &kTagFeederGatherElements,   &kTextFeederNoStreamSystem,
      &kTextFeederBadArgument,  &kTextFeederNoMemory,        &kTextFeederNoChain,
      &kTextFeederNoDevice,     &kTextFeederReleasedWithoutBuffer, &kTagStreamFileDevice,
      &kTextDeviceNoMemory,     &kTextDeviceNoSource,        &kTextDeviceBadElements,
      &kFeederDeliveryFactor,   &kStreamFileDeviceTable,
  };
  return globals;
}

}  // namespace korvend::soundengine
