/*
 * Checks, without building the card, the words composed for a screen reader. The first suite feeds
 * Announcement two snapshots of what was heard, before and now, with an optional note and focus
 * name, and compares the sentence it returns; an empty sentence means silence. The second test
 * gives a bare widget a name and a tooltip and compares what TipBeyondName leaves of the tooltip.
 * Both are tables, so a new rule is a new row.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <cctype>
#include <ostream>

#include "ui/Accessibility.h"

using namespace ui;

namespace {

using accessibility::Announcement;
using accessibility::Heard;

// Two stand-ins for controls: only their identity counts.
const QObject* const kNumber = reinterpret_cast<const QObject*>(0x10);
// Neither address holds an object, so the code under test may compare these pointers but must not
// follow them. Two different values in before and now mean that the focus moved.
const QObject* const kCheckDigit = reinterpret_cast<const QObject*>(0x20);

// The texts are UTF-8 and are converted in the test body. An empty note or focusName means there
// is none.
struct Row {
    const char* name;
    Heard before, now;
    const char* note;
    const char* focusName;
    const char* said;
};

// ctest lists a case by its name, not by its bytes.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class AnnouncementTest : public testing::TestWithParam<Row> {};

TEST_P(AnnouncementTest, SaysWhatChangedOnce) {
    const Row& row = GetParam();
    EXPECT_EQ(Announcement(row.before, row.now, QString::fromUtf8(row.note),
                           QString::fromUtf8(row.focusName)),
              QString::fromUtf8(row.said));
}

const QString kIncomplete = QStringLiteral("unvollständig");
const QString kValid = QStringLiteral("gültig");
const QString kWrong = QStringLiteral("Prüfziffer falsch, erwartet 4");

// State and verdict are joined by a full stop, the state first. Where they differ only in the case
// of a letter, as "unvollständig" and "Unvollständig" do, the verdict's spelling alone is said.
INSTANTIATE_TEST_SUITE_P(
    Rows, AnnouncementTest,
    testing::Values(
        Row{"nothing changed", {kNumber, kIncomplete, {}}, {kNumber, kIncomplete, {}}, "", "", ""},
        Row{"a field's new state",
            {kCheckDigit, kIncomplete, QStringLiteral("Unvollständig")},
            {kCheckDigit, kWrong, QStringLiteral("Fehlerhaft !")},
            "",
            "",
            "Prüfziffer falsch, erwartet 4. Fehlerhaft !"},
        Row{"a state the verdict says in the same word is said once",
            {kCheckDigit, kWrong, QStringLiteral("Fehlerhaft !")},
            {kCheckDigit, kIncomplete, QStringLiteral("Unvollständig")},
            "",
            "",
            "Unvollständig"},
        Row{"after a focus move the screen reader reads the new field's state itself",
            {kNumber, kValid, {}},
            {kCheckDigit, kIncomplete, {}},
            "",
            "",
            ""},
        Row{"a verdict that goes away is not news",
            {kNumber, kValid, QStringLiteral("Korrekt !")},
            {kNumber, kValid, {}},
            "",
            "",
            ""},
        Row{"a command's note, its verdict and the field the focus stays in",
            {kCheckDigit, kValid, {}},
            {kCheckDigit, kValid, QStringLiteral("Korrekt !")},
            "Muster eingetragen",
            "Gesamt-Prüfziffer",
            "Muster eingetragen. Korrekt ! Gesamt-Prüfziffer, gültig"},
        Row{"a named field's state is said with its name only",
            {kNumber, kValid, {}},
            {kNumber, kIncomplete, {}},
            "Felder geleert",
            "Ausweis-Nummer mit Prüfziffer",
            "Felder geleert. Ausweis-Nummer mit Prüfziffer, unvollständig"}),
    [](const testing::TestParamInfo<Row>& info) {
        // GoogleTest takes only ASCII letters, digits and underscores in a case name, so "a
        // field's new state" becomes "a_field_s_new_state". The cast is needed because isalnum is
        // undefined for negative char values.
        std::string name;
        for (const char* c = info.param.name; *c != '\0'; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// A tooltip is read as the description; what it shares with the name is
// said once.
TEST(TipBeyondName, LeavesOutTheNameAndTheBracketsAroundTheRest) {
    // The third row keeps its whole tooltip although the name occurs in it in lower case; the last
    // shows that an empty name takes nothing away but the outer blanks.
    const struct {
        const char *name, *tip, *description;
    } rows[] = {
        {"Geburts-Jahr", " Geburts-Jahr (00-99) ", "00-99"},
        {"Ausweis-Nummer", " Ausweis-Nummer ", ""},
        {"Löschen", " Eingaben löschen ", "Eingaben löschen"},
        {"", " Erika Mustermann ", "Erika Mustermann"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tip);
        QWidget w;
        w.setAccessibleName(QString::fromUtf8(row.name));
        w.setToolTip(QString::fromUtf8(row.tip));
        EXPECT_EQ(accessibility::TipBeyondName(&w), QString::fromUtf8(row.description));
    }
}

} // namespace
