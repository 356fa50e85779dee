// The main of the tests of the platform-free core: no application object, so
// the core is tested as a program without Qt uses it.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
