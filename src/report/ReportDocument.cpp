#include "ReportDocument.h"

QStringList ReportDocument::columns(Kind kind) {
    switch (kind) {
    case Kind::Study:
        return {QStringLiteral("myyear"),      QStringLiteral("name"),
                QStringLiteral("school"),      QStringLiteral("tuition"),
                QStringLiteral("class"),       QStringLiteral("grade"),
                QStringLiteral("term"),        QStringLiteral("schedual"),
                QStringLiteral("startplan"),   QStringLiteral("endsumrize"),
                QStringLiteral("vocationplan")};
    case Kind::Teachers:
        return {QStringLiteral("name"),   QStringLiteral("sex"),       QStringLiteral("lecture"),
                QStringLiteral("school"), QStringLiteral("telephone"), QStringLiteral("address"),
                QStringLiteral("email"),  QStringLiteral("mymemo")};
    case Kind::Classmates:
        return {QStringLiteral("name"),      QStringLiteral("sex"),     QStringLiteral("birthday"),
                QStringLiteral("telephone"), QStringLiteral("address"), QStringLiteral("school"),
                QStringLiteral("class"),     QStringLiteral("email"),   QStringLiteral("mymemo")};
    case Kind::Scores:
        return {QStringLiteral("myyear"),  QStringLiteral("term"),     QStringLiteral("subject"),
                QStringLiteral("exam"),    QStringLiteral("score"),    QStringLiteral("fullmarks"),
                QStringLiteral("ranking"), QStringLiteral("examdate"), QStringLiteral("mymemo")};
    }
    return {};
}

QString ReportDocument::table(Kind kind) {
    switch (kind) {
    case Kind::Study:
        return QStringLiteral("student");
    case Kind::Teachers:
        return QStringLiteral("teacher");
    case Kind::Classmates:
        return QStringLiteral("mystudents");
    case Kind::Scores:
        return QStringLiteral("score");
    }
    return {};
}
