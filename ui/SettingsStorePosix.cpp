#include "ui/SettingsStore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ui {

namespace {

enum class FileState { Missing, Usable, Unusable };

struct Loaded {
    FileState state = FileState::Missing;
    QByteArray bytes;
    mode_t mode = 0600;
};

// Each reason is told once per run, however often the file is read.
void TellOnce(const QString& path, const char* why) {
    static QString told;
    const QString line = path + QString::fromLatin1(why);
    if (told == line)
        return;
    told = line;
    std::fprintf(stderr, "morvik: settings file %s %s; using defaults and leaving it alone\n",
                 qUtf8Printable(path), why);
}

void TellNotSaved(const QString& path, const char* why) {
    std::fprintf(stderr, "morvik: settings not saved to %s: %s\n", qUtf8Printable(path), why);
}

Loaded Load(const QString& path) {
    Loaded loaded;
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so that a FIFO cannot hold the program at the open.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        loaded.state = errno == ENOENT ? FileState::Missing : FileState::Unusable;
        if (loaded.state == FileState::Unusable)
            TellOnce(path, "cannot be opened");
        return loaded;
    }
    struct stat info {};
    loaded.state = FileState::Unusable;
    if (::fstat(fd, &info) != 0) {
        TellOnce(path, "cannot be examined");
    } else if (!S_ISREG(info.st_mode)) {
        TellOnce(path, "is not a regular file");
    } else if (info.st_size > SettingsStore::kMaxFileSize) {
        TellOnce(path, "is too large");
    } else {
        loaded.mode = info.st_mode & 07777;
        // Read one byte more than allowed, in case the file grows meanwhile.
        QByteArray bytes(static_cast<qsizetype>(SettingsStore::kMaxFileSize + 1),
                         Qt::Uninitialized);
        qsizetype used = 0;
        bool failed = false;
        while (used < bytes.size()) {
            const ssize_t n =
                ::read(fd, bytes.data() + used, static_cast<size_t>(bytes.size() - used));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                failed = true;
                break;
            }
            if (n == 0)
                break;
            used += n;
        }
        if (failed) {
            TellOnce(path, "cannot be read");
        } else if (used > SettingsStore::kMaxFileSize) {
            TellOnce(path, "is too large");
        } else {
            bytes.truncate(used);
            loaded.bytes = std::move(bytes);
            loaded.state = FileState::Usable;
        }
    }
    ::close(fd);
    return loaded;
}

// How a file writes itself, kept when it is rewritten: a UTF-8 byte-order
// mark before the first line (Windows editors write one) and its line break.
struct Form {
    bool bom = false;
    QByteArray eol = "\n";
};

constexpr char kBom[] = "\xEF\xBB\xBF";

Form FormOf(const QByteArray& bytes) {
    Form form;
    form.bom = bytes.startsWith(kBom);
    const qsizetype nl = bytes.indexOf('\n');
    if (nl > 0 && bytes[nl - 1] == '\r')
        form.eol = "\r\n";
    return form;
}

// The lines of an INI file, each without its line break (a CR before the LF
// included) and the first without a byte-order mark.
std::vector<QByteArray> Lines(const QByteArray& bytes) {
    std::vector<QByteArray> lines;
    qsizetype start = bytes.startsWith(kBom) ? qsizetype(std::strlen(kBom)) : 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArray line = bytes.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

QByteArray SectionOf(const QByteArray& line) {
    const QByteArray t = line.trimmed();
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']')
        return t.mid(1, t.size() - 2);
    return {};
}

bool IsSection(const QByteArray& line) {
    const QByteArray t = line.trimmed();
    return t.size() >= 2 && t.front() == '[' && t.back() == ']';
}

// The key of a "key=value" line, or empty.
QByteArray KeyOf(const QByteArray& line) {
    const qsizetype eq = line.indexOf('=');
    return eq < 0 ? QByteArray() : line.left(eq).trimmed();
}

// A value as QSettings writes a string: plain, or in quotes with backslash
// escapes. Returns false for a value that stands for no string.
bool Unescape(const QByteArray& raw, QString* out) {
    QByteArray v = raw.trimmed();
    if (v.startsWith("@Invalid("))
        return false;
    if (v.startsWith("@String(") && v.endsWith(')'))
        v = v.mid(8, v.size() - 9);
    QByteArray text;
    bool quoted = false;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const char c = v[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\\' && i + 1 < v.size()) {
            const char e = v[++i];
            text.append(e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e);
        } else {
            text.append(c);
        }
    }
    *out = QString::fromUtf8(text);
    return true;
}

QByteArray Escape(const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    bool plain = !utf8.isEmpty() && utf8 == utf8.trimmed() && !utf8.startsWith('@');
    for (const char c : utf8)
        plain =
            plain && static_cast<unsigned char>(c) >= 0x20 && !QByteArray("\"\\;,=#").contains(c);
    if (plain || utf8.isEmpty())
        return utf8;
    QByteArray out = "\"";
    for (const char c : utf8) {
        if (c == '"' || c == '\\')
            out.append('\\').append(c);
        else if (c == '\n')
            out.append("\\n");
        else if (c == '\r')
            out.append("\\r");
        else if (c == '\t')
            out.append("\\t");
        else
            out.append(c);
    }
    return out.append('"');
}

// The file's lines with the section's keys set to the values; every other
// line stays as it was.
QByteArray Merged(const QByteArray& old, const QByteArray& section,
                  const SettingsStore::Values& values) {
    std::vector<QByteArray> lines = Lines(old);
    std::vector<bool> placed(values.size(), false);
    auto lineOf = [&](std::size_t i) {
        return values[i].first.toUtf8() + '=' + Escape(values[i].second);
    };
    bool inSection = false;
    std::ptrdiff_t lastOfSection = -1;
    std::vector<QByteArray> out;
    for (const QByteArray& line : lines) {
        if (IsSection(line)) {
            inSection = SectionOf(line) == section;
            out.push_back(line);
            if (inSection)
                lastOfSection = static_cast<std::ptrdiff_t>(out.size()) - 1;
            continue;
        }
        if (inSection) {
            const QByteArray key = KeyOf(line);
            bool dropped = false;
            for (std::size_t i = 0; i < values.size() && !key.isEmpty(); ++i) {
                if (key != values[i].first.toUtf8())
                    continue;
                // Later copies of a key would shadow nothing; keep only one.
                if (!placed[i])
                    out.push_back(lineOf(i));
                placed[i] = true;
                dropped = true;
                break;
            }
            if (!dropped)
                out.push_back(line);
            if (!line.trimmed().isEmpty())
                lastOfSection = static_cast<std::ptrdiff_t>(out.size()) - 1;
            continue;
        }
        out.push_back(line);
    }
    std::vector<QByteArray> missing;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!placed[i])
            missing.push_back(lineOf(i));
    if (lastOfSection >= 0) {
        out.insert(out.begin() + lastOfSection + 1, missing.begin(), missing.end());
    } else if (!missing.empty()) {
        if (!out.empty() && !out.back().trimmed().isEmpty())
            out.push_back(QByteArray());
        out.push_back('[' + section + ']');
        out.insert(out.end(), missing.begin(), missing.end());
    }
    const Form form = FormOf(old);
    QByteArray joined = form.bom ? QByteArray(kBom) : QByteArray();
    for (const QByteArray& line : out)
        joined.append(line).append(form.eol);
    return joined;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Replaces the file at target with bytes: written beside it under a
// temporary name, flushed to disk and only then renamed over it.
bool Replace(const QString& target, const QByteArray& bytes, mode_t mode) {
    QByteArray temp = QFile::encodeName(target) + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.constData(), QFile::encodeName(target).constData()) == 0;
    if (!ok) {
        ::unlink(temp.constData());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// A settings file kept as a symlink (to a dotfile repository, say) stays a
// link: the file it points to is replaced, or made where it is missing.
QString WriteTarget(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    char resolved[PATH_MAX];
    if (::realpath(name.constData(), resolved) != nullptr)
        return QFile::decodeName(resolved);
    char target[PATH_MAX];
    const ssize_t n = ::readlink(name.constData(), target, sizeof target - 1);
    if (n <= 0)
        return path;
    const QString link = QFile::decodeName(QByteArray(target, n));
    return QDir::isAbsolutePath(link) ? link : QFileInfo(path).dir().filePath(link);
}

// The user's config folder as the XDG rules have it: XDG_CONFIG_HOME when it
// is an absolute path (a relative one is ignored), else .config in the home
// folder, which the password database knows when HOME is not set.
QString ConfigHome() {
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home)) {
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
            found != nullptr && found->pw_dir != nullptr)
            home = QFile::decodeName(found->pw_dir);
    }
    return home + QStringLiteral("/.config");
}

} // namespace

QString SettingsStore::FilePath(const QString& application) {
    return ConfigHome() + u'/' + application + QStringLiteral(".conf");
}

SettingsStore::Section SettingsStore::ReadSection(const QString& application,
                                                  const QString& section) {
    Section values;
    const Loaded loaded = Load(FilePath(application));
    if (loaded.state != FileState::Usable)
        return values;
    const QByteArray wantedSection = section.toUtf8();
    bool inSection = false;
    // A key's first line counts, even where its value stands for no string.
    std::vector<QByteArray> seen;
    for (const QByteArray& line : Lines(loaded.bytes)) {
        if (IsSection(line)) {
            inSection = SectionOf(line) == wantedSection;
            continue;
        }
        const QByteArray key = KeyOf(line);
        if (!inSection || key.isEmpty() || std::find(seen.begin(), seen.end(), key) != seen.end())
            continue;
        seen.push_back(key);
        QString text;
        if (Unescape(line.mid(line.indexOf('=') + 1), &text))
            values.insert(QString::fromUtf8(key), text);
    }
    return values;
}

bool SettingsStore::Write(const QString& application, const QString& section,
                          const Values& values) {
    const QString path = FilePath(application);
    const Loaded loaded = Load(path);
    // Said when it was read; left alone on purpose.
    if (loaded.state == FileState::Unusable)
        return false;
    const QByteArray bytes = Merged(loaded.bytes, section.toUtf8(), values);
    if (loaded.state == FileState::Usable && bytes == loaded.bytes)
        return true;
    // What the next start would refuse to read is not written.
    if (bytes.size() > kMaxFileSize) {
        TellNotSaved(path, "it would grow too large");
        return false;
    }
    if (loaded.state == FileState::Missing &&
        !QDir().mkpath(QFileInfo(WriteTarget(path)).absolutePath())) {
        TellNotSaved(path, "its folder cannot be made");
        return false;
    }
    errno = 0;
    if (!Replace(WriteTarget(path), bytes, loaded.mode)) {
        TellNotSaved(path, errno != 0 ? std::strerror(errno) : "it cannot be written");
        return false;
    }
    return true;
}

} // namespace ui
