/*
 * Chooses the stop from the message's last UTF-16 unit alone; from 0x2E80 up, `latin` plays no
 * part.
 */
#include "SentenceEnd.h"

namespace SentenceEnd {

QString stop(const QString& message, Latin latin) {
    if (message.isEmpty())
        return QString();
    const QChar last = message.back();
    if (last.unicode() >= 0x2E80)
        return last.isPunct() ? QString() : QString(QChar(0x3002));
    switch (latin) {
    case Latin::AfterLaterCharacter:
        // Compares code points: "9" (0x39) lies above "." (0x2E) and gets a stop, "!" (0x21) does
        // not.
        return last > QLatin1Char('.') ? QStringLiteral(".") : QString();
    case Latin::UnlessFullStop:
        return last != QLatin1Char('.') ? QStringLiteral(".") : QString();
    case Latin::None:
        break;
    }
    return QString();
}

QString withStop(const QString& message, Latin latin) {
    return message + stop(message, latin);
}

} // namespace SentenceEnd
