#pragma once
// The float constants that the parameter sets' initialisers copy into their
// records, named by the field they serve first: fog colours and distances,
// the scattering, luminance and level groups and the scene values.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::globals {

extern ImageConstant<be_f32> kParamSetLuminance0;  // 0x82001998
extern ImageConstant<be_f32> kParamSetFogColour0;  // 0x820030C0
extern ImageConstant<be_f32> kParamSetSceneShade0;  // 0x8200597C
extern ImageConstant<be_f32> kParamSetFogColour1;  // 0x82008BF4
extern ImageConstant<be_f32> kParamSetScattering0;  // 0x82008C1C
extern ImageConstant<be_f32> kParamSetFogDistance0;  // 0x82009520
extern ImageConstant<be_f32> kParamSetFogColour2;  // 0x820098F0
extern ImageConstant<be_f32> kParamSetScattering1;  // 0x820098F4
extern ImageConstant<be_f32> kParamSetFogColour3;  // 0x82009938
extern ImageConstant<be_f32> kParamSetScattering2;  // 0x8200993C
extern ImageConstant<be_f32> kParamSetSunLevel0;  // 0x82009974
extern ImageConstant<be_f32> kParamSetSceneShade1;  // 0x820099A8
extern ImageConstant<be_f32> kParamSetScattering3;  // 0x820099AC
extern ImageConstant<be_f32> kParamSetFlashLevel0;  // 0x82013CB0
extern ImageConstant<be_f32> kParamSetSdclVector0;  // 0x82013CBC
extern ImageConstant<be_f32> kParamSetLuminance1;  // 0x82014AD0
extern ImageConstant<be_f32> kParamSetFogColour4;  // 0x82019FD8
extern ImageConstant<be_f32> kParamSetFogColour5;  // 0x82019FF8
extern ImageConstant<be_f32> kParamSetFogStart0;  // 0x8201A088
extern ImageConstant<be_f32> kParamSetFogColour6;  // 0x8201A0AC
extern ImageConstant<be_f32> kParamSetScattering4;  // 0x8201A0B4
extern ImageConstant<be_f32> kParamSetScattering5;  // 0x8201A0E4
extern ImageConstant<be_f32> kParamSetScattering6;  // 0x8201A0F4
extern ImageConstant<be_f32> kParamSetScattering7;  // 0x8201A0F8
extern ImageConstant<be_f32> kParamSetFogColour7;  // 0x8201A0FC
extern ImageConstant<be_f32> kParamSetScattering8;  // 0x8201A100
extern ImageConstant<be_f32> kParamSetFogStart1;  // 0x8201A66C
extern ImageConstant<be_f32> kParamSetFogStart2;  // 0x820208E8
extern ImageConstant<be_f32> kParamSetLuminance2;  // 0x82024F10
extern ImageConstant<be_f32> kParamSetFogColour8;  // 0x820250B4
extern ImageConstant<be_f32> kParamSetFogEnd0;  // 0x82026700
extern ImageConstant<be_f32> kParamSetFogEnd1;  // 0x82026710
extern ImageConstant<be_f32> kParamSetFogStart3;  // 0x82026720
extern ImageConstant<be_f32> kParamSetSdclVector1;  // 0x82027060
extern ImageConstant<be_f32> kParamSetLuminance3;  // 0x82027064
extern ImageConstant<be_f32> kParamSetFogColour9;  // 0x82027068
extern ImageConstant<be_f32> kParamSetSunLevel1;  // 0x8202706C
extern ImageConstant<be_f32> kParamSetFogColour10;  // 0x82027070
extern ImageConstant<be_f32> kParamSetScattering9;  // 0x82027074
extern ImageConstant<be_f32> kParamSetFogColour11;  // 0x82027078
extern ImageConstant<be_f32> kParamSetSceneShade2;  // 0x8202707C
extern ImageConstant<be_f32> kParamSetSunLevel2;  // 0x82027080
extern ImageConstant<be_f32> kParamSetScattering10;  // 0x82027084
extern ImageConstant<be_f32> kParamSetScattering11;  // 0x82027088
extern ImageConstant<be_f32> kParamSetScattering12;  // 0x8202708C
extern ImageConstant<be_f32> kParamSetFogDistance1;  // 0x82027090
extern ImageConstant<be_f32> kParamSetSceneShade3;  // 0x82027094
extern ImageConstant<be_f32> kParamSetSceneShade4;  // 0x82027098
extern ImageConstant<be_f32> kParamSetScattering13;  // 0x8202709C
extern ImageConstant<be_f32> kParamSetFogEnd2;  // 0x820270A0
extern ImageConstant<be_f32> kParamSetSunLevel3;  // 0x820270A4
extern ImageConstant<be_f32> kParamSetFogDistance2;  // 0x820270A8
extern ImageConstant<be_f32> kParamSetFogColour12;  // 0x820270AC
extern ImageConstant<be_f32> kParamSetFogColour13;  // 0x820270B0
extern ImageConstant<be_f32> kParamSetFogColour14;  // 0x820270B4
extern ImageConstant<be_f32> kParamSetScattering14;  // 0x820270B8
extern ImageConstant<be_f32> kParamSetFogColour15;  // 0x820270BC
extern ImageConstant<be_f32> kParamSetSceneShade5;  // 0x820270C0
extern ImageConstant<be_f32> kParamSetScattering15;  // 0x820270C4
extern ImageConstant<be_f32> kParamSetScattering16;  // 0x820270C8
extern ImageConstant<be_f32> kParamSetSceneShade6;  // 0x820270CC
extern ImageConstant<be_f32> kParamSetFogDistance3;  // 0x820270D0
extern ImageConstant<be_f32> kParamSetScattering17;  // 0x820270D4
extern ImageConstant<be_f32> kParamSetSceneShade7;  // 0x820270D8
extern ImageConstant<be_f32> kParamSetSunLevel4;  // 0x820270DC
extern ImageConstant<be_f32> kParamSetScattering18;  // 0x820270E0
extern ImageConstant<be_f32> kParamSetScattering19;  // 0x820270E4
extern ImageConstant<be_f32> kParamSetFogEnd3;  // 0x820270E8
extern ImageConstant<be_f32> kParamSetFogStart4;  // 0x820270EC
extern ImageConstant<be_f32> kParamSetFogColour16;  // 0x820270F0
extern ImageConstant<be_f32> kParamSetFogColour17;  // 0x820270F4
extern ImageConstant<be_f32> kParamSetSceneShade8;  // 0x820270F8
extern ImageConstant<be_f32> kParamSetSunLevel5;  // 0x820270FC
extern ImageConstant<be_f32> kParamSetTintColour0;  // 0x82027100
extern ImageConstant<be_f32> kParamSetLuminance4;  // 0x82027104
extern ImageConstant<be_f32> kParamSetLuminance5;  // 0x82027108
extern ImageConstant<be_f32> kParamSetLuminance6;  // 0x8202710C
extern ImageConstant<be_f32> kParamSetFogColour18;  // 0x82027110
extern ImageConstant<be_f32> kParamSetFogStart5;  // 0x82027114
extern ImageConstant<be_f32> kParamSetFogColour19;  // 0x82027118
extern ImageConstant<be_f32> kParamSetTintColour1;  // 0x8202711C
extern ImageConstant<be_f32> kParamSetScattering20;  // 0x82027120
extern ImageConstant<be_f32> kParamSetScattering21;  // 0x82027124
extern ImageConstant<be_f32> kParamSetLuminance7;  // 0x82027128
extern ImageConstant<be_f32> kParamSetFogColour20;  // 0x8202712C
extern ImageConstant<be_f32> kParamSetSceneShade9;  // 0x82027130
extern ImageConstant<be_f32> kParamSetScattering22;  // 0x82027134
extern ImageConstant<be_f32> kParamSetScattering23;  // 0x82027138
extern ImageConstant<be_f32> kParamSetFogEnd4;  // 0x8202713C
extern ImageConstant<be_f32> kParamSetFogStart6;  // 0x82027140
extern ImageConstant<be_f32> kParamSetLuminance8;  // 0x82027144
extern ImageConstant<be_f32> kParamSetScattering24;  // 0x82027148
extern ImageConstant<be_f32> kParamSetScattering25;  // 0x8202714C
extern ImageConstant<be_f32> kParamSetFogColourAndStreamReadFactor;  // 0x82027150
extern ImageConstant<be_f32> kParamSetScattering26;  // 0x82027154
extern ImageConstant<be_f32> kParamSetFogColour21;  // 0x82027158
extern ImageConstant<be_f32> kParamSetFogColour22;  // 0x8202715C
extern ImageConstant<be_f32> kParamSetFogColour23;  // 0x82027160
extern ImageConstant<be_f32> kParamSetScattering27;  // 0x82027164
extern ImageConstant<be_f32> kParamSetFogColour24;  // 0x82027168
extern ImageConstant<be_f32> kParamSetSceneShade10;  // 0x8202716C
extern ImageConstant<be_f32> kParamSetScattering28;  // 0x82027170
extern ImageConstant<be_f32> kParamSetFogEnd5;  // 0x82027174
extern ImageConstant<be_f32> kParamSetLuminance9;  // 0x82027178
extern ImageConstant<be_f32> kParamSetFogStart7;  // 0x8202717C
extern ImageConstant<be_f32> kParamSetScattering29;  // 0x82027180
extern ImageConstant<be_f32> kParamSetFogColour25;  // 0x82027184
extern ImageConstant<be_f32> kParamSetFogDistance4;  // 0x82027188
extern ImageConstant<be_f32> kParamSetSceneShade11;  // 0x8202718C
extern ImageConstant<be_f32> kParamSetTintColour2;  // 0x82027190
extern ImageConstant<be_f32> kParamSetSceneShade12;  // 0x82027194
extern ImageConstant<be_f32> kParamSetSceneShade13;  // 0x82027198
extern ImageConstant<be_f32> kParamSetSceneShade14;  // 0x8202719C
extern ImageConstant<be_f32> kParamSetFogEnd6;  // 0x820271A0
extern ImageConstant<be_f32> kParamSetSceneShade15;  // 0x820271A4
extern ImageConstant<be_f32> kParamSetLuminance10;  // 0x820271A8
extern ImageConstant<be_f32> kParamSetFogEnd7;  // 0x820271AC

std::span<GuestGlobalBase* const> ParamSetConstantGlobals();

}  // namespace korvend::globals
