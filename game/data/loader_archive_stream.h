#pragma once
// The states of an archive entry that read it out of the open archive file
// (10..14), and the two ways an entry that cannot be loaded ends. Used by the
// entry steps of loader_archive.h.

#include <cstdint>
#include <string_view>

namespace korvend::data {

uint32_t StepStartEntry(uint32_t request);
uint32_t StepStreamStored(uint32_t request);
uint32_t StepStartInflate(uint32_t request);
uint32_t StepInflating(uint32_t request);
uint32_t StepAwaitChunk(uint32_t request);

// Logs why the entry cannot be loaded and leaves it in state 15, whose next
// step ends it like an abort. Returns 0: the request no longer holds the loader.
uint32_t MarkEntryMissing(uint32_t request, std::string_view why);
// Logs why and ends the entry like an abort now (abort callback, idle, no
// data). Returns 1, as an aborting step does.
uint32_t EndArchiveEntry(uint32_t request, std::string_view why);

}  // namespace korvend::data
