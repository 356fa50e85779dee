#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/NativeWindow.h"
#include "shell/Platform.h"
#include "ui/Form1.h"
#include "ui/InstanceLock.h"
#include "ui/QtTranslations.h"
#include "ui/QuitSignals.h"

namespace ui {

namespace {

constexpr char kVirtualServer[] = "Start it on a desktop, or under a virtual X server:\n"
                                  "  xvfb-run -a -s '-screen 0 1280x800x24' morvik\n";

bool Given(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// Qt ends a start it cannot make on the display it is given (none there,
// a garbled name, a platform that does not exist) with an abort and the
// advice to reinstall. While the application object is made, its messages
// are held back: a fatal one becomes one line on what to do and exit code
// 1, and after a good start the others are passed on as they came.
QtMessageHandler qtHandler = nullptr;
QStringList* heldBack = nullptr;

void HoldBack(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        heldBack->append(message);
        return;
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (Given("QT_QPA_PLATFORM") && std::strncmp(platform, "xcb", 3) != 0)
        std::fprintf(stderr, "morvik: cannot start on the platform '%s' (QT_QPA_PLATFORM). %s",
                     platform, kVirtualServer);
    else
        std::fprintf(stderr, "morvik: cannot open the display '%s'. %s",
                     Given("DISPLAY") ? std::getenv("DISPLAY") : "", kVirtualServer);
    (void)context;
    std::_Exit(1);
}

} // namespace

} // namespace ui

int main(int argc, char* argv[]) {
    if (shell::NoDisplayGiven()) {
        std::fprintf(stderr, "morvik: no display. %s", ui::kVirtualServer);
        return 1;
    }
    // A signal during the start is kept and acted on once the card is up.
    ui::QuitSignals::Catch();
    shell::PreferX11();
    shell::NoBusOfItsOwn();
    shell::JoinAccessibilityBus();
    QStringList messages;
    ui::heldBack = &messages;
    ui::qtHandler = qInstallMessageHandler(ui::HoldBack);
    QApplication app(argc, argv);
    qInstallMessageHandler(ui::qtHandler);
    for (const QString& message : messages)
        qWarning().noquote() << message;
    if (!shell::PlacesWindows())
        std::fputs("morvik: native Wayland lets the card neither place itself nor stay on top, "
                   "so its place is not stored; without QT_QPA_PLATFORM=wayland it runs through "
                   "XWayland, where it can\n",
                   stderr);
    const ui::InstanceLock instance;
    if (instance.HeldElsewhere())
        return 0;
    if (!instance.Acquired())
        std::fprintf(stderr, "morvik: starting without the one-instance check: %s\n",
                     qUtf8Printable(instance.Problem()));
    const auto qtTexts = ui::InstallQtTranslations();
    ui::Form1 form;
    form.Form_Load();
    // The card quits as if the user had closed it: settings saved, front shown.
    ui::QuitSignals quitSignals;
    QObject::connect(&quitSignals, &ui::QuitSignals::Quit, &form, &QWidget::close);
    return app.exec();
}
