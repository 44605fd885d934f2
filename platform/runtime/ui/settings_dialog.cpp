/*
 * Shows the flags in one read-only table per group, with their values and where those came from.
 * OnDraw fetches the list again whenever the window's contents are drawn, so a changed value
 * appears without any notification. It cuts the list into runs of one group and passes them to
 * DrawGroup, which reads the first flag of the run and so needs a run that isn't empty.
 */
#include "platform/runtime/cvar/cvar.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/ui/dialogs.h"

#include <vector>

namespace vela::ui {
namespace {

const char* SourceName(cvar::Source source) {
  switch (source) {
    case cvar::Source::kDefault: return "default";
    case cvar::Source::kConfigFile: return "config file";
    case cvar::Source::kEnvironment: return "environment";
    case cvar::Source::kCommandLine: return "command line";
    case cvar::Source::kRuntime: return "changed at run time";
  }
  return "?";
}

// `flags` is sorted by group, so a group is a run of equal group names.
void DrawGroup(const std::vector<cvar::FlagInfo>& flags, size_t first, size_t end) {
  if (!ImGui::CollapsingHeader(flags[first].group.empty() ? "(no group)" : flags[first].group.c_str(),
                               ImGuiTreeNodeFlags_DefaultOpen)) {
    return;
  }
  // On false no table was begun, and EndTable must not be called.
  if (!ImGui::BeginTable(flags[first].group.c_str(), 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_Resizable)) return;
  ImGui::TableSetupColumn("Flag");
  ImGui::TableSetupColumn("Value");
  ImGui::TableSetupColumn("Source");
  ImGui::TableHeadersRow();
  for (size_t i = first; i < end; ++i) {
    const cvar::FlagInfo& flag = flags[i];
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(flag.name.c_str());
    // The hover test concerns the last item drawn, the name, so it comes before the next column.
    // The %s keeps percent signs in a description literal.
    if (!flag.description.empty() && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", flag.description.c_str());
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(flag.value.c_str());
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(SourceName(flag.source));
  }
  ImGui::EndTable();
}

}  // namespace

SettingsDialog::SettingsDialog(ImGuiDrawer* drawer, std::filesystem::path config_path)
    : ImGuiDialog(drawer), config_path_(std::move(config_path)) {}

void SettingsDialog::OnDraw(ImGuiIO& io) {
  ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x * 0.6f, io.DisplaySize.y * 0.7f), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Settings")) {
    std::string path = config_path_.empty() ? std::string("(none)") : path_to_utf8(config_path_);
    ImGui::Text("Configuration file: %s", path.c_str());
    ImGui::Separator();
    std::vector<cvar::FlagInfo> flags = cvar::ListFlags();
    // Groups A, A, B give the runs [0, 2) and [2, 3).
    for (size_t first = 0; first < flags.size();) {
      size_t end = first + 1;
      while (end < flags.size() && flags[end].group == flags[first].group) ++end;
      DrawGroup(flags, first, end);
      first = end;
    }
  }
  // ImGui wants End even after Begin returned false.
  ImGui::End();
}

}  // namespace vela::ui
