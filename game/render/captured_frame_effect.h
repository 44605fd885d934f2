#pragma once
// The custom sprite draw routine that renders through a capture of the
// current frame (the showcase task's spinning sprites name it).
//
// Built only as far as today's callers need: no render target captures the
// frame yet, so the routine keeps each parameter block it is called with and
// draws nothing.

#include <cstdint>
#include <vector>

namespace korvend::render {

// The parameter record's progress (+4) and effect constant (+8).
struct CapturedFrameEffectCall {
  uint32_t params;
  float progress;
  float effect;
};

void DrawCapturedFrameEffect(uint32_t params);

const std::vector<CapturedFrameEffectCall>& CapturedFrameEffectCalls();
void ClearCapturedFrameEffectCalls();

}  // namespace korvend::render
