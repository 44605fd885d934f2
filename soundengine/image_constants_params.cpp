/*
 * Defines the float factors and the texts for parameter curves as image constants and hands out
 * their addresses in one span. Each object pairs its own identifier, as a string, with its value.
 * The span holds pointers to the common base GuestGlobalBase, so code that walks it can treat
 * floats and texts alike. Nothing ties a definition to the list below, so a new constant needs an
 * entry in both places.
 */
#include "soundengine/params/params_constants.h"

namespace korvend::soundengine {

ImageConstant<be_f32> kParamMultiplicativeNeutral{"kParamMultiplicativeNeutral", be_f32{1.0f}};
// Maps the unsigned 16-bit range onto 0 to 1 with both ends reached: 0 gives 0, 32768 gives about
// 0.500008 and 65535 gives 1. A factor of 1/65536 would leave the top value just below 1.
ImageConstant<be_f32> kCurveSampleScale{"kCurveSampleScale", be_f32{1.0f / 65535.0f}};

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTagCurveSet, "ParameterCurveSet");
ENGINE_TEXT(kTagCurveArray, "ParameterCurveSet curves");
ENGINE_TEXT(kTagCurve, "ParameterCurve");
ENGINE_TEXT(kTagCurvePoints, "ParameterCurve points");
ENGINE_TEXT(kTextCurveSetNoMemory, "Curve set: no memory for the set");
ENGINE_TEXT(kTextCurveSetTableOpen, "Curve set: the curve-set table does not open");
ENGINE_TEXT(kTextCurveSetTableReopen, "Curve set: the curve-set table does not open a second time");
ENGINE_TEXT(kTextCurveArrayNoMemory, "Curve set: no memory for the curve array");
ENGINE_TEXT(kTextCurveNotMade, "Curve set: a curve of the table could not be made");
ENGINE_TEXT(kTextCurveNoMemory, "Curve: no memory for the curve");
ENGINE_TEXT(kTextCurvePointTableOpen, "Curve: the point table does not open");
ENGINE_TEXT(kTextCurvePointTableReopen, "Curve: the point table does not open a second time");
ENGINE_TEXT(kTextCurvePointsNoMemory, "Curve: no memory for the points");

#undef ENGINE_TEXT

std::span<GuestGlobalBase* const> ParamConstantGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kParamMultiplicativeNeutral, &kCurveSampleScale,          &kTagCurveSet,
      &kTagCurveArray,              &kTagCurve,                  &kTagCurvePoints,
      &kTextCurveSetNoMemory,       &kTextCurveSetTableOpen,     &kTextCurveSetTableReopen,
      &kTextCurveArrayNoMemory,     &kTextCurveNotMade,          &kTextCurveNoMemory,
      &kTextCurvePointTableOpen,    &kTextCurvePointTableReopen, &kTextCurvePointsNoMemory,
  };
  return globals;
}

}  // namespace korvend::soundengine
