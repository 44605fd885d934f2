#include "tools/demo_picture_banks.h"

#include "tools/demo_pictures.h"
#include "tools/demo_screen_pictures.h"
#include "tools/draw_data_writer.h"

#include <algorithm>

namespace korvend::tools {
namespace {

constexpr uint32_t kRgba8 = 2;
// Bank 2 keeps 992 entries: entry 991 is the image full-view fills draw.
constexpr uint32_t kBankTwoEntries = 992;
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

std::vector<uint8_t> Bank(const std::vector<PackImage>& pictures, const std::vector<BankImage>& images) {
  std::vector<PackTextureSpec> textures;
  for (const PackImage& picture : pictures) textures.push_back(Texture(picture));
  return BuildImageBank(images, BuildTexturePack(PackForm::kNew, textures));
}

// Appends `picture` as a texture of its own and puts it at image `entry`.
void Put(std::vector<PackImage>& pictures, std::vector<BankImage>& images, uint32_t entry, PackImage picture) {
  images[entry] = Whole(static_cast<uint32_t>(pictures.size()), picture);
  pictures.push_back(std::move(picture));
}

// A frame: a border of `edge` around a faint `fill`, so the texts a panel
// holds stay readable whether they are drawn above or below it.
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

// The front end's element pictures: the panel kinds share one frame (each
// kind's model stretches it to its box).
void AddFrontEndElementPictures(std::vector<PackImage>& pictures, std::vector<BankImage>& images,
                                std::string* error) {
  const auto panel = static_cast<uint32_t>(pictures.size());
  pictures.push_back(
      FramedBox(kDemoPanelWidth, kDemoPanelHeight, Rgba{16, 24, 64, 64}, Rgba{120, 170, 240, 235}));
  for (uint32_t kind = 0; kind < kDemoPanelKinds; ++kind) images[kDemoPanelImages + kind] = Whole(panel, pictures[panel]);
  Put(pictures, images, kDemoMeasureBoxImage, FramedBox(600, 150, Rgba{60, 20, 40, 96}, Rgba{230, 150, 60, 235}));
  const char* arrows[] = {">", ">", "<", ">"};
  for (uint32_t k = 0; k < 4; ++k) {
    const Rgba to = k == 1 ? Rgba{250, 200, 60, 230} : Rgba{40, 140, 200, 230};
    Put(pictures, images, kDemoArrowImages + k, Label(32, 32, arrows[k], Rgba{20, 60, 120, 230}, to, error));
  }
  Put(pictures, images, kDemoMarkerImage, Label(64, 24, "NEW", Rgba{200, 40, 40, 235}, Rgba{240, 120, 40, 235}, error));
  Put(pictures, images, kDemoTextStripImage, GradientGrid(1040, 44, Rgba{20, 30, 70, 200}, Rgba{30, 70, 90, 200}, 0));
  for (uint32_t k = 0; k < kDemoUnlockNoticeKinds; ++k) {
    Put(pictures, images, kDemoUnlockNoticeImages + k,
        Label(480, 72, "UNLOCKED " + std::to_string(k + 1), Rgba{30, 90, 40, 235}, Rgba{120, 170, 40, 235}, error,
              48));
  }
}

// Two pictures for each one-of-each-kind model that names bank 2.
void AddKindModelPictures(std::vector<PackImage>& pictures, std::vector<BankImage>& images, std::string* error) {
  for (uint32_t bank : {0u, 1u, 2u, 7u, 9u, 10u}) {
    const uint32_t entry = static_cast<uint32_t>(DemoKindModelImage(bank)) & 0xFFFF;
    for (uint32_t frame = 0; frame < 2; ++frame) {
      Put(pictures, images, entry + frame,
          Label(160, 40, "SCN" + std::to_string(bank) + (frame == 0 ? " A" : " B"), Rgba{70, 70, 30, 230},
                Rgba{140, 120, 40, 230}, error));
    }
  }
}

std::vector<uint8_t> BankTwo(std::string* error) {
  std::vector<PackImage> pictures;
  pictures.push_back(SolidPicture(8, 8, Rgba{255, 255, 255, 255}));
  pictures.push_back(GlyphSheet(kPagedFontCellWidth, kPagedFontCellHeight, kFirstPrintable, error));
  pictures.push_back(GradientGrid(512, 512, Rgba{24, 40, 96, 255}, Rgba{200, 96, 48, 255}, 32));
  pictures.push_back(Label(512, 128, "KORVEND", Rgba{40, 24, 120, 255}, Rgba{220, 60, 90, 255}, error, 80));
  pictures.push_back(Label(320, 32, "PRESS START", Rgba{20, 80, 160, 230}, Rgba{20, 160, 120, 230}, error));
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
  AddFrontEndElementPictures(pictures, images, error);
  AddKindModelPictures(pictures, images, error);
  for (uint32_t digit = 0; digit < 10; ++digit) {
    pictures.push_back(Label(19, 24, std::string(1, static_cast<char>('0' + digit)), Rgba{0, 0, 0, 0},
                             Rgba{0, 0, 0, 0}, error));
    images[0x2C0 + digit] = Whole(static_cast<uint32_t>(pictures.size() - 1), pictures.back());
  }
  return Bank(pictures, images);
}

// A grid font's bank: every entry is the glyph sheet of `cell` texels.
std::vector<uint8_t> GlyphBank(uint32_t cell, std::string* error) {
  std::vector<PackImage> pictures{GlyphSheet(cell, cell, kFirstPrintable, error)};
  std::vector<BankImage> images(4, Whole(0, pictures[0]));
  return Bank(pictures, images);
}

// Bank 4, which the title's showcase holds: the grid font's entries, then
// the showcase's backdrop and name (kDemoShowcaseImages on).
std::vector<uint8_t> ShowcaseBank(std::string* error) {
  std::vector<PackImage> pictures{GlyphSheet(32, 32, kFirstPrintable, error)};
  pictures.push_back(GradientGrid(512, 256, Rgba{32, 64, 150, 255}, Rgba{120, 200, 210, 255}, 32));
  pictures.push_back(Label(512, 96, "SHOWCASE", Rgba{150, 40, 60, 255}, Rgba{230, 150, 40, 255}, error, 64));
  std::vector<BankImage> images(kDemoShowcaseImages, Whole(0, pictures[0]));
  images.push_back(Whole(1, pictures[1]));
  images.push_back(Whole(2, pictures[2]));
  return Bank(pictures, images);
}

// A bank of four gradient entries, then `pictures` (kDemoScreenPictureEntry on).
std::vector<uint8_t> ScreenBank(const std::vector<ScreenPicture>& screen, Rgba from, Rgba to, std::string* error) {
  std::vector<PackImage> pictures{GradientGrid(256, 256, Rgba{16, 96, 64, 255}, Rgba{240, 220, 120, 255}, 16)};
  std::vector<BankImage> images(kDemoScreenPictureEntry, Whole(0, pictures[0]));
  for (const ScreenPicture& picture : screen) {
    images.emplace_back();
    PackImage made = picture.text.empty() ? GradientGrid(picture.width, picture.height, from, to, 32)
                                          : Label(picture.width, picture.height, picture.text, from, to, error);
    Put(pictures, images, static_cast<uint32_t>(images.size() - 1), std::move(made));
  }
  return Bank(pictures, images);
}

// Bank 5, which the selection screen holds: the gradient entries, then the
// selection bank's one-of-each-kind model's two pictures.
std::vector<uint8_t> SelectionBank(std::string* error) {
  return ScreenBank({{"", "SCN4 A", 0, 0, 160, 40}, {"", "SCN4 B", 0, 0, 160, 40}}, Rgba{70, 70, 30, 230},
                    Rgba{140, 120, 40, 230}, error);
}

}  // namespace

std::vector<uint8_t> BuildDemoPictureBank(uint32_t bank, std::string* error) {
  std::vector<uint8_t> bytes;
  switch (bank) {
    case 2:
      bytes = BankTwo(error);
      break;
    case 3:
      bytes = GlyphBank(16, error);
      break;
    case 4:
      bytes = ShowcaseBank(error);
      break;
    case 5:
      bytes = SelectionBank(error);
      break;
    case kDemoLoadingScreenImageBank:
      bytes = ScreenBank(DemoLoadingScreenPictures(), Rgba{30, 40, 110, 230}, Rgba{90, 150, 200, 230}, error);
      break;
    case kDemoNameEntryImageBank:
      bytes = ScreenBank(DemoNameEntryPictures(), Rgba{90, 30, 100, 230}, Rgba{210, 110, 60, 230}, error);
      break;
    case 7:
      bytes = GlyphBank(24, error);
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
