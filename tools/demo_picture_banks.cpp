#include "tools/demo_picture_banks.h"

#include "tools/demo_activity_markers.h"
#include "tools/demo_objective_models.h"
#include "tools/demo_pictures.h"
#include "tools/demo_player_display_models.h"
#include "tools/demo_ranking_models.h"
#include "tools/demo_result_board_models.h"
#include "tools/demo_screen_pictures.h"
#include "tools/demo_score_models.h"
#include "tools/demo_selection_models.h"
#include "tools/demo_stage_event_models.h"
#include "tools/draw_data_writer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace korvend::tools {
namespace {

constexpr uint32_t kRgba8 = 2;
// Bank 2's entry 991 is the image full-view fills draw; the demo's own
// element and kind-model pictures follow it.
constexpr uint32_t kBankTwoEntries = kDemoSelectionCursorImage + 1;
constexpr uint32_t kFullViewImage = 991;
// The paged font's single-byte page: half-width cells of its 32-texel grid.
constexpr uint32_t kPagedFontCellWidth = 16;
constexpr uint32_t kPagedFontCellHeight = 32;
constexpr uint32_t kFirstPrintable = 0x20;

// Textures are kept bottom row first, as the draw path reads them.
PackTextureSpec Texture(PackImage picture) {
  const size_t row = size_t{picture.width} * 4;
  for (uint32_t y = 0; y < picture.height / 2; ++y) {
    std::swap_ranges(picture.data.begin() + static_cast<std::ptrdiff_t>(y * row),
                     picture.data.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     picture.data.begin() + static_cast<std::ptrdiff_t>((picture.height - 1 - y) * row));
  }
  return PackTextureSpec{kRgba8, false, {std::move(picture)}};
}

BankImage Whole(uint32_t texture, const PackImage& picture) {
  return BankImage{texture, 0.0f, 0.0f, static_cast<float>(picture.width), static_cast<float>(picture.height)};
}

// A picture with a gradient behind centred text.
PackImage Label(uint32_t width, uint32_t height, const std::string& text, Rgba from, Rgba to, std::string* error,
                uint32_t pixel_height = 0) {
  PackImage picture = GradientGrid(width, height, from, to, 0);
  if (pixel_height == 0) pixel_height = height * 3 / 4;
  if (std::string failure = DrawText(picture, text, pixel_height, height * 13 / 16); !failure.empty()) *error = failure;
  return picture;
}

// A plate whose text shrinks, when it is wider than the plate, to fit with
// a margin of an eighth of the height on either side.
PackImage FittedLabel(uint32_t width, uint32_t height, const std::string& text, Rgba from, Rgba to,
                      std::string* error) {
  const uint32_t pixel_height = height * 3 / 4;
  if (FittingTextHeight(text, pixel_height, width) == pixel_height) return Label(width, height, text, from, to, error);
  return Label(width, height, text, from, to, error,
               FittingTextHeight(text, pixel_height, width - std::min(width, height / 4)));
}

// The unlock list's items, in item order: the option each one unlocks
// (its row's tag) and the value it allows.
struct UnlockIcon {
  const char* row;
  const char* value;
};
constexpr UnlockIcon kUnlockIcons[35] = {
    {"CRAFT", "RED"},   {"CRAFT", "BLUE"},  {"CRAFT", "GOLD"},  {"CRAFT", "BLACK"}, {"MUSIC", "ARR."},
    {"MUSIC", "RETRO"}, {"MUSIC", "REMIX"}, {"SHOT", "SPRD"},   {"SHOT", "LASER"},  {"SHOT", "HOME"},
    {"LIVES", "x5"},    {"LIVES", "x7"},    {"RADAR", "ON"},    {"TIME", "LONG"},   {"TIME", "NONE"},
    {"MIRR.", "ON"},    {"BOOST", "LARGE"}, {"BOOST", "HUGE"},  {"BOOST", "ENDL."}, {"CAM", "FAR"},
    {"CAM", "NEAR"},    {"CAM", "COCKP"},   {"SKY", "DUSK"},    {"SKY", "NIGHT"},   {"SKY", "STORM"},
    {"SKY", "SPACE"},   {"WAVES", "DENSE"}, {"WAVES", "SWARM"}, {"WAVES", "ELITE"}, {"WAVES", "CHAOS"},
    {"SPEC.", "FAST"},  {"SPEC.", "FULL"},  {"SPEED", "FAST"},  {"SPEED", "TURBO"}, {"EXTRA", "ON"}};

// A square icon: a small tag over a larger word.
PackImage TaggedIcon(uint32_t size, const std::string& tag, const std::string& word, Rgba from, Rgba to,
                     std::string* error) {
  PackImage picture = GradientGrid(size, size, from, to, 0);
  const uint32_t margin = size / 8;
  const uint32_t tag_height = FittingTextHeight(tag, size * 9 / 40, size - margin);
  const uint32_t word_height = FittingTextHeight(word, size * 11 / 40, size - margin);
  for (const std::string& failure : {DrawText(picture, tag, tag_height, size * 15 / 40),
                                     DrawText(picture, word, word_height, size * 33 / 40)}) {
    if (!failure.empty()) *error = failure;
  }
  return picture;
}

std::vector<uint8_t> Bank(const std::vector<PackImage>& pictures, const std::vector<BankImage>& images) {
  std::vector<PackTextureSpec> textures;
  for (const PackImage& picture : pictures) textures.push_back(Texture(picture));
  return BuildImageBank(images, BuildTexturePack(PackForm::kNew, textures));
}

// Appends `picture` as a texture of its own and puts it at image `entry`.
void Put(std::vector<PackImage>& pictures, std::vector<BankImage>& images, uint32_t entry, PackImage picture) {
  pictures.push_back(std::move(picture));
  images[entry] = Whole(static_cast<uint32_t>(pictures.size() - 1), pictures.back());
}

// A digit set's glyphs over `backdrop` (clear for none).
void PutDigits(std::vector<PackImage>& pictures, std::vector<BankImage>& images, const uint32_t (&entries)[10],
               uint32_t width, uint32_t height, Rgba backdrop, std::string* error) {
  for (uint32_t digit = 0; digit < 10; ++digit) {
    Put(pictures, images, entries[digit],
        Label(width, height, std::string(1, static_cast<char>('0' + digit)), backdrop, backdrop, error));
  }
}

// The results pages' row titles: one page per stage, two rows on the
// stages with a second route (the pages whose results column kind is not
// 0: 1, 2, 5, 7, 9 and 12).
std::vector<std::string> ResultsRowTitles() {
  constexpr bool kTwoRows[15] = {false, true, true,  false, false, true,  false, true,
                                 false, true, false, false, true,  false, false};
  std::vector<std::string> titles;
  for (int page = 0; page < 15; ++page) {
    const std::string stage = "STAGE " + std::to_string(page + 1);
    if (!kTwoRows[page]) {
      titles.push_back(stage);
      continue;
    }
    titles.push_back(stage + " ROUTE A");
    titles.push_back(stage + " ROUTE B");
  }
  return titles;
}

// The results backdrop (placed at 200, 130) with the names of the values
// the screen draws at its points: the score, targets and items with their
// ranks beside them, the time, and over the row the page's best and
// clears.
PackImage ResultsBackdrop(std::string* error) {
  constexpr int32_t kLeft = 200;
  constexpr int32_t kTop = 130;
  struct Name {
    const char* text;
    int32_t x, baseline;  // screen texels
    uint32_t height;
  };
  const Name names[] = {{"SCORE", 240, 210, 26},  {"TARGETS", 240, 268, 22}, {"ITEMS", 240, 318, 22},
                        {"TIME", 240, 378, 22},   {"RANK", 925, 178, 18},    {"STAGE BEST", 700, 430, 16},
                        {"CLEARS", 850, 430, 16}};
  PackImage picture = GradientGrid(880, 420, Rgba{16, 24, 60, 200}, Rgba{40, 20, 70, 200}, 40);
  for (const Name& name : names) {
    const std::string failure =
        DrawTextAt(picture, name.text, name.height, name.x - kLeft, static_cast<uint32_t>(name.baseline - kTop));
    if (!failure.empty() && error != nullptr && error->empty()) *error = failure;
  }
  return picture;
}

// The sprites the results and collection screens name: three digit sets,
// the dash, ranks, row titles, separators and the 30 items; and the
// pictures of their objects.
void AddStageResultPictures(std::vector<PackImage>& pictures, std::vector<BankImage>& images, std::string* error) {
  constexpr uint32_t kLarge[10] = {0x383, 0x384, 0x385, 0x2FE, 0x386, 0x2FF, 0x300, 0x301, 0x387, 0x302};
  constexpr uint32_t kMedium[10] = {0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8};
  constexpr uint32_t kSmall[10] = {0x1DA, 0x1DB, 0x1DC, 0x1DD, 0x1DE, 0x1DF, 0x1E0, 0x1E1, 0x1E2, 0x1E3};
  // The medium and small sets sit on a dark cell, so that they read over
  // a light ground as well as on the panels.
  constexpr Rgba kDigitCell{20, 30, 60, 210};
  PutDigits(pictures, images, kLarge, 36, 48, Rgba{0, 0, 0, 0}, error);
  PutDigits(pictures, images, kMedium, 24, 32, kDigitCell, error);
  PutDigits(pictures, images, kSmall, 20, 24, kDigitCell, error);
  Put(pictures, images, 0x1E4, Label(20, 24, "-", Rgba{0, 0, 0, 0}, Rgba{0, 0, 0, 0}, error));
  Put(pictures, images, 0xD9, Label(16, 32, ":", Rgba{0, 0, 0, 0}, Rgba{0, 0, 0, 0}, error));
  Put(pictures, images, 0xDA, Label(16, 32, ".", Rgba{0, 0, 0, 0}, Rgba{0, 0, 0, 0}, error));
  constexpr uint32_t kRanks[6] = {0x37B, 0x37A, 0x379, 0x37C, 0x37D, 0x382};
  constexpr const char* kRankNames[6] = {"S", "A", "B", "C", "D", "E"};
  for (int rank = 0; rank < 6; ++rank) {
    Put(pictures, images, kRanks[rank],
        Label(48, 48, kRankNames[rank], Rgba{120, 30, 30, 230}, Rgba{220, 160, 40, 230}, error));
  }
  constexpr uint32_t kRowTitles[21] = {0x2B5, 0x2A2, 0x2A3, 0x2A4, 0x2BE, 0x2BF, 0x2A5, 0x2A6, 0x2A7, 0x2A8, 0x2A9,
                                       0x2AA, 0x2AB, 0x2B6, 0x2B7, 0x2B8, 0x2B9, 0x2BA, 0x2BB, 0x2BC, 0x2BD};
  const std::vector<std::string> titles = ResultsRowTitles();
  for (size_t row = 0; row < titles.size(); ++row) {
    Put(pictures, images, kRowTitles[row],
        Label(300, 32, titles[row], Rgba{30, 60, 120, 220}, Rgba{60, 120, 160, 220}, error, 22));
  }
  // The collection's items in the order of its cells (the screen's cell
  // order and item sprites pick these entries): each row's ten stages'
  // emblems, badges and stars, tagged with the stage.
  constexpr uint32_t kCellItems[30] = {0x3CA, 0x3CB, 0x365, 0x369, 0x36A, 0x36B, 0x3CC, 0x3CD, 0x3CE, 0x3CF,
                                       0x3D0, 0x366, 0x2EA, 0x367, 0x368, 0x3D1, 0x3D2, 0x3D3, 0x3D4, 0x3D5,
                                       0x3D6, 0x3D7, 0x3D8, 0x3D9, 0x3DA, 0x3DB, 0x3DC, 0x3DD, 0x36C, 0x3DE};
  constexpr const char* kItemKinds[3] = {"WING", "BADGE", "STAR"};
  for (int cell = 0; cell < 30; ++cell) {
    const uint8_t shade = static_cast<uint8_t>(60 + 6 * cell);
    Put(pictures, images, kCellItems[cell],
        TaggedIcon(64, "STAGE " + std::to_string(cell % 10 + 1), kItemKinds[cell / 10], Rgba{shade, 40, 120, 235},
                   Rgba{40, shade, 90, 235}, error));
  }
  Put(pictures, images, kDemoResultsBackdropImage, ResultsBackdrop(error));
  Put(pictures, images, kDemoResultsCursorImage, GradientGrid(240, 40, Rgba{250, 200, 60, 140}, Rgba{250, 120, 40, 60}, 0));
  Put(pictures, images, kDemoResultsBadgeImage,
      Label(160, 40, "NEW BEST", Rgba{200, 40, 40, 240}, Rgba{240, 160, 40, 240}, error));
  Put(pictures, images, kDemoCollectionCursorImage,
      GradientGrid(76, 76, Rgba{250, 220, 80, 110}, Rgba{250, 140, 40, 110}, 0));
  Put(pictures, images, kDemoCollectionNewImage, Label(48, 18, "NEW", Rgba{220, 40, 40, 240}, Rgba{240, 80, 40, 240}, error));
}

// The entry selection's base object, its cursor marker and the lock mark,
// and the ranking screen's marker.
void AddSelectionPictures(std::vector<PackImage>& pictures, std::vector<BankImage>& images, std::string* error) {
  Put(pictures, images, kDemoSelectionBaseImage,
      GradientGrid(960, 120, Rgba{20, 40, 90, 170}, Rgba{60, 30, 90, 170}, 40));
  Put(pictures, images, kDemoSelectionCursorImage,
      GradientGrid(44, 44, Rgba{250, 220, 80, 150}, Rgba{250, 140, 40, 150}, 0));
  Put(pictures, images, kDemoEntryLockImage, Label(24, 24, "X", Rgba{120, 20, 20, 230}, Rgba{200, 40, 40, 230}, error));
  Put(pictures, images, kDemoRankingMarkerImage,
      Label(256, 40, "RANKINGS", Rgba{30, 50, 140, 230}, Rgba{40, 130, 160, 230}, error));
}

// A frame: a border of `edge` around a dark `fill`, so the light texts a
// panel holds read against it over any backdrop.
PackImage FramedBox(uint32_t width, uint32_t height, Rgba fill, Rgba edge) {
  constexpr uint32_t kBorder = 4;
  PackImage picture = SolidPicture(width, height, fill);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      if (x >= kBorder && y >= kBorder && x + kBorder < width && y + kBorder < height) continue;
      uint8_t* texel = &picture.data[(size_t{y} * width + x) * 4];
      texel[0] = edge.r;
      texel[1] = edge.g;
      texel[2] = edge.b;
      texel[3] = edge.a;
    }
  }
  return picture;
}

// The collection grid's panel: the shared frame with the grid's 30 places
// outlined, so that places whose item is still missing show as empty. The
// panel's model stretches the frame from (200, 150) to (1080, 580); the
// places are centred 80 texels apart from (280, 250) on the screen.
constexpr uint32_t kCollectionGridKind = 26;

PackImage CollectionGridPanel(PackImage frame) {
  constexpr float kLeft = 200.0f;
  constexpr float kTop = 150.0f;
  constexpr float kStretchY = (580.0f - kTop) / static_cast<float>(kDemoPanelHeight);
  constexpr float kHalfPlace = 32.0f;
  const Rgba edge{120, 150, 200, 150};
  auto plot = [&frame, edge](int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= static_cast<int32_t>(frame.width) || y >= static_cast<int32_t>(frame.height)) return;
    uint8_t* texel = &frame.data[(static_cast<size_t>(y) * frame.width + static_cast<size_t>(x)) * 4];
    texel[0] = edge.r, texel[1] = edge.g, texel[2] = edge.b, texel[3] = std::max(texel[3], edge.a);
  };
  for (int32_t place = 0; place < 30; ++place) {
    const float cx = 280.0f + 80.0f * static_cast<float>(place % 10) - kLeft;
    const float cy = 250.0f + 80.0f * static_cast<float>(place / 10) - kTop;
    const auto left = static_cast<int32_t>(cx - kHalfPlace);
    const auto right = static_cast<int32_t>(cx + kHalfPlace);
    const auto top = static_cast<int32_t>(std::lround((cy - kHalfPlace) / kStretchY));
    const auto bottom = static_cast<int32_t>(std::lround((cy + kHalfPlace) / kStretchY));
    for (int32_t x = left; x <= right; ++x) plot(x, top), plot(x, bottom);
    for (int32_t y = top; y <= bottom; ++y) {
      for (int32_t w = 0; w < 2; ++w) plot(left + w, y), plot(right - w, y);
    }
  }
  return frame;
}

// The front end's element pictures: the panel kinds share one frame (each
// kind's model stretches it to its box).
void AddFrontEndElementPictures(std::vector<PackImage>& pictures, std::vector<BankImage>& images,
                                std::string* error) {
  const auto panel = static_cast<uint32_t>(pictures.size());
  pictures.push_back(
      FramedBox(kDemoPanelWidth, kDemoPanelHeight, Rgba{16, 24, 56, 240}, Rgba{120, 170, 240, 235}));
  for (uint32_t kind = 0; kind < kDemoPanelKinds; ++kind) images[kDemoPanelImages + kind] = Whole(panel, pictures[panel]);
  Put(pictures, images, kDemoPanelImages + kCollectionGridKind, CollectionGridPanel(pictures[panel]));
  Put(pictures, images, kDemoMeasureBoxImage, FramedBox(600, 150, Rgba{60, 20, 40, 96}, Rgba{230, 150, 60, 235}));
  const char* arrows[] = {">", ">", "<", ">"};
  for (uint32_t k = 0; k < 4; ++k) {
    const Rgba to = k == 1 ? Rgba{250, 200, 60, 230} : Rgba{40, 140, 200, 230};
    Put(pictures, images, kDemoArrowImages + k, Label(32, 32, arrows[k], Rgba{20, 60, 120, 230}, to, error));
  }
  Put(pictures, images, kDemoMarkerImage, Label(64, 24, "NEW", Rgba{200, 40, 40, 235}, Rgba{240, 120, 40, 235}, error));
  Put(pictures, images, kDemoTextStripImage, GradientGrid(1040, 64, Rgba{16, 22, 52, 235}, Rgba{22, 48, 64, 235}, 0));
  for (uint32_t k = 0; k < kDemoUnlockNoticeKinds; ++k) {
    Put(pictures, images, kDemoUnlockNoticeImages + k,
        Label(480, 72, "UNLOCKED " + std::to_string(k + 1), Rgba{30, 90, 40, 235}, Rgba{120, 170, 40, 235}, error,
              48));
  }
}

// The unlock list's pictures: the lock, the 35 items' icons (the last of
// which is a results row title's entry, so that one keeps the title) and
// the game options' frame.
void AddUnlockListPictures(std::vector<PackImage>& pictures, std::vector<BankImage>& images, std::string* error) {
  constexpr uint32_t kLockedEntry = 0x27F;
  constexpr uint32_t kFirstIconEntry = 0x280;
  constexpr uint32_t kFrameEntry = 0x328;
  Put(pictures, images, kLockedEntry, Label(48, 48, "?", Rgba{60, 60, 70, 230}, Rgba{100, 100, 120, 230}, error));
  for (uint32_t item = 0; item < std::size(kUnlockIcons); ++item) {
    Put(pictures, images, kFirstIconEntry + item,
        TaggedIcon(48, kUnlockIcons[item].row, kUnlockIcons[item].value, Rgba{20, 90, 130, 235},
                   Rgba{60, 170, 110, 235}, error));
  }
  Put(pictures, images, kFrameEntry, Label(320, 48, "UNLOCKS", Rgba{30, 50, 140, 230}, Rgba{140, 90, 30, 230}, error));
}

// Two pictures for each one-of-each-kind model that names bank 2: those
// models stand in for objects the demo does not show, so their pictures are
// clear and they leave the screens they play over as they are.
void AddKindModelPictures(std::vector<PackImage>& pictures, std::vector<BankImage>& images) {
  for (uint32_t bank : {0u, 1u, 2u, 7u, 9u, 10u}) {
    const uint32_t entry = static_cast<uint32_t>(DemoKindModelImage(bank)) & 0xFFFF;
    for (uint32_t frame = 0; frame < 2; ++frame) {
      Put(pictures, images, entry + frame, SolidPicture(160, 40, Rgba{0, 0, 0, 0}));
    }
  }
}

// The marker board's pictures: a dim and a bright marker, the centre's ring
// and core, and the player's mark under them.
void AddActivityMarkerPictures(std::vector<PackImage>& pictures, std::vector<BankImage>& images, std::string* error) {
  const uint32_t first = DemoActivityMarkerImages();
  images.resize(first + kDemoActivityMarkerPictures, Whole(2, pictures[2]));
  Put(pictures, images, first, GradientGrid(40, 40, Rgba{40, 50, 90, 200}, Rgba{70, 70, 110, 200}, 0));
  Put(pictures, images, first + 1, GradientGrid(40, 40, Rgba{250, 230, 90, 240}, Rgba{250, 150, 40, 240}, 0));
  Put(pictures, images, first + 2, GradientGrid(160, 160, Rgba{30, 90, 140, 120}, Rgba{90, 40, 140, 120}, 20));
  Put(pictures, images, first + 3, Label(80, 80, "GO", Rgba{200, 60, 30, 235}, Rgba{250, 180, 40, 235}, error, 32));
  Put(pictures, images, first + 4, Label(60, 24, "P1", Rgba{30, 120, 60, 230}, Rgba{60, 170, 90, 230}, error));
}

// The stage events' pictures, one per node of their models; a node
// without text shows a plain strip.
void AddStageEventPictures(std::vector<PackImage>& pictures, std::vector<BankImage>& images, std::string* error) {
  const std::vector<ScreenPicture> shown = DemoStageEventPictures();
  images.resize(kDemoStageEventImages + shown.size(), Whole(2, pictures[2]));
  for (size_t k = 0; k < shown.size(); ++k) {
    const ScreenPicture& p = shown[k];
    PackImage made = p.text.empty() ? GradientGrid(p.width, p.height, Rgba{20, 30, 80, 190}, Rgba{60, 30, 90, 190}, 0)
                                    : Label(p.width, p.height, p.text, Rgba{150, 60, 20, 235}, Rgba{230, 170, 40, 235}, error);
    Put(pictures, images, kDemoStageEventImages + static_cast<uint32_t>(k), std::move(made));
  }
}

// The score board's pictures: the stage icons and one per node of its models.
void AddScorePictures(std::vector<PackImage>& pictures, std::vector<BankImage>& images, std::string* error) {
  const std::vector<ScreenPicture> shown = DemoScorePictures();
  images.resize(std::max<size_t>(images.size(), kDemoScoreImages + shown.size()), Whole(2, pictures[2]));
  for (size_t k = 0; k < shown.size(); ++k) {
    const ScreenPicture& p = shown[k];
    PackImage made = p.text.empty() ? GradientGrid(p.width, p.height, Rgba{240, 200, 60, 200}, Rgba{250, 120, 30, 200}, 0)
                                    : Label(p.width, p.height, p.text, Rgba{30, 90, 60, 235}, Rgba{60, 170, 90, 235}, error);
    Put(pictures, images, kDemoScoreImages + static_cast<uint32_t>(k), std::move(made));
  }
}

// The objective marker's pictures, one per node.
void AddObjectivePictures(std::vector<PackImage>& pictures, std::vector<BankImage>& images, std::string* error) {
  const std::vector<ScreenPicture> shown = DemoObjectivePictures();
  images.resize(std::max<size_t>(images.size(), kDemoObjectiveImages + shown.size()), Whole(2, pictures[2]));
  for (size_t k = 0; k < shown.size(); ++k) {
    const ScreenPicture& p = shown[k];
    Put(pictures, images, kDemoObjectiveImages + static_cast<uint32_t>(k),
        Label(p.width, p.height, p.text, Rgba{110, 20, 60, 235}, Rgba{240, 90, 40, 235}, error));
  }
}

// The player's screen display: the reticle counters' two labels, the type
// icons and variant frames of the three icon sets, the lives' times sign,
// and one variant icon per set (entries 0x230, 0x240 and 0x250 on, one per
// roster variant).
void AddPlayerDisplayPictures(std::vector<PackImage>& pictures, std::vector<BankImage>& images, std::string* error) {
  const Rgba dark{20, 30, 60, 200};
  const Rgba light{40, 110, 150, 200};
  Put(pictures, images, 0x095, Label(48, 24, "HIT", dark, light, error));
  Put(pictures, images, 0x0A5, Label(48, 24, "ALL", dark, light, error));
  const char* types[] = {"T1", "T2", "T3"};
  const uint32_t type_icons[] = {0x219, 0x0F5, 0x0F6};
  for (uint32_t set = 0; set < 3; ++set) {
    Put(pictures, images, type_icons[set], Label(64, 48, types[set], dark, light, error));
    Put(pictures, images, 0x29E + set, GradientGrid(160, 40, Rgba{10, 20, 40, 140}, Rgba{30, 60, 90, 140}, 0));
    pictures.push_back(Label(32, 32, std::string("V") + types[set][1], Rgba{60, 90, 30, 220}, Rgba{120, 160, 40, 220}, error));
    for (uint32_t v = 0; v < 16; ++v) {
      images[0x230 + 0x10 * set + v] = Whole(static_cast<uint32_t>(pictures.size() - 1), pictures.back());
    }
  }
  Put(pictures, images, 0x260, Label(24, 24, "x", Rgba{0, 0, 0, 0}, Rgba{0, 0, 0, 0}, error));
}

// A shot icon: `count` upright missiles side by side on a dark cell, each a
// warm nose over a white body whose fins spread at its foot, so that the
// cell reads over the stage's light ground and the body over its dark
// tiles; `edge` frames the cell when set.
PackImage ShotIcon(uint32_t width, uint32_t height, uint32_t count, bool edge) {
  const Rgba cell{20, 30, 60, 210};
  const Rgba frame{230, 190, 70, 235};
  PackImage picture = edge ? FramedBox(width, height, cell, frame) : SolidPicture(width, height, cell);
  const uint32_t lane = width / count;
  const uint32_t body = std::max(1u, lane / 5);
  const uint32_t top = 3, bottom = height - 3;
  const uint32_t nose_end = top + height / 4, fins = bottom - height / 5;
  for (uint32_t m = 0; m < count; ++m) {
    const int32_t centre = static_cast<int32_t>(m * lane + lane / 2);
    for (uint32_t y = top; y < bottom; ++y) {
      uint32_t half = body;
      Rgba colour{250, 250, 240, 255};
      if (y < nose_end) {
        half = body * (y - top + 1) / (nose_end - top);
        colour = Rgba{240, 110, 40, 255};
      } else if (y >= fins) {
        half = std::min(body + (y - fins + 1), lane / 2 - 1);
        colour = Rgba{240, 160, 40, 255};
      }
      for (int32_t x = centre - static_cast<int32_t>(half); x <= centre + static_cast<int32_t>(half); ++x) {
        uint8_t* texel = &picture.data[(size_t{y} * width + static_cast<uint32_t>(x)) * 4];
        texel[0] = colour.r, texel[1] = colour.g, texel[2] = colour.b, texel[3] = colour.a;
      }
    }
  }
  return picture;
}

// The launcher stock display's icons (its display entry names them): one
// missile for a single shot, two in a gold frame for ten.
void AddShotIconPictures(std::vector<PackImage>& pictures, std::vector<BankImage>& images) {
  constexpr uint32_t kUnitIconEntry = 0x1E5;
  constexpr uint32_t kTenIconEntry = 0x1E6;
  Put(pictures, images, kUnitIconEntry, ShotIcon(12, 24, 1, false));
  Put(pictures, images, kTenIconEntry, ShotIcon(20, 28, 2, true));
}

// The display's scene-model pictures from kDemoPlayerDisplayImages on and
// the edge band, white fading out downward, so its tint shows.
void AddPlayerDisplaySceneImages(std::vector<PackImage>& pictures, std::vector<BankImage>& images,
                                 std::string* error) {
  const std::vector<DisplayPicture> shown = DemoPlayerDisplayPictures();
  images.resize(std::max<size_t>(images.size(), kDemoPlayerDisplayImages + shown.size()), Whole(2, pictures[2]));
  for (size_t k = 0; k < shown.size(); ++k) {
    const DisplayPicture& p = shown[k];
    const Rgba c{p.colour[0], p.colour[1], p.colour[2], p.colour[3]};
    const Rgba deep{static_cast<uint8_t>(c.r / 2), static_cast<uint8_t>(c.g / 2), static_cast<uint8_t>(c.b / 2), c.a};
    Put(pictures, images, kDemoPlayerDisplayImages + static_cast<uint32_t>(k),
        p.text.empty() ? GradientGrid(p.width, p.height, c, deep, 0) : Label(p.width, p.height, p.text, deep, c, error));
  }
  Put(pictures, images, kDemoEdgeBandImage,
      GradientGrid(512, 48, Rgba{255, 255, 255, 230}, Rgba{255, 255, 255, 0}, 0));
}

// The result boards' panels after every other bank-2 picture, and their
// four signs.
void AddResultBoardPictures(std::vector<PackImage>& pictures, std::vector<BankImage>& images, std::string* error) {
  if (images.size() > kDemoResultBoardImages && error != nullptr && error->empty()) {
    *error = "bank 2 holds " + std::to_string(images.size()) + " entries; the result board's pictures start at " +
             std::to_string(kDemoResultBoardImages);
    return;
  }
  const std::vector<ScreenPicture> shown = DemoResultBoardPictures();
  images.resize(kDemoResultBoardImages + shown.size(), Whole(2, pictures[2]));
  for (size_t k = 0; k < shown.size(); ++k) {
    const ScreenPicture& p = shown[k];
    PackImage made = p.text.empty() ? FramedBox(p.width, p.height, Rgba{20, 40, 90, 200}, Rgba{110, 170, 230, 235})
                                    : Label(p.width, p.height, p.text, Rgba{120, 40, 30, 235}, Rgba{230, 170, 40, 235}, error);
    Put(pictures, images, kDemoResultBoardImages + static_cast<uint32_t>(k), std::move(made));
  }
  const std::vector<ScreenPicture> signs = DemoResultBoardSigns();
  for (size_t k = 0; k < signs.size(); ++k) {
    const ScreenPicture& p = signs[k];
    Put(pictures, images, kDemoResultBoardSigns + static_cast<uint32_t>(k),
        Label(p.width, p.height, p.text, Rgba{0, 0, 0, 0}, Rgba{0, 0, 0, 0}, error));
  }
}

std::vector<uint8_t> BankTwo(std::string* error) {
  std::vector<PackImage> pictures;
  pictures.push_back(SolidPicture(8, 8, Rgba{255, 255, 255, 255}));
  pictures.push_back(GlyphSheet(kPagedFontCellWidth, kPagedFontCellHeight, kFirstPrintable, error));
  pictures.push_back(GradientGrid(512, 512, Rgba{24, 40, 96, 255}, Rgba{200, 96, 48, 255}, 32));
  pictures.push_back(Label(512, 128, "KORVEND", Rgba{40, 24, 120, 255}, Rgba{220, 60, 90, 255}, error, 80));
  // The prompt's label is dark enough for its white lettering to read as it
  // pulses in over the showcase's plate.
  pictures.push_back(Label(320, 32, "PRESS START", Rgba{16, 40, 110, 230}, Rgba{12, 80, 64, 230}, error));
  pictures.push_back(Label(96, 24, "COUNT", Rgba{90, 40, 20, 230}, Rgba{160, 100, 20, 230}, error));
  pictures.push_back(Label(160, 24, "UNLIMITED", Rgba{90, 40, 20, 230}, Rgba{160, 100, 20, 230}, error));
  pictures.push_back(Label(16, 24, "/", Rgba{0, 0, 0, 0}, Rgba{0, 0, 0, 0}, error));
  pictures.push_back(Label(320, 48, "MAIN MENU", Rgba{30, 50, 140, 230}, Rgba{90, 40, 150, 230}, error));
  pictures.push_back(Label(320, 48, "EXTRAS", Rgba{30, 50, 140, 230}, Rgba{150, 40, 90, 230}, error));
  std::vector<BankImage> images(kBankTwoEntries, Whole(2, pictures[2]));
  images[kFullViewImage] = Whole(0, pictures[0]);
  images[0] = Whole(1, pictures[1]);  // the paged font's page of single-byte glyphs
  images[1] = Whole(3, pictures[3]);  // the title's name
  images[0x170] = Whole(4, pictures[4]);
  images[0x171] = Whole(4, pictures[4]);
  images[0x16A] = Whole(5, pictures[5]);
  images[0x16B] = Whole(6, pictures[6]);
  images[0x08C] = Whole(7, pictures[7]);
  images[0x32B] = Whole(8, pictures[8]);  // the main menu's header
  images[0x32D] = Whole(9, pictures[9]);  // the sub-menu's header
  pictures.push_back(Label(512, 96, "CONTINUE?", Rgba{20, 90, 70, 235}, Rgba{40, 150, 200, 235}, error, 64));
  images[kDemoContinueImage] = Whole(static_cast<uint32_t>(pictures.size() - 1), pictures.back());
  pictures.push_back(Label(512, 96, "GAME OVER", Rgba{110, 20, 30, 235}, Rgba{40, 20, 60, 235}, error, 64));
  images[kDemoGameOverImage] = Whole(static_cast<uint32_t>(pictures.size() - 1), pictures.back());
  pictures.push_back(Label(192, 32, "LOADING", Rgba{60, 60, 70, 220}, Rgba{110, 110, 130, 220}, error));
  images[kDemoLoadingIconImage] = Whole(static_cast<uint32_t>(pictures.size() - 1), pictures.back());
  pictures.push_back(Label(320, 48, "OPTIONS", Rgba{30, 50, 140, 230}, Rgba{40, 130, 110, 230}, error));
  images[0x329] = Whole(static_cast<uint32_t>(pictures.size() - 1), pictures.back());  // the options menu's header
  pictures.push_back(GradientGrid(320, 36, Rgba{160, 90, 20, 210}, Rgba{110, 50, 40, 140}, 0));
  images[kDemoHighlightImage] = Whole(static_cast<uint32_t>(pictures.size() - 1), pictures.back());
  AddFrontEndElementPictures(pictures, images, error);
  AddUnlockListPictures(pictures, images, error);
  AddKindModelPictures(pictures, images);
  for (uint32_t digit = 0; digit < 10; ++digit) {
    pictures.push_back(Label(19, 24, std::string(1, static_cast<char>('0' + digit)), Rgba{0, 0, 0, 0},
                             Rgba{0, 0, 0, 0}, error));
    images[0x2C0 + digit] = Whole(static_cast<uint32_t>(pictures.size() - 1), pictures.back());
  }
  AddStageResultPictures(pictures, images, error);
  AddSelectionPictures(pictures, images, error);
  AddStageEventPictures(pictures, images, error);
  AddActivityMarkerPictures(pictures, images, error);
  AddScorePictures(pictures, images, error);
  AddObjectivePictures(pictures, images, error);
  AddPlayerDisplayPictures(pictures, images, error);
  AddShotIconPictures(pictures, images);
  AddPlayerDisplaySceneImages(pictures, images, error);
  AddResultBoardPictures(pictures, images, error);
  return Bank(pictures, images);
}

// Bank 3, which stays loaded: the glyph sheets of the grid fonts that draw
// everywhere, 16-texel cells at entries 0 and 1 (fonts 0 and 1) and
// 32-texel cells at entries 2 and 3 (fonts 2 and 3, which the stage's
// overlay texts and objective counts use).
std::vector<uint8_t> GlyphBank(std::string* error) {
  std::vector<PackImage> pictures{GlyphSheet(16, 16, kFirstPrintable, error),
                                  GlyphSheet(32, 32, kFirstPrintable, error)};
  std::vector<BankImage> images(2, Whole(0, pictures[0]));
  images.resize(4, Whole(1, pictures[1]));
  return Bank(pictures, images);
}

// A picture whose texels fade from white at full alpha where `falloff` is 0
// to transparent where it reaches 1 (u and v run 0..1 over the picture).
template <typename Falloff>
PackImage Fading(uint32_t width, uint32_t height, Falloff falloff) {
  PackImage picture{width, height, std::vector<uint8_t>(size_t{width} * height * 4)};
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
      const float level = std::clamp(1.0f - falloff(u, v), 0.0f, 1.0f);
      uint8_t* texel = &picture.data[(size_t{y} * width + x) * 4];
      texel[0] = texel[1] = texel[2] = 255;
      texel[3] = static_cast<uint8_t>(level * level * 255.0f);
    }
  }
  return picture;
}

float Distance(float u, float v, float cu, float cv) { return std::sqrt((u - cu) * (u - cu) + (v - cv) * (v - cv)); }

// The particle effects' flame: a 2 x 2 grid of tongues, each frame's a
// little taller and further to one side (u, v over the whole grid).
float FlameFalloff(float u, float v) {
  const int32_t cell = (u < 0.5f ? 0 : 1) + (v < 0.5f ? 0 : 2);
  const float cu = 2.0f * (u < 0.5f ? u : u - 0.5f) - 0.5f - 0.06f * static_cast<float>(cell - 1);
  const float cv = 2.0f * (v < 0.5f ? v : v - 0.5f) - 0.35f;
  const float reach = 0.22f + 0.04f * static_cast<float>(cell);  // the tongue's height
  return std::sqrt(cu * cu / 0.09f + (cv > 0.0f ? cv * cv / (reach * reach) : cv * cv / 0.04f));
}

// Bank 7 entry whose corners are (s0, t0) and (s1, t1) of texture `texture`.
BankImage TextureRect(uint32_t texture, const PackImage& picture, float s0, float t0, float s1, float t1) {
  BankImage image = Whole(texture, picture);
  image.values[0] = s0;
  image.values[1] = t0;
  image.values[2] = s1;
  image.values[3] = t1;
  return image;
}

// The emitter effects' pictures (kDemoStreakImage on): a streak longer
// than wide, a ribbon strip bright along its middle with bands along its
// length, a rippled haze and a blank white picture.
void AddEmitterPictures(std::vector<PackImage>& pictures, std::vector<BankImage>& images) {
  pictures.push_back(Fading(16, 32, [](float u, float v) {
    return std::sqrt((2 * u - 1) * (2 * u - 1) + 0.3f * (2 * v - 1) * (2 * v - 1));
  }));
  pictures.push_back(Fading(32, 64, [](float u, float v) {
    return std::abs(2.0f * u - 1.0f) + 0.35f * (0.5f + 0.5f * std::cos(v * 25.132741f));
  }));
  pictures.push_back(Fading(64, 64, [](float u, float v) {
    const float d = Distance(u, v, 0.5f, 0.5f);
    return 2.0f * d + 0.25f * (0.5f + 0.5f * std::cos(d * 50.265482f));
  }));
  pictures.push_back(Fading(4, 4, [](float, float) { return 0.0f; }));
  static_assert((kDemoStreakImage & 0xFFFF) == 12 && (kDemoRibbonImage & 0xFFFF) == 13 &&
                (kDemoHazeImage & 0xFFFF) == 14 && (kDemoBlankImage & 0xFFFF) == 15);
  const uint32_t first = static_cast<uint32_t>(pictures.size() - 4);
  for (uint32_t k = 0; k < 4; ++k) images.push_back(TextureRect(first + k, pictures[first + k], 0, 0, 1, 1));
}

// Bank 7: the grid font's entries, then the effect manager's beam strip
// (entry 4: bright along its middle, across u) and soft glow (entry 5),
// then the particle effects' pictures (kDemoFlameImages on): the four
// cells of the flame grid, the spark and the soft dot.
// The ranking display's sprites and model pictures.
void AddRankingPictures(std::vector<PackImage>& pictures, std::vector<BankImage>& images, std::string* error) {
  for (const RankingPicture& r : DemoRankingPictures()) {
    if (images.size() <= r.entry) images.resize(r.entry + 1, Whole(0, pictures[0]));
    const ScreenPicture& p = r.picture;
    const Rgba clear{0, 0, 0, 0};
    PackImage made = !r.boxed          ? Label(p.width, p.height, p.text, clear, clear, error)
                     : p.text.empty() ? FramedBox(p.width, p.height, Rgba{30, 30, 80, 210}, Rgba{230, 200, 90, 240})
                                      : Label(p.width, p.height, p.text, Rgba{150, 40, 30, 235}, Rgba{240, 180, 40, 235}, error);
    Put(pictures, images, r.entry, std::move(made));
  }
}

std::vector<uint8_t> EffectImageBank(std::string* error) {
  std::vector<PackImage> pictures{GlyphSheet(24, 24, kFirstPrintable, error)};
  pictures.push_back(Fading(32, 64, [](float u, float) { return std::abs(2.0f * u - 1.0f); }));
  pictures.push_back(Fading(64, 64, [](float u, float v) { return 2.0f * Distance(u, v, 0.5f, 0.5f); }));
  pictures.push_back(Fading(64, 64, FlameFalloff));
  pictures.push_back(Fading(16, 16, [](float u, float v) {
    const float d = Distance(u, v, 0.5f, 0.5f);
    return std::min(4.0f * d, 0.6f + 1.6f * d);  // a bright core in a faint halo
  }));
  pictures.push_back(Fading(32, 32, [](float u, float v) { return 2.0f * Distance(u, v, 0.5f, 0.5f); }));
  std::vector<BankImage> images(4, Whole(0, pictures[0]));
  for (uint32_t texture : {1u, 2u}) images.push_back(TextureRect(texture, pictures[texture], 0, 0, 1, 1));
  for (uint32_t cell = 0; cell < 4; ++cell) {
    const float s0 = 0.5f * static_cast<float>(cell % 2);
    const float t0 = 0.5f * static_cast<float>(cell / 2);
    images.push_back(TextureRect(3, pictures[3], s0, t0, s0 + 0.5f, t0 + 0.5f));
  }
  static_assert((kDemoFlameImages & 0xFFFF) == 6 && (kDemoSparkImage & 0xFFFF) == 10 &&
                (kDemoSoftDotImage & 0xFFFF) == 11);
  images.push_back(TextureRect(4, pictures[4], 0, 0, 1, 1));
  images.push_back(TextureRect(5, pictures[5], 0, 0, 1, 1));
  AddEmitterPictures(pictures, images);
  AddRankingPictures(pictures, images, error);
  return Bank(pictures, images);
}

// Bank 4, which the title's showcase holds: the grid font's entries, then
// the showcase's backdrop, its name and the dark plate the pulsing prompt
// fades in over (kDemoShowcaseImages on).
std::vector<uint8_t> ShowcaseBank(std::string* error) {
  std::vector<PackImage> pictures{GlyphSheet(32, 32, kFirstPrintable, error)};
  pictures.push_back(GradientGrid(512, 256, Rgba{32, 64, 150, 255}, Rgba{120, 200, 210, 255}, 32));
  pictures.push_back(Label(512, 96, "SHOWCASE", Rgba{150, 40, 60, 255}, Rgba{230, 150, 40, 255}, error, 64));
  pictures.push_back(FramedBox(kDemoPromptPlateWidth, kDemoPromptPlateHeight, Rgba{14, 20, 44, 255},
                               Rgba{90, 130, 200, 255}));
  std::vector<BankImage> images(kDemoShowcaseImages, Whole(0, pictures[0]));
  images.push_back(Whole(1, pictures[1]));
  images.push_back(Whole(2, pictures[2]));
  images.push_back(Whole(3, pictures[3]));
  return Bank(pictures, images);
}

// A bank of gradient entries, then `pictures` (DemoScreenPictureEntry(bank) on).
struct ScreenImages {
  std::vector<PackImage> pictures;
  std::vector<BankImage> images;
};

ScreenImages ScreenImagesOf(uint32_t bank, const std::vector<ScreenPicture>& screen, Rgba from, Rgba to,
                            std::string* error) {
  ScreenImages s;
  s.pictures = {GradientGrid(256, 256, Rgba{16, 96, 64, 255}, Rgba{240, 220, 120, 255}, 16)};
  s.images.assign(DemoScreenPictureEntry(bank), Whole(0, s.pictures[0]));
  for (const ScreenPicture& picture : screen) {
    s.images.emplace_back();
    PackImage made = picture.text.empty() ? GradientGrid(picture.width, picture.height, from, to, 32)
                                          : FittedLabel(picture.width, picture.height, picture.text, from, to, error);
    Put(s.pictures, s.images, static_cast<uint32_t>(s.images.size() - 1), std::move(made));
  }
  return s;
}

std::vector<uint8_t> ScreenBank(uint32_t bank, const std::vector<ScreenPicture>& screen, Rgba from, Rgba to,
                                std::string* error) {
  const ScreenImages s = ScreenImagesOf(bank, screen, from, to, error);
  return Bank(s.pictures, s.images);
}

// What a character of the title image's name wheel shows: itself, or the
// delete and end marks' words.
std::string WheelCharacterText(size_t index) {
  if (index == kDemoNameWheel.size()) return "DEL";
  if (index == kDemoNameWheel.size() + 1) return "END";
  return std::string(1, kDemoNameWheel[index]);
}

// The name's characters, one entry each in wheel order, and the wheel
// window's entries: entry k shows the character five after k, the one under
// the cursor.
void PutWheelCharacters(ScreenImages& s, std::string* error) {
  const Rgba name_from{90, 30, 100, 255};
  const Rgba name_to{210, 110, 60, 255};
  const Rgba wheel_from{20, 60, 120, 255};
  const Rgba wheel_to{60, 160, 200, 255};
  for (uint32_t i = 0; i < kDemoWheelSize; ++i) {
    const std::string text = WheelCharacterText(i);
    const uint32_t height = text.size() > 1 ? kDemoNameCharSize / 3 : 0;
    Put(s.pictures, s.images, kDemoNameCharEntry + i,
        Label(kDemoNameCharSize, kDemoNameCharSize, text, name_from, name_to, error, height));
    const uint32_t window = (i + kDemoWheelSize - kDemoWheelWindowLead) % kDemoWheelSize;
    Put(s.pictures, s.images, kDemoWheelWindowEntry + window,
        Label(kDemoWheelGlyphSize, kDemoWheelGlyphSize, text, wheel_from, wheel_to, error,
              text.size() > 1 ? kDemoWheelGlyphSize / 3 : 0));
  }
}

// Bank 8, which the name entry holds: the wheel's characters for the name
// and the wheel window, from entry 0x60 the digits of the result score, the
// tally and the seconds left, and its screen's pictures.
std::vector<uint8_t> NameEntryImageBank(std::string* error) {
  constexpr uint32_t kDigits[10] = {0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69};
  ScreenImages s = ScreenImagesOf(kDemoNameEntryImageBank, DemoNameEntryPictures(), Rgba{90, 30, 100, 230},
                                  Rgba{210, 110, 60, 230}, error);
  PutDigits(s.pictures, s.images, kDigits, 24, 32, Rgba{0, 0, 0, 0}, error);
  PutWheelCharacters(s, error);
  return Bank(s.pictures, s.images);
}

// Bank 5, which the selection screen holds: the gradient entries, then the
// selection bank's one-of-each-kind model's two pictures and the selection
// scene's.
std::vector<uint8_t> SelectionBank(std::string* error) {
  constexpr uint32_t kSelectionImageBank = 5;
  std::vector<ScreenPicture> pictures = {{"", "SCN4 A", 0, 0, 160, 40}, {"", "SCN4 B", 0, 0, 160, 40}};
  for (const ScreenPicture& p : DemoSelectionScenePictures()) pictures.push_back(p);
  return ScreenBank(kSelectionImageBank, pictures, Rgba{70, 70, 30, 230}, Rgba{140, 120, 40, 230}, error);
}

}  // namespace

std::vector<uint8_t> BuildDemoPictureBank(uint32_t bank, std::string* error) {
  std::vector<uint8_t> bytes;
  switch (bank) {
    case 2:
      bytes = BankTwo(error);
      break;
    case 3:
      bytes = GlyphBank(error);
      break;
    case 4:
      bytes = ShowcaseBank(error);
      break;
    case 5:
      bytes = SelectionBank(error);
      break;
    case kDemoLoadingScreenImageBank:
      bytes = ScreenBank(kDemoLoadingScreenImageBank, DemoLoadingScreenPictures(), Rgba{30, 40, 110, 230},
                         Rgba{90, 150, 200, 230}, error);
      break;
    case kDemoNameEntryImageBank:
      bytes = NameEntryImageBank(error);
      break;
    case 7:
      bytes = EffectImageBank(error);
      break;
    case kDemoSceneImageBank:
      bytes = ScreenBank(kDemoSceneImageBank, DemoOptionsScenePictures(), Rgba{70, 20, 40, 255},
                         Rgba{30, 40, 110, 255}, error);
      break;
    default: {
      std::vector<PackImage> pictures{GradientGrid(256, 256, Rgba{16, 96, 64, 255}, Rgba{240, 220, 120, 255}, 16)};
      bytes = Bank(pictures, std::vector<BankImage>(4, Whole(0, pictures[0])));
    }
  }
  if (!error->empty()) return {};
  return bytes;
}

}  // namespace korvend::tools
