/*
 * Defines the tags and failure texts for the sound tree's leaves, containers and use entries, and
 * returns them as one span. Each of the three object types has its own tag and its own
 * out-of-memory text.
 */
#include "soundengine/tree/sound_node_texts.h"

namespace korvend::soundengine {

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTagSoundLeaf, "SoundLeaf");
ENGINE_TEXT(kTagSoundContainer, "SoundContainer");
ENGINE_TEXT(kTagNodeUseEntry, "NodeUseEntry");
ENGINE_TEXT(kTextSoundLeafNoMemory, "Sound leaf: no memory for the leaf");
ENGINE_TEXT(kTextSoundContainerNoMemory, "Sound container: no memory for the container");
ENGINE_TEXT(kTextNodeUseEntryNoMemory, "Sound node: no memory for a use entry");
// Leaf and container are the two kinds this wording admits, so adding a third kind of node means
// changing the text as well.
ENGINE_TEXT(kTextSoundNodeUnknownKind, "Sound node: the definition row's kind is neither a leaf nor a container");

#undef ENGINE_TEXT

std::span<GuestGlobalBase* const> SoundNodeTextGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kTagSoundLeaf,
      &kTagSoundContainer,
      &kTagNodeUseEntry,
      &kTextSoundLeafNoMemory,
      &kTextSoundContainerNoMemory,
      &kTextNodeUseEntryNoMemory,
      &kTextSoundNodeUnknownKind,
  };
  return globals;
}

}  // namespace korvend::soundengine
