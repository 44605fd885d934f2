#pragma once
// The constants of the table set's row readers in the title image: the
// scales of 16-bit columns, the float defaults of the fields narrower
// tables lack, and the texts of the lookups' reports.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "soundengine/engine_texts.h"

#include <span>

namespace korvend::soundengine {

// Most 16-bit template columns carry milliseconds and hertz as they are.
extern ImageConstant<be_f32> kColumnScale;
// Array and level columns hold thousandths: 1,000 is unity.
extern ImageConstant<be_f32> kArrayScale;
// The unset value of the optional float fields and of the range test.
extern ImageConstant<be_f32> kFloatDefaultA;
// The second default of the range fields.
extern ImageConstant<be_f32> kFloatDefaultB;

extern ImageConstant<EngineText> kTextNoTemplateTable;
extern ImageConstant<EngineText> kTextNoDefinitionTable;
extern ImageConstant<EngineText> kTextDefinitionRowOutside;
extern ImageConstant<EngineText> kTextNoWaveTable;
extern ImageConstant<EngineText> kTextWaveDataOutside;
extern ImageConstant<EngineText> kTextNoIdTable;

std::span<GuestGlobalBase* const> TableRowConstantGuestGlobals();

}  // namespace korvend::soundengine
