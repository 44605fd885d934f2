#pragma once
// Text the text benchmarks lay out: words of 2 to 9 letters between single
// spaces, cut to the length asked for.

#include <cstddef>
#include <string>

namespace korvend::text {

inline std::string BenchWords(size_t length) {
  std::string text;
  for (int word = 0; text.size() < length; ++word) {
    if (!text.empty()) text += ' ';
    text.append(static_cast<size_t>(2 + word % 8), static_cast<char>('a' + word % 26));
  }
  text.resize(length);
  return text;
}

}  // namespace korvend::text
