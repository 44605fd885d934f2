#pragma once
// The score submission: the write request and the service's start step, the
// write view, and the steps of the statistics session around the write.
// Every step clears the request record before its request and answers 1
// when the platform accepted it (0 or pending), else 0.

#include "game/services/online/online_operation_service.h"

#include <cstdint>

namespace korvend::services {

// 1 when the service started a statistics write of {a, b, c}; flags need
// bit 0 and one of bits 8..11; bits 12..15 attach `size` bytes at `data`.
uint32_t RequestStatsWrite(uint32_t a, uint32_t b, uint32_t c, uint32_t flags, uint32_t data, uint32_t size);
uint32_t StartStatsWriteOperation(uint32_t service, uint32_t words, uint32_t count, uint32_t flags, uint32_t data,
                                  uint32_t size);
// The start step: the own XUID, the owned buffers cleared, the write view
// or the reset results; stops the service when there is nothing to do. 1.
uint32_t PrepareOnlineOperation(uint32_t service);

// View 1 {rating, column 1, attachment size} when write flag bit 8 is set;
// 1 when a view exists.
uint32_t BuildStatsWriteViews(OnlineOperationService& service);
uint32_t StartSessionCreate(OnlineOperationService& service);
uint32_t JoinStatsSession(OnlineOperationService& service);
uint32_t StartStatsSession(OnlineOperationService& service);
// The ratings of the XUID list under the specs (the write's stored ratings,
// the friends' ratings).
uint32_t ReadStoredRatings(OnlineOperationService& service);
uint32_t RequestRankEstimates(OnlineOperationService& service);
uint32_t UploadViewAttachment(OnlineOperationService& service);
uint32_t WriteSessionStats(OnlineOperationService& service);
uint32_t EndStatsSession(OnlineOperationService& service);
uint32_t LeaveStatsSession(OnlineOperationService& service);
uint32_t DeleteStatsSession(OnlineOperationService& service);
// Drops the views the stored ratings already beat; 1 when a view remains.
uint32_t FilterViewsByStoredRatings(OnlineOperationService& service);
// Keeps the attachments of the views ranked within the limit; 1 when one
// remains to upload.
uint32_t SelectAttachmentViews(OnlineOperationService& service);

}  // namespace korvend::services
