#include "generated/default/title_image.h"

#include "platform/runtime/fatal.h"

#include <array>
#include <memory>

namespace korvend {
namespace {

// Each area adds its list here when it registers its first function or global.
constexpr std::array<std::span<const GuestFunctionDef>, 0> kFunctionLists{};
constexpr std::array<std::span<GuestGlobalBase* const>, 0> kGlobalLists{};

vela::PPCImageInfo MakeImageInfo(const GuestFunctionTable& functions) {
  vela::PPCImageInfo info{};
  info.code_base = kCodeBase;
  info.code_size = kCodeSize;
  info.image_base = kImageBase;
  info.image_size = kImageSize;
  info.function_table = functions.entries().data();
  info.run_velacrt_heap = false;
  info.post_setup_callback = nullptr;
  info.runtime_flag = 1;
  return info;
}

}  // namespace

const TitleImage& LoadTitleImage() {
  static const std::unique_ptr<TitleImage> image = [] {
    vela::GuestMemory::Reserve();
    auto built = GuestFunctionTable::Build(kFunctionLists);
    if (!built.error.empty()) vela::FatalError("title image: {}", built.error);
    auto result = std::make_unique<TitleImage>(TitleImage{std::move(built.table), {}, {}});
    if (std::string error = result->globals.Place(kGlobalLists); !error.empty()) {
      vela::FatalError("title image: {}", error);
    }
    result->globals.Load();
    InstallGuestFunctionTable(result->functions);
    result->info = MakeImageInfo(result->functions);
    return result;
  }();
  return *image;
}

}  // namespace korvend
