#pragma once
// The program's texts in the user's language: korvqpsw_<locale>.qm from the
// translations/ folder beside the program, when a translator has made one.

#include <QLocale>
#include <QString>

class QTranslator;

namespace korv {

// The translations/ folder beside the program.
QString translationsFolder();

// Installs the translation for `locale` (korvqpsw_de_DE.qm, else
// korvqpsw_de.qm, ...) from `folder` into the running application, before any
// window is made. Returns the translator, owned by the application, or
// nullptr when there is no translation: the texts then stay as written.
QTranslator* installTranslation(const QString& folder = translationsFolder(),
                                const QLocale& locale = QLocale::system());

}  // namespace korv
