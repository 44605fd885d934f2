#pragma once
// RGBA8 images (rows top first) read from and written to PNG files through
// libpng, and the comparison the reference-image tests make.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvend::test {

struct RgbaImage {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> pixels;  // width x height x 4 bytes
};

// The image, or an empty one and the reason in `error`.
RgbaImage ReadPng(const std::filesystem::path& path, std::string* error);
// "" on success, else the reason.
std::string WritePng(const std::filesystem::path& path, const RgbaImage& image);

// The number of distinct RGB colours.
size_t CountColours(const RgbaImage& image);

struct ImageDifference {
  size_t pixels_over = 0;   // pixels with a channel differing by more than the tolerance
  uint32_t largest = 0;     // the largest channel difference
  RgbaImage map;            // differing pixels red over a dimmed copy of `actual`
};

// Compares two images of one size channel by channel.
ImageDifference CompareImages(const RgbaImage& actual, const RgbaImage& expected, uint32_t tolerance);

}  // namespace korvend::test
