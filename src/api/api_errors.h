#pragma once

// The failures a server call can end with. Callers tell them apart by type: the history restore
// swallows ApiException but must let a lost connection end the synchronisation, so none of these
// derives from another.

#include <stdexcept>
#include <string>

namespace quillora {

// The server answered with a status the operation does not expect.
class ApiException : public std::runtime_error {
public:
    ApiException(std::string message, int statusCode);

    // What was requested, e.g. "/api/stats".
    const std::string& message() const { return message_; }
    int statusCode() const { return statusCode_; }

private:
    std::string message_;
    int statusCode_;
};

// No answer at all: unknown host, refused or reset connection, TLS failure, cancelled request.
class ConnectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The caller stopped the request (RequestCancel) before its answer had arrived whole.
class RequestCancelled : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The server accepted the request but did not start answering within the limit.
class TimeoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An unexpected status on a raw download, where the caller only needs the text and the code.
class UnexpectedStatusError : public std::runtime_error {
public:
    UnexpectedStatusError(const std::string& text, int statusCode)
        : std::runtime_error(text), statusCode_(statusCode)
    {
    }
    int statusCode() const { return statusCode_; }

private:
    int statusCode_;
};

} // namespace quillora
