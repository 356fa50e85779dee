#include "Fonts.h"

#include <QFont>

void SubstituteFonts() {
    // Qt tries a family itself before its substitutes, so on a system that
    // has the named fonts they are used unchanged.
    QFont::insertSubstitution("Tahoma", "DejaVu Sans");
    // 0.602 em advance: at 15 pt and 96 dpi twelve pixels a character, the
    // pitch of the printed MRZ that the fields lie over.
    QFont::insertSubstitution("Lucida Console", "DejaVu Sans Mono");
    QFont::insertSubstitution("Comic Sans MS", "Comic Neue");
}
