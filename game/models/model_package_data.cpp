#include "game/models/model_package_data.h"

#include "game/models/image_constants_models.h"
#include "platform/crt/exit_handlers.h"

namespace korvend::models {
namespace {

constexpr uint32_t kModelPackageRequestStub = 0x82501430;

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
