// The driver's video-memory queries, reached by name so that no GLX header is needed.
#include "platform/video_memory.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "platform/gl.h"

namespace hlc {

namespace {

// Finds the memory size through three driver extensions, tried in turn. The Mesa one is asked
// through GLX functions fetched by name and answers in MB; the other two are looked up in GL's
// extension string and answer in KB. All of them need a current context, so VideoMemoryMB tests
// for one first.
constexpr unsigned kGlxRendererVideoMemoryMesa = 0x8187;
constexpr GLenum kGpuMemoryInfoDedicatedVidmemNvx = 0x9047;
constexpr GLenum kTextureFreeMemoryAti = 0x87FC;

// An extension name as a whole word of a blank-separated list.
bool listed(const char* list, const char* name) {
    if (list == nullptr) return false;
    const std::size_t n = std::strlen(name);
    // A hit inside a longer name does not end the search: GL_ATI_meminfo2 is passed over and a
    // later GL_ATI_meminfo still found.
    for (const char* p = std::strstr(list, name); p != nullptr; p = std::strstr(p + 1, name)) {
        const bool startsWord = p == list || p[-1] == ' ';
        if (startsWord && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
}

template <typename F>
F entry(const char* name) {
    return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

int mesaVideoMemory() {
    using GetDisplay = void* (*)();
    using QueryExtensions = const char* (*)(void*, int);
    using QueryRenderer = int (*)(int, unsigned*);
    auto getDisplay = entry<GetDisplay>("glXGetCurrentDisplay");
    auto queryExtensions = entry<QueryExtensions>("glXQueryExtensionsString");
    if (getDisplay == nullptr || queryExtensions == nullptr) return 0;
    void* display = getDisplay();
    // The extension is checked before its function is fetched, because GLX may hand out a non-null
    // address for a function the driver does not support.
    if (display == nullptr || !listed(queryExtensions(display, 0), "GLX_MESA_query_renderer")) return 0;
    auto query = entry<QueryRenderer>("glXQueryCurrentRendererIntegerMESA");
    unsigned mb = 0;
    if (query == nullptr || !query(static_cast<int>(kGlxRendererVideoMemoryMesa), &mb)) return 0;
    return static_cast<int>(mb);
}

}  // namespace

int VideoMemoryMB() {
    if (SDL_GL_GetCurrentContext() == nullptr) return 0;
    if (const int mb = mesaVideoMemory(); mb > 0) return mb;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // Four slots, since the ATI query writes four values.
    GLint kb[4] = {0, 0, 0, 0};
    if (listed(extensions, "GL_NVX_gpu_memory_info"))
        glGetIntegerv(kGpuMemoryInfoDedicatedVidmemNvx, kb);
    else if (listed(extensions, "GL_ATI_meminfo"))
        glGetIntegerv(kTextureFreeMemoryAti, kb);  // four values: the first is the total free
    // Empties GL's error flags, so that a refused query does not show up in a later check
    // elsewhere.
    while (glGetError() != GL_NO_ERROR) {
    }
    return kb[0] > 0 ? kb[0] / 1024 : 0;
}

}  // namespace hlc
