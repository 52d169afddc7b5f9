/*
 * Turns a serial adapter into command-line text; linkCommand takes its word from adapterWord, so
 * both name an adapter alike.
 */
#include "AdapterWords.h"

#include <QFileInfo>

namespace korv::cli {

QString adapterWord(const SerialAdapter& adapter) {
    return adapter.byIdPath.isEmpty() ? adapter.devicePath : QFileInfo(adapter.byIdPath).fileName();
}

QString linkCommand(const QString& port, const SerialAdapter& adapter) {
    return QStringLiteral("korvqpsw-cli link %1 %2").arg(port, adapterWord(adapter));
}

}  // namespace korv::cli
