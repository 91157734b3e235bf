#pragma once

#include <QObject>

#include <memory>

namespace quillora {

// Releases a Qt object from the event loop instead of at once. An exchange's coroutine resumes
// inside its reply's `finished` signal (a time limit or an abort emits it from within
// QNetworkReply::abort()), and Qt goes on using the reply after that signal returns: neither the
// reply nor the manager that owns it may be destroyed during that continuation.
struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

template <typename T> using DeletedLater = std::unique_ptr<T, DeleteLater>;

} // namespace quillora
