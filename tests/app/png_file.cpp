/*
 * Moves RGBA8 images between memory and PNG files with libpng's simplified API, and measures them
 * by walking the pixel bytes four at a time. Failures come back as text made of the path and
 * libpng's message.
 */
#include "tests/app/png_file.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace korvend::test {

RgbaImage ReadPng(const std::filesystem::path& path, std::string* error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    *error = path.string() + ": " + png.message;
    return {};
  }
  png.format = PNG_FORMAT_RGBA;
  RgbaImage image{png.width, png.height, std::vector<uint8_t>(PNG_IMAGE_SIZE(png))};
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    *error = path.string() + ": " + png.message;
    png_image_free(&png);
    return {};
  }
  return image;
}

std::string WritePng(const std::filesystem::path& path, const RgbaImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = image.width;
  png.height = image.height;
  png.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr)) {
    return path.string() + ": " + png.message;
  }
  return "";
}

size_t CountColours(const RgbaImage& image) {
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    // Red, green and blue pack into one integer, so (255, 128, 0) becomes 0xFF8000; alpha is left
    // out and cannot make two pixels count as different colours.
    colours.insert(uint32_t{image.pixels[i]} << 16 | uint32_t{image.pixels[i + 1]} << 8 | image.pixels[i + 2]);
  }
  return colours.size();
}

ImageDifference CompareImages(const RgbaImage& actual, const RgbaImage& expected, uint32_t tolerance) {
  ImageDifference difference;
  difference.map = actual;
  // Stops at the shorter buffer: sizes are not compared, and pixels past that point stay undimmed
  // in the map and uncounted.
  for (size_t i = 0; i + 3 < actual.pixels.size() && i + 3 < expected.pixels.size(); i += 4) {
    uint32_t largest = 0;
    for (size_t c = 0; c < 4; ++c) {
      largest = std::max<uint32_t>(largest, std::abs(int{actual.pixels[i + c]} - int{expected.pixels[i + c]}));
    }
    difference.largest = std::max(difference.largest, largest);
    uint8_t* out = &difference.map.pixels[i];
    // With a tolerance of 16, a channel difference of 16 passes and 17 turns the pixel red.
    if (largest > tolerance) {
      ++difference.pixels_over;
      out[0] = 255, out[1] = 0, out[2] = 0, out[3] = 255;
    } else {
      for (size_t c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(out[c] / 4);
      out[3] = 255;
    }
  }
  return difference;
}

}  // namespace korvend::test
