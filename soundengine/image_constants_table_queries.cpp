/*
 * Defines the texts for queries on a sound table set that find nothing or reach a limit, and lists
 * them in one span.
 */
#include "soundengine/sounds/table_set_query_texts.h"

namespace korvend::soundengine {

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTextNoChildLine, "Sound table set: the template has no child line of that number");
ENGINE_TEXT(kTextNoTemplateWave, "Sound table set: the template's wave is not in the wave table");
ENGINE_TEXT(kTextObjectIndexOutside, "Sound table set: no object of that number");
// One text stands for two limits, so a report does not show which was hit: a chain of 17 nested
// templates passes the first, while a shallow but wide tree can pass the second.
ENGINE_TEXT(kTextTemplatesTooDeep, "Sound table set: templates nested past 16 levels or 1,024 visits");
ENGINE_TEXT(kTextVariableNamesFull, "Sound table set: the variable name array is full");

#undef ENGINE_TEXT

std::span<GuestGlobalBase* const> TableSetQueryTextGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kTextNoChildLine, &kTextNoTemplateWave, &kTextObjectIndexOutside, &kTextTemplatesTooDeep,
      &kTextVariableNamesFull,
  };
  return globals;
}

}  // namespace korvend::soundengine
