#pragma once

#include <QHash>
#include <QString>

#include <utility>
#include <vector>

namespace ui {

// The per-user store of text values, addressed by application, section and
// key. On Linux one INI file per application under the user's config home,
// in the layout QSettings reads and writes.
//
// Only a regular file of at most kMaxFileSize bytes is ever read or replaced:
// anything else (a FIFO, a device, a folder, a file far larger than the
// program's few values) counts as no stored settings and is left alone. A
// save replaces the file only once the new content is completely on disk, so
// a failed save leaves the previous file as it was; it says why on stderr,
// and a save that would make the file too large to read is not made. A save
// keeps the file's byte-order mark and its CR LF line breaks.
//
// On Windows the values are registry values of the user, under
// Software\<application>\<section>, read and written through QSettings.
//
// QSettings offers none of the limits on what is read (it reads whatever the
// path names, a FIFO or a file of any size) and rewrites CR LF files as LF.
//
// Where the card keeps its values: the application's file, the section in it
// and the keys.
namespace card_settings {
inline const QString kApplication = QStringLiteral("Tervan-Software");
inline const QString kSection = QStringLiteral("MorvikG");
inline const QString kWinLeft = QStringLiteral("WinLeft");
inline const QString kWinTop = QStringLiteral("WinTop");
inline const QString kGen = QStringLiteral("Gen");
inline const QString kGenEn = QStringLiteral("GenEn");
} // namespace card_settings

class SettingsStore {
public:
    using Values = std::vector<std::pair<QString, QString>>;

    static constexpr qint64 kMaxFileSize = 1024 * 1024;

    // The values of a section, read and parsed in one go: each key's first
    // line; a value that stands for no string is left out.
    using Section = QHash<QString, QString>;
    static Section ReadSection(const QString& application, const QString& section);
    static QString Read(const QString& application, const QString& section, const QString& key,
                        const QString& fallback);
    // Returns false when the value could not be stored; callers may go on regardless.
    static bool Write(const QString& application, const QString& section, const QString& key,
                      const QString& value);
    // Stores all values in one save: all of them or, on failure, none.
    static bool Write(const QString& application, const QString& section, const Values& values);

    // The file that holds an application's values.
    static QString FilePath(const QString& application);
};

} // namespace ui
