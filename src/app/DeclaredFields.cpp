#include "DeclaredFields.h"

#include <QCoreApplication>

namespace {

FieldDef text(const QString& owner, const QString& column, int size, const QString& label,
              int width) {
    return FieldDef{owner + column, column, FieldKind::WideString, size, label, width, true, false};
}

FieldDef date(const QString& owner, const QString& column, const QString& label, int width) {
    return FieldDef{owner + column, column, FieldKind::Date, 0, label, width, true, false};
}

FieldDef memo(const QString& owner, const QString& column, const QString& label, int width,
              bool visible) {
    return FieldDef{owner + column, column, FieldKind::Memo, 0, label, width, visible, false};
}

FieldDef number(const QString& owner, const QString& column, FieldKind kind, const QString& label,
                int width) {
    return FieldDef{owner + column, column, kind, 0, label, width, true, false};
}

FieldDef hidden(FieldDef def) {
    def.visible = false;
    return def;
}

} // namespace

namespace DeclaredFields {

std::vector<FieldDef> teachTable() {
    const QString o = QStringLiteral("teachADOTable");
    return {
        text(o, QStringLiteral("name"), 50, QStringLiteral("姓名"), 10),
        text(o, QStringLiteral("sex"), 2, QStringLiteral("性别"), 0),
        text(o, QStringLiteral("lecture"), 50, QStringLiteral("所教课程"), 10),
        text(o, QStringLiteral("school"), 50, QStringLiteral("学校"), 10),
        text(o, QStringLiteral("telephone"), 50, QStringLiteral("电话"), 20),
        text(o, QStringLiteral("address"), 50, QStringLiteral("地址"), 30),
        text(o, QStringLiteral("email"), 50, QString(), 25),
        memo(o, QStringLiteral("mymemo"), QString(), 0, false),
    };
}

std::vector<FieldDef> teachQuery() {
    const QString o = QStringLiteral("teachADOQuery");
    return {
        text(o, QStringLiteral("name"), 50, QStringLiteral("姓名"), 8),
        text(o, QStringLiteral("sex"), 2, QStringLiteral("性别"), 0),
        text(o, QStringLiteral("lecture"), 50, QStringLiteral("所教课程"), 10),
        text(o, QStringLiteral("school"), 50, QStringLiteral("学校"), 0),
        text(o, QStringLiteral("telephone"), 50, QStringLiteral("电话"), 20),
        text(o, QStringLiteral("email"), 50, QString(), 0),
        memo(o, QStringLiteral("mymemo"), QStringLiteral("备注"), 15, true),
        text(o, QStringLiteral("address"), 50, QStringLiteral("地址"), 25),
    };
}

std::vector<FieldDef> mystuTable() {
    const QString o = QStringLiteral("mystuADOTable");
    return {
        text(o, QStringLiteral("name"), 10, QStringLiteral("姓名"), 8),
        text(o, QStringLiteral("sex"), 6, QStringLiteral("性别"), 3),
        date(o, QStringLiteral("birthday"), QStringLiteral("生日"), 0),
        text(o, QStringLiteral("telephone"), 30, QStringLiteral("电话"), 18),
        text(o, QStringLiteral("address"), 50, QStringLiteral("地址"), 30),
        text(o, QStringLiteral("school"), 50, QStringLiteral("学校"), 20),
        text(o, QStringLiteral("class"), 10, QStringLiteral("班级"), 8),
        text(o, QStringLiteral("email"), 50, QString(), 20),
        memo(o, QStringLiteral("mymemo"), QString(), 0, false),
    };
}

std::vector<FieldDef> mystuQuery() {
    const QString o = QStringLiteral("mystuADOQuery");
    return {
        text(o, QStringLiteral("name"), 10, QStringLiteral("姓名"), 0),
        text(o, QStringLiteral("sex"), 6, QStringLiteral("性别"), 4),
        date(o, QStringLiteral("birthday"), QStringLiteral("生日"), 15),
        text(o, QStringLiteral("telephone"), 30, QStringLiteral("电话"), 25),
        text(o, QStringLiteral("address"), 50, QStringLiteral("地址"), 35),
        text(o, QStringLiteral("school"), 50, QStringLiteral("学校"), 30),
        text(o, QStringLiteral("class"), 10, QStringLiteral("班级"), 0),
        text(o, QStringLiteral("email"), 50, QString(), 0),
        memo(o, QStringLiteral("mymemo"), QStringLiteral("备注"), 0, true),
    };
}

std::vector<FieldDef> scoreQuery() {
    const QString o = QStringLiteral("scoreADOQuery");
    return {
        text(o, QStringLiteral("subject"), 20,
             QCoreApplication::translate("ScoreFields", "Subject"), 12),
        text(o, QStringLiteral("exam"), 20, QCoreApplication::translate("ScoreFields", "Exam"), 10),
        number(o, QStringLiteral("score"), FieldKind::BCD,
               QCoreApplication::translate("ScoreFields", "Score"), 8),
        number(o, QStringLiteral("fullmarks"), FieldKind::BCD,
               QCoreApplication::translate("ScoreFields", "Full marks"), 8),
        number(o, QStringLiteral("ranking"), FieldKind::Integer,
               QCoreApplication::translate("ScoreFields", "Ranking"), 6),
        date(o, QStringLiteral("examdate"), QCoreApplication::translate("ScoreFields", "Date"), 12),
        memo(o, QStringLiteral("mymemo"), QCoreApplication::translate("ScoreFields", "Remarks"), 25,
             true),
        hidden(number(o, QStringLiteral("myyear"), FieldKind::SmallInt, QString(), 0)),
        hidden(text(o, QStringLiteral("term"), 10, QString(), 0)),
    };
}

} // namespace DeclaredFields
