#pragma once

#include <QApplication>

// The application object. Every handler of ours runs inside guarded(); should an
// error still reach Qt's event delivery, it is shown in the error report here instead
// of crossing Qt's frames, and the program goes on.
class PellomarApplication : public QApplication {
public:
    PellomarApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
