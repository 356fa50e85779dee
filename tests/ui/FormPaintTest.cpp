// What the card shows, read from what it paints: the caption's place, the
// date boxes' digits and the generator's output.
#include "tests/ui/FormFixture.h"

#include <QAbstractItemView>
#include <QPainter>

#include "mrz/Mrz.h"
#include "tests/support/Ink.h"

using namespace ui;

namespace {

// The designed centre of the bright caption: its place is 2025 twips from
// the left and 1980 wide.
constexpr qreal kCaptionCentre = (2025 + 1980 / 2) / 15.0;
const QRectF kCaptionStrip(12, 100, 378, 60);

struct MrzSet {
    const char *tANr, *tGD, *tBD, *tVN, *tPZ;
};

void Write(Form1& f, const MrzSet& s) {
    Inside(f).tANr()->SetText(QString::fromLatin1(s.tANr));
    Inside(f).tGD()->SetText(QString::fromLatin1(s.tGD));
    Inside(f).tBD()->SetText(QString::fromLatin1(s.tBD));
    Inside(f).tVN()->SetText(QString::fromLatin1(s.tVN));
    Inside(f).tPZ()->SetText(QString::fromLatin1(s.tPZ));
}

// The ink width of one character drawn alone in the font.
qreal GlyphWidth(const QFont& font, QChar c) {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter, QString(c));
    }
    return ink::Bounds({image, 1.0}, image.rect(), ink::DarkerThan(128)).width();
}

// Every glyph of the text stands whole in the area: as many runs of ink as
// characters, none cut at the area's edges or narrower than the glyph.
void ExpectWholeGlyphs(const ink::Shot& shot, const QRectF& area, const QString& text,
                       const QFont& font, const std::string& where) {
    const auto runs = ink::Runs(shot, area, ink::DarkerThan(128));
    ASSERT_EQ(runs.size(), static_cast<std::size_t>(text.size())) << where;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto [left, right] = runs[static_cast<std::size_t>(i)];
        EXPECT_GT(left, area.left()) << where << " glyph " << i << " cut on the left";
        EXPECT_LT(right, area.right()) << where << " glyph " << i << " cut on the right";
        EXPECT_GE(right - left, GlyphWidth(font, text[i]) - 1.0) << where << " glyph " << i;
    }
}

} // namespace

struct CaptionCase {
    const char* name;
    MrzSet set;
    mrz::Verdict verdict;
    int evaluations; // further evaluations of the same set
    int rounds;      // clears and turns of the card, each followed by the set again
};

void PrintTo(const CaptionCase& c, std::ostream* os) {
    *os << c.name;
}

class PaintedCaptionTest : public FormTest, public testing::WithParamInterface<CaptionCase> {};

// The caption and its shadow stay on their designed centre whatever came before.
TEST_P(PaintedCaptionTest, StaysOnItsDesignedCentre) {
    const CaptionCase& c = GetParam();
    Start();
    TurnToBack();
    Write(*form, c.set);
    for (int i = 0; i < c.evaluations; ++i)
        Form1TestAccess::PANchk(*form);
    for (int i = 0; i < c.rounds; ++i) {
        Key(Qt::Key_Escape);
        DoubleClickSurface();
        ClickSurface();
        Write(*form, c.set);
    }
    ASSERT_EQ(Inside(*form).lStat()[0]->text().toStdString(),
              mrz::VerdictLookOf(c.verdict).caption);

    const mrz::VerdictLook look = mrz::VerdictLookOf(c.verdict);
    const ink::Shot shot = ink::Grab(form.get());
    const QRectF bright = ink::Bounds(shot, kCaptionStrip, ink::Colour(Bgr(look.text0)));
    const QRectF shadow = ink::Bounds(shot, kCaptionStrip, ink::Colour(Bgr(look.text1)));
    ASSERT_FALSE(bright.isEmpty());
    ASSERT_FALSE(shadow.isEmpty());
    EXPECT_NEAR(bright.center().x(), kCaptionCentre, 2.0);
    EXPECT_NEAR(shadow.right() - bright.right(), 2.0, 1.0);
    EXPECT_NEAR(shadow.bottom() - bright.bottom(), 2.0, 1.0);
}

constexpr MrzSet kCorrect{"T220001293", "6408125", "2010315", "", "4"};
constexpr MrzSet kFaulty{"T220001294", "6408125", "2010315", "", "4"};
constexpr MrzSet kIncomplete{"T22", "", "", "", ""};

INSTANTIATE_TEST_SUITE_P(
    Verdicts, PaintedCaptionTest,
    testing::Values(CaptionCase{"Correct0", kCorrect, mrz::Verdict::Correct, 0, 0},
                    CaptionCase{"Correct1", kCorrect, mrz::Verdict::Correct, 1, 0},
                    CaptionCase{"Correct200", kCorrect, mrz::Verdict::Correct, 200, 0},
                    CaptionCase{"Faulty0", kFaulty, mrz::Verdict::Faulty, 0, 0},
                    CaptionCase{"Faulty1", kFaulty, mrz::Verdict::Faulty, 1, 0},
                    CaptionCase{"Faulty200", kFaulty, mrz::Verdict::Faulty, 200, 0},
                    CaptionCase{"Incomplete0", kIncomplete, mrz::Verdict::Incomplete, 0, 0},
                    CaptionCase{"Incomplete1", kIncomplete, mrz::Verdict::Incomplete, 1, 0},
                    CaptionCase{"Incomplete200", kIncomplete, mrz::Verdict::Incomplete, 200, 0},
                    CaptionCase{"CorrectAfterClearsAndTurns", kCorrect, mrz::Verdict::Correct, 0,
                                40}),
    [](const testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

class PaintedTest : public FormTest {
protected:
    void StartGenerator() {
        StoreValue(card_settings::kGenEn, QStringLiteral("1"));
        Start();
        TurnToBack();
        Inside(*form).ckGen()->click();
    }
};

// Both digits of a date part stand whole in its box, and every item of an
// open list shows both of its digits.
TEST_F(PaintedTest, DateBoxesAndTheirListsShowBothDigits) {
    StartGenerator();
    for (ComboBox* box : std::initializer_list<ComboBox*>{
             Inside(*form).coGjj(), Inside(*form).coGmm(), Inside(*form).coGtt(),
             Inside(*form).coBjj(), Inside(*form).coBmm(), Inside(*form).coBtt()}) {
        const std::string name = box->objectName().toStdString();
        for (const char* text : {"88", "00"}) {
            box->SetText(QString::fromLatin1(text));
            ExpectWholeGlyphs(ink::Grab(box), box->lineEdit()->geometry(),
                              QString::fromLatin1(text), box->font(), name + " " + text);
        }
        box->showPopup();
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        QWidget* viewport = list->viewport();
        const ink::Shot shot = ink::Grab(viewport);
        int rows = 0;
        for (int row = 0; row < box->count(); ++row) {
            const QModelIndex item = box->model()->index(row, 0);
            const QRect r = list->visualRect(item);
            // The chosen row is drawn light on dark; the others are enough.
            if (!viewport->rect().contains(r) || item == list->currentIndex())
                continue;
            ++rows;
            ExpectWholeGlyphs(shot,
                              QRectF(QPointF(0, r.top()), QPointF(viewport->width(), r.bottom())),
                              box->itemText(row), list->font(),
                              name + " list item " + box->itemText(row).toStdString());
        }
        EXPECT_GE(rows, 3) << name;
        box->hidePopup();
    }
}

// The generator's output is read from the disabled fields: their text, "IDD"
// and "D" are dark, and only the fillers are grey.
TEST_F(PaintedTest, GeneratorOutputIsDarkAndOnlyTheFillersAreGrey) {
    StartGenerator();
    // Inputs of a card with a version number, so that every field has text.
    Inside(*form).tZANr()->SetText(QStringLiteral("L01X00T47"));
    const std::pair<ComboBox*, const char*> parts[] = {
        {Inside(*form).coGjj(), "83"}, {Inside(*form).coGmm(), "08"},
        {Inside(*form).coGtt(), "12"}, {Inside(*form).coBjj(), "31"},
        {Inside(*form).coBmm(), "08"}, {Inside(*form).coBtt(), "02"}};
    for (auto [box, text] : parts)
        box->SetText(QString::fromLatin1(text));
    ASSERT_EQ(Inside(*form).tVN()->text(), QStringLiteral("2108"));
    ASSERT_FALSE(Inside(*form).fANr()->isEnabled());
    const ink::Shot shot = ink::Grab(Inside(*form).fANr());
    auto darkInk = [&](const QWidget* w) {
        return !ink::Bounds(shot, w->geometry(), ink::DarkerThan(80)).isEmpty();
    };
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             Inside(*form).tANr(), Inside(*form).tGD(), Inside(*form).tBD(), Inside(*form).tVN(),
             Inside(*form).tPZ(), Inside(*form).lIDD(), Inside(*form).lD()})
        EXPECT_TRUE(darkInk(w)) << w->objectName().toStdString();
    const QColor grey = form->palette().color(QPalette::Disabled, QPalette::WindowText);
    for (const QWidget* w : {Inside(*form).lSp1(), Inside(*form).lSp2(), Inside(*form).lSp3(),
                             Inside(*form).lSp4(), Inside(*form).lSp5()}) {
        EXPECT_FALSE(darkInk(w)) << w->objectName().toStdString();
        EXPECT_FALSE(ink::Bounds(shot, w->geometry(), ink::Colour(grey, 20)).isEmpty())
            << w->objectName().toStdString();
    }
}

// A caption repainted in part, as when a field that it overlaps repaints,
// shows in that part exactly what a whole repaint shows: no strip that holds
// ink may be left undrawn. Strips of one pixel, across and down.
TEST(PaintedLabel, PartRepaintsMatchAWholeRepaint) {
    struct Case {
        const char* name;
        const char* text;
        bool centred;
    };
    const Case cases[] = {
        {"fillers", "<<<<<<<", false},
        {"letters", "IDD", false},
        {"centred verdict", "Korrekt !", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        parent.resize(300, 60);
        Label label(&parent);
        QFont font(QStringLiteral("Lucida Console"));
        font.setPixelSize(20);
        label.setFont(font);
        label.move(10, 10);
        label.SetCentred(c.centred);
        label.SetCaption(QStringLiteral("........................"));
        label.SetCaption(QString::fromLatin1(c.text));
        const qreal dpr = label.devicePixelRatioF();
        const auto render = [&](const QRegion& part) {
            QImage image(label.size() * dpr, QImage::Format_RGB32);
            image.setDevicePixelRatio(dpr);
            image.fill(Qt::white);
            // The part's top left goes where it stands in the whole.
            label.render(&image, part.boundingRect().topLeft(), part);
            return image;
        };
        const QImage whole = render(QRegion(label.rect()));
        ASSERT_FALSE(ink::Bounds({whole, dpr}, label.rect(), ink::DarkerThan(128)).isEmpty());
        std::vector<QRect> strips;
        for (int y = 0; y < label.height(); ++y)
            strips.emplace_back(0, y, label.width(), 1);
        for (int x = 0; x < label.width(); ++x)
            strips.emplace_back(x, 0, 1, label.height());
        for (const QRect& strip : strips) {
            const QImage part = render(QRegion(strip));
            const QRect device(strip.topLeft() * dpr, strip.size() * dpr);
            int differing = 0;
            for (int y = device.top(); y <= device.bottom(); ++y)
                for (int x = device.left(); x <= device.right(); ++x)
                    differing += part.pixel(x, y) != whole.pixel(x, y) ? 1 : 0;
            EXPECT_EQ(differing, 0) << "strip " << strip.x() << "," << strip.y() << " "
                                    << strip.width() << "x" << strip.height();
        }
    }
}
