/*
 * Builds the overlay messages' tables, which share one effect index, together with the names and
 * placement values for showing them. Entry n of the priorities, the music flags and both text
 * tables describes the id at entry n, so an effect added or removed in the id table has to be
 * added or removed at the same place in the others. The capital texts are joined at compile time
 * from three lists of lines, and the sentence-case texts are derived from the result, so a wording
 * is edited in one place.
 */
#include "game/camera/effects/image_constants_overlay.h"

namespace korvend::camera {

// Every effect id gameplay starts, by effect index: the 0x55 ids of the
// player and the game flow, then the stage scripts' 0x53 messages and 0x4D
// calls. A run of three text shapes (one line, two lines, three lines)
// repeats through the tables.
ImageConstant<std::array<be_i32, kOverlayEffectCount + 1>> OverlayEffectIds{"OverlayEffectIds", {
    be_i32(0x55003200), be_i32(0x55003203), be_i32(0x55003204), be_i32(0x55003206), be_i32(0x55003207), be_i32(0x55003208), be_i32(0x55003209), be_i32(0x5500320A), be_i32(0x5500320B), be_i32(0x5500320E), be_i32(0x5500320F), be_i32(0x55003210), be_i32(0x55003211), be_i32(0x55003212), be_i32(0x55003214), be_i32(0x55003216), be_i32(0x55003218), be_i32(0x5500321C), be_i32(0x5500321F), be_i32(0x55003220), be_i32(0x55003221), be_i32(0x55003224), be_i32(0x55003225), be_i32(0x55003226), be_i32(0x55003227), be_i32(0x55003228), be_i32(0x55003229), be_i32(0x5500322A), be_i32(0x5500322B), be_i32(0x55003300), be_i32(0x55003305), be_i32(0x55003306), be_i32(0x55003307), be_i32(0x5500330B), be_i32(0x5500330C), be_i32(0x5500330D), be_i32(0x55003316), be_i32(0x55003317), be_i32(0x5500331D), be_i32(0x5500331E), be_i32(0x5500331F), be_i32(0x55003320), be_i32(0x5500332F), be_i32(0x55003330), be_i32(0x55003332), be_i32(0x55003334), be_i32(0x55003335), be_i32(0x55003336), be_i32(0x55003337), be_i32(0x55003338), be_i32(0x55003339), be_i32(0x5500333A), be_i32(0x5500333B), be_i32(0x5500333D), be_i32(0x5500333F), be_i32(0x55003340), be_i32(0x55003344), be_i32(0x55003347), be_i32(0x55003349), be_i32(0x5500334B), be_i32(0x5500334C), be_i32(0x5500334F), be_i32(0x55003350), be_i32(0x55003351), be_i32(0x55003352), be_i32(0x55003353), be_i32(0x55003354), be_i32(0x55003355), be_i32(0x55003356), be_i32(0x55004300), be_i32(0x5500430C), be_i32(0x5500430F), be_i32(0x55004310), be_i32(0x55004312), be_i32(0x55004315), be_i32(0x55004316), be_i32(0x55004317), be_i32(0x55004319), be_i32(0x5500431D), be_i32(0x55004324), be_i32(0x55013201), be_i32(0x55013204), be_i32(0x5501320C), be_i32(0x5501320D), be_i32(0x5501320E), be_i32(0x55013210), be_i32(0x5501321B), be_i32(0x55013225), be_i32(0x5501322E), be_i32(0x55013262), be_i32(0x55013263), be_i32(0x55013264), be_i32(0x5501326B), be_i32(0x5501326D), be_i32(0x55013303), be_i32(0x5501330B), be_i32(0x5501330C), be_i32(0x5501330D), be_i32(0x5501330E), be_i32(0x5501330F), be_i32(0x55013310), be_i32(0x55013327), be_i32(0x55013330), be_i32(0x55013367), be_i32(0x55013368), be_i32(0x55013369), be_i32(0x55013370), be_i32(0x55013372), be_i32(0x55014307), be_i32(0x55014308), be_i32(0x5501430A), be_i32(0x55014350), be_i32(0x53003200), be_i32(0x53003300), be_i32(0x53003302), be_i32(0x53004300), be_i32(0x53004301), be_i32(0x53004302), be_i32(0x53013200), be_i32(0x53013300), be_i32(0x53013301), be_i32(0x53014300), be_i32(0x53014301), be_i32(0x53023200), be_i32(0x53033200), be_i32(0x53033300), be_i32(0x53033301), be_i32(0x53034301), be_i32(0x53043300), be_i32(0x53044300), be_i32(0x53053300), be_i32(0x53054302), be_i32(0x53073200), be_i32(0x53073300), be_i32(0x53074301), be_i32(0x53083200), be_i32(0x53083300), be_i32(0x53093200), be_i32(0x53093201), be_i32(0x53093300), be_i32(0x53094300), be_i32(0x53094301), be_i32(0x530A4300), be_i32(0x530B3200), be_i32(0x530B3300), be_i32(0x530C3300), be_i32(0x530C4300), be_i32(0x530D3200), be_i32(0x530D3300), be_i32(0x530E3300), be_i32(0x530E4300), be_i32(0x530F3200), be_i32(0x530F3300), be_i32(0x530F4302), be_i32(0x53103200), be_i32(0x53133200), be_i32(0x53133201), be_i32(0x53133202), be_i32(0x53133300), be_i32(0x53163200), be_i32(0x53163300), be_i32(0x4D053201), be_i32(0x4D063300), be_i32(-1)}};
// The warnings (0x5500_4xxx) interrupt the rest; the 0x5501_xxxx calls sit
// between them. The stage scripts' messages give way to every other one.
ImageConstant<std::array<uint8_t, kOverlayEffectCount>> OverlayPriorities{"OverlayPriorities", {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
// The 0x5501_4xxx effects are music cues only.
ImageConstant<std::array<uint8_t, kOverlayEffectCount>> OverlayMusicFlags{"OverlayMusicFlags", {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
namespace {

// The radio lines in capitals, by effect index; table B says the same in
// sentence case. The player's and the game flow's effects each have their
// own line; the stage scripts' messages take the six script lines in turn;
// the last two are the stage scripts' calls.
constexpr size_t kFlowLineCount = 112;
// The calls are counted back from the end of the table: with the 163 ids listed before the closing
// -1, they start at 163 - 2 = 161, the index of 0x4D053201. A further call needs this count
// raised, a line in kScriptCallLines and an id just before the -1.
constexpr size_t kScriptCallCount = 2;
// Entry n belongs to the id at index n, from 0x55003200 at 0 to 0x55014350 at 111, so the count
// has to equal the number of 0x55 ids. Too many texts for the count fail to compile, but too few
// leave blank entries at the end without an error. Wordings repeat, as KEEP MOVING does at 6 and
// 18, so a text does not identify its effect. A text has to fit its 32 characters, line breaks
// included; the longest here, DOWN BUT NOT OUT with its two further lines, takes 28.
constexpr OverlayText kFlowLines[kFlowLineCount] = {
    core::MakeImageText<32>("STAY SHARP"),
    core::MakeImageText<32>("CRAFT LOST\nMOVE IT"),
    core::MakeImageText<32>("DOWN BUT NOT OUT\nHANG ON\nOUT"),
    core::MakeImageText<32>("ANOTHER ONE DOWN"),
    core::MakeImageText<32>("LOSSES MOUNTING\nGO GO GO"),
    core::MakeImageText<32>("HOLD TOGETHER\nNOW\nROGER"),
    core::MakeImageText<32>("KEEP MOVING"),
    core::MakeImageText<32>("CHECK YOUR FIRE\nMOVE IT"),
    core::MakeImageText<32>("GOING IN\nHANG ON\nOUT"),
    core::MakeImageText<32>("TARGETS AHEAD"),
    core::MakeImageText<32>("LOCK ON\nGO GO GO"),
    core::MakeImageText<32>("MORE OUT THERE\nNOW\nROGER"),
    core::MakeImageText<32>("STAY ON THEM"),
    core::MakeImageText<32>("TARGET TO THE RIGHT\nMOVE IT"),
    core::MakeImageText<32>("BANK RIGHT\nHANG ON\nOUT"),
    core::MakeImageText<32>("LOOK LEFT"),
    core::MakeImageText<32>("TARGET DEAD AHEAD\nGO GO GO"),
    core::MakeImageText<32>("HOLD STEADY\nNOW\nROGER"),
    core::MakeImageText<32>("KEEP MOVING"),
    core::MakeImageText<32>("CHECK YOUR FIRE\nMOVE IT"),
    core::MakeImageText<32>("GOING IN\nHANG ON\nOUT"),
    core::MakeImageText<32>("COVER ME"),
    core::MakeImageText<32>("ON MY MARK\nGO GO GO"),
    core::MakeImageText<32>("STAY CLOSE\nNOW\nROGER"),
    core::MakeImageText<32>("STAY SHARP"),
    core::MakeImageText<32>("EYES OPEN\nMOVE IT"),
    core::MakeImageText<32>("WATCH YOUR SIX\nHANG ON\nOUT"),
    core::MakeImageText<32>("FORM UP"),
    core::MakeImageText<32>("GOOD FLYING\nGO GO GO"),
    core::MakeImageText<32>("HOLD STEADY\nNOW\nROGER"),
    core::MakeImageText<32>("MINOR DAMAGE"),
    core::MakeImageText<32>("CHECK YOUR FIRE\nMOVE IT"),
    core::MakeImageText<32>("GOING IN\nHANG ON\nOUT"),
    core::MakeImageText<32>("COVER ME"),
    core::MakeImageText<32>("ON MY MARK\nGO GO GO"),
    core::MakeImageText<32>("STAY CLOSE\nNOW\nROGER"),
    core::MakeImageText<32>("STAY SHARP"),
    core::MakeImageText<32>("EYES OPEN\nMOVE IT"),
    core::MakeImageText<32>("WATCH YOUR SIX\nHANG ON\nOUT"),
    core::MakeImageText<32>("FORM UP"),
    core::MakeImageText<32>("GOOD FLYING\nGO GO GO"),
    core::MakeImageText<32>("HOLD STEADY\nNOW\nROGER"),
    core::MakeImageText<32>("NICE SHOT!"),
    core::MakeImageText<32>("TARGET DESTROYED\nMOVE IT"),
    core::MakeImageText<32>("GREAT STREAK\nHANG ON\nOUT"),
    core::MakeImageText<32>("TARGETS REMAIN"),
    core::MakeImageText<32>("KEEP FIRING\nGO GO GO"),
    core::MakeImageText<32>("MORE TARGETS\nNOW\nROGER"),
    core::MakeImageText<32>("FINISH THEM"),
    core::MakeImageText<32>("MISSILES LAUNCHED\nMOVE IT"),
    core::MakeImageText<32>("INCOMING FIRE\nHANG ON\nOUT"),
    core::MakeImageText<32>("LAUNCH DETECTED"),
    core::MakeImageText<32>("GOOD FLYING\nGO GO GO"),
    core::MakeImageText<32>("LOOK RIGHT\nNOW\nROGER"),
    core::MakeImageText<32>("ON YOUR RIGHT"),
    core::MakeImageText<32>("TARGET TO THE LEFT\nMOVE IT"),
    core::MakeImageText<32>("BANK LEFT\nHANG ON\nOUT"),
    core::MakeImageText<32>("STRAIGHT AHEAD"),
    core::MakeImageText<32>("HOLD YOUR COURSE\nGO GO GO"),
    core::MakeImageText<32>("STAY CLOSE\nNOW\nROGER"),
    core::MakeImageText<32>("STAY SHARP"),
    core::MakeImageText<32>("EYES OPEN\nMOVE IT"),
    core::MakeImageText<32>("WATCH YOUR SIX\nHANG ON\nOUT"),
    core::MakeImageText<32>("FORM UP"),
    core::MakeImageText<32>("GOOD FLYING\nGO GO GO"),
    core::MakeImageText<32>("HOLD STEADY\nNOW\nROGER"),
    core::MakeImageText<32>("KEEP MOVING"),
    core::MakeImageText<32>("CHECK YOUR FIRE\nMOVE IT"),
    core::MakeImageText<32>("GOING IN\nHANG ON\nOUT"),
    core::MakeImageText<32>("ENEMY FIRE"),
    core::MakeImageText<32>("CRAFT DOWN!\nGO GO GO"),
    core::MakeImageText<32>("WE ARE HIT!\nNOW\nROGER"),
    core::MakeImageText<32>("WARNING!"),
    core::MakeImageText<32>("DANGER CLOSE\nMOVE IT"),
    core::MakeImageText<32>("HULL BREACH!\nHANG ON\nOUT"),
    core::MakeImageText<32>("TAKING DAMAGE!"),
    core::MakeImageText<32>("SHIELDS FAILING\nGO GO GO"),
    core::MakeImageText<32>("EVADE NOW!\nNOW\nROGER"),
    core::MakeImageText<32>("DIRECT HIT!"),
    core::MakeImageText<32>("WE LOST ONE!\nMOVE IT"),
    core::MakeImageText<32>("GOING IN\nHANG ON\nOUT"),
    core::MakeImageText<32>("COVER ME"),
    core::MakeImageText<32>("GOOD STREAK\nGO GO GO"),
    core::MakeImageText<32>("TEN HITS!\nNOW\nROGER"),
    core::MakeImageText<32>("KEEP IT UP"),
    core::MakeImageText<32>("UNSTOPPABLE\nMOVE IT"),
    core::MakeImageText<32>("OUTSTANDING\nHANG ON\nOUT"),
    core::MakeImageText<32>("RIGHT IN FRONT"),
    core::MakeImageText<32>("BRACE YOURSELF\nGO GO GO"),
    core::MakeImageText<32>("HOLD STEADY\nNOW\nROGER"),
    core::MakeImageText<32>("KEEP MOVING"),
    core::MakeImageText<32>("CHECK YOUR FIRE\nMOVE IT"),
    core::MakeImageText<32>("GOING IN\nHANG ON\nOUT"),
    core::MakeImageText<32>("COVER ME"),
    core::MakeImageText<32>("ON MY MARK\nGO GO GO"),
    core::MakeImageText<32>("ACE PILOT\nNOW\nROGER"),
    core::MakeImageText<32>("FORTY HITS!"),
    core::MakeImageText<32>("AREA CLEAR\nMOVE IT"),
    core::MakeImageText<32>("SECTOR SECURED\nHANG ON\nOUT"),
    core::MakeImageText<32>("ALL CLEAR"),
    core::MakeImageText<32>("PATH IS OPEN\nGO GO GO"),
    core::MakeImageText<32>("HOLD STEADY\nNOW\nROGER"),
    core::MakeImageText<32>("KEEP MOVING"),
    core::MakeImageText<32>("CHECK YOUR FIRE\nMOVE IT"),
    core::MakeImageText<32>("GOING IN\nHANG ON\nOUT"),
    core::MakeImageText<32>("COVER ME"),
    core::MakeImageText<32>("ON MY MARK\nGO GO GO"),
    core::MakeImageText<32>("STAY CLOSE\nNOW\nROGER"),
    core::MakeImageText<32>("WARNING!"),
    core::MakeImageText<32>("DANGER CLOSE\nMOVE IT"),
    core::MakeImageText<32>("TWENTY HITS!\nHANG ON\nOUT"),
    core::MakeImageText<32>("ENEMY FIRE")};
// The list starts with a two-line text because the flow lines end on a one-line text at index 111,
// and the run of one, two and three lines goes on across the join. Six is a multiple of three, so
// the run also stays in step each time the list starts again. Adding a single line would break
// that rhythm, though the code would still work, as it takes the length from the array.
constexpr OverlayText kScriptLines[] = {
    core::MakeImageText<32>("PUSH FORWARD\nGO GO GO"),
    core::MakeImageText<32>("REGROUP\nNOW\nROGER"),
    core::MakeImageText<32>("CLEAR THE AREA"),
    core::MakeImageText<32>("NEXT WAVE COMING\nMOVE IT"),
    core::MakeImageText<32>("REACH THE GATE\nHANG ON\nOUT"),
    core::MakeImageText<32>("DEFEND THE BASE")};
// These go to the last two indices in this order. A three-line text followed by a one-line text
// continues the run of shapes at 161 and 162.
constexpr OverlayText kScriptCallLines[kScriptCallCount] = {
    core::MakeImageText<32>("ORDERS RECEIVED\nNOW\nROGER"),
    core::MakeImageText<32>("COMMAND CALLING")};

// Fills the table in three adjoining runs: 0..111 from the flow lines, 112..160 from the script
// lines in turn, and 161..162 from the call lines. The runs do not overlap and leave no gap, so
// the order of the loops does not matter as long as the counts agree with the id table.
constexpr std::array<OverlayText, kOverlayEffectCount> RadioLines() {
  // The braces matter: before C++20 a constexpr function may not leave a local variable
  // uninitialised. They also make any entry a loop misses a blank text.
  std::array<OverlayText, kOverlayEffectCount> lines{};
  // The first index of the calls and the end of the script messages. The effect count has to be at
  // least 112 + 2 = 114. With 113 this would be 111, and the first call would replace the last
  // flow line.
  const size_t calls = kOverlayEffectCount - kScriptCallCount;
  for (size_t i = 0; i < kFlowLineCount; ++i) lines[i] = kFlowLines[i];
  for (size_t i = kFlowLineCount; i < calls; ++i) lines[i] = kScriptLines[(i - kFlowLineCount) % std::size(kScriptLines)];
  for (size_t i = 0; i < kScriptCallCount; ++i) lines[calls + i] = kScriptCallLines[i];
  return lines;
}
// Being constexpr, this runs the joining at compile time, where an index outside a table is a
// compile error. Both text tables start from this one array.
constexpr std::array<OverlayText, kOverlayEffectCount> kRadioLines = RadioLines();

// Each line of a text keeps its first letter and lowers the rest.
std::array<OverlayText, kOverlayEffectCount> SentenceCased(const std::array<OverlayText, kOverlayEffectCount>& texts) {
  // The work is done on a copy because the argument is const and the capital table uses the same
  // source.
  std::array<OverlayText, kOverlayEffectCount> cased = texts;
  for (OverlayText& text : cased) {
    // Set anew for each text, so its first letter stays a capital whatever the text before it
    // ended with.
    bool line_start = true;
    for (char& c : text) {
      // Only A..Z change, so spaces, exclamation marks, line breaks and zero characters pass
      // through as they are. GOING IN, HANG ON and OUT on three lines become Going in, Hang on and
      // Out. The arithmetic is done in int, hence the cast: O is 79 - 65 + 97 = 111, which is o.
      if (!line_start && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      // This has to follow the test above, as the flag tells the next character whether a line
      // break came just before it. Set first, it would describe the current character, and the
      // first letter of each line would be lowered too. A line that began with a space or a sign
      // would use up the flag there and have its first letter lowered.
      line_start = c == '\n';
    }
  }
  return cased;
}

}  // namespace

ImageConstant<std::array<OverlayText, kOverlayEffectCount>> OverlayTextsA{"OverlayTextsA", kRadioLines};
// Derived from the same array as table A, so both tables agree in length, order and line breaks
// and differ in letter case alone. A change to a line above reaches both. The result does not
// depend on table A having been built first, since kRadioLines is a compile-time constant.
ImageConstant<std::array<OverlayText, kOverlayEffectCount>> OverlayTextsB{"OverlayTextsB", SentenceCased(kRadioLines)};

// The names in this block have 16 characters of room, less than half of a message's 32 being
// needed by the longest of them, close_start with 11.
ImageConstant<OverlayName> OverlayNodeSingle{"OverlayNodeSingle", core::MakeImageText<16>("msg_single")};
ImageConstant<OverlayName> OverlayNodeMulti{"OverlayNodeMulti", core::MakeImageText<16>("msg_multi")};
// Opening and closing each have a start name in A and an end name in B, so the letters have to be
// kept in step across both pairs.
ImageConstant<OverlayName> OverlayOpenAnimA{"OverlayOpenAnimA", core::MakeImageText<16>("open_start")};
ImageConstant<OverlayName> OverlayOpenAnimB{"OverlayOpenAnimB", core::MakeImageText<16>("open_end")};
ImageConstant<OverlayName> OverlayCloseAnimA{"OverlayCloseAnimA", core::MakeImageText<16>("close_start")};
ImageConstant<OverlayName> OverlayCloseAnimB{"OverlayCloseAnimB", core::MakeImageText<16>("close_end")};
// Here A and B stand for the _l and _r parts, not for the capital and sentence-case text tables of
// the same letters.
ImageConstant<OverlayName> OverlayTextPartA{"OverlayTextPartA", core::MakeImageText<16>("p_text_l")};
ImageConstant<OverlayName> OverlayTextPartB{"OverlayTextPartB", core::MakeImageText<16>("p_text_r")};
// As a printf format this takes one string and copies it as it stands, line breaks included. A
// percent sign inside a message would be printed and not read as a conversion, which would not
// hold if the message itself were the format.
ImageConstant<OverlayName> OverlayTextFormat{"OverlayTextFormat", core::MakeImageText<16>("%s")};

ImageConstant<be_f32> OverlayTextMoveY{"OverlayTextMoveY", be_f32{0.0f}};
ImageConstant<be_f32> OverlayModelScale{"OverlayModelScale", be_f32{1.0f}};
ImageConstant<be_f32> OverlayPenX{"OverlayPenX", be_f32{640.0f}};
ImageConstant<be_f32> OverlayPenY{"OverlayPenY", be_f32{200.0f}};
ImageConstant<be_f32> OverlayTextOffsetY{"OverlayTextOffsetY", be_f32{0.0f}};

ImageConstant<be_f32> CaptureWarpScale{"CaptureWarpScale", be_f32{0.001f}};
// The sprite elements' own record until a warping program exists.
ImageConstant<OverlayName> CaptureShaderName{"CaptureShaderName", core::MakeImageText<16>("sprite_element")};

}  // namespace korvend::camera
