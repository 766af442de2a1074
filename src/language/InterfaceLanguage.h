#pragma once

#include <QStringList>

// The language the program and pellomar-db speak: the first of the user's interface
// languages decides. Chinese of any region gets Pellomar's Chinese catalogue and Qt's own
// (standard buttons, context menus); any other keeps the texts as written in the sources.
namespace InterfaceLanguage {

// Whether `uiLanguages` (first decides, as QLocale::uiLanguages() lists them) asks for
// Chinese.
bool wantsChinese(const QStringList& uiLanguages);

// Installs the catalogues for the system's interface languages into the running
// application; returns whether Chinese was chosen. Call once, after the application object
// is made and before any text is shown.
bool install();

} // namespace InterfaceLanguage
