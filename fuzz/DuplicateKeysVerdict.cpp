// Prints the duplicate-key walker's verdict on each plan file named, one
// line each: "<file>\t<1 when Qt reads a JSON object, else 0>\t<path or empty>".
// duplicate_keys_check.py compares it with another JSON reader.
#include "DuplicateKeys.h"

#include <QFile>
#include <QJsonDocument>

#include <cstdio>

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
            return 1;
        }
        const QByteArray text = file.readAll();
        const bool object = QJsonDocument::fromJson(text).isObject();
        const QString twice = object ? korv::cli::firstKeyGivenTwice(text) : QString();
        std::printf("%s\t%d\t%s\n", argv[i], object ? 1 : 0, twice.toUtf8().constData());
    }
    return 0;
}
