#pragma once
// The host's software rasteriser (Mesa's llvmpipe) draws on worker threads of
// its own by default, and the release the Debian 12 host ships (22.3) can
// free a fence while the worker that signals it still holds the fence's lock:
// the setup thread reads the fence as signalled without taking the lock,
// drops it and frees it, and the worker's unlock then writes into freed host
// memory. On a busy machine a worker is often held up inside that window,
// and the host heap's lists break a few frames later. With no worker
// threads the rasteriser draws on the thread that flushes, and no fence is
// signalled from another thread. Drivers that are not llvmpipe ignore the
// setting; a value the user set is kept.

namespace korvend::d3d::opengl {

// Before the first GL display or context of the process is made: the
// rasteriser reads the setting when its screen is created.
void KeepSoftwareRasteriserOnDrawingThread();

}  // namespace korvend::d3d::opengl
