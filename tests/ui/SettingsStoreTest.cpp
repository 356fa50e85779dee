// The settings file and the instance lock under a hostile file system: odd
// file types, huge files, a full disk, other users' folders.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedFileSizeLimit.h"
#include "ui/InstanceLock.h"
#include "ui/SettingsStore.h"

using namespace ui;

namespace {

const QString kApp = card_settings::kApplication;
const QString kSection = card_settings::kSection;

const SettingsStore::Values kQuitValues{{card_settings::kWinTop, QStringLiteral("80")},
                                        {card_settings::kWinLeft, QStringLiteral("120")},
                                        {card_settings::kGen, QStringLiteral("1")},
                                        {card_settings::kGenEn, QStringLiteral("1")}};

// A file as another program left it: our section among others, a comment,
// no line break at the end.
const QByteArray kForeignFile = "; kept by hand\n[Other]\nKey=a value\n\n[MorvikG]\nGenEn=0\n"
                                "WinTop=7\nExtra=x\n[General]\nlast=1";

class StoreTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        qputenv("XDG_CONFIG_HOME", home_.path().toLocal8Bit());
        path_ = SettingsStore::FilePath(kApp);
        ASSERT_TRUE(path_.startsWith(home_.path()));
    }
    void Put(const QByteArray& bytes) const {
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray Bytes() const {
        QFile file(path_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    QString Read(const QString& key) const {
        return SettingsStore::Read(kApp, kSection, key, QStringLiteral("-"));
    }
    QString Folder() const { return home_.path(); }

    QTemporaryDir home_;
    QString path_;
};

TEST_F(StoreTest, OneSaveKeepsEveryOtherLineAndQSettingsReadsIt) {
    Put(kForeignFile);
    ASSERT_TRUE(SettingsStore::Write(kApp, kSection, kQuitValues));
    EXPECT_EQ(Bytes(), QByteArray("; kept by hand\n[Other]\nKey=a value\n\n[MorvikG]\nGenEn=1\n"
                                  "WinTop=80\nExtra=x\nWinLeft=120\nGen=1\n[General]\nlast=1\n"));
    const QSettings settings(path_, QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("MorvikG/WinLeft")).toString(), QStringLiteral("120"));
    EXPECT_EQ(settings.value(QStringLiteral("Other/Key")).toString(), QStringLiteral("a value"));
    // Saving the same values again leaves the file as it is.
    const QByteArray before = Bytes();
    ASSERT_TRUE(SettingsStore::Write(kApp, kSection, kQuitValues));
    EXPECT_EQ(Bytes(), before);
}

// The file lives where the XDG rules put it: a relative XDG_CONFIG_HOME is
// ignored, and without HOME the password database names the home folder.
TEST_F(StoreTest, TheFileIsWhereTheXdgRulesPutIt) {
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    const std::string fromDatabase = std::string(user->pw_dir) + "/.config";
    const struct {
        const char *xdg, *home; // nullptr: unset
        std::string folder;
    } rows[] = {
        {"/srv/conf", "/home/u", "/srv/conf"},
        {"relative/conf", "/home/u", "/home/u/.config"},
        {"", "/home/u", "/home/u/.config"},
        {nullptr, nullptr, fromDatabase},
        {"relative", "also/relative", fromDatabase},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.xdg ? row.xdg : "(unset)") + ", " +
                     (row.home ? row.home : "(unset)"));
        ScopedEnv env;
        row.xdg ? env.Set("XDG_CONFIG_HOME", row.xdg) : env.Unset("XDG_CONFIG_HOME");
        row.home ? env.Set("HOME", row.home) : env.Unset("HOME");
        EXPECT_EQ(SettingsStore::FilePath(kApp).toStdString(),
                  row.folder + "/Tervan-Software.conf");
    }
}

// A settings file that is a link to a file not yet there stays a link: the
// save makes the file it points to.
TEST_F(StoreTest, ADanglingLinkStaysALink) {
    const QString target = Folder() + QStringLiteral("/dotfiles/morvik.conf");
    ASSERT_TRUE(QDir().mkpath(Folder() + QStringLiteral("/dotfiles")));
    ASSERT_EQ(::symlink("dotfiles/morvik.conf", QFile::encodeName(path_).constData()), 0);
    ASSERT_TRUE(SettingsStore::Write(kApp, kSection, kQuitValues));
    EXPECT_TRUE(QFileInfo(path_).isSymLink());
    EXPECT_TRUE(QFileInfo(target).isFile());
    EXPECT_EQ(Read(card_settings::kWinLeft), QStringLiteral("120"));
}

// One read gives a section's values: each key's first line, a value that
// stands for no string left out, other sections and comments passed over.
TEST_F(StoreTest, ASectionIsReadInOneGo) {
    Put("[MorvikG]\nWinTop=7\nGen=@Invalid()\n; note\n[Other]\nWinLeft=9\n"
        "[MorvikG]\nWinLeft=\"1 2\"\nWinTop=8\nGen=1\n");
    const SettingsStore::Section values = SettingsStore::ReadSection(kApp, kSection);
    EXPECT_EQ(values, (SettingsStore::Section{{QStringLiteral("WinTop"), QStringLiteral("7")},
                                              {QStringLiteral("WinLeft"), QStringLiteral("1 2")}}));
    EXPECT_EQ(Read(card_settings::kGen), QStringLiteral("-"));
}

// A file keeps its own form through a save: the byte-order mark a Windows
// editor puts first, and CR LF line breaks. Both are read past.
TEST_F(StoreTest, ASaveKeepsTheFilesMarkAndLineBreaks) {
    const struct {
        const char* name;
        QByteArray before, after;
    } rows[] = {
        {"byte-order mark", "\xEF\xBB\xBF[MorvikG]\nWinTop=7\nGenEn=0\n",
         "\xEF\xBB\xBF[MorvikG]\nWinTop=80\nGenEn=1\nWinLeft=120\nGen=1\n"},
        {"CR LF", "[Other]\r\nKey=a\r\n\r\n[MorvikG]\r\nWinTop=7\r\nGenEn=0\r\n",
         "[Other]\r\nKey=a\r\n\r\n[MorvikG]\r\nWinTop=80\r\nGenEn=1\r\nWinLeft=120\r\nGen=1\r\n"},
        {"both, and no section of ours yet", "\xEF\xBB\xBF[Other]\r\nKey=a\r\n",
         "\xEF\xBB\xBF[Other]\r\nKey=a\r\n\r\n[MorvikG]\r\nWinTop=80\r\nWinLeft=120\r\n"
         "Gen=1\r\nGenEn=1\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Put(row.before);
        if (row.before.contains("MorvikG")) {
            EXPECT_EQ(Read(card_settings::kWinTop), QStringLiteral("7"));
            EXPECT_EQ(Read(card_settings::kGenEn), QStringLiteral("0"));
        }
        ASSERT_TRUE(SettingsStore::Write(kApp, kSection, kQuitValues));
        EXPECT_EQ(Bytes(), row.after);
        EXPECT_EQ(Read(card_settings::kWinLeft), QStringLiteral("120"));
    }
}

TEST_F(StoreTest, ReadsWhatQSettingsWritesAndBack) {
    const QString texts[] = {QStringLiteral("-40"),
                             QString(),
                             QStringLiteral(" spaced "),
                             QStringLiteral("a,b"),
                             QStringLiteral("quote \" and \\ back"),
                             QStringLiteral("ümlaut=1;#")};
    for (const QString& text : texts) {
        {
            QSettings settings(path_, QSettings::IniFormat);
            settings.setValue(QStringLiteral("MorvikG/WinTop"), text);
        }
        EXPECT_EQ(Read(card_settings::kWinTop), text) << qPrintable(text);
        ASSERT_TRUE(SettingsStore::Write(kApp, kSection, card_settings::kWinLeft, text));
        const QSettings settings(path_, QSettings::IniFormat);
        EXPECT_EQ(settings.value(QStringLiteral("MorvikG/WinLeft")).toString(), text)
            << qPrintable(text);
    }
}

// Something other than a regular file of sensible size where the settings
// file should be: defaults, never written, never waited for.
struct OddFile {
    const char* name;
    void (*make)(const QString& path, const QString& folder);
    bool (*intact)(const QString& path);
};

void PrintTo(const OddFile& c, std::ostream* out) {
    *out << c.name;
}

bool IsKind(const QString& path, mode_t kind) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 &&
           (info.st_mode & S_IFMT) == kind;
}

const QByteArray kHugeHead = "[MorvikG]\nWinTop=5\nGenEn=1\n";

const OddFile kOddFiles[] = {
    {"Fifo", [](const QString& p, const QString&) { ::mkfifo(QFile::encodeName(p), 0600); },
     [](const QString& p) {
         return IsKind(p, S_IFIFO);
     }},
    {"Folder", [](const QString& p, const QString&) { QDir().mkpath(p + QStringLiteral("/x")); },
     [](const QString& p) {
         return IsKind(p, S_IFDIR);
     }},
    // A device of our own (the same numbers as /dev/null) behind a symlink.
    {"LinkToDevice",
     [](const QString& p, const QString& folder) {
         const QByteArray node = QFile::encodeName(folder + QStringLiteral("/null"));
         if (::mknod(node, S_IFCHR | 0600, makedev(1, 3)) == 0) {
             // A link not made leaves nothing at p, which the check reports.
             [[maybe_unused]] const int linked = ::symlink(node, QFile::encodeName(p));
         } else {
             ::mkfifo(QFile::encodeName(p), 0600); // no devices here: a FIFO instead
         }
     },
     [](const QString& p) {
         return IsKind(p, S_IFCHR) || IsKind(p, S_IFIFO);
     }},
    {"Huge",
     [](const QString& p, const QString&) {
         QFile f(p);
         if (f.open(QIODevice::WriteOnly)) {
             f.write(kHugeHead);
             f.write(QByteArray(SettingsStore::kMaxFileSize, ';'));
         }
     },
     [](const QString& p) {
         QFile f(p);
         return f.open(QIODevice::ReadOnly) &&
                f.size() == kHugeHead.size() + SettingsStore::kMaxFileSize &&
                f.read(kHugeHead.size()) == kHugeHead;
     }},
};

class OddFileTest : public StoreTest, public testing::WithParamInterface<OddFile> {};

TEST_P(OddFileTest, CountsAsNoSettingsAndIsNeverWritten) {
    GetParam().make(path_, Folder());
    ASSERT_TRUE(GetParam().intact(path_));
    EXPECT_EQ(Read(card_settings::kWinTop), QStringLiteral("-"));
    EXPECT_EQ(Read(card_settings::kGenEn), QStringLiteral("-"));
    EXPECT_FALSE(SettingsStore::Write(kApp, kSection, kQuitValues));
    EXPECT_TRUE(GetParam().intact(path_));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddFileTest, testing::ValuesIn(kOddFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, AFileJustUnderTheLimitIsRead) {
    Put(kHugeHead + QByteArray(SettingsStore::kMaxFileSize - kHugeHead.size(), '\n'));
    EXPECT_EQ(Read(card_settings::kWinTop), QStringLiteral("5"));
}

// A save that cannot complete leaves the previous file byte for byte, and
// says so in one line, as a read that fails does.
TEST_F(StoreTest, AFailedSaveLeavesTheFileAsItWas) {
    const QByteArray file = QByteArray(4096, ';') + '\n' + kForeignFile;
    Put(file);
    // No file may grow past 1 KiB: the new content cannot be written, the
    // line that says so (in the capture's own file) can.
    bool saved = true;
    testing::internal::CaptureStderr();
    {
        const ScopedFileSizeLimit limit(1024);
        ASSERT_TRUE(limit.Set());
        saved = SettingsStore::Write(kApp, kSection, kQuitValues);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(saved);
    EXPECT_EQ(Bytes(), file);
    EXPECT_NE(said.find("settings not saved to " + path_.toStdString()), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "a temporary file was left behind";
}

// The store never writes what it would refuse to read at the next start: a
// file near the limit that the save would push past it stays as it was.
TEST_F(StoreTest, ASaveThatWouldPassTheLimitIsNotWrittenAndSaysSo) {
    const QByteArray head = "[Other]\nKey=a\n";
    const QByteArray nearly =
        head + QByteArray(SettingsStore::kMaxFileSize - head.size() - 8, '\n');
    Put(nearly);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SettingsStore::Write(kApp, kSection, kQuitValues));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Bytes(), nearly);
    EXPECT_NE(said.find("settings not saved"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(StoreTest, AFullDiskLeavesTheFileAsItWas) {
    const QString mount = Folder();
    // Three pages: a file of two, and one free, so the new copy runs out of
    // room half-way.
    if (::mount("tmpfs", QFile::encodeName(mount), "tmpfs", 0, "size=12k,mode=0700") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): " << std::strerror(errno);
    QByteArray large = "[Other]\n";
    for (int i = 0; i < 500; ++i)
        large += "k" + QByteArray::number(i) + "=value\n";
    large += kForeignFile;
    Put(large);
    const bool saved = SettingsStore::Write(kApp, kSection, kQuitValues);
    const QByteArray after = Bytes();
    const int entries = QDir(mount).entryList(QDir::Files | QDir::Hidden).size();
    ::umount(QFile::encodeName(mount));
    EXPECT_FALSE(saved);
    EXPECT_EQ(after, large);
    EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}

// ---- the instance lock -----------------------------------------------------

class LockTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Folder(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir_;
};

// Runs holder in a child that takes the lock; the parent sees it while the
// child lives and takes it once the child is gone, however it ended.
TEST_F(LockTest, HeldOnlyWhileItsHolderLives) {
    const QString folder = Folder("run");
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const InstanceLock lock(folder);
        const char ok = lock.Acquired() ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        char byte;
        (void)!::read(release[0], &byte, 1);
        std::_Exit(0); // no unlock, no clean-up: as a killed program
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, 'y');
    {
        const InstanceLock second(folder);
        EXPECT_TRUE(second.HeldElsewhere());
        EXPECT_FALSE(second.Acquired());
    }
    ASSERT_EQ(::write(release[1], "x", 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The file stays behind; it blocks nobody.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/morvik.lock")));
    const InstanceLock next(folder);
    EXPECT_TRUE(next.Acquired());
    for (const int fd : {ready[0], ready[1], release[0], release[1]})
        ::close(fd);
}

struct BadFolder {
    const char* name;
    // Makes the folder unusable for a lock; false when that cannot be done here.
    bool (*spoil)(const QString& folder);
};

void PrintTo(const BadFolder& c, std::ostream* out) {
    *out << c.name;
}

const BadFolder kBadFolders[] = {
    {"OwnedByAnotherUser",
     [](const QString& f) {
         return QDir().mkpath(f) && ::chown(QFile::encodeName(f), 65534, 65534) == 0;
     }},
    {"WritableByOthers",
     [](const QString& f) {
         return QDir().mkpath(f) && ::chmod(QFile::encodeName(f), 0777) == 0;
     }},
    {"AFileNotAFolder",
     [](const QString& f) {
         QFile file(f);
         return file.open(QIODevice::WriteOnly);
     }},
    {"LockFileIsAFifo",
     [](const QString& f) {
         return QDir().mkpath(f) && ::chmod(QFile::encodeName(f), 0700) == 0 &&
                ::mkfifo(QFile::encodeName(f + QStringLiteral("/morvik.lock")), 0600) == 0;
     }},
    {"ReadOnlyWithoutLockFile",
     [](const QString& f) {
         return QDir().mkpath(f) &&
                ::mount("tmpfs", QFile::encodeName(f), "tmpfs", MS_RDONLY, "mode=0700") == 0;
     }},
};

class BadFolderTest : public LockTest, public testing::WithParamInterface<BadFolder> {};

TEST_P(BadFolderTest, StartsAnywayAndSaysWhy) {
    const QString folder = Folder("run");
    if (!GetParam().spoil(folder))
        GTEST_SKIP() << "cannot set this up here: " << std::strerror(errno);
    const InstanceLock first(folder);
    const InstanceLock second(folder);
    ::umount(QFile::encodeName(folder));
    EXPECT_FALSE(first.HeldElsewhere());
    EXPECT_FALSE(second.HeldElsewhere());
    EXPECT_FALSE(first.Problem().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadFolderTest, testing::ValuesIn(kBadFolders),
                         [](const auto& info) { return std::string(info.param.name); });

// A read-only runtime folder that already holds the lock file still keeps
// a second instance out.
TEST_F(LockTest, ReadOnlyFolderWithALockFileStillLocks) {
    const QString folder = Folder("run");
    ASSERT_TRUE(QDir().mkpath(folder));
    if (::mount("tmpfs", QFile::encodeName(folder), "tmpfs", 0, "mode=0700") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    QFile(folder + QStringLiteral("/morvik.lock")).open(QIODevice::WriteOnly);
    const bool readOnly = ::mount("tmpfs", QFile::encodeName(folder), "tmpfs",
                                  MS_REMOUNT | MS_RDONLY, "mode=0700") == 0;
    bool firstHolds = false, secondKeptOut = false;
    {
        const InstanceLock first(folder);
        const InstanceLock second(folder);
        firstHolds = first.Acquired();
        secondKeptOut = second.HeldElsewhere();
    }
    ::umount(QFile::encodeName(folder));
    ASSERT_TRUE(readOnly);
    EXPECT_TRUE(firstHolds);
    EXPECT_TRUE(secondKeptOut);
}

} // namespace
