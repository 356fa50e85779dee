#pragma once

#include <QAccessible>
#include <QObject>

class QTranslator;

// Qt's own German texts (a field's context menu, the names of the actions
// assistive technology reads out), since the card speaks German whatever
// the user's language. They are loaded the first time they may be shown:
// most sessions never open a menu, and held from the start they were a
// tenth of what the settled card keeps above a bare window with a line edit.
// Where they cannot be loaded Qt's English texts stay; the program runs
// either way.
class QtTranslations : public QObject, private QAccessible::ActivationObserver {
    Q_OBJECT
public:
    // Waits for the first context menu anywhere in the application, or for
    // assistive technology to become active (at once if it is already).
    // The watch sees a context menu before every event filter installed
    // earlier, so make this object after those.
    explicit QtTranslations(QObject* parent = nullptr);
    ~QtTranslations() override;

    // Loads and installs the texts now; true once they are installed.
    bool Install();
    bool Installed() const { return translator_ != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void accessibilityActiveChanged(bool active) override;
    void StopWatching();

    QTranslator* translator_ = nullptr;
    bool watching_ = false;
};
