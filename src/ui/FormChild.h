#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// A form keeps its designer's object names: style sheets, screen readers, tests
// and printing find its widgets by them. The code names each widget for what it
// is and finds it once, by that object name.
template <class Widget> Widget& formChild(const QObject& form, const char* objectName) {
    auto* child = form.findChild<Widget*>(QString::fromLatin1(objectName));
    if (!child)
        qFatal("The form %s has no %s named %s", qPrintable(form.objectName()),
               Widget::staticMetaObject.className(), objectName);
    return *child;
}
