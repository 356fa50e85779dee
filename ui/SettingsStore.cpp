#include "ui/SettingsStore.h"

#include <QSettings>

namespace {
QString FullKey(const QString& section, const QString& key) {
    return section + u'/' + key;
}
} // namespace

QString SettingsStore::Read(const QString& application, const QString& section, const QString& key,
                            const QString& fallback) {
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, application);
    const QVariant value = settings.value(FullKey(section, key));
    return value.isValid() ? value.toString() : fallback;
}

bool SettingsStore::Write(const QString& application, const QString& section, const QString& key,
                          const QString& value) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, application);
    settings.setValue(FullKey(section, key), value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
