#pragma once
// The one form of a usage error: a line on standard error, status 2.

#include <QString>

namespace korv::cli {

// "korvqpsw-cli: TEXT (see --help)" on standard error; returns ExitUsage.
int usage(const QString& text);

}  // namespace korv::cli
