#include "shell/NativeWindow.h"

#include <link.h>

#include <cstring>
#include <string>

namespace shell {

bool NativeColourKey(QWidget&, std::uint32_t) {
    return false;
}

QString LibraryFile(const char* libraryName) {
    const std::string name = libraryName;
    if (name.find('/') != std::string::npos || name.find(".so") != std::string::npos)
        return QString::fromLocal8Bit(libraryName);
    // "c" is libc.so.6 when that is what the process has loaded; the plain
    // libc.so on disk may be a linker script that cannot be loaded at all.
    struct Search {
        std::string prefix;
        std::string found;
    } search{"lib" + name + ".so", {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            const char* slash = std::strrchr(info->dlpi_name, '/');
            const std::string base = slash != nullptr ? slash + 1 : info->dlpi_name;
            if (base == s->prefix || base.rfind(s->prefix + ".", 0) == 0) {
                s->found = info->dlpi_name;
                return 1;
            }
            return 0;
        },
        &search);
    return QString::fromStdString(search.found.empty() ? search.prefix : search.found);
}

} // namespace shell
