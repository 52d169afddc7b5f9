// Reading a configuration file: which characters are hex digits, and how a
// wrong one is named in the message, at the edges of each range.

#include "ConfigFileFormat.h"
#include "ImageBytes.h"
#include "ImageOf.h"
#include "SampleImages.h"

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

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
            EXPECT_EQ(read.bytes.bytes(), QByteArray::fromHex(content));
        } else {
            EXPECT_FALSE(read.ok());
            EXPECT_TRUE(read.image.isEmpty());
            EXPECT_TRUE(read.bytes.isEmpty());
            EXPECT_TRUE(read.problem.contains(QLatin1String(c.said))) << read.problem.toStdString();
        }
    }
}

// A file written from an image reads back as that image, and writing what
// was read gives the same file, byte for byte: every byte value, each sample
// unit, a blank image.
TEST(ConfigFileFormat, AFileReadAndWrittenAgainIsTheSameFile) {
    QByteArray everyValue(kEepromBytes, '\0');
    for (int i = 0; i < kEepromBytes; ++i) everyValue[i] = static_cast<char>(255 - i % 256);
    const struct {
        const char* what;
        EepromBytes image;
    } cases[] = {
        {"every byte value", EepromBytes(everyValue)},
        {"the VHF sample", korv::testing::bytesOf(sim::sampleImage(sim::SampleUnit::Vhf))},
        {"the UHF sample", korv::testing::bytesOf(sim::sampleImage(sim::SampleUnit::Uhf))},
        {"blank", EepromBytes(QByteArray(kEepromBytes, '\0'))},
    };
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString first = folder.filePath(QStringLiteral("first.cfg"));
        const QString second = folder.filePath(QStringLiteral("second.cfg"));
        ASSERT_TRUE(writeImageFile(first, c.image).isEmpty());
        const QByteArray written = contentOf(first);
        EXPECT_EQ(written, c.image.bytes().toHex().toUpper() + "\r\n");
        const ImageFileRead read = readImageFile(first);
        ASSERT_TRUE(read.ok()) << read.problem.toStdString();
        EXPECT_EQ(read.bytes, c.image);
        EXPECT_EQ(read.image.toLatin1() + "\r\n", written);
        ASSERT_TRUE(writeImageFile(second, read.bytes).isEmpty());
        EXPECT_EQ(contentOf(second), written);
    }
}
