/*
 * Puts together the window caption from the brand word, a fixed name and three version macros.
 */
#include "AppContext.h"

namespace korv {

QString AppContext::version() {
    return QStringLiteral("%1.%2.%3")
        .arg(KORV_VERSION_MAJOR)
        .arg(KORV_VERSION_MINOR)
        .arg(KORV_VERSION_PATCH);
}

QString AppContext::caption() const {
    return Brand + QStringLiteral(" KORV-QPSW ") + version();
}

}  // namespace korv
