// Looking up a library's function, against the system's own loader: which
// libraries it holds before and after.
#include "shell/mTranspByColor.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

bool ProbeLoaded() {
    void* handle = dlopen(SHELL_PROBE, RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr)
        dlclose(handle);
    return handle != nullptr;
}

TEST(APIExists, FindsFunctionsOfLoadedAndLoadableLibraries) {
    struct Case {
        const char* function;
        const char* library;
        bool expected;
    };
    const std::vector<Case> cases{
        {"getpid", "c", true},
        {"getpid", "libc.so.6", true},
        {"no_such_function_here", "c", false},
        {"getpid", "morvik_no_such_library", false},
        {"getpid", "/nonexistent/libnothing.so", false},
        {"ShellProbeAnswer", SHELL_PROBE, true},
        {"NoSuchProbe", SHELL_PROBE, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::APIExists(c.function, c.library), c.expected)
            << c.function << " in " << c.library;
}

TEST(APIExists, ReleasesOnlyWhatItLoaded) {
    // Not loaded before: loaded for the look-up and gone afterwards, found
    // or not.
    ASSERT_FALSE(ProbeLoaded());
    EXPECT_TRUE(shell::APIExists("ShellProbeAnswer", SHELL_PROBE));
    EXPECT_FALSE(ProbeLoaded());
    EXPECT_FALSE(shell::APIExists("NoSuchProbe", SHELL_PROBE));
    EXPECT_FALSE(ProbeLoaded());

    // Already loaded: still loaded afterwards, and the one reference the
    // test holds is the last, so no reference was taken or dropped.
    void* held = dlopen(SHELL_PROBE, RTLD_LAZY);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(shell::APIExists("ShellProbeAnswer", SHELL_PROBE));
    EXPECT_TRUE(ProbeLoaded());
    dlclose(held);
    EXPECT_FALSE(ProbeLoaded());
}

} // namespace
