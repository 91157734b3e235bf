#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

#include <chrono>
#include <memory>

namespace quillora {

// The outcome of work that others may join while it runs (a synchronisation, a status check):
// it settles once, to a value or to a failure, and can be awaited with a time limit while the
// work itself goes on past that limit.
class PendingResult : public QObject {
    Q_OBJECT
public:
    bool isSettled() const { return m_settled; }
    bool failed() const { return m_failed; }
    // The value, or false after a failure.
    bool value() const { return m_value; }

    void resolve(bool value);
    void reject();

    // True once settled; false when `limit` passed first. A negative limit waits without bound.
    QCoro::Task<bool> settledWithin(std::chrono::milliseconds limit);

    // Runs `work` detached and settles with its result or its failure.
    static std::shared_ptr<PendingResult> track(QCoro::Task<bool> work);

signals:
    void settled(bool value);

private:
    bool m_settled = false;
    bool m_failed = false;
    bool m_value = false;
};

} // namespace quillora
