// The settings in the registry and the instance lock, as Windows has them.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "ui/InstanceLock.h"
#include "ui/SettingsStore.h"

using namespace ui;

namespace {

// An application key of the test's own, removed afterwards.
class RegistryStore : public ::testing::Test {
protected:
    // The process id keeps test runs at the same time apart, and all of them away from the
    // program's real settings.
    const QString app =
        QStringLiteral("Morvik-Test-%1").arg(static_cast<qulonglong>(GetCurrentProcessId()));
    std::wstring SectionKey() const {
        return (QStringLiteral("Software\\") + app + QStringLiteral("\\MorvikG")).toStdWString();
    }
    // Runs after a failed assertion too. The result is not checked, since a test that stored
    // nothing has no key to delete.
    void TearDown() override {
        RegDeleteTreeW(HKEY_CURRENT_USER,
                       (QStringLiteral("Software\\") + app).toStdWString().c_str());
    }
    // A value as another editor stores it.
    void Put(const wchar_t* name, DWORD type, const void* data, DWORD size) const {
        // Creates the key if it is missing, so Put needs no Write before it. The size counts bytes
        // and, for strings, includes the closing null.
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, SectionKey().c_str(), name, type, data, size),
                  ERROR_SUCCESS);
    }
};

TEST_F(RegistryStore, WritesStringValuesUnderTheSoftwareKey) {
    ASSERT_TRUE(SettingsStore::Write(app, card_settings::kSection,
                                     {{card_settings::kWinTop, QStringLiteral("80")},
                                      {card_settings::kWinLeft, QStringLiteral("-120")}}));
    wchar_t text[16] = {};
    DWORD size = sizeof text;
    DWORD type = 0;
    // Read past the store, so that a wrong key or type cannot cancel out between its own Write and
    // Read. RRF_RT_ANY lets every type through, which leaves the verdict to the REG_SZ check
    // below.
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, SectionKey().c_str(), L"WinLeft", RRF_RT_ANY, &type,
                           text, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(std::wstring(text), L"-120");
    EXPECT_EQ(SettingsStore::Read(app, card_settings::kSection, card_settings::kWinTop, {}),
              QStringLiteral("80"));
}

TEST_F(RegistryStore, ReadsNumbersAsDigitsAndLeavesOutLists) {
    const DWORD number = 300;
    Put(L"WinTop", REG_DWORD, &number, sizeof number);
    // Split in two because \02 would be read as one octal escape. With the literal's own null the
    // list ends in two, as REG_MULTI_SZ requires: five characters.
    const wchar_t lines[] = L"1\0"
                            L"2\0";
    Put(L"Gen", REG_MULTI_SZ, lines, sizeof lines);
    Put(L"GenEn", REG_SZ, L"0", 2 * sizeof(wchar_t));

    const SettingsStore::Section section = SettingsStore::ReadSection(app, card_settings::kSection);
    EXPECT_EQ(section.value(card_settings::kWinTop), QStringLiteral("300"));
    // Asks contains, as value would give an empty string for a missing entry and an empty one
    // alike.
    EXPECT_FALSE(section.contains(card_settings::kGen));
    EXPECT_EQ(section.value(card_settings::kGenEn), QStringLiteral("0"));
}

TEST_F(RegistryStore, MissingKeyGivesTheFallback) {
    EXPECT_TRUE(SettingsStore::ReadSection(app, card_settings::kSection).isEmpty());
    EXPECT_EQ(SettingsStore::Read(app, card_settings::kSection, card_settings::kGen,
                                  QStringLiteral("fallback")),
              QStringLiteral("fallback"));
}

TEST(InstanceLockWin, OneHolderAtATimeAndNoneAfterItEnds) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        // Both locks live in one process, and the second is still refused. The block's end
        // releases the first, so next must come after it; folder, declared before them all,
        // outlives every lock.
        const InstanceLock first(folder.path());
        ASSERT_TRUE(first.Acquired());
        const InstanceLock second(folder.path());
        EXPECT_TRUE(second.HeldElsewhere());
        EXPECT_FALSE(second.Acquired());
    }
    const InstanceLock next(folder.path());
    EXPECT_TRUE(next.Acquired());
}

} // namespace
