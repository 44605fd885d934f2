/*
 * Defines the float constants of the parameter sets, each tied to a fixed image address, and
 * gathers pointers to them in one list. A constant takes part in three places that must agree: its
 * extern declaration in the header, its definition here and its entry in ParamSetConstantGlobals.
 * Definitions and list both run in ascending address order, which makes a gap or a double entry
 * easy to spot.
 */
#include "game/globals/image_constants_param_sets.h"

namespace korvend::globals {

// Each definition gives the constant's own name as text, its address and its value. The text is
// not tied to the variable by the compiler, so a rename has to change both. The number at the end
// of a name counts up within its group in address order and says nothing about size:
// kParamSetLuminance6 is 0.9, below the 1.5 of kParamSetLuminance5.
ImageConstant<be_f32> kParamSetLuminance0{"kParamSetLuminance0", PinnedAt{0x82001998}, be_f32{0.15f}};
// The fog colour values lie between 0.08 and 0.95. They are single numbers, not whole colours, so
// a record that needs several components takes several constants.
ImageConstant<be_f32> kParamSetFogColour0{"kParamSetFogColour0", PinnedAt{0x820030C0}, be_f32{0.12f}};
// The scene shade values 0 to 15 follow the same sequence as scattering 0 to 15: 0.15, 0.3, 0.6,
// 0.75, 1.2, 1.5 and so on up to 2.0. They are still separate constants at separate addresses, so
// a change to one group does not reach the other.
ImageConstant<be_f32> kParamSetSceneShade0{"kParamSetSceneShade0", PinnedAt{0x8200597C}, be_f32{0.15f}};
ImageConstant<be_f32> kParamSetFogColour1{"kParamSetFogColour1", PinnedAt{0x82008BF4}, be_f32{0.35f}};
// The largest group, with thirty entries. Values 0 to 19 are distinct, from 0.05 to 3.0; the
// entries from 20 on start the sequence again.
ImageConstant<be_f32> kParamSetScattering0{"kParamSetScattering0", PinnedAt{0x82008C1C}, be_f32{0.15f}};
// All five fog distance constants hold 5000. Each has its own address, so replacing them with one
// shared constant would leave four addresses without a definition.
ImageConstant<be_f32> kParamSetFogDistance0{"kParamSetFogDistance0", PinnedAt{0x82009520}, be_f32{5000.0f}};
// This address and the next are 4 bytes apart, the size of one float, so the two constants touch.
// An address moved by less than 4 would make neighbours like these overlap.
ImageConstant<be_f32> kParamSetFogColour2{"kParamSetFogColour2", PinnedAt{0x820098F0}, be_f32{0.62f}};
ImageConstant<be_f32> kParamSetScattering1{"kParamSetScattering1", PinnedAt{0x820098F4}, be_f32{0.3f}};
ImageConstant<be_f32> kParamSetFogColour3{"kParamSetFogColour3", PinnedAt{0x82009938}, be_f32{0.8f}};
ImageConstant<be_f32> kParamSetScattering2{"kParamSetScattering2", PinnedAt{0x8200993C}, be_f32{0.6f}};
ImageConstant<be_f32> kParamSetSunLevel0{"kParamSetSunLevel0", PinnedAt{0x82009974}, be_f32{0.15f}};
ImageConstant<be_f32> kParamSetSceneShade1{"kParamSetSceneShade1", PinnedAt{0x820099A8}, be_f32{0.3f}};
ImageConstant<be_f32> kParamSetScattering3{"kParamSetScattering3", PinnedAt{0x820099AC}, be_f32{0.75f}};
// The only constant of its group. Its value of 0.15 is also the first value of the luminance,
// scene shade, scattering, sun level, vector and tint groups, so a search by value finds several
// constants; the address tells them apart.
ImageConstant<be_f32> kParamSetFlashLevel0{"kParamSetFlashLevel0", PinnedAt{0x82013CB0}, be_f32{0.15f}};
ImageConstant<be_f32> kParamSetSdclVector0{"kParamSetSdclVector0", PinnedAt{0x82013CBC}, be_f32{0.15f}};
ImageConstant<be_f32> kParamSetLuminance1{"kParamSetLuminance1", PinnedAt{0x82014AD0}, be_f32{0.3f}};
ImageConstant<be_f32> kParamSetFogColour4{"kParamSetFogColour4", PinnedAt{0x82019FD8}, be_f32{0.45f}};
ImageConstant<be_f32> kParamSetFogColour5{"kParamSetFogColour5", PinnedAt{0x82019FF8}, be_f32{0.27f}};
// Fog starts run from 150 to 2000 and fog ends from 4000 to 18000. Any start therefore lies below
// any end, whichever two a record combines. A start raised to 4000 or more would break that for
// kParamSetFogEnd0.
ImageConstant<be_f32> kParamSetFogStart0{"kParamSetFogStart0", PinnedAt{0x8201A088}, be_f32{150.0f}};
ImageConstant<be_f32> kParamSetFogColour6{"kParamSetFogColour6", PinnedAt{0x8201A0AC}, be_f32{0.9f}};
ImageConstant<be_f32> kParamSetScattering4{"kParamSetScattering4", PinnedAt{0x8201A0B4}, be_f32{1.2f}};
ImageConstant<be_f32> kParamSetScattering5{"kParamSetScattering5", PinnedAt{0x8201A0E4}, be_f32{1.5f}};
// Four constants in a row without a gap, 0x8201A0F4 to 0x8201A100, from two groups: scattering,
// scattering, fog colour, scattering. Position in the image does not follow the group, which is
// why the groups are mixed here too.
ImageConstant<be_f32> kParamSetScattering6{"kParamSetScattering6", PinnedAt{0x8201A0F4}, be_f32{0.9f}};
ImageConstant<be_f32> kParamSetScattering7{"kParamSetScattering7", PinnedAt{0x8201A0F8}, be_f32{2.5f}};
ImageConstant<be_f32> kParamSetFogColour7{"kParamSetFogColour7", PinnedAt{0x8201A0FC}, be_f32{0.55f}};
ImageConstant<be_f32> kParamSetScattering8{"kParamSetScattering8", PinnedAt{0x8201A100}, be_f32{0.4f}};
ImageConstant<be_f32> kParamSetFogStart1{"kParamSetFogStart1", PinnedAt{0x8201A66C}, be_f32{400.0f}};
ImageConstant<be_f32> kParamSetFogStart2{"kParamSetFogStart2", PinnedAt{0x820208E8}, be_f32{800.0f}};
ImageConstant<be_f32> kParamSetLuminance2{"kParamSetLuminance2", PinnedAt{0x82024F10}, be_f32{0.6f}};
ImageConstant<be_f32> kParamSetFogColour8{"kParamSetFogColour8", PinnedAt{0x820250B4}, be_f32{0.18f}};
// The fog ends are not sorted by value: after 15000 in kParamSetFogEnd4 comes 8000 in
// kParamSetFogEnd5. Pick one by its address or by the record that uses it, not by its number.
ImageConstant<be_f32> kParamSetFogEnd0{"kParamSetFogEnd0", PinnedAt{0x82026700}, be_f32{4000.0f}};
ImageConstant<be_f32> kParamSetFogEnd1{"kParamSetFogEnd1", PinnedAt{0x82026710}, be_f32{6500.0f}};
ImageConstant<be_f32> kParamSetFogStart3{"kParamSetFogStart3", PinnedAt{0x82026720}, be_f32{1200.0f}};
// From here to the last definition the addresses rise by exactly 4, from 0x82027060 to 0x820271AC,
// which makes 84 constants without a hole. The address of an entry follows from its place in the
// run: the eleventh, kParamSetScattering10, is at 0x82027060 + 10 * 4 = 0x82027088 - 4 =
// 0x82027084 when counted from zero as entry 9.
ImageConstant<be_f32> kParamSetSdclVector1{"kParamSetSdclVector1", PinnedAt{0x82027060}, be_f32{0.3f}};
ImageConstant<be_f32> kParamSetLuminance3{"kParamSetLuminance3", PinnedAt{0x82027064}, be_f32{0.75f}};
ImageConstant<be_f32> kParamSetFogColour9{"kParamSetFogColour9", PinnedAt{0x82027068}, be_f32{0.7f}};
ImageConstant<be_f32> kParamSetSunLevel1{"kParamSetSunLevel1", PinnedAt{0x8202706C}, be_f32{0.3f}};
ImageConstant<be_f32> kParamSetFogColour10{"kParamSetFogColour10", PinnedAt{0x82027070}, be_f32{0.4f}};
ImageConstant<be_f32> kParamSetScattering9{"kParamSetScattering9", PinnedAt{0x82027074}, be_f32{1.8f}};
ImageConstant<be_f32> kParamSetFogColour11{"kParamSetFogColour11", PinnedAt{0x82027078}, be_f32{0.66f}};
ImageConstant<be_f32> kParamSetSceneShade2{"kParamSetSceneShade2", PinnedAt{0x8202707C}, be_f32{0.6f}};
ImageConstant<be_f32> kParamSetSunLevel2{"kParamSetSunLevel2", PinnedAt{0x82027080}, be_f32{0.6f}};
ImageConstant<be_f32> kParamSetScattering10{"kParamSetScattering10", PinnedAt{0x82027084}, be_f32{0.05f}};
ImageConstant<be_f32> kParamSetScattering11{"kParamSetScattering11", PinnedAt{0x82027088}, be_f32{3.0f}};
ImageConstant<be_f32> kParamSetScattering12{"kParamSetScattering12", PinnedAt{0x8202708C}, be_f32{0.2f}};
ImageConstant<be_f32> kParamSetFogDistance1{"kParamSetFogDistance1", PinnedAt{0x82027090}, be_f32{5000.0f}};
ImageConstant<be_f32> kParamSetSceneShade3{"kParamSetSceneShade3", PinnedAt{0x82027094}, be_f32{0.75f}};
ImageConstant<be_f32> kParamSetSceneShade4{"kParamSetSceneShade4", PinnedAt{0x82027098}, be_f32{1.2f}};
ImageConstant<be_f32> kParamSetScattering13{"kParamSetScattering13", PinnedAt{0x8202709C}, be_f32{1.1f}};
ImageConstant<be_f32> kParamSetFogEnd2{"kParamSetFogEnd2", PinnedAt{0x820270A0}, be_f32{9000.0f}};
ImageConstant<be_f32> kParamSetSunLevel3{"kParamSetSunLevel3", PinnedAt{0x820270A4}, be_f32{0.75f}};
ImageConstant<be_f32> kParamSetFogDistance2{"kParamSetFogDistance2", PinnedAt{0x820270A8}, be_f32{5000.0f}};
ImageConstant<be_f32> kParamSetFogColour12{"kParamSetFogColour12", PinnedAt{0x820270AC}, be_f32{0.08f}};
ImageConstant<be_f32> kParamSetFogColour13{"kParamSetFogColour13", PinnedAt{0x820270B0}, be_f32{0.85f}};
ImageConstant<be_f32> kParamSetFogColour14{"kParamSetFogColour14", PinnedAt{0x820270B4}, be_f32{0.3f}};
ImageConstant<be_f32> kParamSetScattering14{"kParamSetScattering14", PinnedAt{0x820270B8}, be_f32{0.65f}};
ImageConstant<be_f32> kParamSetFogColour15{"kParamSetFogColour15", PinnedAt{0x820270BC}, be_f32{0.58f}};
ImageConstant<be_f32> kParamSetSceneShade5{"kParamSetSceneShade5", PinnedAt{0x820270C0}, be_f32{1.5f}};
ImageConstant<be_f32> kParamSetScattering15{"kParamSetScattering15", PinnedAt{0x820270C4}, be_f32{2.0f}};
ImageConstant<be_f32> kParamSetScattering16{"kParamSetScattering16", PinnedAt{0x820270C8}, be_f32{0.35f}};
ImageConstant<be_f32> kParamSetSceneShade6{"kParamSetSceneShade6", PinnedAt{0x820270CC}, be_f32{0.9f}};
ImageConstant<be_f32> kParamSetFogDistance3{"kParamSetFogDistance3", PinnedAt{0x820270D0}, be_f32{5000.0f}};
ImageConstant<be_f32> kParamSetScattering17{"kParamSetScattering17", PinnedAt{0x820270D4}, be_f32{1.35f}};
ImageConstant<be_f32> kParamSetSceneShade7{"kParamSetSceneShade7", PinnedAt{0x820270D8}, be_f32{2.5f}};
ImageConstant<be_f32> kParamSetSunLevel4{"kParamSetSunLevel4", PinnedAt{0x820270DC}, be_f32{1.2f}};
ImageConstant<be_f32> kParamSetScattering18{"kParamSetScattering18", PinnedAt{0x820270E0}, be_f32{0.85f}};
ImageConstant<be_f32> kParamSetScattering19{"kParamSetScattering19", PinnedAt{0x820270E4}, be_f32{0.45f}};
ImageConstant<be_f32> kParamSetFogEnd3{"kParamSetFogEnd3", PinnedAt{0x820270E8}, be_f32{12000.0f}};
ImageConstant<be_f32> kParamSetFogStart4{"kParamSetFogStart4", PinnedAt{0x820270EC}, be_f32{250.0f}};
ImageConstant<be_f32> kParamSetFogColour16{"kParamSetFogColour16", PinnedAt{0x820270F0}, be_f32{0.22f}};
ImageConstant<be_f32> kParamSetFogColour17{"kParamSetFogColour17", PinnedAt{0x820270F4}, be_f32{0.74f}};
ImageConstant<be_f32> kParamSetSceneShade8{"kParamSetSceneShade8", PinnedAt{0x820270F8}, be_f32{0.4f}};
ImageConstant<be_f32> kParamSetSunLevel5{"kParamSetSunLevel5", PinnedAt{0x820270FC}, be_f32{1.5f}};
// The three tint values, 0.15, 0.3 and 0.6, repeat the opening of the luminance sequence under
// addresses of their own.
ImageConstant<be_f32> kParamSetTintColour0{"kParamSetTintColour0", PinnedAt{0x82027100}, be_f32{0.15f}};
ImageConstant<be_f32> kParamSetLuminance4{"kParamSetLuminance4", PinnedAt{0x82027104}, be_f32{1.2f}};
ImageConstant<be_f32> kParamSetLuminance5{"kParamSetLuminance5", PinnedAt{0x82027108}, be_f32{1.5f}};
ImageConstant<be_f32> kParamSetLuminance6{"kParamSetLuminance6", PinnedAt{0x8202710C}, be_f32{0.9f}};
// Holds 0.5, the same value as kParamSetFogColourAndStreamReadFactor further down. The two are not
// interchangeable, since only the other one is named for a second use.
ImageConstant<be_f32> kParamSetFogColour18{"kParamSetFogColour18", PinnedAt{0x82027110}, be_f32{0.5f}};
ImageConstant<be_f32> kParamSetFogStart5{"kParamSetFogStart5", PinnedAt{0x82027114}, be_f32{600.0f}};
ImageConstant<be_f32> kParamSetFogColour19{"kParamSetFogColour19", PinnedAt{0x82027118}, be_f32{0.95f}};
ImageConstant<be_f32> kParamSetTintColour1{"kParamSetTintColour1", PinnedAt{0x8202711C}, be_f32{0.3f}};
// Scattering 20 to 29 repeat the values of scattering 0 to 9 in the same order, from 0.15 to 1.8.
// For instance, 27 and 7 are both 2.5. A change meant for a value as a whole has to be made in
// both entries.
ImageConstant<be_f32> kParamSetScattering20{"kParamSetScattering20", PinnedAt{0x82027120}, be_f32{0.15f}};
ImageConstant<be_f32> kParamSetScattering21{"kParamSetScattering21", PinnedAt{0x82027124}, be_f32{0.3f}};
ImageConstant<be_f32> kParamSetLuminance7{"kParamSetLuminance7", PinnedAt{0x82027128}, be_f32{2.5f}};
// Fog colours 20 to 25 repeat fog colours 0 to 5 in order: 0.12, 0.35, 0.62, 0.8, 0.45 and 0.27.
// The unnumbered shared constant sits between 20 and 21 and does not take a number.
ImageConstant<be_f32> kParamSetFogColour20{"kParamSetFogColour20", PinnedAt{0x8202712C}, be_f32{0.12f}};
ImageConstant<be_f32> kParamSetSceneShade9{"kParamSetSceneShade9", PinnedAt{0x82027130}, be_f32{1.8f}};
ImageConstant<be_f32> kParamSetScattering22{"kParamSetScattering22", PinnedAt{0x82027134}, be_f32{0.6f}};
ImageConstant<be_f32> kParamSetScattering23{"kParamSetScattering23", PinnedAt{0x82027138}, be_f32{0.75f}};
ImageConstant<be_f32> kParamSetFogEnd4{"kParamSetFogEnd4", PinnedAt{0x8202713C}, be_f32{15000.0f}};
ImageConstant<be_f32> kParamSetFogStart6{"kParamSetFogStart6", PinnedAt{0x82027140}, be_f32{2000.0f}};
ImageConstant<be_f32> kParamSetLuminance8{"kParamSetLuminance8", PinnedAt{0x82027144}, be_f32{0.4f}};
ImageConstant<be_f32> kParamSetScattering24{"kParamSetScattering24", PinnedAt{0x82027148}, be_f32{1.2f}};
ImageConstant<be_f32> kParamSetScattering25{"kParamSetScattering25", PinnedAt{0x8202714C}, be_f32{1.5f}};
// Named for two uses, a fog colour and a stream read factor, so a new value here would change
// both. Give the fog colour a constant of its own before tuning it separately.
ImageConstant<be_f32> kParamSetFogColourAndStreamReadFactor{"kParamSetFogColourAndStreamReadFactor", PinnedAt{0x82027150}, be_f32{0.5f}};
ImageConstant<be_f32> kParamSetScattering26{"kParamSetScattering26", PinnedAt{0x82027154}, be_f32{0.9f}};
ImageConstant<be_f32> kParamSetFogColour21{"kParamSetFogColour21", PinnedAt{0x82027158}, be_f32{0.35f}};
ImageConstant<be_f32> kParamSetFogColour22{"kParamSetFogColour22", PinnedAt{0x8202715C}, be_f32{0.62f}};
ImageConstant<be_f32> kParamSetFogColour23{"kParamSetFogColour23", PinnedAt{0x82027160}, be_f32{0.8f}};
ImageConstant<be_f32> kParamSetScattering27{"kParamSetScattering27", PinnedAt{0x82027164}, be_f32{2.5f}};
ImageConstant<be_f32> kParamSetFogColour24{"kParamSetFogColour24", PinnedAt{0x82027168}, be_f32{0.45f}};
ImageConstant<be_f32> kParamSetSceneShade10{"kParamSetSceneShade10", PinnedAt{0x8202716C}, be_f32{0.05f}};
ImageConstant<be_f32> kParamSetScattering28{"kParamSetScattering28", PinnedAt{0x82027170}, be_f32{0.4f}};
ImageConstant<be_f32> kParamSetFogEnd5{"kParamSetFogEnd5", PinnedAt{0x82027174}, be_f32{8000.0f}};
ImageConstant<be_f32> kParamSetLuminance9{"kParamSetLuminance9", PinnedAt{0x82027178}, be_f32{1.8f}};
ImageConstant<be_f32> kParamSetFogStart7{"kParamSetFogStart7", PinnedAt{0x8202717C}, be_f32{300.0f}};
ImageConstant<be_f32> kParamSetScattering29{"kParamSetScattering29", PinnedAt{0x82027180}, be_f32{1.8f}};
ImageConstant<be_f32> kParamSetFogColour25{"kParamSetFogColour25", PinnedAt{0x82027184}, be_f32{0.27f}};
ImageConstant<be_f32> kParamSetFogDistance4{"kParamSetFogDistance4", PinnedAt{0x82027188}, be_f32{5000.0f}};
ImageConstant<be_f32> kParamSetSceneShade11{"kParamSetSceneShade11", PinnedAt{0x8202718C}, be_f32{3.0f}};
ImageConstant<be_f32> kParamSetTintColour2{"kParamSetTintColour2", PinnedAt{0x82027190}, be_f32{0.6f}};
ImageConstant<be_f32> kParamSetSceneShade12{"kParamSetSceneShade12", PinnedAt{0x82027194}, be_f32{0.2f}};
ImageConstant<be_f32> kParamSetSceneShade13{"kParamSetSceneShade13", PinnedAt{0x82027198}, be_f32{1.1f}};
ImageConstant<be_f32> kParamSetSceneShade14{"kParamSetSceneShade14", PinnedAt{0x8202719C}, be_f32{0.65f}};
ImageConstant<be_f32> kParamSetFogEnd6{"kParamSetFogEnd6", PinnedAt{0x820271A0}, be_f32{18000.0f}};
ImageConstant<be_f32> kParamSetSceneShade15{"kParamSetSceneShade15", PinnedAt{0x820271A4}, be_f32{2.0f}};
ImageConstant<be_f32> kParamSetLuminance10{"kParamSetLuminance10", PinnedAt{0x820271A8}, be_f32{0.05f}};
// Equal to the fog distance value of 5000 but part of the fog end group, where only
// kParamSetFogEnd0 is lower, at 4000. It closes the unbroken run of addresses.
ImageConstant<be_f32> kParamSetFogEnd7{"kParamSetFogEnd7", PinnedAt{0x820271AC}, be_f32{5000.0f}};

// Returns pointers to the constants themselves, not copies, through a view of a static array that
// stays valid after the call. The array size comes from its entries, so adding one needs no count
// to be updated.
std::span<GuestGlobalBase* const> ParamSetConstantGlobals() {
  // Holds 117 entries, one for each definition above and in the same order. A constant left out
  // here still compiles and links, because the header declares it, but it is missing from the
  // returned list; nothing in this function detects that.
  static GuestGlobalBase* const globals[] = {
      &kParamSetLuminance0,
      &kParamSetFogColour0,
      &kParamSetSceneShade0,
      &kParamSetFogColour1,
      &kParamSetScattering0,
      &kParamSetFogDistance0,
      &kParamSetFogColour2,
      &kParamSetScattering1,
      &kParamSetFogColour3,
      &kParamSetScattering2,
      &kParamSetSunLevel0,
      &kParamSetSceneShade1,
      &kParamSetScattering3,
      &kParamSetFlashLevel0,
      &kParamSetSdclVector0,
      &kParamSetLuminance1,
      &kParamSetFogColour4,
      &kParamSetFogColour5,
      &kParamSetFogStart0,
      &kParamSetFogColour6,
      &kParamSetScattering4,
      &kParamSetScattering5,
      &kParamSetScattering6,
      &kParamSetScattering7,
      &kParamSetFogColour7,
      &kParamSetScattering8,
      &kParamSetFogStart1,
      &kParamSetFogStart2,
      &kParamSetLuminance2,
      &kParamSetFogColour8,
      &kParamSetFogEnd0,
      &kParamSetFogEnd1,
      &kParamSetFogStart3,
      &kParamSetSdclVector1,
      &kParamSetLuminance3,
      &kParamSetFogColour9,
      &kParamSetSunLevel1,
      &kParamSetFogColour10,
      &kParamSetScattering9,
      &kParamSetFogColour11,
      &kParamSetSceneShade2,
      &kParamSetSunLevel2,
      &kParamSetScattering10,
      &kParamSetScattering11,
      &kParamSetScattering12,
      &kParamSetFogDistance1,
      &kParamSetSceneShade3,
      &kParamSetSceneShade4,
      &kParamSetScattering13,
      &kParamSetFogEnd2,
      &kParamSetSunLevel3,
      &kParamSetFogDistance2,
      &kParamSetFogColour12,
      &kParamSetFogColour13,
      &kParamSetFogColour14,
      &kParamSetScattering14,
      &kParamSetFogColour15,
      &kParamSetSceneShade5,
      &kParamSetScattering15,
      &kParamSetScattering16,
      &kParamSetSceneShade6,
      &kParamSetFogDistance3,
      &kParamSetScattering17,
      &kParamSetSceneShade7,
      &kParamSetSunLevel4,
      &kParamSetScattering18,
      &kParamSetScattering19,
      &kParamSetFogEnd3,
      &kParamSetFogStart4,
      &kParamSetFogColour16,
      &kParamSetFogColour17,
      &kParamSetSceneShade8,
      &kParamSetSunLevel5,
      &kParamSetTintColour0,
      &kParamSetLuminance4,
      &kParamSetLuminance5,
      &kParamSetLuminance6,
      &kParamSetFogColour18,
      &kParamSetFogStart5,
      &kParamSetFogColour19,
      &kParamSetTintColour1,
      &kParamSetScattering20,
      &kParamSetScattering21,
      &kParamSetLuminance7,
      &kParamSetFogColour20,
      &kParamSetSceneShade9,
      &kParamSetScattering22,
      &kParamSetScattering23,
      &kParamSetFogEnd4,
      &kParamSetFogStart6,
      &kParamSetLuminance8,
      &kParamSetScattering24,
      &kParamSetScattering25,
      &kParamSetFogColourAndStreamReadFactor,
      &kParamSetScattering26,
      &kParamSetFogColour21,
      &kParamSetFogColour22,
      &kParamSetFogColour23,
      &kParamSetScattering27,
      &kParamSetFogColour24,
      &kParamSetSceneShade10,
      &kParamSetScattering28,
      &kParamSetFogEnd5,
      &kParamSetLuminance9,
      &kParamSetFogStart7,
      &kParamSetScattering29,
      &kParamSetFogColour25,
      &kParamSetFogDistance4,
      &kParamSetSceneShade11,
      &kParamSetTintColour2,
      &kParamSetSceneShade12,
      &kParamSetSceneShade13,
      &kParamSetSceneShade14,
      &kParamSetFogEnd6,
      &kParamSetSceneShade15,
      &kParamSetLuminance10,
      &kParamSetFogEnd7,
  };
  return globals;
}

}  // namespace korvend::globals
