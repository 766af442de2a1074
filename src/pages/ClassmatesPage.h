#pragma once

#include <QWidget>

class DataComponents;

// Placeholder until the page is built.
class ClassmatesPage : public QWidget {
    Q_OBJECT
public:
    explicit ClassmatesPage(DataComponents& data, QWidget* parent = nullptr);
};
