#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "shell/Platform.h"
#include "ui/Fonts.h"
#include "ui/Form1.h"
#include "ui/InstanceLock.h"
#include "ui/Translations.h"

int main(int argc, char* argv[]) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("QT_QPA_PLATFORM")) {
        std::fputs("morvik: no display. Start it on a desktop, or under a virtual X server:\n"
                   "  xvfb-run -s '-screen 0 1280x800x24' morvik\n",
                   stderr);
        return 1;
    }
    shell::PreferX11();
    QApplication app(argc, argv);
    const InstanceLock instance;
    if (!instance.Acquired())
        return 0;
    SubstituteFonts();
    InstallGermanQtTranslations(app);
    Form1 form;
    form.Form_Load();
    return app.exec();
}
