#pragma once

#include <QWidget>

class QPlainTextEdit;

// Placeholder until the page is built: holds Memo1, which start-up fills.
class AboutPage : public QWidget {
    Q_OBJECT
public:
    explicit AboutPage(QWidget* parent = nullptr);
    QPlainTextEdit* memo() const { return memo_; }

private:
    QPlainTextEdit* memo_;
};
