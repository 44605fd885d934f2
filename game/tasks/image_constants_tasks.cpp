/*
 * Defines the owner tag of task work areas and the zero that the per-task times return to.
 */
#include "game/tasks/image_constants_tasks.h"

namespace korvend::tasks {

ImageConstant<core::ImageText<16>> kTaskWorkAreaOwnerTag{"kTaskWorkAreaOwnerTag",
                                                         core::MakeImageText<16>("TaskWork")};
ImageConstant<be_f32> kTaskTimeResetValue{"kTaskTimeResetValue", be_f32{0.0f}};

}  // namespace korvend::tasks
