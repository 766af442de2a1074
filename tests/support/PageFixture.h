#pragma once

#include "ClassmatesPage.h"
#include "DataComponents.h"
#include "Appearance.h"
#include "RecordingDialogs.h"
#include "ScoresPage.h"
#include "TeachersPage.h"
#include "TestDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QtTest>

#include <type_traits>

// Each page gets the data components it works on, as the window hands them over.
inline TeachersPage* newPage(std::type_identity<TeachersPage>, DataComponents& data,
                             QWidget* parent) {
    return new TeachersPage(data.teachersSource, data.teachersTable, data.teachersQuery, parent);
}
inline ClassmatesPage* newPage(std::type_identity<ClassmatesPage>, DataComponents& data,
                               QWidget* parent) {
    return new ClassmatesPage(data.classmatesSource, data.classmatesTable, data.classmatesQuery, parent);
}

inline ScoresPage* newPage(std::type_identity<ScoresPage>, DataComponents& data, QWidget* parent) {
    return new ScoresPage(data.scoresSource, data.scoresQuery, parent);
}

// A record page in a window dressed like the main one (宋体 16 pixels, purple), over a
// database holding `rows`. The page binds before the tables open, as in the program.
template <typename Page> struct PageFixture {
    explicit PageFixture(const QString& rows = QString()) : data((db.exec(rows), db.path())) {
        Appearance::installSubstitutes();
        QPalette palette = window.palette();
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, Appearance::purple());
        window.setPalette(palette);
        window.setFont(Appearance::window());
        window.resize(582, 440);
        // Stands for the window's other controls (the page control's tabs) in the focus
        // chain.
        outside = new QLineEdit(&window);
        outside->setObjectName(QStringLiteral("outside"));
        outside->setGeometry(0, 415, 100, 24);
        page = newPage(std::type_identity<Page>(), data, &window);
        page->setGeometry(0, 0, 582, 410);
        data.open([](const DataError& error) { QFAIL(qPrintable(error.message())); });
        window.show();
        QApplication::setActiveWindow(&window);
    }

    template <typename T = QWidget> T* child(const char* name) const {
        T* widget = page->template findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }

    // Types text into a control character by character, as a keyboard would.
    void type(QWidget* target, const QString& text) const {
        target->setFocus();
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
    }
    // Types over the whole text of an edit box.
    void retype(QLineEdit* target, const QString& text) const {
        target->setFocus();
        target->selectAll();
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Sends a key ("Tab", "Shift+Tab", "Return") to whatever has the focus.
    void press(const QString& key) const {
        const QKeyCombination combination = QKeySequence::fromString(key)[0];
        QTest::keyClick(QApplication::focusWidget(), combination.key(),
                        combination.keyboardModifiers());
    }
    void click(const char* button) const { QTest::mouseClick(child(button), Qt::LeftButton); }

    // The names of the controls that `key` reaches one after another from `start`.
    QStringList focusWalk(const char* start, const QString& key, int steps) const {
        child(start)->setFocus();
        QStringList names;
        for (int i = 0; i < steps; ++i) {
            press(key);
            QWidget* focus = QApplication::focusWidget();
            while (focus && focus->objectName().isEmpty())
                focus = focus->parentWidget(); // the editor inside a choice box
            names << (focus ? focus->objectName() : QString());
        }
        return names;
    }

    RecordingDialogs dialogs;
    TestDatabase db;
    DataComponents data;
    QWidget window;
    QLineEdit* outside = nullptr;
    Page* page = nullptr;
};

struct Placement {
    QString name;
    QRect geometry;
    QString caption; // a label's or button's text, a bound control's column
};
