// The main of the test programs that drive the card window.
#include <QApplication>
#include <cstring>
#include <gtest/gtest.h>

#include "PrivateHome.h"
#include "ui/Fonts.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests must work without a display.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return RUN_ALL_TESTS();

    const PrivateHome home;
    QApplication app(argc, argv);
    SubstituteFonts();
    return RUN_ALL_TESTS();
}
