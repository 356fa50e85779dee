#pragma once

class QCoreApplication;

// Installs Qt's own German texts (context menus, standard buttons), since
// the card speaks German whatever the user's language. Where they are not
// installed Qt's English texts stay; the program runs either way.
bool InstallGermanQtTranslations(QCoreApplication& app);
