#pragma once
// The file layer's start-up and shutdown.
//
// Built only as far as the application's start-up and shutdown need: the
// file-system cache, the file events and the handle table do not exist yet,
// so there is nothing to size, create or close; each call says so in the log.

namespace korvend::data {

// File-system cache size, events and the file handle table. Called once by
// the framework's start-up, which uses no result.
void InitFileLayer();
// Shuts the file cache down and closes the handles. Called once by the
// framework's shutdown.
void ShutdownFileLayer();

}  // namespace korvend::data
