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

// Why a request got no answer, as far as the line tells: what a learner can be told about it.
enum class TransportFailure {
    other,           // reset, cut short, a body that cannot be read
    offline,         // no route or no name resolution: the computer is not connected
    unreachable,     // the server refused or did not take the connection
    certificate,     // the server's certificate is not trusted or does not match
    proxyRefused,    // the proxy refused the connection or cannot be reached
    proxyLogin,      // the proxy asks for a login
};

// No answer at all: unknown host, refused or reset connection, TLS failure, cancelled request.
class ConnectionError : public std::runtime_error {
public:
    explicit ConnectionError(const std::string& text, TransportFailure kind = TransportFailure::other)
        : std::runtime_error(text), kind_(kind)
    {
    }
    TransportFailure kind() const { return kind_; }

private:
    TransportFailure kind_;
};

// The caller stopped the request (RequestCancel) before its answer had arrived whole.
class RequestCancelled : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The server accepted the request but did not start answering within the limit, or the line
// stopped moving while the request or its answer was under way.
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
