#include "DeclaredFields.h"

#include <QCoreApplication>

namespace {

FieldDef text(const QString& owner, const QString& column, int size, const QString& label,
              int width) {
    return FieldDef{
        owner + column, column,   FieldKind::WideString, size, label, width, true, false,
        QString(),      QString()};
}

FieldDef date(const QString& owner, const QString& column, const QString& label, int width) {
    return FieldDef{owner + column, column, FieldKind::Date, 0,         label,
                    width,          true,   false,           QString(), QString()};
}

FieldDef memo(const QString& owner, const QString& column, const QString& label, int width,
              bool visible) {
    return FieldDef{owner + column, column,  FieldKind::Memo, 0,         label,
                    width,          visible, false,           QString(), QString()};
}

FieldDef number(const QString& owner, const QString& column, FieldKind kind, const QString& label,
                int width) {
    return FieldDef{owner + column, column, kind,  0,         label,
                    width,          true,   false, QString(), QString()};
}

// A number of points: typed with or without 分, refused with a score as the example.
FieldDef points(FieldDef def) {
    def.unit = QStringLiteral("分");
    def.example = QCoreApplication::translate("ScoreFields", "95 or 88.5");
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
    FieldDef ranking = number(o, QStringLiteral("ranking"), FieldKind::Integer,
                              QCoreApplication::translate("ScoreFields", "Ranking"), 6);
    ranking.example = QCoreApplication::translate("ScoreFields", "1 or 12");
    FieldDef year = number(o, QStringLiteral("myyear"), FieldKind::SmallInt,
                           QCoreApplication::translate("ScoreFields", "Year"), 6);
    year.example = QCoreApplication::translate("ScoreFields", "2025");
    // The year and the term show while every term's scores do; the page hides them under
    // one term, whose scores all share them.
    return {
        year,
        text(o, QStringLiteral("term"), 10, QCoreApplication::translate("ScoreFields", "Term"), 6),
        text(o, QStringLiteral("subject"), 20,
             QCoreApplication::translate("ScoreFields", "Subject"), 12),
        text(o, QStringLiteral("exam"), 20, QCoreApplication::translate("ScoreFields", "Exam"), 10),
        points(number(o, QStringLiteral("score"), FieldKind::BCD,
                      QCoreApplication::translate("ScoreFields", "Score"), 8)),
        points(number(o, QStringLiteral("fullmarks"), FieldKind::BCD,
                      QCoreApplication::translate("ScoreFields", "Full marks"), 8)),
        ranking,
        date(o, QStringLiteral("examdate"), QCoreApplication::translate("ScoreFields", "Date"), 12),
        memo(o, QStringLiteral("mymemo"), QCoreApplication::translate("ScoreFields", "Remarks"), 25,
             true),
    };
}

} // namespace DeclaredFields
