#include "ui/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QResource>

namespace ui {

using namespace Qt::StringLiterals;

namespace {

// Subsets of DejaVu Sans and DejaVu Sans Mono (tools/fontsubset.py). Carried
// in the program so the fields keep the printed MRZ's pitch whatever fonts
// the system has, and a face of the few hundred characters the card shows
// costs a fraction of a full face's pages.
constexpr const char16_t* kFaces[] = {u":/assets/fonts/morvik-sans-bold.ttf",
                                      u":/assets/fonts/morvik-mono.ttf",
                                      u":/assets/fonts/morvik-sans.ttf"};

void RegisterFaces() {
    for (const char16_t* path : kFaces) {
        const QResource face(QString::fromUtf16(path));
        // Read where it lies: a copy would put the whole face on the heap.
        QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char*>(face.data()), static_cast<qsizetype>(face.size())));
    }
}

} // namespace

void InstallFonts() {
    static const bool registered = (RegisterFaces(), true);
    Q_UNUSED(registered);
    // Qt tries a family itself before its substitutes, so on a system that
    // has the named fonts they are used unchanged.
    // The full system faces stand behind the ones carried, should those
    // ever fail to load.
    QFont::insertSubstitutions(u"Tahoma"_s, {u"Morvik Sans"_s, u"DejaVu Sans"_s});
    // 0.602 em advance: at 15 pt and 96 dpi twelve pixels a character, the
    // pitch of the printed MRZ that the fields lie over.
    QFont::insertSubstitutions(u"Lucida Console"_s, {u"Morvik Mono"_s, u"DejaVu Sans Mono"_s});
    QFont::insertSubstitution(u"Comic Sans MS"_s, u"Comic Neue"_s);
}

} // namespace ui
