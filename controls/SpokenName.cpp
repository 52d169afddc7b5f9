#include "SpokenName.h"

#include <QCoreApplication>

namespace korv {

QString channelBoxSpokenName(const QString& channel, const QString& quantity) {
    //: A channel table box's spoken name: %1 the channel, %2 what the box holds.
    return QCoreApplication::translate("controls", "%1 %2").arg(channel, quantity);
}

}  // namespace korv
