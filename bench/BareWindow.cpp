// pellomar-bare-window: the yardstick of the start-up benchmark. A bare Qt Widgets window
// with five tabs, a few labels and edit boxes on the first, about the size of Pellomar's;
// it carries the same start-up trace, so both are measured alike.

#include "StartupTrace.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

int main(int argc, char* argv[]) {
    StartupTrace::mark("libraries");
    QApplication application(argc, argv);
    StartupTrace::mark("QApplication");
    QTabWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    for (const char* caption : {"Study", "Teachers", "Classmates", "Scores", "About"})
        window.addTab(new QWidget, QString::fromLatin1(caption));
    auto* form = new QFormLayout(window.widget(0));
    for (const char* label : {"Year", "Name", "School", "Tuition", "Grade", "Term"})
        form->addRow(QString::fromLatin1(label), new QLineEdit);
    window.resize(590, 470);
    StartupTrace::watchFirstPaint(window);
    window.show();
    StartupTrace::mark("window shown");
    return application.exec();
}
