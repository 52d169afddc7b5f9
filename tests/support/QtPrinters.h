/*
 * Gives GoogleTest PrintTo overloads, which it finds by argument-dependent lookup, hence their
 * place in Qt's namespace.
 */
#pragma once
// Readable GoogleTest output for Qt strings.

#include <QString>
#include <QStringList>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '{';
    // Two texts print as { "a" "b" }.
    for (const QString& text : list) *out << " \"" << text.toStdString() << '"';
    *out << " }";
}
QT_END_NAMESPACE
