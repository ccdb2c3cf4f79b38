/*
 * Collects the paths of the loaded GL drivers, then reopens each with a flag that forbids
 * unloading.
 */
#include "support/gl_driver.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace vm::test {

void pin_gl_driver() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const std::string path = info->dlpi_name ? info->dlpi_name : "";
            // The suffix is 7 characters long; the size test comes first so that the subtraction
            // cannot wrap.
            if (path.size() > 7 && path.compare(path.size() - 7, 7, "_dri.so") == 0)
                static_cast<std::vector<std::string>*>(out)->push_back(path);
            return 0;
        },
        &drivers);
    // Loaded already: this only adds a reference that is never dropped.
    for (const std::string& path : drivers)
        dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace vm::test
