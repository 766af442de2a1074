/*
 * Checks what a screen reader is told about the main window's controls. For each tab it collects
 * the widgets the Tab key can reach, asks Qt's accessibility interface for their names and
 * compares these with the label whose buddy the control is, or with a button's own text. The About
 * page has its own test for the picture and the contact lines, which take no part in the Tab
 * round.
 */
#include "MainWindow.h"
#include "RecordingDialogs.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>

namespace {

// What a screen reader hears of a label: its text without the closing colon.
QString spoken(const QLabel& label) {
    QString text = label.text().trimmed();
    // Takes off both the plain colon and the full-width one (U+FF1A) used in Chinese text, so
    // "Name:" is compared as "Name".
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))
        text.chop(1);
    return text.trimmed();
}

const QLabel* labelOf(const QWidget& control, const QWidget& page) {
    // The buddy is the link between a label and its control, so a label that merely stands beside
    // the control is not found. Without one the result is nullptr.
    for (const QLabel* label : page.findChildren<QLabel*>())
        if (label->buddy() == &control)
            return label;
    return nullptr;
}

// The controls the keyboard reaches: those that take the focus themselves.
QList<QWidget*> focusable(const QWidget& page) {
    QList<QWidget*> result;
    for (QWidget* widget : page.findChildren<QWidget*>()) {
        // A choice box's list lives in a popup of its own, outside the Tab round.
        if (!(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy() ||
            qobject_cast<QScrollBar*>(widget) || widget->window() != page.window())
            continue;
        // A widget with a focus proxy was passed over above because it hands the focus on; the
        // proxy is listed in its own right if it lies on the page.
        result << widget;
    }
    return result;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyControlIsAnnouncedByWhatItHolds_data();
    void everyControlIsAnnouncedByWhatItHolds();
    void theSloganPictureIsDescribed();
};

void AccessibilityTest::everyControlIsAnnouncedByWhatItHolds_data() {
    // The number is the tab's index. The test treats index 4 differently, so a change in the order
    // of the tabs has to be followed here and there.
    QTest::addColumn<int>("page");
    QTest::newRow("study") << 0;
    QTest::newRow("teachers") << 1;
    QTest::newRow("classmates") << 2;
    QTest::newRow("scores") << 3;
    QTest::newRow("About") << 4;
}

void AccessibilityTest::everyControlIsAnnouncedByWhatItHolds() {
    QFETCH(int, page);
    RecordingDialogs dialogs;
    TestDatabase db;
    MainWindow window(db.path());
    // The search below sees only widgets that exist, so the pages are built first.
    window.buildEveryPage();
    const QWidget* sheet = window.findChild<QTabWidget*>()->widget(page);
    const QList<QWidget*> controls = focusable(*sheet);
    QVERIFY(!controls.isEmpty());
    for (QWidget* control : controls) {
        const QString what = control->objectName();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY2(accessible, qPrintable(what));
        const QString name = accessible->text(QAccessible::Name);
        const QLabel* label = labelOf(*control, *sheet);
        const bool holdsText = qobject_cast<QLineEdit*>(control) ||
                               qobject_cast<QPlainTextEdit*>(control) ||
                               qobject_cast<QComboBox*>(control);
        // On the first four tabs a field for text must have a label as its buddy. On the About tab
        // an accessible name of any other origin is enough.
        if (holdsText && page < 4)
            QVERIFY2(label, qPrintable(what + QStringLiteral(" has no label naming it")));
        if (qobject_cast<QComboBox*>(control)) {
            // A choice box is named by its current text; its label comes by the relation.
            bool labelled = false;
            // Each relation pairs an interface with its role; one of them has to lead back to the
            // very label found through the buddy.
            for (const auto& relation : accessible->relations(QAccessible::Label))
                labelled = labelled || relation.first->object() == label;
            QVERIFY2(labelled, qPrintable(what));
            QCOMPARE(control->accessibleName(), spoken(*label));
        } else if (label) {
            QCOMPARE(name, spoken(*label));
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            // A button without a label is announced by its caption, so the two must agree exactly,
            // mnemonic sign included.
            QCOMPARE(name, button->text());
        } else {
            QVERIFY2(!name.isEmpty(), qPrintable(what + QStringLiteral(" has no name")));
        }
    }
}

void AccessibilityTest::theSloganPictureIsDescribed() {
    RecordingDialogs dialogs;
    TestDatabase db;
    MainWindow window(db.path());
    window.aboutPage();
    QWidget* image = window.findChild<QWidget*>(QStringLiteral("Image1"));
    QVERIFY(image);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(image);
    QVERIFY(!accessible->text(QAccessible::Name).isEmpty());
    QVERIFY(accessible->text(QAccessible::Description).contains(QStringLiteral("管理学习")));
    for (const char* name : {"Label35", "Label37", "Label39", "Label40"}) {
        QWidget* contact = window.findChild<QWidget*>(QLatin1String(name));
        QVERIFY2(contact, name);
        const QString spokenText =
            QAccessible::queryAccessibleInterface(contact)->text(QAccessible::Name);
        // The spoken name has to open with the Chinese for "web address" or "e-mail", so that the
        // listener knows the kind of contact before the address is read out.
        QVERIFY2(spokenText.startsWith(QStringLiteral("网址")) ||
                     spokenText.startsWith(QStringLiteral("电子邮件")),
                 qPrintable(spokenText));
    }
}

PELLOMAR_TEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
