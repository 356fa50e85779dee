// What the store does alike on every platform; SettingsStorePosix.cpp and
// SettingsStoreWin.cpp read and write.
#include "ui/SettingsStore.h"

namespace ui {

QString SettingsStore::Read(const QString& application, const QString& section, const QString& key,
                            const QString& fallback) {
    return ReadSection(application, section).value(key, fallback);
}

bool SettingsStore::Write(const QString& application, const QString& section, const QString& key,
                          const QString& value) {
    return Write(application, section, Values{{key, value}});
}

} // namespace ui
