// A card window on the X server, started as the program starts it, with the
// intro timer stopped unless a test wants it. Input goes through the window,
// so the key preview and the focus handling run as they do for a user.
#pragma once

#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

#include "tests/support/Form1Access.h"
#include "ui/CheckButton.h"
#include "ui/ComboBox.h"
#include "ui/Form1.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/Layout.h"
#include "ui/PictureBox.h"
#include "ui/SettingsStore.h"
#include "ui/TextBox.h"

class FormTest : public testing::Test {
protected:
    // The card's own store as the toolkit reads it: the INI file on Linux,
    // the registry key on Windows.
    static QSettings Store() {
        return QSettings(ui::SettingsStore::FilePath(ui::card_settings::kApplication),
                         QSettings::NativeFormat);
    }
    static void ClearStore() {
        QSettings s = Store();
        s.clear();
        s.sync();
    }
    static QString StoreKey(const QString& key) { return ui::card_settings::kSection + u'/' + key; }
    static void StoreValue(const QString& key, const QString& value) {
        QSettings s = Store();
        s.setValue(StoreKey(key), value);
        s.sync();
    }
    static QString StoredValue(const QString& key) {
        return Store().value(StoreKey(key)).toString();
    }

    void SetUp() override { ClearStore(); }
    void TearDown() override { form.reset(); }

    // The intro's clock: a start just before a full second, since the intro
    // counts whole seconds.
    QDateTime now{QDate(2026, 3, 14), QTime(10, 0, 0, 900)};
    void At(int seconds, int ms = 0) {
        now = QDateTime(QDate(2026, 3, 14), QTime(10, 0, seconds, ms));
        ui::Form1TestAccess::Timer1_Timer(*form);
    }

    // Starts the window; the settings must be in place before. With the
    // intro, the window's clock is `now`, moved by the test.
    void Start(bool intro = false) {
        form = std::make_unique<ui::Form1>(nullptr, intro ? ui::Form1::Clock([this] { return now; })
                                                          : ui::Form1::Clock());
        form->Form_Load();
        if (!intro)
            Inside(*form).Timer1()->stop();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QWindow* Window() const { return form->windowHandle(); }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Window(), key, modifiers);
    }
    void Type(const QString& text) {
        for (QChar c : text)
            QTest::keyClick(Window(), c.toLatin1());
    }
    void ClickSurface(QPoint at = QPoint(200, 40)) {
        QTest::mouseClick(Window(), Qt::LeftButton, {}, at);
    }
    // Press, release, press (the double-click), release: as a user's double-click.
    void DoubleClickSurface(QPoint at = QPoint(200, 40)) {
        QTest::mouseDClick(Window(), Qt::LeftButton, {}, at);
    }
    // The generator's six date boxes, birth date then expiry date, each
    // given its two digits ("830812", "310802": 12 Aug 1983, 2 Aug 2031).
    void EnterDates(const char* birth, const char* expiry) {
        ui::ComboBox* const boxes[] = {Inside(*form).coGjj(), Inside(*form).coGmm(),
                                       Inside(*form).coGtt(), Inside(*form).coBjj(),
                                       Inside(*form).coBmm(), Inside(*form).coBtt()};
        const QString digits = QString::fromLatin1(birth) + QString::fromLatin1(expiry);
        for (int i = 0; i < 6; ++i)
            boxes[i]->setEditText(digits.mid(2 * i, 2));
    }
    void TurnToBack() {
        ClickSurface();
        ASSERT_TRUE(BackShows());
    }

    bool BackShows() const { return !Inside(*form).cExit()->isHidden(); }
    QWidget* Focus() const { return QApplication::focusWidget(); }

    static QColor Bgr(std::uint32_t bgr) { return ui::layout::FromBgr(bgr); }
    static QColor Base(const QWidget* w, QPalette::ColorGroup group = QPalette::Active) {
        return w->palette().color(group, QPalette::Base);
    }
    static QColor FrameColour(const QWidget* w) { return w->palette().color(QPalette::Window); }
    static QColor TextColour(const QWidget* w) { return w->palette().color(QPalette::WindowText); }

    std::unique_ptr<ui::Form1> form;
};
