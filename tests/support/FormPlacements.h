#pragma once

#include "PageFixture.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <QXmlStreamReader>

// The placements a form's .ui file gives its widgets, the form itself left out: each
// widget's object name and designed geometry, with a label's or button's text or a bound
// control's column (its dataField) as the caption.
inline QList<Placement> formPlacements(const QString& uiPath) {
    QFile file(uiPath);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the form %s", qPrintable(uiPath));
    QList<Placement> placements;
    QList<qsizetype> open; // the widgets being read, by their place in `placements`
    QXmlStreamReader xml(&file);
    QStringList elements; // the elements being read, outermost first
    QString property;     // the widget's own property being read
    while (!xml.atEnd()) {
        xml.readNext();
        const QString name = xml.name().toString();
        if (xml.isEndElement()) {
            elements.removeLast();
            if (name == u"widget")
                open.removeLast();
            if (name == u"property")
                property.clear();
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QString parent = elements.isEmpty() ? QString() : elements.last();
        if (name == u"widget") {
            placements.append({xml.attributes().value(QLatin1String("name")).toString(), {}, {}});
            open.append(placements.size() - 1);
        } else if (name == u"property" && parent == u"widget") {
            property = xml.attributes().value(QLatin1String("name")).toString();
        } else if (!open.isEmpty() && !property.isEmpty()) {
            Placement& widget = placements[open.last()];
            const bool geometry =
                property == u"geometry" &&
                (name == u"x" || name == u"y" || name == u"width" || name == u"height");
            const bool caption = (property == u"text" || property == u"dataField") &&
                                 (name == u"string" || name == u"cstring");
            // Reading a value's text reads its end too.
            if (geometry) {
                const int value = xml.readElementText().toInt();
                QRect& rect = widget.geometry;
                if (name == u"x")
                    rect.moveLeft(value);
                else if (name == u"y")
                    rect.moveTop(value);
                else if (name == u"width")
                    rect.setWidth(value);
                else
                    rect.setHeight(value);
                continue;
            }
            if (caption) {
                widget.caption = xml.readElementText();
                continue;
            }
        }
        elements.append(name);
    }
    if (xml.hasError())
        qFatal("the form %s is not readable: %s", qPrintable(uiPath),
               qPrintable(xml.errorString()));
    if (!placements.isEmpty())
        placements.removeFirst(); // the form itself
    return placements;
}
