#include "Fonts.h"

#include <QFont>

using namespace Qt::StringLiterals;

void SubstituteFonts() {
    // Qt tries a family itself before its substitutes, so on a system that
    // has the named fonts they are used unchanged.
    QFont::insertSubstitution(u"Tahoma"_s, u"DejaVu Sans"_s);
    // 0.602 em advance: at 15 pt and 96 dpi twelve pixels a character, the
    // pitch of the printed MRZ that the fields lie over.
    QFont::insertSubstitution(u"Lucida Console"_s, u"DejaVu Sans Mono"_s);
    QFont::insertSubstitution(u"Comic Sans MS"_s, u"Comic Neue"_s);
}
