// The card window on a scaled screen (QT_SCALE_FACTOR 2 or 1.5, set by the
// test's environment), as the X server shows it: the card keeps its logical
// size and see-through corners, shows no magenta, and its print comes from
// the picture drawn at twice the size rather than the 1x one enlarged.
#include "tests/ui/FormFixture.h"

#include "ui/Artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cmath>
#include <string>

namespace {

bool NearMagenta(QRgb c) {
    const double dr = 255 - qRed(c), dg = qGreen(c), db = 255 - qBlue(c);
    return std::sqrt(dr * dr + dg * dg + db * db) < 128;
}

// The screen's pixels under a logical rectangle, one per device pixel.
QImage GrabScreen(const QRect& logical) {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen->grabWindow(0, logical.x(), logical.y(), logical.width(), logical.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// A picture scaled to the device pixels of the window, as a painter with
// smooth scaling would show it.
QImage AtDeviceSize(const QImage& picture, QSize device) {
    return picture.convertToFormat(QImage::Format_RGB32)
        .scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Mean absolute channel difference over the device pixels of a logical area.
double Distance(const QImage& a, const QImage& b, const QRect& logical, double ratio) {
    const QRect area(QPoint(qCeil(logical.left() * ratio), qCeil(logical.top() * ratio)),
                     QPoint(int(logical.right() * ratio), int(logical.bottom() * ratio)));
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * area.width() * area.height());
}

struct SideCase {
    const char* name;
    bool back;
    QImage (*sharp)();
    QImage (*plain)();
    QRect printed; // a part of the card that no control covers
};

const SideCase kSideCases[] = {
    {"front", false, ui::artwork::CardFront2x, ui::artwork::CardFront, QRect(20, 20, 360, 215)},
    // The holder's name line of the MRZ, below the fields' frame.
    {"back_name_line", true, ui::artwork::CardBack2x, ui::artwork::CardBack,
     QRect(16, 214, 366, 15)},
};

void PrintTo(const SideCase& side, std::ostream* out) {
    *out << side.name;
}

class ScaledWindow : public FormTest, public testing::WithParamInterface<SideCase> {};

TEST_P(ScaledWindow, ShowsTheSharpPictureInTheCardOutlineWithoutMagenta) {
    const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    ASSERT_GT(ratio, 1.0) << "run with QT_SCALE_FACTOR set";
    Start();
    if (GetParam().back)
        TurnToBack();
    ASSERT_EQ(form->size(), QSize(403, 256));
    const QRect frame = form->geometry();

    form->hide();
    QTest::qWait(50);
    const QImage behind = GrabScreen(frame);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTest::qWait(50);
    const QImage shown = GrabScreen(frame);
    ASSERT_EQ(shown.size(), behind.size());
    const QSize device = shown.size();
    EXPECT_EQ(device, (QSizeF(403, 256) * ratio).toSize());

    // See-through where the 1x outline says so, whatever the scale: the
    // corner pixels of the screen are what lies behind the window.
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(device.width() - 1, 0), QPoint(0, device.height() - 1),
          QPoint(device.width() - 1, device.height() - 1)})
        EXPECT_EQ(shown.pixel(corner), behind.pixel(corner)) << corner.x() << "," << corner.y();
    EXPECT_NE(shown.pixel(device.width() / 2, device.height() / 2),
              behind.pixel(device.width() / 2, device.height() / 2));

    int magenta = 0;
    for (int y = 0; y < device.height(); ++y)
        for (int x = 0; x < device.width(); ++x)
            if (NearMagenta(shown.pixel(x, y)) && !NearMagenta(behind.pixel(x, y)))
                ++magenta;
    EXPECT_EQ(magenta, 0) << "pixels near the key colour on the screen";

    // The print matches the 2x picture, not the 1x picture enlarged.
    const QRect printed = GetParam().printed;
    const double fromSharp =
        Distance(shown, AtDeviceSize(GetParam().sharp(), device), printed, ratio);
    const double fromPlain =
        Distance(shown, AtDeviceSize(GetParam().plain(), device), printed, ratio);
    EXPECT_LT(fromSharp * 2, fromPlain) << "2x: " << fromSharp << ", 1x enlarged: " << fromPlain;
    if (ratio == 2.0) {
        EXPECT_EQ(fromSharp, 0.0) << "at 2x the picture is shown pixel for pixel";
    }

    // Kept for a look when something is wrong, or when asked for.
    const QString folder = qEnvironmentVariable("MORVIK_SCREENSHOTS");
    if (HasFailure() || !folder.isEmpty())
        shown.save(QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
                       .filePath(QStringLiteral("scaled-%1-%2x.png")
                                     .arg(QString::fromUtf8(GetParam().name))
                                     .arg(ratio)));
}

INSTANTIATE_TEST_SUITE_P(Sides, ScaledWindow, testing::ValuesIn(kSideCases),
                         [](const testing::TestParamInfo<SideCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
