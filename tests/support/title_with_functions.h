#pragma once
// The title image loaded with a test's own guest functions added to the
// title's, so that guest data can name them.

#include "generated/default/function_table.h"
#include "generated/default/title_image.h"

#include <memory>
#include <span>
#include <vector>

namespace korvend::test {

inline void LoadTitleWith(std::span<const GuestFunctionDef> extra) {
  LoadTitleImage();
  // Installed tables must outlive their installation: kept to the end.
  static std::vector<std::unique_ptr<GuestFunctionTable>> tables;
  tables.push_back(std::make_unique<GuestFunctionTable>(TitleFunctionsWith(extra)));
  InstallGuestFunctionTable(*tables.back());
}

}  // namespace korvend::test
