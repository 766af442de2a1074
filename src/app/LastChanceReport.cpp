/*
 * Turns an exception of any type into one error box. show hands it to describe, which finds its
 * class name and message, and text joins these with the program's file name for the dialog.
 */
#include "LastChanceReport.h"

#include "DataError.h"
#include "Dialogs.h"
#include "SentenceEnd.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace LastChanceReport {

namespace {

struct ErrorDescription {
    QString className;
    QString message;
};

// The C++ type name of the error as written in code ("std::bad_alloc").
QString typeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it
    // fails, the raw type name is shown.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && demangled ? demangled.get() : type.name());
}

// Rethrowing is the way to learn the type behind the pointer, which must not be null. DataError
// comes first to give its own class name; for other standard exceptions typeid sees the real
// object, so a std::bad_alloc caught as std::exception keeps its name.
ErrorDescription describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const DataError& e) {
        return {QString::fromLatin1(e.className()), e.message()};
    } catch (const std::exception& e) {
        return {typeName(typeid(e)), QString::fromLocal8Bit(e.what())};
    } catch (...) {
        return {QStringLiteral("Exception"),
                QCoreApplication::translate("ErrorReport", "Unknown error")};
    }
}

QString programFileName() {
    QString path = QCoreApplication::applicationFilePath();
    // When Qt gives no path the first argument stands in; with neither, the name is empty.
    if (path.isEmpty() && !QCoreApplication::arguments().isEmpty())
        path = QCoreApplication::arguments().constFirst();
    return QFileInfo(path).fileName();
}

} // namespace

QString text(const QString& className, const QString& moduleName, const QString& message) {
    const QString period = SentenceEnd::stop(message, SentenceEnd::Latin::UnlessFullStop);
    return QCoreApplication::translate("LastChanceReport", "Exception %1 in module %2 at %3.\n%4%5")
        .arg(className, moduleName, QStringLiteral("00000000"), message, period);
}

void show(std::exception_ptr error) {
    const ErrorDescription description = describe(error);
    Dialogs::current().error(QCoreApplication::translate("LastChanceReport", "Application Error"),
                             text(description.className, programFileName(), description.message));
}

} // namespace LastChanceReport
