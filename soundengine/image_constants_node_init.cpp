/*
 * Defines the messages for building the sound tree: link lines of a node, the wave behind a leaf,
 * and the children of a container. Each group has its own prefix, so a message shows which kind of
 * node failed. The function at the end returns them all as one span.
 */
#include "soundengine/tree/node_init_texts.h"

namespace korvend::soundengine {

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTextNodeNoLinkObject, "Sound node: the link object could not be created");
ENGINE_TEXT(kTextNodeTooManyLinkLines, "Sound node: too many link lines (most, lines)");
// This text and the next both name the line, but differ in cause: no object has the line's name,
// or the object was found and the link refused it.
ENGINE_TEXT(kTextNodeLinkNameNotFound, "Sound node: no object of the link line's name (line)");
ENGINE_TEXT(kTextNodeLinkRefused, "Sound node: the link object refused the line's object (line)");
ENGINE_TEXT(kTextLeafStreamNotFound, "Sound leaf: no wave of the stream id (id)");
ENGINE_TEXT(kTextLeafZeroRate, "Sound leaf: the wave's rate is 0 (rate)");
// Both ends are allowed: 1 and 8 channels pass, 0 and 9 do not.
ENGINE_TEXT(kTextLeafBadChannelCount, "Sound leaf: channel count outside 1 to 8 (channels)");
ENGINE_TEXT(kTextLeafBadCodingKind, "Sound leaf: unknown coding kind of the wave");
ENGINE_TEXT(kTextContainerTooDeep, "Sound container: the tree is too deep (levels)");
// The child messages follow the steps of making a child: find its row by key, check the row's
// kind, then create it.
ENGINE_TEXT(kTextContainerChildKeyNotFound, "Sound container: no row of the child key (key)");
ENGINE_TEXT(kTextContainerChildBadKind, "Sound container: a child row of unknown kind");
ENGINE_TEXT(kTextContainerChildNotCreated, "Sound container: a child was not created");
ENGINE_TEXT(kTextContainerBadMode, "Sound container: unknown play mode");

#undef ENGINE_TEXT

std::span<GuestGlobalBase* const> NodeInitTextGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kTextNodeNoLinkObject,         &kTextNodeTooManyLinkLines,  &kTextNodeLinkNameNotFound,
      &kTextNodeLinkRefused,          &kTextLeafStreamNotFound,    &kTextLeafZeroRate,
      &kTextLeafBadChannelCount,      &kTextLeafBadCodingKind,     &kTextContainerTooDeep,
      &kTextContainerChildKeyNotFound, &kTextContainerChildBadKind, &kTextContainerChildNotCreated,
      &kTextContainerBadMode,
  };
  return globals;
}

}  // namespace korvend::soundengine
