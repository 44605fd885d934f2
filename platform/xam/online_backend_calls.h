#pragma once
// The scripted backend's side of the online layer's calls (online_layer.cpp
// calls these only while a backend is installed and the user is online).

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "platform/xam/online_backend.h"
#include "platform/xam/overlapped.h"

#include <cstdint>
#include <optional>

namespace korvend::xam::backend {

// Logs the call; the scripted refusal when the script refuses it.
std::optional<uint32_t> Refusal(OnlineCall call);
// Accepts a request: kErrorIoPending with the record pending (or the result
// at once without a record); it completes after the scripted polls, with
// `extended` (or the script's failing error) as its extended error.
uint32_t Accept(OnlineCall call, GuestPtr<XOverlapped> overlapped, uint32_t count = 0, uint32_t extended = 0);
uint32_t OpenSession(GuestPtr<be_u32> session);
bool HasSession(uint32_t session);
void CloseSession(uint32_t session, bool synchronous);
void RecordWrite(uint32_t view_count, uint32_t views);
uint32_t ReadStatsBytes(uint32_t xuid_count, uint32_t spec_count, uint32_t specs);
void WriteReadStats(uint32_t xuid_count, uint32_t xuids, uint32_t spec_count, uint32_t specs, uint32_t results);
// `xuid` set: the page around that player; else from `rank`.
uint32_t OpenPageEnumerator(std::optional<uint64_t> xuid, uint32_t rank, uint32_t rows, uint32_t specs,
                            GuestPtr<be_u32> size, GuestPtr<be_u32> handle);
uint32_t OpenFriendsEnumerator(uint32_t most, GuestPtr<be_u32> size, GuestPtr<be_u32> handle);
// Nothing for a handle that is not an online enumerator.
std::optional<uint32_t> Enumerate(uint32_t handle, uint32_t buffer, uint32_t buffer_bytes, GuestPtr<be_u32> count,
                                  GuestPtr<XOverlapped> overlapped);
void WriteRankEstimates(uint32_t result_bytes, uint32_t results);
void RecordUpload(uint32_t bytes);

}  // namespace korvend::xam::backend
