// pellomar-bare-window: the yardstick of the start-up benchmark. A bare Qt Widgets window
// with five tabs, a few labels and edit boxes on the first, about the size of Pellomar's;
// it carries the same start-up trace, so both are measured alike.
//
//   pellomar-bare-window [--chinese | --study-page]
//
// With --chinese its captions and labels are Pellomar's Chinese ones in Pellomar's window
// font (宋体 16 pixels, found through Pellomar's own substitutes), so that it reads a Chinese
// font as Pellomar must; without it the window is all Latin in Qt's default font.
//
// With --study-page it shows what Pellomar's first window shows, with nothing behind it:
// the menu, the banner in 隶书 29 pixels, the tabs, and the study page's labels, boxes,
// long texts and buttons in their places and fonts, holding the demo file's first term.
// Set against it, Pellomar's start is the program's own cost; set against the others,
// that of the texts it shows.

#include "Appearance.h"
#include "StartupTrace.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The study page as the demo file's first term shows it.
void addStudyPage(QWidget& page) {
    struct Placed {
        const char* text;
        QRect place;
    };
    auto* box = new QScrollArea(&page);
    box->setGeometry(0, 0, 481, 369);
    auto* content = new QWidget(box);
    content->resize(460, 1250);
    const Placed labels[] = {{"年份:", {8, 8, 40, 16}},       {"姓名:", {256, 8, 40, 16}},
                             {"学校:", {8, 36, 40, 16}},      {"学费 :", {320, 36, 48, 16}},
                             {"学校类型:", {8, 67, 72, 16}},  {"年级:", {184, 67, 40, 16}},
                             {"学期:", {320, 67, 40, 16}},    {"课程表:", {8, 120, 56, 16}},
                             {"学期计划:", {8, 392, 72, 16}}, {"学期总结:", {8, 680, 72, 16}},
                             {"假期规划:", {8, 947, 72, 16}}};
    for (const Placed& label : labels)
        (new QLabel(QString::fromUtf8(label.text), content))->setGeometry(label.place);
    const Placed edits[] = {{"2025", {64, 3, 121, 24}},
                            {"李小明", {306, 1, 131, 24}},
                            {"北京市海淀区实验小学", {64, 32, 249, 24}},
                            {"1200", {382, 29, 57, 24}}};
    for (const Placed& edit : edits)
        (new QLineEdit(QString::fromUtf8(edit.text), content))->setGeometry(edit.place);
    const std::pair<QStringList, QRect> choices[] = {
        {{"小学", "初中", "高中"}, {88, 64, 81, 24}},
        {{"四", "一", "二", "三", "五", "六"}, {232, 64, 81, 24}},
        {{"第一", "第二"}, {368, 64, 73, 24}}};
    for (const auto& [items, place] : choices) {
        auto* choice = new QComboBox(content);
        choice->setEditable(true);
        choice->addItems(items);
        choice->setGeometry(place);
    }
    const Placed memos[] = {
        {"周一：语文 数学 英语 体育\n周二：数学 语文 音乐 科学\n周三：英语 数学 美术 语文",
         {8, 136, 449, 249}},
        {"每天阅读半小时，数学口算每天二十题，学会游泳。", {8, 412, 449, 261}},
        {"语文进步明显，数学计算还需细心，英语单词背得很好。", {8, 700, 449, 237}},
        {"去外婆家住两周，读完《西游记》少儿版，练习书法。", {8, 963, 449, 275}}};
    for (const Placed& memo : memos)
        (new QPlainTextEdit(QString::fromUtf8(memo.text), content))->setGeometry(memo.place);
    box->setWidget(content);
    const char* commands[] = {"第一条",   "上一条",   "下一条",   "最后",
                              "新增记录", "编辑记录", "删除记录", "确定"};
    const int tops[] = {24, 56, 88, 116, 144, 176, 208, 240};
    for (int i = 0; i < 8; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(commands[i]), &page);
        button->setFont(Appearance::button());
        button->setGeometry(496, tops[i], 75, 25);
    }
    QFont link = Appearance::window();
    link.setUnderline(true);
    for (const Placed& address : {Placed{"https://pellomar.example.org", {40, 384, 144, 16}},
                                  Placed{"pm@example.org", {424, 384, 112, 16}}}) {
        auto* label = new QLabel(QString::fromUtf8(address.text), &page);
        label->setFont(link);
        label->move(address.place.topLeft());
        label->adjustSize();
    }
}

// Pellomar's first window without the program: menu, banner, tabs and the study page.
void showStudyPage(QWidget& window) {
    window.setFont(Appearance::window());
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto* menu = new QMenuBar(&window);
    menu->addMenu(QStringLiteral("文件(&F)"));
    column->setMenuBar(menu);
    auto* banner = new QLabel(QStringLiteral("    Pellomar"));
    banner->setFont(Appearance::font(QStringLiteral("隶书"), 29));
    auto* whose = new QHBoxLayout(banner);
    whose->addStretch();
    auto* whoseFile = new QLabel(QStringLiteral("李小明 (demo.db)"));
    whoseFile->setFont(Appearance::window());
    whose->addWidget(whoseFile);
    column->addWidget(banner);
    auto* tabs = new QTabWidget;
    for (const char* caption : {"学习管理", "我的教师", "我的同学", "成绩", "关于"})
        tabs->addTab(new QWidget, QString::fromUtf8(caption));
    addStudyPage(*tabs->widget(0));
    column->addWidget(tabs);
}

} // namespace

int main(int argc, char* argv[]) {
    StartupTrace::mark("libraries");
    QApplication application(argc, argv);
    StartupTrace::mark("QApplication");
    const bool studyPage = application.arguments().contains(QStringLiteral("--study-page"));
    const bool chinese = studyPage || application.arguments().contains(QStringLiteral("--chinese"));
    if (chinese)
        Appearance::installSubstitutes();
    QStringList captions{"Study", "Teachers", "Classmates", "Scores", "About"};
    QStringList labels{"Year", "Name", "School", "Tuition", "Grade", "Term"};
    QWidget page;
    QTabWidget tabs;
    QWidget& window = studyPage ? page : static_cast<QWidget&>(tabs);
    if (studyPage) {
        showStudyPage(page);
    } else {
        if (chinese) {
            captions = QStringList{"学习管理", "我的教师", "我的同学", "成绩", "关于"};
            labels = QStringList{"年份:", "姓名:", "学校:", "学费:", "年级:", "学期:"};
            tabs.setFont(Appearance::window());
        }
        for (const QString& caption : captions)
            tabs.addTab(new QWidget, caption);
        auto* form = new QFormLayout(tabs.widget(0));
        for (const QString& label : labels)
            form->addRow(label, new QLineEdit);
    }
    window.setWindowTitle(QStringLiteral("Bare"));
    // Pellomar's pages keep their room: its window grows by the menu bar's height.
    const auto* menu = window.findChild<QMenuBar*>();
    window.resize(590, 470 + (menu ? menu->sizeHint().height() : 0));
    StartupTrace::watchFirstPaint(window);
    window.show();
    StartupTrace::mark("window shown");
    return application.exec();
}
