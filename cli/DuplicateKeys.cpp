#include "DuplicateKeys.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <set>

namespace korv::cli {

namespace {

// Walks JSON text that Qt's reader has accepted, so it only needs to find
// where each value ends; keys are compared as Qt reads them (escapes undone).
class KeyWalk {
public:
    explicit KeyWalk(const QByteArray& json) : json_(json) {}

    QString firstTwice() {
        // Qt's reader passes over one UTF-8 byte-order mark at the start.
        if (json_.startsWith("\xEF\xBB\xBF")) at_ = 3;
        value({});
        return twice_;
    }

private:
    static QString joined(const QString& path, const QString& key) {
        return path.isEmpty() ? key : path + QLatin1Char('.') + key;
    }

    void skipSpace() {
        while (at_ < json_.size() && (json_[at_] == ' ' || json_[at_] == '\t' ||
                                      json_[at_] == '\n' || json_[at_] == '\r'))
            ++at_;
    }

    // A string token from its opening quote, as Qt reads it.
    QString string() {
        const qsizetype start = at_++;
        while (at_ < json_.size() && json_[at_] != '"') at_ += json_[at_] == '\\' ? 2 : 1;
        ++at_;  // the closing quote
        const QByteArray token = json_.mid(start, at_ - start);
        return QJsonDocument::fromJson('[' + token + ']').array().at(0).toString();
    }

    // One value at `path`; false once a key given twice is found.
    bool value(const QString& path) {
        skipSpace();
        if (at_ >= json_.size()) return true;
        const char first = json_[at_];
        if (first == '{') return object(path);
        if (first == '[') return array(path);
        if (first == '"') {
            string();
            return true;
        }
        // A number, true, false or null: up to the next delimiter.
        while (at_ < json_.size() && !QByteArrayView(",}] \t\r\n").contains(json_[at_])) ++at_;
        return true;
    }

    bool object(const QString& path) {
        ++at_;  // '{'
        std::set<QString> keys;
        skipSpace();
        if (at_ < json_.size() && json_[at_] == '}') {
            ++at_;
            return true;
        }
        while (at_ < json_.size()) {
            skipSpace();
            const QString key = string();
            const QString keyPath = joined(path, key);
            if (!keys.insert(key).second) {
                twice_ = keyPath;
                return false;
            }
            skipSpace();
            ++at_;  // ':'
            if (!value(keyPath)) return false;
            skipSpace();
            if (at_ < json_.size() && json_[at_++] == '}') return true;  // else ','
        }
        return true;
    }

    bool array(const QString& path) {
        ++at_;  // '['
        skipSpace();
        if (at_ < json_.size() && json_[at_] == ']') {
            ++at_;
            return true;
        }
        for (int index = 0; at_ < json_.size(); ++index) {
            if (!value(joined(path, QString::number(index)))) return false;
            skipSpace();
            if (at_ < json_.size() && json_[at_++] == ']') return true;  // else ','
        }
        return true;
    }

    const QByteArray& json_;
    qsizetype at_ = 0;
    QString twice_;
};

}  // namespace

QString firstKeyGivenTwice(const QByteArray& json) {
    return KeyWalk(json).firstTwice();
}

}  // namespace korv::cli
