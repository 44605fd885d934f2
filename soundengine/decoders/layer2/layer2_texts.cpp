/*
 * Defines the report texts and the allocation tag of the frame stream decoder as image constants
 * and returns them as a list of guest globals.
 */
#include "soundengine/decoders/layer2/layer2_texts.h"

namespace korvend::soundengine {

// The stringised name gives each constant its own identifier as its text name, so the two cannot
// drift apart.
#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTagFrameStreamDecoder, "FrameStreamDecoder");
ENGINE_TEXT(kTextFrameDecoderNoMemory, "Frame stream decoder: no memory for the decoder");
ENGINE_TEXT(kTextFrameDecoderNoInterfaces, "Frame stream decoder: the stream interfaces could not be built");
ENGINE_TEXT(kTextFrameDecoderNoInstance, "Frame stream decoder: the decoder instance could not be created");
ENGINE_TEXT(kTextFrameDecoderWrongVersion, "Frame stream decoder: the stream header is not of version 6");
ENGINE_TEXT(kTextFrameDecoderBadHeader, "Frame stream decoder: bad values in the stream header");
ENGINE_TEXT(kTextFrameDecoderChannels, "Frame stream decoder: only single-channel streams are decoded");
ENGINE_TEXT(kTextFrameDecoderAllocationTable,
            "Frame stream decoder: refused, no allocation table for the rate and bit rate");
ENGINE_TEXT(kTextFrameDecoderOutputBits, "Frame decoder: samples are 32-bit floats; the width is kept");

#undef ENGINE_TEXT

// Lists all nine constants defined above; a new text has to be added here by hand as well as
// defined. The array is static because the returned span only points at it.
std::span<GuestGlobalBase* const> Layer2TextGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kTagFrameStreamDecoder,        &kTextFrameDecoderNoMemory,   &kTextFrameDecoderNoInterfaces,
      &kTextFrameDecoderNoInstance,   &kTextFrameDecoderWrongVersion, &kTextFrameDecoderBadHeader,
      &kTextFrameDecoderChannels,     &kTextFrameDecoderOutputBits, &kTextFrameDecoderAllocationTable,
  };
  return globals;
}

}  // namespace korvend::soundengine
