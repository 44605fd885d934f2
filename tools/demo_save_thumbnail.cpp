/*
 * Draws the letter K over a 64-pixel gradient grid; the picture is returned even when the text
 * fails, and `error` is written only then.
 */
#include "tools/demo_save_thumbnail.h"

#include "tools/demo_pictures.h"

namespace korvend::tools {

PackImage DemoSaveThumbnail(std::string* error) {
  PackImage picture =
      GradientGrid(kSaveThumbnailSize, kSaveThumbnailSize, Rgba{30, 40, 110, 255}, Rgba{220, 120, 50, 255}, 16);
  const std::string failure = DrawText(picture, "K", kSaveThumbnailSize * 3 / 4, kSaveThumbnailSize * 13 / 16);
  if (!failure.empty()) *error = failure;
  return picture;
}

}  // namespace korvend::tools
