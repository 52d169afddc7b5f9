// rampslide-register LIBRARY [--unregister]: loads a component library and
// calls its registration entry point, as the build and the install step do.

#include <QCoreApplication>
#include <QLibrary>

#include <cstdio>

// Resolves one of two exported functions by name, picked by the flag, and runs it inside this
// process. The exit code is 2 when the argument is missing and 1 when the library does not load,
// lacks the export or returns a nonzero result.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: rampslide-register LIBRARY [--unregister]\n");
        return 2;
    }
    // The flag is found at any position, but the library is taken from argument 1, so the path has
    // to come first.
    const bool unregister = args.contains(QStringLiteral("--unregister"));
    QLibrary library(args.at(1));
    if (!library.load()) {
        std::fprintf(stderr, "rampslide-register: %s\n", qPrintable(library.errorString()));
        return 1;
    }
    using Entry = int (*)();
    const auto entry = reinterpret_cast<Entry>(
        library.resolve(unregister ? "DllUnregisterServer" : "DllRegisterServer"));
    if (!entry) {
        std::fprintf(stderr, "rampslide-register: %s has no registration entry point\n",
                     qPrintable(args.at(1)));
        return 1;
    }
    const int result = entry();
    if (result != 0) std::fprintf(stderr, "rampslide-register: failed (%d)\n", result);
    return result == 0 ? 0 : 1;
}
