#include "tests/monkey/Monkey.h"

#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <array>
#include <string_view>

#include "tests/support/Form1Access.h"
#include "ui/CheckButton.h"
#include "ui/ComboBox.h"
#include "ui/Form1.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/TextBox.h"

namespace {

// Digits come most often, since the fields take them most.
constexpr std::string_view kCharacters = "0123456789012345678901234567890123456789"
                                         "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                         "<<<<    -.,/";

// Texts a user might paste: fillers, placeholders, lower case, too long,
// characters beyond ASCII.
constexpr std::array<std::string_view, 14> kPastes = {"<<<<",
                                                      "<",
                                                      "NNNNNNNNNp",
                                                      "JJMMTTp",
                                                      "VVVV",
                                                      "p",
                                                      "2108",
                                                      "21<",
                                                      "t22000129",
                                                      "6408125<<<",
                                                      "T220001293T220001293",
                                                      "\xc3\xa4\xc3\x9f",
                                                      "  12 ",
                                                      "L01X00T471"};

struct NamedKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

// Keys that type nothing or act on the window: everything but Esc, F4 with
// Alt alone and the quit button's access key.
constexpr NamedKey kSpecialKeys[] = {
    {Qt::Key_Backspace, {}, "Backspace"},
    {Qt::Key_Backspace, {}, "Backspace"},
    {Qt::Key_Backspace, {}, "Backspace"},
    {Qt::Key_Return, {}, "Enter"},
    {Qt::Key_Return, {}, "Enter"},
    {Qt::Key_Tab, {}, "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    {Qt::Key_Left, {}, "Left"},
    {Qt::Key_Right, {}, "Right"},
    {Qt::Key_Home, {}, "Home"},
    {Qt::Key_End, {}, "End"},
    {Qt::Key_Delete, {}, "Delete"},
    {Qt::Key_Up, {}, "Up"},
    {Qt::Key_Down, {}, "Down"},
    {Qt::Key_F4, {}, "F4"},
    {Qt::Key_F12, {}, "F12"},
    {Qt::Key_F12, {}, "F12"},
    {Qt::Key_F12, {}, "F12"},
    {Qt::Key_F1, {}, "F1"},
    {Qt::Key_F2, {}, "F2"},
    {Qt::Key_Shift, {}, "Shift"},
    {Qt::Key_Control, {}, "Ctrl"},
    {Qt::Key_Alt, {}, "Alt"},
    {Qt::Key_F4, Qt::ShiftModifier | Qt::AltModifier, "Shift+Alt+F4"},
    {Qt::Key_F4, Qt::ControlModifier | Qt::AltModifier, "Ctrl+Alt+F4"},
    {Qt::Key_F12, Qt::AltModifier, "Alt+F12"},
    {Qt::Key_G, Qt::AltModifier, "Alt+G"},
    {Qt::Key_G, Qt::AltModifier, "Alt+G"},
    {Qt::Key_L, Qt::AltModifier, "Alt+L"},
    {Qt::Key_Z, Qt::AltModifier, "Alt+Z"},
    {Qt::Key_Z, Qt::AltModifier, "Alt+Z"},
    {Qt::Key_X, Qt::AltModifier, "Alt+X"},
    {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
    {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
    {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
    {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
    {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
};

constexpr NamedKey kPopupKeys[] = {
    {Qt::Key_Up, {}, "Up"},         {Qt::Key_Down, {}, "Down"},  {Qt::Key_Down, {}, "Down"},
    {Qt::Key_PageDown, {}, "PgDn"}, {Qt::Key_End, {}, "End"},    {Qt::Key_Return, {}, "Enter"},
    {Qt::Key_Return, {}, "Enter"},  {Qt::Key_Escape, {}, "Esc"}, {Qt::Key_Right, {}, "Right"},
    {Qt::Key_Left, {}, "Left"},     {Qt::Key_1, {}, "1"},
};

std::string Where(QPoint p) {
    return " at " + std::to_string(p.x()) + "," + std::to_string(p.y());
}

// The card's rounded corners are see-through: the pointer never hits the
// window there.
constexpr QRect kCard(4, 4, 395, 248);
constexpr int kCorner = 16;

bool OnCard(QPoint p) {
    if (!kCard.contains(p))
        return false;
    const bool nearSide = p.x() < kCorner || p.x() > 403 - kCorner;
    const bool nearTopOrBottom = p.y() < kCorner || p.y() > 256 - kCorner;
    return !(nearSide && nearTopOrBottom);
}

QRect AreaOn(const QWidget& window, const QWidget& w) {
    return {w.mapTo(&window, QPoint(0, 0)), w.size()};
}

} // namespace

Monkey::Monkey(ui::Form1& form, std::uint64_t seed) : form_(form), random_(seed) {}

int Monkey::Roll(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random_);
}

QWindow* Monkey::KeyTarget() const {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->windowHandle();
    return form_.windowHandle();
}

QPoint Monkey::PointOnCard() {
    for (;;) {
        const QPoint p(kCard.left() + Roll(kCard.width()), kCard.top() + Roll(kCard.height()));
        if (!OnCard(p))
            continue;
        // Where "Beenden" lies, or will lie once the card turns under a
        // double-click.
        if (AreaOn(form_, *Inside(form_).cExit()).contains(p))
            continue;
        return p;
    }
}

QPoint Monkey::PointOnControl() {
    const std::array<QWidget*, 19> controls = {
        Inside(form_).tANr(),  Inside(form_).tGD(),    Inside(form_).tBD(),
        Inside(form_).tVN(),   Inside(form_).tPZ(),    Inside(form_).ckGen(),
        Inside(form_).ckGen(), Inside(form_).cClear(), Inside(form_).cZuf(),
        Inside(form_).coGjj(), Inside(form_).coGmm(),  Inside(form_).coGtt(),
        Inside(form_).coBjj(), Inside(form_).coBmm(),  Inside(form_).coBtt(),
        Inside(form_).tZANr(), Inside(form_).lEM(),    Inside(form_).lStat()[0],
        Inside(form_).lIDD()};
    std::vector<QRect> areas;
    for (QWidget* w : controls)
        if (w != nullptr && w->isVisible() && !w->size().isEmpty())
            areas.push_back(AreaOn(form_, *w));
    if (areas.empty())
        return PointOnCard();
    const QRect area = areas[static_cast<std::size_t>(Roll(static_cast<int>(areas.size())))];
    return area.topLeft() + QPoint(Roll(area.width()), Roll(area.height()));
}

void Monkey::NoteMousePress(QPoint at) {
    // Also where the label is about to appear, under a double-click on the front.
    pressedOnSpecimenLabel_ =
        pressedOnSpecimenLabel_ || AreaOn(form_, *Inside(form_).lEM()).contains(at);
}

std::string Monkey::Next() {
    pressedOnSpecimenLabel_ = false;
    std::string what;
    if (QWidget* popup = QApplication::activePopupWidget()) {
        what = InPopup(popup);
    } else {
        // Weights out of 100.
        const int roll = Roll(100);
        if (roll < 36)
            what = TypeCharacter();
        else if (roll < 58)
            what = PressSpecialKey();
        else if (roll < 61)
            what = Paste();
        else if (roll < 79)
            what = Click(PointOnControl(), false);
        else if (roll < 86)
            what = Click(PointOnCard(), Roll(8) == 0);
        else if (roll < 93)
            what = DoubleClick();
        else
            what = Drag();
    }
    Settle();
    return what;
}

std::string Monkey::TypeCharacter() {
    char c = kCharacters[static_cast<std::size_t>(Roll(static_cast<int>(kCharacters.size())))];
    // A space would press a focused "Beenden".
    if (c == ' ' && QApplication::focusWidget() == Inside(form_).cExit())
        c = '0';
    QTest::keyClick(KeyTarget(), c);
    return std::string("key '") + c + "'";
}

std::string Monkey::PressSpecialKey() {
    // Esc clears while the clear button can take it and quits otherwise.
    if (Roll(10) == 0 && !Inside(form_).cClear()->isHidden() &&
        Inside(form_).cClear()->isEnabled()) {
        QTest::keyClick(KeyTarget(), Qt::Key_Escape);
        return "key Esc";
    }
    const NamedKey& k = kSpecialKeys[Roll(static_cast<int>(std::size(kSpecialKeys)))];
    // Enter, like a space, would press a focused "Beenden".
    if ((k.key == Qt::Key_Return || k.key == Qt::Key_Enter) &&
        QApplication::focusWidget() == Inside(form_).cExit())
        return TypeCharacter();
    QTest::keyClick(KeyTarget(), k.key, k.modifiers);
    return std::string("key ") + k.name;
}

std::string Monkey::Paste() {
    const std::string_view text =
        kPastes[static_cast<std::size_t>(Roll(static_cast<int>(kPastes.size())))];
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    QTest::keyClick(KeyTarget(), Qt::Key_V, Qt::ControlModifier);
    return "paste \"" + std::string(text) + "\"";
}

std::string Monkey::Click(QPoint at, bool right) {
    NoteMousePress(at);
    const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
    QTest::mouseMove(form_.windowHandle(), at);
    QTest::mouseClick(form_.windowHandle(), button, {}, at);
    return std::string(right ? "right-click" : "click") + Where(at);
}

std::string Monkey::DoubleClick() {
    const QPoint at = Roll(2) == 0 ? PointOnControl() : PointOnCard();
    NoteMousePress(at);
    QTest::mouseMove(form_.windowHandle(), at);
    QTest::mouseDClick(form_.windowHandle(), Qt::LeftButton, {}, at);
    return "double-click" + Where(at);
}

std::string Monkey::Drag() {
    const QPoint from = Roll(3) == 0 ? PointOnControl() : PointOnCard();
    NoteMousePress(from);
    QWindow* window = form_.windowHandle();
    // The pointer moves on the screen; the card may follow it, so each step
    // is placed by where the card is now. The card stays on the screen.
    const QRect screen = form_.screen()->geometry();
    const QPoint start = form_.mapToGlobal(from);
    QPoint by(Roll(161) - 80, Roll(121) - 60);
    by.setX(std::clamp(by.x(), screen.left() - form_.x(), screen.right() - 403 - form_.x()));
    by.setY(std::clamp(by.y(), screen.top() - form_.y(), screen.bottom() - 256 - form_.y()));
    const int steps = 1 + Roll(5);
    QTest::mouseMove(window, from);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    // A press on a control leaves the card where it is; the pointer then
    // stops at the card's edge.
    auto step = [&](int i) {
        const QPoint p = form_.mapFromGlobal(start + by * i / steps);
        return QPoint(std::clamp(p.x(), 0, form_.width() - 1),
                      std::clamp(p.y(), 0, form_.height() - 1));
    };
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(window, step(i));
    QTest::mouseRelease(window, Qt::LeftButton, {}, step(steps));
    return "drag" + Where(from) + " by " + std::to_string(by.x()) + "," + std::to_string(by.y());
}

std::string Monkey::InPopup(QWidget* popup) {
    const int roll = Roll(10);
    if (roll < 5) {
        const NamedKey& k = kPopupKeys[Roll(static_cast<int>(std::size(kPopupKeys)))];
        QTest::keyClick(popup->windowHandle(), k.key, k.modifiers);
        return std::string("popup key ") + k.name;
    }
    if (roll < 8) {
        const QPoint at(Roll(popup->width()), Roll(popup->height()));
        QTest::mouseMove(popup->windowHandle(), at);
        QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, at);
        return "click in popup" + Where(at);
    }
    // Off the popup: it closes.
    return Click(PointOnCard(), false);
}

void Monkey::Settle() {
    QCoreApplication::processEvents();
    // An access key presses its button a moment later.
    auto pressing = [this] {
        return Inside(form_).cClear()->isDown() || Inside(form_).ckGen()->isDown() ||
               (Inside(form_).cZuf() != nullptr && Inside(form_).cZuf()->isDown()) ||
               Inside(form_).cExit()->isDown();
    };
    settled_ = QTest::qWaitFor([&] { return !pressing(); }, 2000);
    QCoreApplication::processEvents();
}
