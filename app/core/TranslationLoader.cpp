/*
 * Finds the translations folder and installs the translator for a locale, handing back nullptr
 * when either loading or installing fails.
 */
#include "TranslationLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace korv {

QString translationsFolder() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"));
}

QTranslator* installTranslation(const QString& folder, const QLocale& locale) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(locale, QStringLiteral("korvqpsw"), QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(translator)) {
        return translator;
    }
    // Without this the unused translator would stay a child of the application until exit.
    delete translator;
    return nullptr;
}

}  // namespace korv
