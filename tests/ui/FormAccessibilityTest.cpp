// What a screen reader learns of the card, read in-process through the
// toolkit's accessibility interfaces, as the AT-SPI bridge reads them.
#include "tests/ui/FormFixture.h"

#include <QAccessible>
#include <QImage>
#include <functional>
#include <vector>

using namespace ui;

namespace {

QAccessibleInterface* Iface(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}

QString NameOf(QObject* o) {
    return Iface(o)->text(QAccessible::Name);
}

QString DescriptionOf(QObject* o) {
    return Iface(o)->text(QAccessible::Description);
}

// Every object reachable from the window by the children it reports.
void Walk(QAccessibleInterface* iface, const std::function<void(QAccessibleInterface*)>& visit) {
    visit(iface);
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* c = iface->child(i))
            Walk(c, visit);
}

// The events the card raises, with the name of their object at that moment.
struct Recorded {
    QAccessible::Event type;
    QObject* object;
    QString name;
};
std::vector<Recorded>* recording = nullptr;

void Record(QAccessibleEvent* event) {
    if (recording == nullptr)
        return;
    QAccessibleInterface* iface = event->accessibleInterface();
    recording->push_back({event->type(), event->object(),
                          iface != nullptr ? iface->text(QAccessible::Name) : QString()});
}

class FormAccessibilityTest : public FormTest {
protected:
    void TearDown() override {
        QAccessible::installUpdateHandler(nullptr);
        recording = nullptr;
        FormTest::TearDown();
    }
    // Events are raised only while a screen reader listens: the toolkit's
    // bridge must have found the accessibility bus (tests/ui/with-atspi).
    static bool BridgeActive() {
        return QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000);
    }
    void StartRecording() {
        events.clear();
        recording = &events;
        QAccessible::installUpdateHandler(Record);
    }
    std::vector<Recorded> NameChangesOf(QObject* o) const {
        std::vector<Recorded> found;
        for (const Recorded& r : events)
            if (r.type == QAccessible::NameChanged && r.object == o)
                found.push_back(r);
        return found;
    }
    void Fill(const char* anr, const char* gd, const char* bd, const char* vn, const char* pz) {
        Inside(*form).tANr()->SetText(QString::fromUtf8(anr));
        Inside(*form).tGD()->SetText(QString::fromUtf8(gd));
        Inside(*form).tBD()->SetText(QString::fromUtf8(bd));
        Inside(*form).tVN()->SetText(QString::fromUtf8(vn));
        Inside(*form).tPZ()->SetText(QString::fromUtf8(pz));
    }

    std::vector<Recorded> events;
};

} // namespace

TEST_F(FormAccessibilityTest, ControlsHaveRoleNameAndDescription) {
    StoreValue(card_settings::kGenEn, QStringLiteral("1"));
    Start();
    TurnToBack();
    Form1TestAccess::BuildGenerator(*form);
    struct Row {
        QObject* control;
        QAccessible::Role role;
        const char* name;
        const char* description;
    };
    const Row rows[] = {
        {form.get(), QAccessible::Window, "Morvik", ""},
        // A field's name says what it holds; its description adds only what
        // the name does not say, and the field's state.
        {Inside(*form).tANr(), QAccessible::EditableText, "Ausweis-Nummer mit Prüfziffer",
         "unvollständig"},
        {Inside(*form).tGD(), QAccessible::EditableText, "Geburts-Datum mit Prüfziffer",
         "unvollständig"},
        {Inside(*form).tBD(), QAccessible::EditableText, "Gültig bis mit Prüfziffer",
         "unvollständig"},
        {Inside(*form).tVN(), QAccessible::EditableText, "Versions-Nummer",
         "Eingeführt ab 02.08.2021, leer lassen wenn nicht vorhanden! unvollständig"},
        {Inside(*form).tPZ(), QAccessible::EditableText, "Gesamt-Prüfziffer", "unvollständig"},
        // A tooltip that only repeats the name is no description.
        {Inside(*form).tZANr(), QAccessible::EditableText, "Ausweis-Nummer", ""},
        // Date boxes are named by their part; the tooltip adds the range.
        {Inside(*form).coGjj(), QAccessible::ComboBox, "Geburts-Jahr", "00-99"},
        {Inside(*form).coGmm(), QAccessible::ComboBox, "Geburts-Monat", "01-12"},
        {Inside(*form).coGtt(), QAccessible::ComboBox, "Geburts-Tag", "01-31"},
        {Inside(*form).coBjj(), QAccessible::ComboBox, "Gültig bis Jahr", "00-99"},
        {Inside(*form).coBmm(), QAccessible::ComboBox, "Gültig bis Monat", "01-12"},
        {Inside(*form).coBtt(), QAccessible::ComboBox, "Gültig bis Tag", "01-31"},
        {Inside(*form).cClear(), QAccessible::Button, "Löschen", "Eingaben löschen"},
        {Inside(*form).cExit(), QAccessible::Button, "Beenden", "Programm beenden"},
        {Inside(*form).cZuf(), QAccessible::Button, "Zufall",
         "Erstellt eine zufällige Nummer (Alter: min/max. 18/50, Gültig: max. 10 Jahre)"},
        {Inside(*form).lEM(), QAccessible::Button, "Muster eintragen, Alt+M", "Erika Mustermann"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control->objectName().toStdString());
        QAccessibleInterface* iface = Iface(row.control);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), row.role);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(row.name));
        EXPECT_EQ(iface->text(QAccessible::Description), QString::fromUtf8(row.description));
    }
    EXPECT_EQ(DescriptionOf(Inside(*form).ckGen()), QStringLiteral("Generator aktivieren"));

    // A date box is named by meaning whatever it holds; the text is its value.
    Inside(*form).coGjj()->SetText(QStringLiteral("92"));
    EXPECT_EQ(NameOf(Inside(*form).coGjj()), QStringLiteral("Geburts-Jahr"));
    EXPECT_EQ(Iface(Inside(*form).coGjj())->text(QAccessible::Value), QStringLiteral("92"));
    Inside(*form).tANr()->SetText(QStringLiteral("T22"));
    EXPECT_EQ(Iface(Inside(*form).tANr())->text(QAccessible::Value), QStringLiteral("T22"));
    // No label relation: a screen reader would say the group's caption
    // ("Geburts-Datum:") in place of the box's name.
    EXPECT_TRUE(Iface(Inside(*form).coGtt())->relations(QAccessible::Label).isEmpty());
}

// A placeholder is read out as what it stands for, through the same text
// interface as any text; a real text is read as it is.
TEST_F(FormAccessibilityTest, PlaceholdersAreReadAsTheirMeaning) {
    StoreValue(card_settings::kGenEn, QStringLiteral("1"));
    Start();
    TurnToBack();
    Form1TestAccess::BuildGenerator(*form);
    TextBox* number = Inside(*form).tZANr();
    QLineEdit* year = Inside(*form).coGjj()->lineEdit();
    struct Row {
        QLineEdit* line;
        const char* shown;
        const char* said;
    };
    const Row rows[] = {
        {number, "NNNNNNNNN", "Platzhalter Nummer"},
        {number, "T2200012", "T2200012"},
        {number, "NNNNNNNN", "NNNNNNNN"},
        {year, "J", "Platzhalter Jahr"},
        {year, "85", "85"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shown);
        row.line->setText(QString::fromUtf8(row.shown));
        row.line->selectAll();
        QAccessibleTextInterface* text = Iface(row.line)->textInterface();
        ASSERT_NE(text, nullptr);
        const QString said = QString::fromUtf8(row.said);
        EXPECT_EQ(text->text(0, text->characterCount()), said);
        EXPECT_EQ(Iface(row.line)->text(QAccessible::Value), said);
        int start = -1, end = -1;
        text->selection(0, &start, &end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, said.size());
    }
}

// The verdict is one text in the tree; decoration and pictures are none.
TEST_F(FormAccessibilityTest, TreeHoldsTheVerdictOnceAndNoDecoration) {
    Start();
    TurnToBack();
    QTest::mouseClick(Inside(*form).lEM(), Qt::LeftButton, {}, QPoint(20, 5));
    ASSERT_EQ(Inside(*form).lStat()[1]->text(), QStringLiteral("Korrekt !"));

    // The generator panel is made when first switched on; made, its
    // controls must be in the tree too.
    Form1TestAccess::BuildGenerator(*form);
    ComboBox* const dateBox = Inside(*form).coBtt();

    std::vector<QObject*> reached;
    int verdicts = 0;
    Walk(Iface(form.get()), [&](QAccessibleInterface* i) {
        reached.push_back(i->object());
        verdicts += i->text(QAccessible::Name) == u"Korrekt !";
    });
    EXPECT_EQ(verdicts, 1);
    auto reachable = [&](QObject* o) {
        return std::find(reached.begin(), reached.end(), o) != reached.end();
    };
    for (QObject* shown : std::initializer_list<QObject*>{
             Inside(*form).lStat()[0], Inside(*form).tANr(), Inside(*form).tPZ(),
             Inside(*form).lEM(), Inside(*form).cExit(), dateBox})
        EXPECT_TRUE(reachable(shown)) << shown->objectName().toStdString();
    for (QObject* hidden : std::initializer_list<QObject*>{
             Inside(*form).lStat()[1], Inside(*form).lIDD(), Inside(*form).lSp1(),
             Inside(*form).lSp2(), Inside(*form).lSp3(), Inside(*form).lD(), Inside(*form).lSp4(),
             Inside(*form).lSp5(), Inside(*form).pPic(), Inside(*form).pPicRS()})
        EXPECT_FALSE(reachable(hidden)) << hidden->objectName().toStdString();
}

// The state of a field is said in words, with the digit a wrong one needs.
TEST_F(FormAccessibilityTest, FieldStateIsInTheDescription) {
    Start();
    TurnToBack();
    struct Row {
        const char* name;
        const char *anr, *gd, *bd, *vn, *pz;
        TextBox* (Form1TestAccess::*field)() const;
        const char* state;
    };
    const Row rows[] = {
        {"valid", "T220001293", "6408125", "2010315", "", "4", &Form1TestAccess::tANr, "gültig"},
        {"wrong number", "T220001294", "6408125", "2010315", "", "4", &Form1TestAccess::tANr,
         "Prüfziffer falsch, erwartet 3"},
        {"wrong birth date", "T220001293", "6408120", "2010315", "", "4", &Form1TestAccess::tGD,
         "Prüfziffer falsch, erwartet 5"},
        {"wrong overall", "T220001293", "6408125", "2010315", "", "9", &Form1TestAccess::tPZ,
         "Prüfziffer falsch, erwartet 4"},
        {"version not counted", "T220001293", "6408125", "2010315", "2108", "4",
         &Form1TestAccess::tVN, "passt nicht zur Gesamt-Prüfziffer"},
        {"short expiry date", "T220001293", "6408125", "20103", "", "4", &Form1TestAccess::tBD,
         "unvollständig"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fill(row.anr, row.gd, row.bd, row.vn, row.pz);
        TextBox* box = (Inside(*form).*row.field)();
        EXPECT_TRUE(DescriptionOf(box).endsWith(QString::fromUtf8(row.state)))
            << DescriptionOf(box).toStdString();
    }
}

// The last digit that completes a set makes the verdict label announce
// "Korrekt !"; its shadow stays silent. Run by the ctest entry
// ui_accessibility_events, on a bus of its own.
TEST_F(FormAccessibilityTest, VerdictChangeRaisesOneNameChange) {
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        GTEST_SKIP() << "needs the accessibility bus: ctest -R ui_accessibility_events";
    ASSERT_TRUE(BridgeActive());
    Start();
    TurnToBack();
    Fill("T220001293", "6408125", "2010315", "", "");
    Inside(*form).tPZ()->setFocus();
    ASSERT_EQ(Inside(*form).lStat()[0]->text(), QStringLiteral("Unvollständig"));

    StartRecording();
    Type(QStringLiteral("4"));
    ASSERT_EQ(Inside(*form).lStat()[0]->text(), QStringLiteral("Korrekt !"));
    const auto verdict = NameChangesOf(Inside(*form).lStat()[0]);
    ASSERT_EQ(verdict.size(), 1u);
    EXPECT_EQ(verdict.front().name, QStringLiteral("Korrekt !"));
    EXPECT_TRUE(NameChangesOf(Inside(*form).lStat()[1]).empty());
    // The field's new state is told as a change of its description.
    bool described = false;
    for (const Recorded& r : events)
        described = described ||
                    (r.type == QAccessible::DescriptionChanged && r.object == Inside(*form).tPZ());
    EXPECT_TRUE(described);
}

// The specimen set without the mouse: the label's press action and Alt+M.
// Each change a listener would miss is announced once, after the key that
// made it; nested evaluations and unchanged states say nothing more. A full
// field's result is said before the focus moves on.
TEST_F(FormAccessibilityTest, AnnouncesEachChangeOnce) {
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        GTEST_SKIP() << "needs the accessibility bus: ctest -R ui_accessibility_events";
    ASSERT_TRUE(BridgeActive());
    Start();
    TurnToBack();
    Fill("T22000129", "", "", "", "");
    Inside(*form).tANr()->setFocus();
    Inside(*form).tANr()->end(false);
    QCoreApplication::processEvents();
    const struct {
        Qt::Key key;
        const char* focus; // where the focus is after the key
        std::vector<const char*> said;
    } rows[] = {
        // The tenth character: the field's result, then the next field.
        {Qt::Key_3, "tGD", {"gültig"}},
        {Qt::Key_6, "tGD", {}},
        {Qt::Key_Backspace, "tGD", {}},
        // Back into the full field, which loses its last character: the
        // screen reader reads its new state with the focus.
        {Qt::Key_Backspace, "tANr", {}},
        {Qt::Key_3, "tGD", {"gültig"}},
        {Qt::Key_Tab, "tBD", {}},
        {Qt::Key_Tab, "tVN", {}},
        {Qt::Key_Tab, "tPZ", {}},
        {Qt::Key_3, "tPZ", {"Prüfziffer falsch, erwartet 4"}},
        {Qt::Key_Backspace, "tPZ", {"unvollständig"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(QKeySequence(row.key).toString().toStdString() + " to " + row.focus);
        StartRecording();
        Key(row.key);
        QCoreApplication::processEvents();
        ASSERT_EQ(Focus()->objectName(), QString::fromLatin1(row.focus));
        std::vector<QString> said;
        bool movedFirst = false;
        for (const Recorded& r : events) {
            if (r.object == nullptr)
                continue;
            if (r.object->objectName() == u"Notice" && r.type == QAccessible::ObjectShow)
                said.push_back(r.name);
            movedFirst = movedFirst || (r.type == QAccessible::Focus && said.empty() &&
                                        !row.said.empty() && r.object == Focus());
        }
        ASSERT_EQ(said.size(), row.said.size());
        for (std::size_t i = 0; i < said.size(); ++i)
            EXPECT_EQ(said[i], QString::fromUtf8(row.said[i]));
        EXPECT_FALSE(movedFirst) << "the focus moved before the result was said";
    }
}

TEST_F(FormAccessibilityTest, SpecimenWithoutTheMouse) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"press action",
         [this] {
             QAccessibleActionInterface* actions = Iface(Inside(*form).lEM())->actionInterface();
             ASSERT_NE(actions, nullptr);
             ASSERT_TRUE(
                 actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
             EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                       QStringList{QStringLiteral("Alt+M")});
             actions->doAction(QAccessibleActionInterface::pressAction());
         }},
        {"Alt+M in a field",
         [this] {
             Key(Qt::Key_M, Qt::AltModifier);
         }},
    };
    for (const auto& [name, press] : ways) {
        SCOPED_TRACE(name);
        Start();
        TurnToBack();
        Type(QStringLiteral("L0"));
        press();
        EXPECT_EQ(Inside(*form).tANr()->text(), QStringLiteral("T220001293"));
        EXPECT_EQ(Inside(*form).tPZ()->text(), QStringLiteral("4"));
        EXPECT_EQ(Inside(*form).lStat()[0]->text(), QStringLiteral("Korrekt !"));
        EXPECT_EQ(Focus(), Inside(*form).tPZ());
        form.reset();
    }
}

// On the front the label is hidden, and Alt+M writes nothing there.
TEST_F(FormAccessibilityTest, SpecimenChordDoesNothingOnTheFront) {
    Start();
    Key(Qt::Key_M, Qt::AltModifier);
    EXPECT_FALSE(BackShows());
    TurnToBack();
    EXPECT_TRUE(Inside(*form).tANr()->text().isEmpty());
}

// The frameless field with the focus is ringed; the others are not.
TEST_F(FormAccessibilityTest, FocusedFieldShowsARing) {
    Start();
    TurnToBack();
    Inside(*form).tGD()->SetText(QStringLiteral("6408125"));
    Inside(*form).tBD()->SetText(QStringLiteral("2010315"));
    Inside(*form).tGD()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Inside(*form).tGD()->hasFocus(); }, 1000));
    const QColor ring = Inside(*form).tGD()->RingColour();
    // Seen selected and, after End, with the caret alone.
    const QImage selected = Inside(*form).tGD()->grab().toImage();
    Key(Qt::Key_End);
    ASSERT_FALSE(Inside(*form).tGD()->hasSelectedText());
    const QImage focused = Inside(*form).tGD()->grab().toImage();
    const QImage other = Inside(*form).tBD()->grab().toImage();
    const int w = focused.width(), h = focused.height();
    const QPoint edge[] = {{w / 2, 0}, {w / 2, h - 1}, {0, h / 2}, {w - 1, h / 2}};
    for (QPoint p : edge) {
        EXPECT_EQ(QColor(focused.pixel(p)).rgb(), ring.rgb()) << p.x() << "," << p.y();
        EXPECT_EQ(QColor(selected.pixel(p)).rgb(), ring.rgb()) << p.x() << "," << p.y();
        EXPECT_NE(QColor(other.pixel(p)).rgb(), ring.rgb()) << p.x() << "," << p.y();
    }
}
