/*
 * Turns a box's pixels into relative luminances, sorts them and reads backdrop and glyphs off
 * fixed ranks, so a few stray pixels hardly sway the result. Linear undoes the sRGB curve for one
 * channel, Luminance weighs the three, and Ratio takes its values in either order.
 */
#include "tests/app/text_contrast.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace korvend::test {
namespace {

double Linear(uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const uint8_t* rgba) {
  return 0.2126 * Linear(rgba[0]) + 0.7152 * Linear(rgba[1]) + 0.0722 * Linear(rgba[2]);
}

double Ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

}  // namespace

double TextContrast(const RgbaImage& frame, const TextBox& box) {
  if (box.width == 0 || box.height == 0 || box.x + box.width > frame.width || box.y + box.height > frame.height) {
    return 0.0;
  }
  std::vector<double> luminances;
  luminances.reserve(size_t{box.width} * box.height);
  for (uint32_t y = box.y; y < box.y + box.height; ++y) {
    for (uint32_t x = box.x; x < box.x + box.width; ++x) {
      luminances.push_back(Luminance(&frame.pixels[(size_t{y} * frame.width + x) * 4]));
    }
  }
  std::sort(luminances.begin(), luminances.end());
  const size_t last = luminances.size() - 1;
  // With 200 pixels last is 199 and the ranks are 99, 1 and 198; with 100 or fewer, last / 100 is
  // 0 and the extremes themselves are taken.
  const double backdrop = luminances[last / 2];
  const double darkest = luminances[last / 100];
  const double lightest = luminances[last - last / 100];
  return std::max(Ratio(darkest, backdrop), Ratio(lightest, backdrop));
}

}  // namespace korvend::test
