// Reading a configuration file: which characters are hex digits, and how a
// wrong one is named in the message, at the edges of each range.

#include "ConfigFileFormat.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korv;

namespace {

QString writtenFile(const QTemporaryDir& folder, const QByteArray& content) {
    const QString path = folder.filePath(QStringLiteral("unit.cfg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    file.write(content);
    return path;
}

}  // namespace

// One character of a good file replaced: the digits' end points are taken,
// their neighbours refused; a control byte and DEL are named by value, any
// other printable character as itself.
TEST(ConfigFileFormat, NamesTheFirstCharacterThatIsNoImageDigit) {
    struct Case {
        char ch;
        const char* said;  // empty: the file is good
    };
    const Case cases[] = {
        {'0', ""},
        {'9', ""},
        {'A', ""},
        {'F', ""},
        {'/', "character 5 is \"/\""},
        {':', "character 5 is \":\""},
        {'@', "character 5 is \"@\""},
        {'G', "character 5 is \"G\""},
        {'~', "character 5 is \"~\""},
        {' ', "character 5 is \" \""},
        {'\x1F', "character 5 is a byte of value 31"},
        {'\x7F', "character 5 is a byte of value 127"},
        {'\x80', "character 5 is a byte of value 128"},
        {'\r', "character 5 is a line break"},
        {'\n', "character 5 is a line break"},
    };
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.ch)));
        QByteArray content(kImageChars, '5');
        content[4] = c.ch;
        const ImageFileRead read = readImageFile(writtenFile(folder, content + "\r\n"));
        if (*c.said == '\0') {
            EXPECT_TRUE(read.ok()) << read.problem.toStdString();
            EXPECT_EQ(read.image, QString::fromLatin1(content));
        } else {
            EXPECT_FALSE(read.ok());
            EXPECT_TRUE(read.image.isEmpty());
            EXPECT_TRUE(read.problem.contains(QLatin1String(c.said))) << read.problem.toStdString();
        }
    }
}

// An image in memory is whole only at 1024 digits; a character beyond
// Latin-1 is refused even where its low byte is a digit.
TEST(ConfigFileFormat, ACompleteImageIsExactly1024Digits) {
    const QString good(kImageChars, QLatin1Char('C'));
    struct Case {
        const char* name;
        QString image;
        bool complete;
    };
    QString wide = good;
    wide[9] = QChar(0x0141);  // low byte 'A'
    QString lower = good;
    lower[9] = QLatin1Char('c');
    const Case cases[] = {
        {"1024 digits", good, true},
        {"1023 digits", good.left(kImageChars - 1), false},
        {"1025 digits", good + QLatin1Char('0'), false},
        {"a character beyond Latin-1", wide, false},
        {"a lower-case digit", lower, false},
    };
    for (const Case& c : cases) EXPECT_EQ(isCompleteImage(c.image), c.complete) << c.name;
}
