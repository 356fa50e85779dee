#include "bench/KeystrokeProbe.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

#include "mrz/Mrz.h"
#include "tests/support/Form1Access.h"
#include "ui/Form1.h"
#include "ui/Label.h"
#include "ui/TextBox.h"

using namespace Qt::StringLiterals;

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUpRounds = 3;
constexpr int kCheckedSet = 1;     // after the first set's last key
constexpr int kCheckedSecond = 2;  // after the second set's last key
constexpr int kCheckedCleared = 3; // after an Esc

// Delivers one key through the window, as a user's key arrives, and lets the
// event loop run until nothing is left to do: the nested evaluations, the
// posted repaints and the flush to the X server.
class Typist {
public:
    Typist(QWindow* window, std::vector<double>* samples) : window_(window), samples_(samples) {}

    void Text(const char* text) {
        for (const char* c = text; *c != '\0'; ++c)
            Timed([&] { QTest::keyClick(window_, *c); });
    }
    void Key(Qt::Key key) {
        Timed([&] { QTest::keyClick(window_, key); });
    }

private:
    // Under callgrind started with collection off, only the timed keys are
    // counted; run natively the toggles cost a few instructions.
    template <typename Send> void Timed(Send send) {
        if (samples_ != nullptr)
            CALLGRIND_TOGGLE_COLLECT;
        const Clock::time_point start = Clock::now();
        send();
        QCoreApplication::processEvents();
        const Clock::time_point end = Clock::now();
        if (samples_ != nullptr) {
            CALLGRIND_TOGGLE_COLLECT;
            samples_->push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
    }

    QWindow* window_;
    std::vector<double>* samples_;
};

// Both specimen sets with Enter past the empty version field, each cleared
// with Esc. check(n) runs at the checkpoints and returns false on a fault.
bool TypeSpecimens(Typist& typist, const std::function<bool(int)>& check) {
    typist.Text("T22000129364081252010315");
    typist.Key(Qt::Key_Return);
    typist.Text("4");
    if (!check(kCheckedSet))
        return false;
    typist.Key(Qt::Key_Escape);
    if (!check(kCheckedCleared))
        return false;
    typist.Text("L01X00T471830812631080112108");
    typist.Text("7");
    if (!check(kCheckedSecond))
        return false;
    typist.Key(Qt::Key_Escape);
    return check(kCheckedCleared);
}

std::optional<KeystrokeSpread> Spread(std::vector<double> samples) {
    if (samples.empty())
        return std::nullopt;
    std::sort(samples.begin(), samples.end());
    // Nearest rank: the smallest sample with at least p of all at or below it.
    const auto rank = [&](double p) {
        const auto n = static_cast<std::size_t>(std::ceil(p * static_cast<double>(samples.size())));
        return samples[std::clamp<std::size_t>(n, 1, samples.size()) - 1];
    };
    return KeystrokeSpread{rank(0.5), rank(0.99), static_cast<int>(samples.size())};
}

bool ShowAndActivate(QWidget& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// The floor's field: Esc empties it, as Esc empties the card's fields.
class PlainField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape)
            clear();
        else
            QLineEdit::keyPressEvent(event);
    }
};

} // namespace

std::optional<KeystrokeSpread> CardKeystrokes(int rounds, std::string* error) {
    ui::Form1 form;
    form.Form_Load();
    // The intro would turn the card in the middle of the typing.
    Inside(form).Timer1()->stop();
    if (!ShowAndActivate(form)) {
        *error = "the card window did not come up";
        return std::nullopt;
    }
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, QPoint(200, 40));
    if (Inside(form).cExit()->isHidden()) {
        *error = "the card did not turn to its back";
        return std::nullopt;
    }

    const mrz::VerdictLook correct = mrz::VerdictLookOf(mrz::Verdict::Correct);
    const QString correctCaption =
        QString::fromUtf8(correct.caption.data(), static_cast<qsizetype>(correct.caption.size()));
    const auto check = [&](int checkpoint) {
        bool ok = true;
        if (checkpoint == kCheckedCleared)
            ok = Inside(form).tANr()->text().isEmpty() && Inside(form).tPZ()->text().isEmpty() &&
                 QApplication::focusWidget() == Inside(form).tANr();
        else
            ok = Inside(form).lStat()[0]->text() == correctCaption &&
                 Inside(form).tPZ()->text() == (checkpoint == kCheckedSet ? u"4"_s : u"7"_s);
        if (!ok)
            *error = "the card did not judge the typed set as expected (checkpoint " +
                     std::to_string(checkpoint) + ")";
        return ok;
    };

    Typist warmUp(form.windowHandle(), nullptr);
    for (int i = 0; i < kWarmUpRounds; ++i)
        if (!TypeSpecimens(warmUp, check))
            return std::nullopt;
    std::vector<double> samples;
    Typist typist(form.windowHandle(), &samples);
    for (int i = 0; i < rounds; ++i)
        if (!TypeSpecimens(typist, check))
            return std::nullopt;
    return Spread(std::move(samples));
}

std::optional<KeystrokeSpread> FloorKeystrokes(int rounds, std::string* error) {
    QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    window.setGeometry(32, 32, 403, 256);
    PlainField field(&window);
    QFont font(QStringLiteral("Lucida Console"));
    font.setPixelSize(20);
    field.setFont(font);
    field.setFrame(false);
    field.setGeometry(68, 164, 121, 20);
    field.setFocus();
    if (!ShowAndActivate(window)) {
        *error = "the floor window did not come up";
        return std::nullopt;
    }
    const auto check = [&](int checkpoint) {
        const bool ok =
            checkpoint == kCheckedCleared ? field.text().isEmpty() : !field.text().isEmpty();
        if (!ok)
            *error = "the floor field did not take the keys";
        return ok;
    };
    Typist warmUp(window.windowHandle(), nullptr);
    for (int i = 0; i < kWarmUpRounds; ++i)
        if (!TypeSpecimens(warmUp, check))
            return std::nullopt;
    std::vector<double> samples;
    Typist typist(window.windowHandle(), &samples);
    for (int i = 0; i < rounds; ++i)
        if (!TypeSpecimens(typist, check))
            return std::nullopt;
    return Spread(std::move(samples));
}

} // namespace bench
