#include "mrz/Mrz.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionText, JoinsMajorTwoDigitMinorAndRevisionSuffix) {
    struct Case {
        int major, minor, revision;
        const char* text;
    };
    const Case cases[] = {
        {3, 10, 0, "3.10"},
        {3, 10, 2, "3.10b"},
        {3, 5, 26, "3.05z"},
        {3, 10, 1000, "3.10 Alpha"},
        {3, 10, 1003, "3.10 Alpha 3"},
        {3, 10, 1999, "3.10 Alpha 999"},
        {3, 10, 999, "3.10"},
        {3, 10, 100, "3.10 Beta"},
        {3, 10, 105, "3.10 Beta 5"},
        {3, 10, 199, "3.10 Beta 99"},
        {3, 10, 200, "3.10"},
        {3, 10, 2000, "3.10 Beta"},
        {3, 10, 2012, "3.10 Beta 12"},
        {3, 10, 255, "3.10\xC3\x9F"},
        {3, 10, 9999, "3.10\xC3\x9F"},
        {3, 10, 27, "3.10"},
        {3, 10, 3000, "3.10"},
        {1, 0, 0, "1.00"},
        {3, 123, 0, "3.23"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mrz::VersionText(c.major, c.minor, c.revision), c.text)
            << c.major << ' ' << c.minor << ' ' << c.revision;
}

} // namespace
