/*
 * Holds the failure texts and the float constants for reading rows of a sound table set. The texts
 * separate a table that is absent from a row or wave data that lies outside its bounds.
 * TableRowConstantGuestGlobals lists both sorts in one span, texts first.
 */
#include "soundengine/sounds/table_row_constants.h"

namespace korvend::soundengine {

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTextNoTemplateTable, "Sound table set: no template table for the template");
ENGINE_TEXT(kTextNoDefinitionTable, "Sound table set: no definition table for the definition");
ENGINE_TEXT(kTextDefinitionRowOutside, "Sound table set: no definition row of that number");
ENGINE_TEXT(kTextNoWaveTable, "Sound table set: no wave table for the wave");
ENGINE_TEXT(kTextWaveDataOutside, "Sound table set: the wave's data lies outside the file");
ENGINE_TEXT(kTextNoIdTable, "Sound table set: no id table for the id");

#undef ENGINE_TEXT

// A factor of 1 leaves a value as it is, whereas kArrayScale divides by a thousand: 1500 stays
// 1500 with the first and becomes about 1.5 with the second.
ImageConstant<be_f32> kColumnScale{"kColumnScale", be_f32{1.0f}};
ImageConstant<be_f32> kArrayScale{"kArrayScale", be_f32{0.001f}};
// The two defaults differ, 0 here and 1 in kFloatDefaultB, so swapping them changes the result
// wherever a default is used.
ImageConstant<be_f32> kFloatDefaultA{"kFloatDefaultA", be_f32{0.0f}};
ImageConstant<be_f32> kFloatDefaultB{"kFloatDefaultB", be_f32{1.0f}};

std::span<GuestGlobalBase* const> TableRowConstantGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kTextNoTemplateTable, &kTextNoDefinitionTable, &kTextDefinitionRowOutside, &kTextNoWaveTable,
      &kTextWaveDataOutside, &kTextNoIdTable,         &kColumnScale,              &kArrayScale,
      &kFloatDefaultA,       &kFloatDefaultB,
  };
  return globals;
}

}  // namespace korvend::soundengine
