/*
 * Sets LP_NUM_THREADS to 0 through setenv, whose last argument forbids overwriting.
 */
#include "platform/d3d/opengl/software_rasteriser_threads.h"

#include <cstdlib>

namespace korvend::d3d::opengl {

void KeepSoftwareRasteriserOnDrawingThread() { setenv("LP_NUM_THREADS", "0", 0); }

}  // namespace korvend::d3d::opengl
