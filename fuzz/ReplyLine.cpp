/*
 * Passes written bytes to the firmware model one at a time and collects its echoes unchanged and
 * its replies as the fuzz input alters them, until readAll() empties the buffer.
 */
#include "ReplyLine.h"

namespace korv::fuzz {

// Gives -1 once the input is used up, which no byte can equal.
int ReplyLine::next() {
    return at_ < size_ ? data_[at_++] : -1;
}

std::string ReplyLine::rewritten(std::string reply) {
    const int how = next();
    if (how < 0) return reply;  // input used up: the radio answers as it should
    const int amount = std::max(next(), 0);
    switch (how % 4) {
        case 0:
            return reply;
        case 1:
            if (!reply.empty())
                reply[static_cast<std::size_t>(amount) % reply.size()] =
                    static_cast<char>(std::max(next(), 0));
            return reply;
        case 2:
            // The + 1 lets the whole reply survive too: with 4 characters, an amount of 7 keeps 7
            // % 5 = 2.
            return reply.substr(0, static_cast<std::size_t>(amount) % (reply.size() + 1));
        default: {
            std::string made;
            for (int i = 0; i < amount && at_ < size_; ++i) made += static_cast<char>(next());
            return made;
        }
    }
}

bool ReplyLine::write(const QByteArray& bytes) {
    for (const char ch : bytes) {
        const sim::Response response = firmware_.receive(ch, clock_.nowMs());
        received_ += QByteArray::fromStdString(response.echo);
        if (!response.reply.empty())
            received_ += QByteArray::fromStdString(rewritten(response.reply));
    }
    return true;
}

QByteArray ReplyLine::readAll() {
    return std::exchange(received_, {});
}

void ReplyLine::waitForData(int ms) {
    // Moves the fake clock only when nothing is waiting.
    if (received_.isEmpty()) clock_.sleepMs(ms);
}

}  // namespace korv::fuzz
