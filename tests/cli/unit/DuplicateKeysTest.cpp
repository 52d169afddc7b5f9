// A key given twice in one object of a plan, found wherever it is and
// however the JSON around it is spaced, and never a key given once.

#include "DuplicateKeys.h"
#include "QtPrinters.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace korv::cli;

namespace {

struct Case {
    const char* json;
    const char* twice;  // "": every key given once
};

void expectEach(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const QByteArray json(c.json);
        // The walk only ever meets JSON Qt reads.
        QJsonParseError error{};
        QJsonDocument::fromJson(json, &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << c.json;
        EXPECT_EQ(firstKeyGivenTwice(json), QLatin1String(c.twice)) << c.json;
    }
}

}  // namespace

TEST(DuplicateKeys, AKeyGivenTwiceIsNamedByItsPath) {
    expectEach({
        {R"({"a": 1, "b": 2})", ""},
        {R"({"a": 1, "a": 2})", "a"},
        {R"({"channels": {"1": {"tx": "150", "tx": "151"}}})", "channels.1.tx"},
        // One key in two objects is given once in each.
        {R"({"a": {"x": 1}, "b": {"x": 1}})", ""},
        {R"({"a": {"x": 1}, "b": {"y": 1, "y": 2}})", "b.y"},
        // The first found, in the order of the text.
        {R"({"b": {"y": 1, "y": 2}, "a": 1, "a": 2})", "b.y"},
        // Found deep down, the walk stops at every level above.
        {R"({"c": {"b": {"y": 1, "y": 2}}, "a": 1, "a": 2})", "c.b.y"},
        {R"({"c": [{"b": {"y": 1, "y": 2}}], "a": 1, "a": 2})", "c.0.b.y"},
        // Array items by their index.
        {R"({"a": [{"k": 1}, {"k": 1, "k": 2}]})", "a.1.k"},
        {R"([{"k": 1}, {"k": 1, "k": 2}])", "1.k"},
        {R"([[], [0, {"k": 1, "k": 2}]])", "1.1.k"},
        // A key after a nested object or array is still in the outer one.
        {R"({"a": {"x": 1}, "a": 2})", "a"},
        {R"({"a": [1, 2], "a": 2})", "a"},
        {R"({"a": {}, "a": []})", "a"},
        {R"({"a": [], "b": {}, "b": 1})", "b"},
    });
}

TEST(DuplicateKeys, KeysAreComparedAsTheyAreRead) {
    expectEach({
        {R"({"a": 1, "\u0061": 2})", "a"},
        {R"({"a\"b": 1, "a\"b": 2})", "a\"b"},
        {R"({"a\\": 1, "a\\": 2})", "a\\"},
        {R"({"a": 1, "A": 2})", ""},
        // Texts that hold quotes, backslashes or delimiters end where Qt says.
        {R"({"a": "x\\", "a": 1})", "a"},
        {R"({"a": "\"},]", "a": 1})", "a"},
        {R"({"a": "\\\"", "b": "a", "a": 1})", "a"},
    });
}

TEST(DuplicateKeys, EveryKindOfSpaceAndValueIsPassedOver) {
    for (const char* space : {" ", "\t", "\n", "\r", " \r\n\t "}) {
        SCOPED_TRACE(::testing::Message() << "space " << int(space[0]));
        const std::string s(space);
        const std::string spaced = s + "{" + s + R"("a")" + s + ":" + s + "1" + s + "," + s +
                                   R"("b")" + s + ":" + s + "[" + s + "]" + s + "," + s + R"("c")" +
                                   s + ":" + s + "{" + s + "}" + s + "," + s + R"("d")" + s + ":" +
                                   s + "[" + s + "1" + s + "," + s + "2" + s + "]" + s + "," + s +
                                   R"("a")" + s + ":" + s + "2" + s + "}" + s;
        expectEach({{spaced.c_str(), "a"}});
    }
    expectEach({
        {R"({"a": true, "b": false, "c": null, "d": -1.5e3, "a": 1})", "a"},
        {R"({"a":true,"b":[null,false],"c":{"e":1},"a":1})", "a"},
        {R"([1,{"k":1,"k":2}])", "1.k"},
        {R"([0 , {"k": 1, "k": 2}])", "1.k"},
        {"[0\t,\n{\"k\": 1, \"k\": 2}]", "1.k"},
        {R"({"a": [1, 2 ], "b": {"c": 0 }, "b": 1})", "b"},
        {"[]", ""},
        {"{}", ""},
        {"[ ]", ""},
        {"{ }", ""},
    });
}

TEST(DuplicateKeys, AByteOrderMarkAtTheStartIsPassedOver) {
    expectEach({
        {"\xEF\xBB\xBF{\"a\": 1, \"a\": 2}", "a"},
        {"\xEF\xBB\xBF[{\"a\": 1}, {\"a\": 1, \"a\": 2}]", "1.a"},
    });
}

// Text cut short anywhere is walked up to its end and no further (a read
// past it stops this debug build), keeping what was found before.
TEST(DuplicateKeys, TextCutShortIsWalkedUpToItsEnd) {
    const Case cases[] = {
        {"{", ""},
        {"[", ""},
        {"{ ", ""},
        {"{\"a", ""},
        {"{\"a\\", ""},
        {"{\"a\":", ""},
        {"{\"a\": 12", ""},
        {"{\"a\": 1", ""},
        {"{\"a\": 1,  ", ""},
        {"[1", ""},
        {"[1,", ""},
        {"{\"a\": {\"\": 1,", ""},
        {"{\"a\": 1, \"a\"", "a"},
        {"[{\"k\": 1, \"k\": 2", "0.k"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstKeyGivenTwice(QByteArray(c.json)), QLatin1String(c.twice)) << c.json;
}
