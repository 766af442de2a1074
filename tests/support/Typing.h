#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types text into `widget` one character at a time, as a keyboard would; unlike
// QTest::keyClicks it takes Chinese too.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        const ushort u = c.toUpper().unicode();
        const auto key = u < 0x80 ? Qt::Key(u) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}
