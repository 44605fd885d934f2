#pragma once
// Texts of the title image: zero-terminated, each in a field of fixed width.

#include <array>
#include <cstddef>
#include <string_view>

namespace korvend {

template <size_t N>
using ImageText = std::array<char, N>;

template <size_t N>
consteval ImageText<N> MakeImageText(std::string_view text) {
  if (text.size() >= N) throw "image text does not fit its field";
  ImageText<N> field{};
  for (size_t i = 0; i < text.size(); ++i) field[i] = text[i];
  return field;
}

}  // namespace korvend
