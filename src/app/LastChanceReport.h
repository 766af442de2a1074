#pragma once

#include <QString>

#include <exception>

// The report shown when the main window cannot be built: a box captioned
// "Application Error" naming the error's class, the program file and the message.
// The program ends after it.
namespace LastChanceReport {

// "Exception <class> in module <module> at 00000000.\n<message>" with one "." added
// when the message does not end in one. The address is always 00000000: a raised C++
// error carries no address of where it was raised.
QString text(const QString& className, const QString& moduleName, const QString& message);

// Shows the report for `error` through the dialogs in use.
void show(std::exception_ptr error);

} // namespace LastChanceReport
