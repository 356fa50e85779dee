// Thousands of random keys, pastes, clicks, double-clicks and drags on the
// card window, with the generator switched on and off among them. After every
// event the card must show what the evaluation of its fields gives, and the
// focus must be somewhere the user can see and use.
//
// MORVIK_MONKEY_SEED repeats a run, MORVIK_MONKEY_EVENTS sets its length,
// MORVIK_MONKEY_TRACE prints every event.
// The random fill draws from the clock, so a run that presses "Zufall"
// repeats with other generated numbers.
#include <QApplication>
#include <QImage>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <deque>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <string>

#include "tests/monkey/CardOracle.h"
#include "tests/monkey/Monkey.h"
#include "tests/support/Form1Access.h"
#include "ui/CheckButton.h"
#include "ui/Form1.h"
#include "ui/SettingsStore.h"

namespace {

constexpr int kDefaultEvents = 3000;
constexpr std::size_t kRecentEvents = 15;

std::uint64_t Seed() {
    if (const char* text = std::getenv("MORVIK_MONKEY_SEED"); text != nullptr && *text != '\0')
        return std::strtoull(text, nullptr, 10);
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

int EventCount() {
    if (const char* text = std::getenv("MORVIK_MONKEY_EVENTS"); text != nullptr && *text != '\0')
        return std::atoi(text);
    return kDefaultEvents;
}

std::string Join(const std::deque<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += "  " + line + "\n";
    return all;
}

} // namespace

TEST(Monkey, TheCardAlwaysShowsTheEvaluationOfItsFields) {
    const std::uint64_t seed = Seed();
    const int events = EventCount();
    const bool trace = std::getenv("MORVIK_MONKEY_TRACE") != nullptr;
    std::cout << "monkey: " << events << " events, MORVIK_MONKEY_SEED=" << seed << std::endl;

    // Half the runs begin with the generator available, as after an F12 in
    // an earlier run.
    std::mt19937_64 startRandom(seed);
    QSettings(ui::SettingsStore::FilePath(ui::card_settings::kApplication), QSettings::NativeFormat)
        .setValue(ui::card_settings::kSection + u'/' + ui::card_settings::kGenEn,
                  startRandom() % 2 == 0 ? QStringLiteral("1") : QStringLiteral("0"));

    ui::Form1 form;
    form.Form_Load();
    // The intro would turn the card at a moment no seed repeats.
    Inside(form).Timer1()->stop();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    CardOracle oracle(form);
    Monkey monkey(form, seed);
    std::deque<std::string> recent;
    int onBack = 0;
    int withGenerator = 0;
    for (int i = 0; i < events; ++i) {
        oracle.Before();
        recent.push_back(monkey.Next());
        if (trace)
            std::cout << i + 1 << ": " << recent.back() << std::endl;
        if (recent.size() > kRecentEvents)
            recent.pop_front();
        std::string problems = oracle.After(monkey.PressedOnSpecimenLabel());
        if (!monkey.Settled())
            problems += "a button stayed pressed\n";
        const QImage shot = form.isVisible() ? form.grab().toImage() : QImage();
        if (problems.empty() && !shot.isNull())
            problems = oracle.CheckDrawn(shot);
        if (!problems.empty() && !shot.isNull())
            shot.save(QStringLiteral("monkey-failure.png"));
        ASSERT_TRUE(problems.empty())
            << "event " << i + 1 << " of " << events << ", the last ones:\n"
            << Join(recent) << problems << "repeat with MORVIK_MONKEY_SEED=" << seed;
        onBack += Inside(form).cExit()->isHidden() ? 0 : 1;
        withGenerator += Inside(form).ckGen()->isChecked() ? 1 : 0;
    }
    std::cout << "monkey: " << onBack << " events ended on the back, " << withGenerator
              << " with the generator on" << std::endl;
    EXPECT_GT(onBack, 0);
    EXPECT_GT(withGenerator, 0);

    // The ordinary end of a session.
    QTest::keyClick(form.windowHandle(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 2000));
}
