#pragma once
// The start operations of the save storage task: a save of a payload, a
// load into a destination, and a device choice alone. Each writes its
// parameters into the task and asks the service manager to start it; while
// a run is under way every start is refused (0) and changes nothing.

#include <cstdint>

namespace korvend::services {

// `size` bytes at `payload`, written as the user's save; with `auto_save` an
// existing save on a confirmed device is overwritten without asking. 1 when
// started, 0 when the service manager refused.
uint32_t StartUserContentSave(uint32_t user, uint32_t payload, uint32_t size, uint8_t auto_save);
// The user's save into `destination` (at most `capacity` bytes), checked by
// ValidateAndLoadSaveImage; `completion`(succeeded, second result) is called
// once at the end. With `create_offer` a device without a save offers to
// create one from the destination's current bytes.
uint32_t StartUserContentLoad(uint32_t user, uint32_t destination, uint32_t capacity, uint32_t completion,
                              uint8_t create_offer, uint8_t auto_save);
// Lets the user choose a device with room for `payload_size` bytes; writes
// nothing.
uint32_t StartSaveContentTask(uint32_t user, uint32_t payload_size);
// The callback of a load's extra-content pass (buffer, size) -> accept.
void SetContentResultFilter(uint32_t callback);
// True when the task is not listed or has finished.
bool IsContentTaskIdle();

// The four starts of a mode and its flags, under the mode's service name.
uint32_t StartSaveTaskAuto(uint32_t user, uint32_t resource_path);
uint32_t StartSaveTaskAsk(uint32_t user, uint32_t resource_path);
uint32_t StartLoadTaskAuto(uint32_t user, uint32_t resource_path, uint8_t create_offer);
uint32_t StartLoadTaskAsk(uint32_t user, uint32_t resource_path, uint8_t create_offer);

}  // namespace korvend::services
