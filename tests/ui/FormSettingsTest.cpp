/*
 * Stores a window position as text, starts the form and compares where it lands, once per table
 * row. Both values must be stored before Start, as the form takes its place from them there. A
 * place with too little of the card on the screen, or text that gives no usable int, ends at 32,
 * 32.
 */
#include "tests/ui/FormFixture.h"

#include <ostream>

#include "ui/SettingsStore.h"

using namespace ui;

namespace {

struct StoredPlace {
    const char* name;
    // Text, not numbers, so that rows can hold "nan", "inf" or digits beyond an int.
    const char *left, *top;
    QPoint place;
};

void PrintTo(const StoredPlace& p, std::ostream* os) {
    *os << p.name << " (" << p.left << ", " << p.top << ")";
}

class StoredPlaceTest : public FormTest, public testing::WithParamInterface<StoredPlace> {};

// On the test's 1280 x 800 screen.
TEST_P(StoredPlaceTest, StartsWhereTheCardCanBeGrabbed) {
    StoreValue(card_settings::kWinLeft, QString::fromLatin1(GetParam().left));
    StoreValue(card_settings::kWinTop, QString::fromLatin1(GetParam().top));
    Start();
    EXPECT_EQ(form->pos(), GetParam().place);
}

// The card is 403 x 256: at -40, -40 it still shows 363 x 216 pixels, at 1275, 795 or -398, -251
// only 5 x 5. IntMax fits an int, but adding the card's width to it would not.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredPlaceTest,
    testing::Values(StoredPlace{"MostlyOnScreen", "-40", "-40", {-40, -40}},
                    StoredPlace{"Far", "5000", "5000", {32, 32}},
                    StoredPlace{"OnlyTheBottomRightCorner", "1275", "795", {32, 32}},
                    StoredPlace{"OnlyTheTopLeftCorner", "-398", "-251", {32, 32}},
                    StoredPlace{"Huge", "1e308", "32", {32, 32}},
                    StoredPlace{"Infinite", "inf", "-inf", {32, 32}},
                    StoredPlace{"NotANumberText", "nan", "nan", {32, 32}},
                    StoredPlace{"BeyondInt", "99999999999", "32", {32, 32}},
                    StoredPlace{"IntMax", "2147483647", "2147483647", {32, 32}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
