#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "shell/Platform.h"
#include "ui/Form1.h"
#include "ui/InstanceLock.h"
#include "ui/QtTranslations.h"
#include "ui/QuitSignals.h"

int main(int argc, char* argv[]) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("QT_QPA_PLATFORM")) {
        std::fputs("morvik: no display. Start it on a desktop, or under a virtual X server:\n"
                   "  xvfb-run -s '-screen 0 1280x800x24' morvik\n",
                   stderr);
        return 1;
    }
    // A signal during the start is kept and acted on once the card is up.
    QuitSignals::Catch();
    shell::PreferX11();
    shell::JoinAccessibilityBus();
    QApplication app(argc, argv);
    const InstanceLock instance;
    if (instance.HeldElsewhere())
        return 0;
    if (!instance.Acquired())
        std::fprintf(stderr, "morvik: starting without the one-instance check: %s\n",
                     qUtf8Printable(instance.Problem()));
    Form1 form;
    form.Form_Load();
    // After the card, whose own watch on every event is in place by now.
    QtTranslations qtTexts;
    // The card quits as if the user had closed it: settings saved, front shown.
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::Quit, &form, &QWidget::close);
    return app.exec();
}
