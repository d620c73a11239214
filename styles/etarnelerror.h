#pragma once

#include <QString>
#include <stdexcept>

// Base of the errors the shared routines raise; message() is the text shown to the user.
class ETarnelError : public std::runtime_error
{
public:
    explicit ETarnelError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
