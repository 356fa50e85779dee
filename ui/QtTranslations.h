#pragma once

#include <QTranslator>

#include <memory>

namespace ui {

// Installs Qt's own German texts (a field's context menu, the names of the
// actions assistive technology reads out), since the card speaks German
// whatever the user's language. They stay installed while the translator
// lives; where they cannot be loaded, Qt's English texts stay and the
// result is empty: the program runs either way.
std::unique_ptr<QTranslator> InstallQtTranslations();

} // namespace ui
