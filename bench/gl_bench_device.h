#pragma once
// The graphics device the GL benchmarks share: set up once per process on
// the null backend (the program's), in normal mode. Needs the title image
// and a guest thread.

namespace korvend::render {

void EnsureGlBenchDevice();

}  // namespace korvend::render
