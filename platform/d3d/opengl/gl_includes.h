#pragma once
// GL 4.5 core entry points, linked directly from the host's GL dispatch
// library; no loader.

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
