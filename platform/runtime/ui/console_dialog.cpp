/*
 * Paints the captured log in a scrolling window, coloured by level. OnDraw handles the window and
 * its scroll position, while DrawLines reads the sink's ring under the sink's mutex and submits
 * only the rows in view.
 */
#include "platform/runtime/log_capture_sink.h"
#include "platform/runtime/ui/dialogs.h"

namespace vela::ui {
namespace {

ImVec4 LevelColor(int32_t level) {
  switch (level) {
    case spdlog::level::trace:
    case spdlog::level::debug: return ImVec4(0.6f, 0.6f, 0.6f, 1.0f);
    case spdlog::level::warn: return ImVec4(1.0f, 0.8f, 0.3f, 1.0f);
    case spdlog::level::err:
    case spdlog::level::critical: return ImVec4(1.0f, 0.4f, 0.4f, 1.0f);
    default: return ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
  }
}

void DrawLines(LogCaptureSink& sink) {
  std::lock_guard guard(sink.capture_mutex);
  // The ring is addressed by a running index that is reduced to a slot only on access. With
  // write_index 10 and line_count 4, oldest is 6, and rows 0 to 3 read indices 6 to 9, each modulo
  // kCapacity.
  const uint64_t oldest = sink.write_index - sink.line_count;
  ImGuiListClipper clipper;
  clipper.Begin(static_cast<int>(sink.line_count));
  while (clipper.Step()) {
    for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
      const CapturedLogLine& line = sink.ring[(oldest + static_cast<uint64_t>(row)) % LogCaptureSink::kCapacity];
      ImGui::PushStyleColor(ImGuiCol_Text, LevelColor(line.level));
      ImGui::TextUnformatted(line.text.data(), line.text.data() + line.text.size());
      ImGui::PopStyleColor();
    }
  }
}

}  // namespace

ConsoleDialog::ConsoleDialog(ImGuiDrawer* drawer, std::shared_ptr<LogCaptureSink> sink)
    : ImGuiDialog(drawer), sink_(std::move(sink)) {}

void ConsoleDialog::OnDraw(ImGuiIO& io) {
  ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x * 0.8f, io.DisplaySize.y * 0.5f), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Console")) {
    if (!sink_) {
      ImGui::TextUnformatted("No log capture in this program.");
    } else {
      if (ImGui::BeginChild("lines", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar)) {
        // Follows new lines only while the reader is at the bottom.
        bool at_bottom = ImGui::GetScrollY() >= ImGui::GetScrollMaxY();
        DrawLines(*sink_);
        // The cursor now stands below the last line, so this scrolls to the end. The position was
        // tested before drawing, because new lines move the maximum.
        if (at_bottom) ImGui::SetScrollHereY(1.0f);
      }
      ImGui::EndChild();
    }
  }
  ImGui::End();
}

}  // namespace vela::ui
