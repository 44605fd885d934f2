#pragma once
// Display lists. So far only the question the state flush asks: whether a
// list is being compiled, during which the command-buffer constants wait.

#include <cstdint>

namespace korvend::render {

// 1 while a list is being compiled, else 0.
uint32_t IsCompilingDisplayList();

}  // namespace korvend::render
