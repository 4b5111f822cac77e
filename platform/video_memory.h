// The video memory of the graphics device behind the current GL context, as the driver
// reports it.
#pragma once

#include <cstdint>

namespace hlc {

// Asks the driver on the current GL context: GLX_MESA_query_renderer (MB), else
// GL_NVX_gpu_memory_info (KB of dedicated memory), else GL_ATI_meminfo (KB of free
// texture memory). Answers the figure in MB, 0 when no context is current or the driver
// offers none of them.
int VideoMemoryMB();

}  // namespace hlc
