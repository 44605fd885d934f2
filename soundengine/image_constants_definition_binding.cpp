/*
 * Defines the messages for a sound instance that fails to bind to its definition, with a separate
 * text for a failed lookup by name, by key and by row, and lists them for the caller as a span of
 * global pointers.
 */
#include "soundengine/objects/definition_binding_texts.h"

namespace korvend::soundengine {

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTextBindNoDefinition, "Sound instance: the definition could not be created");
ENGINE_TEXT(kTextBindNameNotFound, "Sound instance: no definition of that name");
ENGINE_TEXT(kTextBindAltKeyNotFound, "Sound instance: no definition of that key");
ENGINE_TEXT(kTextBindRowNotFound, "Sound instance: no definition at that row");
// Not the same failure as the three lookups above: here there is no table to search at all.
ENGINE_TEXT(kTextBindNoTable, "Sound instance: no table to bind from");
ENGINE_TEXT(kTextBindNullDefinition, "Sound instance: no definition to bind");
ENGINE_TEXT(kTextBindDefinitionWithoutTable, "Sound instance: the definition has no source table");

#undef ENGINE_TEXT

std::span<GuestGlobalBase* const> DefinitionBindingTextGuestGlobals() {
  // Holds addresses, not copies, so the list refers to the same objects that other code uses by
  // name.
  static GuestGlobalBase* const globals[] = {
      &kTextBindNoDefinition,   &kTextBindNameNotFound,   &kTextBindAltKeyNotFound,
      &kTextBindRowNotFound,    &kTextBindNoTable,        &kTextBindNullDefinition,
      &kTextBindDefinitionWithoutTable,
  };
  return globals;
}

}  // namespace korvend::soundengine
