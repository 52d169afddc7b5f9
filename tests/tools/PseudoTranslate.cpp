// Makes a pseudo-translation of the program's texts for layout tests: every
// text gets accented letters (so an untranslated text stands out), brackets
// (so a cut end shows) and padding to at least 40% more characters, as many
// languages need. Reads the texts gathered by lupdate, writes a .ts file for
// lrelease.
//
//   korv-pseudo-translate <gathered.ts> <language> <out.ts>

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <cstdio>

namespace {

// One text to translate. `context` is the name of the group it was gathered under, and `comment`
// stays empty when the gathered file has none.
struct Message {
    QString context;
    QString source;
    QString comment;
};

// The two strings pair up by position, so a letter added to one needs its partner at the same
// index in the other. Only the character right after a percent sign is spared: "Open %n" becomes
// "Öpéñ %n".
QString accented(const QString& text) {
    static const QString plain = QStringLiteral("aeiouycnAEIOUYCN");
    static const QString marked = QStringLiteral("àéîöüýçñÀÉÎÖÜÝÇÑ");
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (i > 0 && out.at(i - 1) == QLatin1Char('%')) continue;  // %n, %L1 stay
        const qsizetype at = plain.indexOf(out.at(i));
        if (at >= 0) out[i] = marked.at(at);
    }
    return out;
}

// One line: its own spaces at either end kept where they are.
QString padded(const QString& line) {
    qsizetype first = 0;
    while (first < line.size() && line.at(first).isSpace()) ++first;
    qsizetype last = line.size();
    while (last > first && line.at(last - 1).isSpace()) --last;
    const QString core = line.mid(first, last - first);
    // A line that is empty or all spaces gets no brackets, so blank lines in a text stay blank.
    if (core.isEmpty()) return line;
    static const QString filler = QStringLiteral("ŀőŋğẁŏřđ");
    // The wanted length counts the brackets and the blank. For 12 characters it is 17: the opening
    // bracket, text and blank make 14, two filler letters 16, and the closing bracket 17. A short
    // text still gets one filler letter, so "Open" grows to 8 although 6 would do.
    const auto wanted = static_cast<qsizetype>(std::ceil(static_cast<double>(core.size()) * 1.4));
    QString grown = QLatin1Char('[') + accented(core) + QLatin1Char(' ');
    for (qsizetype i = 0; grown.size() + 1 < wanted || i == 0; ++i)
        grown += filler.at(i % filler.size());
    grown += QLatin1Char(']');
    return line.left(first) + grown + line.mid(last);
}

// Works line by line, so each line of a longer text shows its own brackets and a cut is seen on
// the line where it happens.
QString pseudo(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) line = padded(line);
    return lines.join(QLatin1Char('\n'));
}

// Relies on the order of elements: a context's name comes before its messages, and source and
// comment come before the translation. The start of the translation element is what adds the
// message to the list; any text inside it is ignored.
QList<Message> readMessages(QFile& file) {
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            message = Message{context, {}, {}};
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            message.comment = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            messages << message;
        }
    }
    if (xml.hasError()) {
        std::fprintf(stderr, "%s\n", qPrintable(xml.errorString()));
        // Drops the messages read so far, so that a damaged file ends the program instead of
        // giving a partial translation.
        return {};
    }
    return messages;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: korv-pseudo-translate <gathered.ts> <language> <out.ts>\n");
        return 2;
    }
    QFile in(args.at(1));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    const QList<Message> messages = readMessages(in);
    // Checked before the output file is opened, since opening it truncates what an earlier run
    // wrote.
    if (messages.isEmpty()) return 1;

    QFile out(args.at(3));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args.at(3)));
        return 1;
    }
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    xml.writeStartElement(QStringLiteral("TS"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    xml.writeAttribute(QStringLiteral("language"), args.at(2));
    QString context;
    bool open = false;
    for (const Message& m : messages) {
        // Neighbouring messages of one context share an element. `open` makes the first message
        // start one even if its context name is empty, like the initial `context`.
        if (!open || m.context != context) {
            if (open) xml.writeEndElement();
            xml.writeStartElement(QStringLiteral("context"));
            xml.writeTextElement(QStringLiteral("name"), m.context);
            context = m.context;
            open = true;
        }
        xml.writeStartElement(QStringLiteral("message"));
        xml.writeTextElement(QStringLiteral("source"), m.source);
        // The comment is part of what Qt looks a text up by, so it has to be carried over for the
        // translation to be found.
        if (!m.comment.isEmpty()) xml.writeTextElement(QStringLiteral("comment"), m.comment);
        xml.writeTextElement(QStringLiteral("translation"), pseudo(m.source));
        xml.writeEndElement();
    }
    if (open) xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return 0;
}
