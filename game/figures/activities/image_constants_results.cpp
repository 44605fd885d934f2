/*
 * Supplies the limits, texts, sprites and positions by which the result boards, the reveal and the
 * score rank's board are graded and laid out. Small builders turn plain text and numbers into the
 * stored forms, and the records are then filled by position, so the order of values must follow
 * the order of the fields. Tables that describe the same items run in parallel: item k's part
 * name, fallback position and column position share the index k. Durations come in two units,
 * seconds for the delays and lifetimes and frames for the leads before a board's end.
 */
#include "game/figures/activities/image_constants_results.h"

namespace korvend::figures {
namespace {

// The closing limit 0 catches what the five others miss, since an unsigned tally is at least 0.
// Limits must descend for the first match to be the best grade: with 200, 150, 100, 60, 30 a tally
// of 120 first reaches 100 and gets grade 2, and a tally of 10 gets grade 5.
constexpr TallyLimitRow TallyRow(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e) {
  return {be_u32{a}, be_u32{b}, be_u32{c}, be_u32{d}, be_u32{e}, be_u32{0}};
}
// The mirror of the tally rows: limits ascend and the last is the largest int32_t, the catch-all
// for slow times. With 60, 80, 100, 130, 160 a time of 85 seconds is first below 100 and gets
// grade 2; exactly 80 is not below 80 and also gets grade 2.
constexpr TimeLimitRow TimeRow(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
  return {be_i32{a}, be_i32{b}, be_i32{c}, be_i32{d}, be_i32{e}, be_i32{0x7FFFFFFF}};
}

}  // namespace

// Turns the stat ratio into a percentage, so 0.75 is tallied as 75.
ImageConstant<be_f32> kTallyRatioScale{"kTallyRatioScale", be_f32{100.0f}};

// Column 0 (one player) and column 1 (two) of the panel boards' keys 1 and
// 2 and of the score rank's key 5.
ImageConstant<std::array<TallyLimitRow, 6>> kActivityTallyAThresholds{
    "kActivityTallyAThresholds",
    {TallyRow(200, 150, 100, 60, 30), TallyRow(160, 120, 80, 50, 20), TallyRow(300, 220, 150, 90, 40),
     TallyRow(240, 180, 120, 70, 30), TallyRow(600, 450, 300, 180, 80), TallyRow(480, 360, 240, 140, 60)}};
ImageConstant<std::array<TallyLimitRow, 6>> kActivityTallyBThresholds{
    "kActivityTallyBThresholds",
    {TallyRow(40, 30, 20, 10, 5), TallyRow(32, 24, 16, 8, 4), TallyRow(60, 45, 30, 15, 8),
     TallyRow(48, 36, 24, 12, 6), TallyRow(120, 90, 60, 30, 15), TallyRow(96, 72, 48, 24, 12)}};
// Seconds (the frame factor is the frames a second).
ImageConstant<std::array<TimeLimitRow, 8>> kActivityTimeLimits{
    "kActivityTimeLimits",
    {TimeRow(60, 80, 100, 130, 160), TimeRow(70, 90, 110, 140, 170), TimeRow(90, 120, 150, 180, 210),
     TimeRow(100, 130, 160, 190, 220), TimeRow(300, 360, 420, 480, 600), TimeRow(330, 390, 450, 510, 630),
     TimeRow(360, 420, 480, 540, 660), TimeRow(390, 450, 510, 570, 690)}};

ImageConstant<be_f32> kStageResultDelayTime{"kStageResultDelayTime", be_f32{0.5f}};
ImageConstant<be_f32> kStageResultDisplayTime{"kStageResultDisplayTime", be_f32{1.5f}};
ImageConstant<be_f32> kStageResultThresholdA{"kStageResultThresholdA", be_f32{0.5f}};
ImageConstant<be_f32> kStageResultThresholdB{"kStageResultThresholdB", be_f32{0.4f}};
ImageConstant<be_f32> kStageResultThresholdC{"kStageResultThresholdC", be_f32{0.6f}};

}  // namespace korvend::figures

namespace korvend::figures {
namespace {

using core::MakeImageText;

// Copies up to the terminator into a zeroed name, so the rest stays zero and ends the text. At
// most 11 characters fit with a terminator.
constexpr ResultName Name(const char* text) {
  ResultName name{};
  for (size_t k = 0; text[k] != 0; ++k) name[k] = text[k];
  return name;
}

// Both board families use the same tails and differ only in the head, so "sr_" gives "sr_pnl1"
// where "pb_" gives "pb_pnl1". A panel model must therefore name its nodes by this pattern for
// both families.
constexpr ResultPanelSet PanelSet(const char* head, float own_layer, float pair_layer) {
  const auto n = [head](const char* tail) {
    ResultName name = Name(head);
    // Finds the end of the head by its first zero, which works because Name leaves the unused
    // characters zero; the tail then overwrites from there.
    size_t k = 0;
    while (name[k] != 0) ++k;
    for (const char* c = tail; *c != 0; ++c) name[k++] = *c;
    return name;
  };
  // Filled by position: own, first, dimmed, extra, winner, loser, tie, then the two layers. Pairs
  // of the same type could be swapped here without a compile error.
  return {n("pnl"),   {n("pnl1"), n("pnl2")},   {n("dim1"), n("dim2")}, {n("you1"), n("you2")},
          {n("win1"), n("win2")}, {n("lose1"), n("lose2")}, n("tie"), be_f32{own_layer}, be_f32{pair_layer}};
}

// Also used for pairs that are no point: in the column tables the two numbers are the x in column
// 0 and the x in column 1.
constexpr std::array<be_f32, 2> XY(float x, float y) { return {be_f32{x}, be_f32{y}}; }

}  // namespace

// One above the panels' layer 8, so that the items show over their panel.
ImageConstant<be_f32> kPanelBank{"kPanelBank", be_f32{9.0f}};
// In frames, unlike the delay and display times above, which are in seconds.
ImageConstant<be_f32> kStageResultOutroLead{"kStageResultOutroLead", be_f32{20.0f}};
// Start and end alternate, so pair p lies at 2p and 2p + 1: the outro, pair 2, is entries 4 and 5.
ImageConstant<std::array<core::ImageText<8>, kResultPanelLabelCount>> kResultPanelLabels{
    "kResultPanelLabels",
    {MakeImageText<8>("in_s"), MakeImageText<8>("in_e"), MakeImageText<8>("loop_s"), MakeImageText<8>("loop_e"),
     MakeImageText<8>("out_s"), MakeImageText<8>("out_e")}};
ImageConstant<ResultPanelSet> kStageResultPanels{"kStageResultPanels", PanelSet("sr_", 8.0f, 8.0f)};
ImageConstant<ResultPanelSet> kPanelBoardPanels{"kPanelBoardPanels", PanelSet("pb_", 8.0f, 8.0f)};

ImageConstant<ResultFormat> kPanelFormatScore{"kPanelFormatScore", MakeImageText<8>("%d")};
ImageConstant<ResultFormat> kPanelFormatTally{"kPanelFormatTally", MakeImageText<8>("%d")};
ImageConstant<ResultFormat> kPanelFormatTimeMajor{"kPanelFormatTimeMajor", MakeImageText<8>("%d")};
// Pads to two digits, so 5 reads "05" after a separator, while the major part is printed without
// padding.
ImageConstant<ResultFormat> kPanelFormatTimeMinor{"kPanelFormatTimeMinor", MakeImageText<8>("%02d")};

// Score, stat A, slash, total, count label, ratio, percent sign, tag.
ImageConstant<std::array<ResultName, kStageBoardItemCount>> kStageBoardPartNames{
    "kStageBoardPartNames",
    {Name("p_score"), Name("p_stat"), Name("p_slash"), Name("p_total"), Name("p_count"), Name("p_ratio"),
     Name("p_pct"), Name("p_tag")}};
// Same item order as kStageBoardPartNames: the tag, item 7, falls back to 460, 250.
ImageConstant<std::array<std::array<be_f32, 2>, kStageBoardItemCount>> kStageBoardFallbackXY{
    "kStageBoardFallbackXY",
    {XY(860.0f, 250.0f), XY(660.0f, 330.0f), XY(680.0f, 330.0f), XY(820.0f, 330.0f), XY(840.0f, 330.0f),
     XY(760.0f, 400.0f), XY(780.0f, 400.0f), XY(460.0f, 250.0f)}};
ImageConstant<be_f32> kStageBoardItemLayer{"kStageBoardItemLayer", be_f32{9.0f}};
// Looked up by position; the ids are not in rising order, so a sign's id can't be worked out from
// the first one.
ImageConstant<std::array<be_u32, 4>> kPanelESprites{
    "kPanelESprites", {be_u32{0x200DE}, be_u32{0x200DB}, be_u32{0x200DD}, be_u32{0x200DC}}};
// Column 1 lies 600 to the right of column 0 for each item, so an item moved in one column needs
// the same shift in the other.
ImageConstant<std::array<std::array<be_f32, 2>, kStageBoardItemCount>> kPanelEItemX{
    "kPanelEItemX",
    {XY(560.0f, 1160.0f), XY(400.0f, 1000.0f), XY(420.0f, 1020.0f), XY(540.0f, 1140.0f), XY(560.0f, 1160.0f),
     XY(480.0f, 1080.0f), XY(500.0f, 1100.0f), XY(160.0f, 760.0f)}};
// The same three heights as the rows of kStageBoardFallbackXY.
ImageConstant<std::array<be_f32, 3>> kPanelEItemY{"kPanelEItemY", {be_f32{250.0f}, be_f32{330.0f}, be_f32{400.0f}}};

}  // namespace korvend::figures

namespace korvend::figures {
ImageConstant<std::array<ResultName, kPanelItemCount>> kPanelPartNames{
    "kPanelPartNames",
    {Name("p_score"), Name("p_tally_a"), Name("p_tally_b"), Name("p_min"), Name("p_sec"),
     Name("p_frac"), Name("p_sep1"), Name("p_sep2"), Name("p_grade_a"), Name("p_grade_b"),
     Name("p_grade_t")}};
// The separators, items 6 and 7, stand 38 to the right of the minutes and the seconds (598 after
// 560, 658 after 620), so they have to move along with those numbers.
ImageConstant<std::array<std::array<be_f32, 2>, kPanelItemCount>> kPanelFallbackXY{
    "kPanelFallbackXY",
    {XY(860.0f, 240.0f), XY(700.0f, 310.0f), XY(700.0f, 360.0f), XY(560.0f, 410.0f), XY(620.0f, 410.0f),
     XY(680.0f, 410.0f), XY(598.0f, 410.0f), XY(658.0f, 410.0f), XY(760.0f, 310.0f), XY(760.0f, 360.0f),
     XY(760.0f, 410.0f)}};
ImageConstant<std::array<std::array<be_f32, 2>, kPanelItemCount>> kColumnItemX{
    "kColumnItemX",
    {XY(560.0f, 1160.0f), XY(360.0f, 1000.0f), XY(360.0f, 1000.0f), XY(300.0f, 900.0f), XY(360.0f, 960.0f),
     XY(420.0f, 1020.0f), XY(338.0f, 938.0f), XY(398.0f, 998.0f), XY(520.0f, 1120.0f), XY(520.0f, 1120.0f),
     XY(520.0f, 1120.0f)}};
// Repeats the heights of kPanelFallbackXY. Each grade sign shares the row of what it grades: items
// 8 and 9 lie level with tallies A and B, item 10 with the time.
ImageConstant<std::array<be_f32, kPanelItemCount>> kColumnItemY{
    "kColumnItemY",
    {be_f32{240.0f}, be_f32{310.0f}, be_f32{360.0f}, be_f32{410.0f}, be_f32{410.0f}, be_f32{410.0f},
     be_f32{410.0f}, be_f32{410.0f}, be_f32{310.0f}, be_f32{360.0f}, be_f32{410.0f}}};
ImageConstant<std::array<be_f32, 2>> kExtraNumberXY{"kExtraNumberXY", XY(540.0f, 330.0f)};
// The rank letters S, A, B, C, D, E.
ImageConstant<std::array<be_u32, 6>> kGradeSignSprites{
    "kGradeSignSprites",
    {be_u32{0x2037B}, be_u32{0x2037A}, be_u32{0x20379}, be_u32{0x2037C}, be_u32{0x2037D}, be_u32{0x20382}}};
ImageConstant<std::array<be_u32, 2>> kPanelSeparatorSprites{"kPanelSeparatorSprites",
                                                             {be_u32{0x200D9}, be_u32{0x200DA}}};
ImageConstant<be_f32> kTimeMinuteScale{"kTimeMinuteScale", be_f32{1.0f / 60.0f}};
// Maps the 0 to 59 frames left of a second to hundredths: 30 frames give about 50, and 59 give
// about 98.3, so the result keeps to two digits.
ImageConstant<be_f32> kTimeFractionScale{"kTimeFractionScale", be_f32{100.0f / 60.0f}};

}  // namespace korvend::figures

namespace korvend::figures {

ImageConstant<be_f32> kResultCountdownC{"kResultCountdownC", be_f32{5.0f}};
// Counted back from the end: with a lifetime of 5 seconds the panels begin about 1.5 seconds after
// the start.
ImageConstant<be_f32> kPanelBoardLeadTime{"kPanelBoardLeadTime", be_f32{3.5f}};
ImageConstant<be_f32> kPanelBoardEndThreshold{"kPanelBoardEndThreshold", be_f32{20.0f}};

}  // namespace korvend::figures

namespace korvend::figures {
// The rank names are indexed by rank class and the player marks by player number, so the order
// inside the braces matters as much as that of the fields.
ImageConstant<RevealNodes> kRevealNodes{
    "kRevealNodes",
    {Name("rv_first"),
     Name("rv_second"),
     {Name("rv_p1"), Name("rv_p2")},
     {Name("rv_rank0"), Name("rv_rank1"), Name("rv_rank2"), Name("rv_rank3")},
     {Name("rv_won"), Name("rv_lost")},
     Name("rv_tie")}};

}  // namespace korvend::figures

namespace korvend::figures {
namespace {

// The sprite ids follow no order by award number, hence a full list. Awards 9 and 26 hold -1 and
// have no sprite, which is why the table is signed; a reader must test for -1 before using an
// entry as an id.
constexpr std::array<be_i32, 32> AwardSprites() {
  constexpr int32_t kIds[32] = {132042, 132043, 131941, 131945, 131946, 131947, 132044, 132045,
                                132046, -1,     132061, 131948, 132062, 132058, 132055, 131818,
                                132049, 132052, 132047, 132060, 132059, 132056, 131943, 132050,
                                132053, 132048, -1,     132057, 131944, 132051, 132054, 131942};
  std::array<be_i32, 32> table{};
  for (size_t k = 0; k < 32; ++k) table[k] = be_i32{kIds[k]};
  return table;
}

}  // namespace

ImageConstant<ScoreRankNodes> kScoreRankNodes{
    "kScoreRankNodes",
    {Name("sk_pnl"),
     Name("sk_look"),
     {Name("sk_rank0"), Name("sk_rank1"), Name("sk_rank2"), Name("sk_rank3")},
     Name("sk_new")}};
ImageConstant<be_f32> kScoreRankLayer{"kScoreRankLayer", be_f32{8.0f}};
ImageConstant<std::array<be_i32, 32>> kAwardSprites{"kAwardSprites", AwardSprites()};
ImageConstant<ResultName> kAwardsPartName{"kAwardsPartName", Name("p_awards")};
// Scales an opacity of 0 to 1 to the 0 to 255 range of an alpha byte: 0.5 gives 127.5.
ImageConstant<be_f32> kAwardAlphaScale{"kAwardAlphaScale", be_f32{255.0f}};
// Smaller than the row step of 56, so a highlight starts above the next row of icons.
ImageConstant<be_f32> kAwardHighlightOffset{"kAwardHighlightOffset", be_f32{40.0f}};
// Distance from one icon's origin to the next, not a gap between them: the third column starts 112
// from the first.
ImageConstant<be_f32> kAwardColumnStep{"kAwardColumnStep", be_f32{56.0f}};
ImageConstant<be_f32> kAwardRowStep{"kAwardRowStep", be_f32{56.0f}};

}  // namespace korvend::figures
