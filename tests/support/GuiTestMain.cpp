// The main of the tests that need Qt's application object: the shell, the
// assets and the card window. The platform comes from QT_QPA_PLATFORM (xcb for
// the window, offscreen where no X server is needed).
#include <QApplication>
#include <gtest/gtest.h>

#include "shell/Platform.h"
#include "tests/support/PrivateHome.h"
#include "ui/Fonts.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests must work without a display. InitGoogleTest has taken
    // its own flags out of argv by now, so the flag is asked for.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    const PrivateHome home;
    // As the program: no session bus of its own where the session has none.
    shell::NoBusOfItsOwn();
    QApplication app(argc, argv);
    ui::InstallFonts();
    return RUN_ALL_TESTS();
}
