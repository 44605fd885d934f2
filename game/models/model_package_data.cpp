#include "game/models/model_package_data.h"

#include "game/models/image_constants_models.h"
#include "game/models/model_package_check.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "platform/crt/exit_handlers.h"
#include "platform/runtime/logging.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace korvend::models {
namespace {

constexpr uint32_t kModelPackageRequestStub = 0x82501430;

// Why the loaded file cannot serve the stages' bank copies: the check's
// fault, or a table of no models (an all-zero file reads so); empty when it
// can.
std::string LoadedFileFault(uint32_t data, uint32_t size) {
  const ModelCheckResult check = CheckModelPackage(data, size);
  if (!check.Passed()) {
    return fmt::format("model {}, {} at offset {}: {}", check.model, ModelCheckName(check.check), check.offset,
                       check.detail);
  }
  return *GuestRecord<be_u32>(data) == 0u ? "its model table lists no model" : "";
}

// The finished load, checked before any stage copies it: a refused file is
// logged with its name and let go, so that the stages find no file.
void CheckLoadedModelFile() {
  const uint32_t request = gModelPackageRequest.address();
  const uint32_t data = data::GetLoadRequestData(request);
  if (data == 0u) return;
  const uint32_t size = data::GetLoadRequestSize(request);
  const std::string fault = LoadedFileFault(data, size);
  if (fault.empty()) return;
  const uint32_t path = data::LoadRequestAt(request).path;
  VELA_LOG("models", spdlog::level::err, "stage model file \"{}\" ({} bytes) refused: {}; the stages place no models",
           path != 0u ? ReadGuestString(path) : std::string_view("?"), size, fault);
  data::CancelLoadRequest(request, 0);
}

}  // namespace

GuestGlobal<data::LoadRequest> gModelPackageRequest{"ModelPackageRequest", PinnedAt{0x84A3F1F8}};
GuestGlobal<uint8_t> gModelPackageLoaded{"ModelPackageLoaded", PinnedAt{0x84A3F250}};

void AcquireModelRegistryData() {
  data::SubmitLoadRequest(gModelPackageRequest.address(), (*kModelPackageFileNameWord)[0], kModelPackageHeap);
  *gModelPackageLoaded = 0;
}

uint32_t IsModelRegistryDataLoaded() {
  if (*gModelPackageLoaded != 0) return 1;
  if (data::IsLoadRequestBusy(gModelPackageRequest.address())) return 0;
  CheckLoadedModelFile();
  *gModelPackageLoaded = 1;
  return 1;
}

void ReleaseModelRegistryData() {
  data::CancelLoadRequest(gModelPackageRequest.address(), 0);
  *gModelPackageLoaded = 0;
}

void InitModelPackageRequest() {
  data::InitLoadRequest(gModelPackageRequest.address());
  crt::atexit(kModelPackageRequestStub);
}

void ReleaseModelPackageRequest() { data::ReleaseLoadRequest(gModelPackageRequest.address()); }

}  // namespace korvend::models
