#include "AboutPage.h"

#include <QPlainTextEdit>

AboutPage::AboutPage(QWidget* parent) : QWidget(parent), memo_(new QPlainTextEdit(this)) {
    memo_->setObjectName(QStringLiteral("Memo1"));
}
