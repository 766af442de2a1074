#pragma once

#include <QWidget>

class DataComponents;

// Placeholder until the page is built.
class StudyPage : public QWidget {
    Q_OBJECT
public:
    explicit StudyPage(DataComponents& data, QWidget* parent = nullptr);
};
