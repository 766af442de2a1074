#pragma once

#include <QWidget>

class QPlainTextEdit;

// The About page: the slogan picture, the notice line, the contact labels and the About
// text in Memo1. The page has no commands and loads nothing; start-up fills the memo,
// and nothing reads the memo back or writes it anywhere.
class AboutPage : public QWidget {
    Q_OBJECT
public:
    explicit AboutPage(QWidget* parent = nullptr);
    ~AboutPage() override;

    QPlainTextEdit* memo() const;

private:
    QPlainTextEdit* memo_ = nullptr;
};
