#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

QtTranslations::QtTranslations(QObject* parent) : QObject(parent) {
    if (QAccessible::isActive()) {
        Install();
        return;
    }
    QCoreApplication::instance()->installEventFilter(this);
    QAccessible::installActivationObserver(this);
    watching_ = true;
}

QtTranslations::~QtTranslations() {
    StopWatching();
    if (translator_ != nullptr)
        QCoreApplication::removeTranslator(translator_);
}

bool QtTranslations::Install() {
    StopWatching();
    if (translator_ != nullptr)
        return true;
    auto* translator = new QTranslator(this);
    if (!translator->load(QLocale(QLocale::German, QLocale::Germany), u"qtbase"_s, u"_"_s,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    translator_ = translator;
    return true;
}

bool QtTranslations::eventFilter(QObject* watched, QEvent* event) {
    // The menu is built by whoever handles the event, after this filter.
    if (event->type() == QEvent::ContextMenu)
        Install();
    return QObject::eventFilter(watched, event);
}

void QtTranslations::accessibilityActiveChanged(bool active) {
    if (active)
        Install();
}

void QtTranslations::StopWatching() {
    if (!watching_)
        return;
    watching_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
    QAccessible::removeActivationObserver(this);
}
