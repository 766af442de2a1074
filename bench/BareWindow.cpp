// pellomar-bare-window: the yardstick of the start-up benchmark. A bare Qt Widgets window
// with five tabs, a few labels and edit boxes on the first, about the size of Pellomar's;
// it carries the same start-up trace, so both are measured alike.
//
//   pellomar-bare-window [--chinese]
//
// With --chinese its captions and labels are Pellomar's Chinese ones in Pellomar's window
// font (宋体 16 pixels, found through the same substitutes), so that it reads a Chinese
// font as Pellomar must; without it the window is all Latin in Qt's default font.

#include "StartupTrace.h"

#include <QApplication>
#include <QFont>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTabWidget>

int main(int argc, char* argv[]) {
    StartupTrace::mark("libraries");
    QApplication application(argc, argv);
    StartupTrace::mark("QApplication");
    const bool chinese = application.arguments().contains(QStringLiteral("--chinese"));
    QStringList captions{"Study", "Teachers", "Classmates", "Scores", "About"};
    QStringList labels{"Year", "Name", "School", "Tuition", "Grade", "Term"};
    QTabWidget window;
    if (chinese) {
        captions = QStringList{"学习管理", "我的教师", "我的同学", "成绩", "关于"};
        labels = QStringList{"年份:", "姓名:", "学校:", "学费:", "年级:", "学期:"};
        QFont::insertSubstitutions(QStringLiteral("宋体"),
                                   {QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN"),
                                    QStringLiteral("Noto Serif CJK SC"),
                                    QStringLiteral("Noto Sans CJK SC")});
        QFont font(QStringLiteral("宋体"));
        font.setPixelSize(16);
        window.setFont(font);
    }
    window.setWindowTitle(QStringLiteral("Bare"));
    for (const QString& caption : captions)
        window.addTab(new QWidget, caption);
    auto* form = new QFormLayout(window.widget(0));
    for (const QString& label : labels)
        form->addRow(label, new QLineEdit);
    window.resize(590, 470);
    StartupTrace::watchFirstPaint(window);
    window.show();
    StartupTrace::mark("window shown");
    return application.exec();
}
