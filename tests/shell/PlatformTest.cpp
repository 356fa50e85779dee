/*
 * Checks the choice of Qt platform in two stages. A table first feeds X11Override the session
 * type, Wayland socket, display and chosen platform as plain strings, so no case depends on the
 * machine. PreferX11 then has to read the same facts from the process environment and leave its
 * answer in QT_QPA_PLATFORM, with ScopedEnv making the changes.
 */
#include "shell/Platform.h"

#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

TEST(X11Override, OnlyInAWaylandSessionWithXBesideItAndNoChoiceMade) {
    struct Case {
        const char* what;
        const char* session;
        const char* wayland;
        const char* display;
        const char* platform;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"wayland session", "wayland", nullptr, ":0", nullptr, "xcb"},
        {"wayland socket only", nullptr, "wayland-0", ":0", nullptr, "xcb"},
        {"session type in capitals", "Wayland", nullptr, ":0", nullptr, "xcb"},
        {"empty platform is no choice", "wayland", "wayland-0", ":0", "", "xcb"},
        {"user's platform kept", "wayland", "wayland-0", ":0", "wayland", nullptr},
        {"user's offscreen kept", "wayland", nullptr, ":0", "offscreen", nullptr},
        {"x11 session", "x11", nullptr, ":0", nullptr, nullptr},
        {"empty values", "", "", ":0", nullptr, nullptr},
        {"no X server beside it", "wayland", "wayland-0", nullptr, nullptr, nullptr},
        {"empty display", "wayland", "wayland-0", "", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Null means no override. It is turned into "(none)" on both sides because a std::string
        // must not be built from a null pointer.
        const char* got = shell::X11Override(c.session, c.wayland, c.display, c.platform);
        EXPECT_EQ(std::string(got ? got : "(none)"),
                  std::string(c.expected ? c.expected : "(none)"))
            << c.what;
    }
}

TEST(PreferX11, SetsThePlatformFromTheEnvironment) {
    ScopedEnv env;
    env.Set("XDG_SESSION_TYPE", "wayland");
    env.Set("DISPLAY", ":7");
    // The test run may itself have been started with a platform set, which would count as the
    // user's choice.
    env.Unset("QT_QPA_PLATFORM");
    shell::PreferX11();
    ASSERT_NE(std::getenv("QT_QPA_PLATFORM"), nullptr);
    EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), "xcb");

    env.Set("QT_QPA_PLATFORM", "offscreen");
    shell::PreferX11();
    EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), "offscreen");
}

} // namespace
