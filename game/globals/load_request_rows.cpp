/*
 * Readies load requests before main and releases them at exit. Each initialiser fills its request,
 * then passes the guest address of a stub to crt::atexit; LoadRequestRowFunctions binds that same
 * address constant to the matching release function, so the two uses must stay in step. Two of the
 * requests have their globals here, while the text, sprite-package and demo requests are reached
 * through the modules that hold them.
 */
#include "game/globals/load_request_rows.h"

#include "game/core/localized_text.h"
#include "game/sprites/sprite_package_records.h"
#include "game/tasks/pad_input.h"
#include "platform/crt/exit_handlers.h"

#include <cstring>

namespace korvend::globals {
namespace {

constexpr uint32_t kStaticRequestStub = 0x82500EF0;
constexpr uint32_t kControllerRequestStub = 0x82501058;
constexpr uint32_t kSpritePackageRequestsStub = 0x82501340;
constexpr uint32_t kStageRequestAStub = 0x825014E0;
constexpr uint32_t kAssetRequestStub = 0x82501618;

// The words the image gives the static request: an idle request of the
// default class, never cancelled.
data::LoadRequest StaticRequestImage() {
  data::LoadRequest request{};
  request.queue_class = 3;
  request.state = 6;
  return request;
}

// Leaves queue_class and state unset, since the 3 and 6 they need are already in the image from
// StaticRequestImage. A field added to the request therefore needs its start value either here or
// there.
void InitStaticLoadRequest() {
  data::LoadRequest& request = *kStaticLoadRequest;
  request.archive_name = 0;
  request.path = 0;
  request.resolved_name = 0;
  request.heap = data::kLoadDefaultHeap;
  for (be_u32& callback : request.callbacks) callback = 0;
  // The length is a literal, so a change to the layout of LoadRequest from `reserved` onwards has
  // to be matched here.
  std::memset(GuestRecord<uint8_t>(kStaticLoadRequest.address() + offsetof(data::LoadRequest, reserved)), 0, 20);
  crt::atexit(kStaticRequestStub);
}

void ReleaseStaticLoadRequest() { data::ReleaseLoadRequest(kStaticLoadRequest.address()); }

void InitControllerLoadRequest() {
  data::InitLoadRequest(core::gTextLoadRequest.address());
  crt::atexit(kControllerRequestStub);
}

void ReleaseControllerLoadRequest() { data::ReleaseLoadRequest(core::gTextLoadRequest.address()); }

// The exit registration sits in this wrapper, so a direct call of InitSpritePackageRequests
// readies the requests without registering another release.
void InitSpritePackageRequestsRow() {
  InitSpritePackageRequests();
  crt::atexit(kSpritePackageRequestsStub);
}

void InitStageLoadRequestA() {
  data::InitLoadRequest(gStageLoadRequestA.address());
  crt::atexit(kStageRequestAStub);
}

void ReleaseStageLoadRequestA() { data::ReleaseLoadRequest(gStageLoadRequestA.address()); }

// The request is a member of the pad-input module, so its guest address is worked out from the
// member instead of being pinned here. Init and release both go through this function and so reach
// the same record.
uint32_t AssetLoadRequest() { return GuestPtrTo(&tasks::gPadInputModule->demo_request).address(); }

void InitAssetLoadRequest() {
  data::InitLoadRequest(AssetLoadRequest());
  crt::atexit(kAssetRequestStub);
}

void ReleaseAssetLoadRequest() { data::ReleaseLoadRequest(AssetLoadRequest()); }

}  // namespace

ImageConstant<data::LoadRequest> kStaticLoadRequest{"StaticLoadRequest", PinnedAt{0x82510760}, StaticRequestImage()};
// Unlike the static request it has no start value here; InitStageLoadRequestA has to run before
// the request is used.
GuestGlobal<data::LoadRequest> gStageLoadRequestA{"StageLoadRequestA", PinnedAt{0x84AE18F8}};

void InitSpritePackageRequests() {
  for (int32_t slot = 0; slot < sprites::kSpritePackageSlotCount; ++slot) {
    const uint32_t address = sprites::SpritePackageSlotAddress(slot);
    data::InitLoadRequest(sprites::SpriteModelRequest(address));
    data::InitLoadRequest(sprites::SpritePackRequest(address));
  }
}

// Undoes InitSpritePackageRequests in exact reverse: last slot first, and within a slot the pack
// request before the model request. The index is signed because the loop ends when it reaches -1.
void ReleaseSpritePackageRequests() {
  for (int32_t slot = sprites::kSpritePackageSlotCount - 1; slot >= 0; --slot) {
    const uint32_t address = sprites::SpritePackageSlotAddress(slot);
    data::ReleaseLoadRequest(sprites::SpritePackRequest(address));
    data::ReleaseLoadRequest(sprites::SpriteModelRequest(address));
  }
}

// The array is static, so the returned span stays valid after the call.
std::span<GuestGlobalBase* const> LoadRequestRowGlobals() {
  static GuestGlobalBase* const globals[] = {&kStaticLoadRequest, &gStageLoadRequestA};
  return globals;
}

std::span<const GuestFunctionDef> LoadRequestRowFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x824FA148, InitStaticLoadRequest),
      GUEST_FUNCTION_AT(kStaticRequestStub, ReleaseStaticLoadRequest),
      GUEST_FUNCTION_AT(0x824FA398, InitControllerLoadRequest),
      GUEST_FUNCTION_AT(kControllerRequestStub, ReleaseControllerLoadRequest),
      GUEST_FUNCTION_AT(0x824FB9C0, InitSpritePackageRequestsRow),
      GUEST_FUNCTION_AT(kSpritePackageRequestsStub, ReleaseSpritePackageRequests),
      GUEST_FUNCTION_AT(0x824FBCA8, InitStageLoadRequestA),
      GUEST_FUNCTION_AT(kStageRequestAStub, ReleaseStageLoadRequestA),
      GUEST_FUNCTION_AT(0x825005A0, InitAssetLoadRequest),
      GUEST_FUNCTION_AT(kAssetRequestStub, ReleaseAssetLoadRequest),
  };
  return functions;
}

}  // namespace korvend::globals
