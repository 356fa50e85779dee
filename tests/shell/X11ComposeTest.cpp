// An Esc before any other key, on a real X server, with the keys typed
// through the server (xdotool) as the user's are: it reaches the field
// without the compose tables being read, and dead keys compose afterwards.
// A program of its own: the compose handling reads its tables once per
// process.
#include "shell/EscapeBeforeCompose.h"
#include "tests/support/XTools.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using xtools::WaitUntil;
using xtools::Xdo;

// Counts the Esc key presses it is given.
class EscCountingField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    int escapes = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape)
            ++escapes;
        QLineEdit::keyPressEvent(event);
    }
};

// Whether a file was opened since the watch began.
class OpenWatch {
public:
    explicit OpenWatch(const QString& path) : fd_(inotify_init1(IN_NONBLOCK)) {
        if (fd_ >= 0)
            inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN);
    }
    ~OpenWatch() {
        if (fd_ >= 0)
            close(fd_);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    bool Valid() const { return fd_ >= 0; }
    bool Opened() {
        char buffer[4096];
        while (read(fd_, buffer, sizeof buffer) > 0)
            opened_ = true;
        return opened_;
    }

private:
    int fd_;
    bool opened_ = false;
};

TEST(EscapeBeforeComposeOnX, AnEarlyEscReadsNoComposeTablesAndDeadKeysStillCompose) {
    // The compose handling reads the file named here instead of the locale's.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString composeFile = QDir(dir.path()).filePath(u"Compose"_s);
    {
        QFile file(composeFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<dead_acute> <e> : \"\xc3\xa9\" eacute\n");
    }
    qputenv("XCOMPOSEFILE", QFile::encodeName(composeFile));
    OpenWatch watch(composeFile);
    ASSERT_TRUE(watch.Valid());

    // A German keyboard, whose accent key is a dead key.
    xtools::Run(u"setxkbmap"_s, {u"-layout"_s, u"de"_s});

    QWidget window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(40, 40, 200, 40);
    auto* field = new EscCountingField(&window);
    field->resize(200, 40);
    const shell::EscapeBeforeCompose escape;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    field->setFocus();
    Xdo({u"mousemove"_s, u"100"_s, u"60"_s});
    Xdo({u"windowfocus"_s, u"--sync"_s, QString::number(window.winId())});
    ASSERT_TRUE(WaitUntil([&] { return field->hasFocus() && window.isActiveWindow(); }));

    Xdo({u"key"_s, u"Escape"_s});
    ASSERT_TRUE(WaitUntil([&] { return field->escapes == 1; })) << "the Esc never came";
    EXPECT_EQ(escape.Passed(), 1);
    EXPECT_FALSE(escape.Done());
    EXPECT_FALSE(watch.Opened()) << "the Esc had the compose tables read";

    Xdo({u"key"_s, u"dead_acute"_s, u"e"_s});
    ASSERT_TRUE(WaitUntil([&] { return field->text() == u"é"_s; })) << field->text().toStdString();
    EXPECT_TRUE(watch.Opened());
    EXPECT_TRUE(escape.Done());

    // From now on the compose handling sees every key, Esc included.
    Xdo({u"key"_s, u"Escape"_s});
    ASSERT_TRUE(WaitUntil([&] { return field->escapes == 2; }));
    EXPECT_EQ(escape.Passed(), 1);
}

} // namespace
