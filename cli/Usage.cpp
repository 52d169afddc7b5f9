/*
 * Lets a caller report a usage error and return its status in one statement.
 */
#include "Usage.h"

#include "Commands.h"

#include <cstdio>

namespace korv::cli {

int usage(const QString& text) {
    std::fprintf(stderr, "korvqpsw-cli: %s (see --help)\n", qPrintable(text));
    return ExitUsage;
}

}  // namespace korv::cli
