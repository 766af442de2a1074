#pragma once

#include <QWidget>

class DataComponents;

// Placeholder until the page is built.
class TeachersPage : public QWidget {
    Q_OBJECT
public:
    explicit TeachersPage(DataComponents& data, QWidget* parent = nullptr);
};
