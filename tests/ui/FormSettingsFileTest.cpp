// The settings file under a failing disk: Linux keeps the card's values in a
// file of its own, which a failed save must leave as it was.
#include "tests/support/ScopedFileSizeLimit.h"
#include "tests/ui/FormFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ui/SettingsStore.h"

using namespace ui;

namespace {

// The quit's one save fails as a full disk makes it fail: the file from
// before stays as it was, other programs' sections included.
TEST_F(FormTest, AQuitThatCannotSaveLeavesTheSettingsFileAlone) {
    const QString path = SettingsStore::FilePath(card_settings::kApplication);
    const QByteArray before = "[Other]\nKey=1\n\n[MorvikG]\nWinLeft=120\nWinTop=80\nGenEn=1\n";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(before);
    }
    Start();
    form->move(200, 100);
    {
        const ScopedFileSizeLimit limit(16);
        ASSERT_TRUE(limit.Set());
        form->close();
    }
    EXPECT_FALSE(form->isVisible());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

} // namespace
