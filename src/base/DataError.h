#pragma once

#include <QString>

#include <exception>

// The one error the data layer raises: a message for the error report, and the
// class name that the last-chance report names.
class DataError : public std::exception {
public:
    explicit DataError(QString message, const char* className = "EDatabaseError");

    // "%s: %s": messages of a component are headed by its name.
    static DataError headed(const QString& componentName, const QString& message);

    const QString& message() const { return message_; }
    const char* className() const { return className_; }
    const char* what() const noexcept override { return utf8_.constData(); }

protected:
    void setMessage(QString message);

private:
    QString message_;
    const char* className_;
    QByteArray utf8_;
};
