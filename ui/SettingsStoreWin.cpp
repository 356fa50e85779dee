#include "ui/SettingsStore.h"

#include <QSettings>
#include <QVariant>

#include <cstdio>

namespace ui {

namespace {

// Values another editor stored as numbers are read as their digits; a list
// stands for no string.
bool AsText(const QVariant& value, QString* text) {
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        *text = value.toString();
        return true;
    default:
        return false;
    }
}

} // namespace

// The registry keeps each value apart, so none of the file's limits apply:
// QSettings' native format is the store.
QString SettingsStore::FilePath(const QString& application) {
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\") + application;
}

SettingsStore::Section SettingsStore::ReadSection(const QString& application,
                                                  const QString& section) {
    Section values;
    QSettings settings(FilePath(application), QSettings::NativeFormat);
    settings.beginGroup(section);
    for (const QString& key : settings.childKeys()) {
        QString text;
        if (AsText(settings.value(key), &text))
            values.insert(key, text);
    }
    return values;
}

bool SettingsStore::Write(const QString& application, const QString& section,
                          const Values& values) {
    QSettings settings(FilePath(application), QSettings::NativeFormat);
    settings.beginGroup(section);
    for (const auto& [key, value] : values)
        settings.setValue(key, value);
    settings.endGroup();
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    std::fprintf(stderr, "morvik: settings not saved to %s\n",
                 qUtf8Printable(FilePath(application)));
    return false;
}

} // namespace ui
