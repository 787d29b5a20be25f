#include "platform/render/desktop/leak_check_driver.h"

#if defined(__SANITIZE_ADDRESS__)
#define FB_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FB_LEAK_CHECKED 1
#endif
#endif

#ifdef FB_LEAK_CHECKED
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

namespace engine {

void keepGlDriverLoadedForLeakCheck() {
#ifdef FB_LEAK_CHECKED
    // Mesa's EGL vendor library and the DRI driver it opened (swrast_dri.so under Xvfb and in
    // offscreen runs, a hardware one elsewhere).
    std::vector<std::string> driver;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            std::string path = info->dlpi_name ? info->dlpi_name : "";
            bool dri = path.find("/dri/") != std::string::npos && path.find("_dri.so") != std::string::npos;
            if (dri || path.find("libEGL_mesa.so") != std::string::npos)
                static_cast<std::vector<std::string>*>(out)->push_back(path);
            return 0;
        },
        &driver);
    // RTLD_NOLOAD only takes another reference to a library already loaded; RTLD_NODELETE makes
    // it stay to the end. The handle is never closed on purpose.
    for (const std::string& path : driver) dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace engine
