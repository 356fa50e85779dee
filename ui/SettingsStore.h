#pragma once

#include <QString>

// The per-user store of text values, addressed by application, section and
// key. On Linux one INI file per application under the user's config home.
class SettingsStore {
public:
    static QString Read(const QString& application, const QString& section, const QString& key,
                        const QString& fallback);
    // Returns false when the value could not be stored; callers may go on regardless.
    static bool Write(const QString& application, const QString& section, const QString& key,
                      const QString& value);
};
