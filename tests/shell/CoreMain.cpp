#include <QCoreApplication>

#include <gtest/gtest.h>

// Wait processes events, so the tests run with an application object (no
// display needed).
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
