// The controls' colour setters, read from what a disabled control paints: the
// MRZ fields keep their state colour and the captions their ink while the
// frame around them is disabled.
#include <QFont>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/TextBox.h"

using namespace ui;

namespace {

// set casts the widget to the type that make built, so the two must stay paired in a row. Both are
// plain function pointers, hence lambdas without captures.
struct ColourCase {
    const char* name;
    std::unique_ptr<QWidget> (*make)();
    void (*set)(QWidget&, const QColor&);
};

void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << c.name;
}

// Pixels of exactly this colour: the face of a box or frame, the core of a
// bold caption's strokes.
int PixelsOf(const QImage& image, const QColor& colour) {
    // Pixels blended at the edge of a stroke differ from the colour and are not counted.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).rgb() == colour.rgb() ? 1 : 0;
    return count;
}

const ColourCase kCases[] = {
    {"TextBoxFace",
     [] {
         auto box = std::make_unique<TextBox>();
         box->setFrame(false);
         box->resize(80, 20);
         return std::unique_ptr<QWidget>(std::move(box));
     },
     [](QWidget& w, const QColor& c) {
         static_cast<TextBox&>(w).SetBackColour(c);
     }},
    {"LabelInk",
     [] {
         auto label = std::make_unique<Label>();
         // Thick strokes leave pixels of pure ink; in a small, thin font smoothing could blend
         // nearly all of them with the background.
         QFont font(QStringLiteral("Tahoma"));
         font.setPixelSize(32);
         font.setBold(true);
         label->setFont(font);
         label->SetCaption(QStringLiteral("IDD"));
         return std::unique_ptr<QWidget>(std::move(label));
     },
     [](QWidget& w, const QColor& c) {
         static_cast<Label&>(w).SetForeColour(c);
     }},
    {"FrameFace",
     [] {
         auto frame = std::make_unique<Frame>();
         frame->resize(40, 20);
         return std::unique_ptr<QWidget>(std::move(frame));
     },
     [](QWidget& w, const QColor& c) {
         static_cast<Frame&>(w).SetBackColour(c);
     }},
};

class ControlColour : public testing::TestWithParam<ColourCase> {};

TEST_P(ControlColour, PaintedWhileDisabledAndReplacedByTheNextSet) {
    // The channels of each colour differ widely, so no grey of the style's own can be mistaken for
    // one of them.
    const QColor first(0x12, 0xA4, 0x56);
    const QColor second(0xC8, 0x20, 0x7A);
    const std::unique_ptr<QWidget> widget = GetParam().make();
    GetParam().set(*widget, first);
    // Disabling switches the widget to the palette's disabled group, so a setter that reached only
    // the active colours would fail here.
    widget->setEnabled(false);
    EXPECT_GT(PixelsOf(widget->grab().toImage(), first), 20);
    // This time the colour is set while the control is already disabled.
    GetParam().set(*widget, second);
    const QImage after = widget->grab().toImage();
    EXPECT_GT(PixelsOf(after, second), 20);
    // One leftover pixel would mean that some part still paints with the earlier colour.
    EXPECT_EQ(PixelsOf(after, first), 0);
}

INSTANTIATE_TEST_SUITE_P(Setters, ControlColour, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ColourCase>& info) {
                             // The names in kCases are letters only, so they meet GoogleTest's
                             // rule for case names as they are.
                             return std::string(info.param.name);
                         });

} // namespace
