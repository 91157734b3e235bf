/*
 * Sorts the exception that ended a synchronisation into one of a few causes, and gives the texts
 * to show for it. Both functions that take an exception_ptr rethrow it on the spot, so that
 * ordinary catch clauses can select on its type. The cause found by the first leads to a
 * string-table key through syncFailureKey, while syncFailureDetail reads the exception itself and
 * needs no cause.
 */
#include "sync/sync_failure.h"

#include "api/api_errors.h"
#include "models/json_read.h"

namespace quillora {

SyncFailure classifySyncFailure(const std::exception_ptr& failure)
{
    try {
        // The pointer must hold an exception: rethrowing a null one is undefined behaviour.
        std::rethrow_exception(failure);
    } catch (const ConnectionError& e) {
        switch (e.kind()) {
        case TransportFailure::offline:
            return SyncFailure::offline;
        case TransportFailure::certificate:
            return SyncFailure::certificate;
        case TransportFailure::proxyRefused:
            return SyncFailure::proxyRefused;
        case TransportFailure::proxyLogin:
            return SyncFailure::proxyLogin;
        case TransportFailure::unreachable:
        case TransportFailure::other:
            return SyncFailure::unreachable;
        }
        // Reached only for a kind the switch does not list.
        return SyncFailure::unreachable;
    } catch (const TimeoutError&) {
        return SyncFailure::unreachable;
    } catch (const ApiException& e) {
        // 407 is a proxy asking for a login. It lies in the 4xx range, so it has to be tested
        // before that range turns it into a refusal.
        if (e.statusCode() == 407)
            return SyncFailure::proxyLogin;
        // 404 gives refused and 503 gives serverTrouble, as does a status below 400 that arrives
        // as an error.
        return e.statusCode() >= 400 && e.statusCode() < 500 ? SyncFailure::refused : SyncFailure::serverTrouble;
    } catch (const UnexpectedStatusError& e) {
        return e.statusCode() >= 400 && e.statusCode() < 500 ? SyncFailure::refused : SyncFailure::serverTrouble;
    } catch (const DecodeError&) {
        return SyncFailure::serverTrouble;
    } catch (...) {
        // What none of the types above claimed counts as a local failure, a std::bad_alloc for
        // instance.
        return SyncFailure::local;
    }
}

const char* syncFailureKey(SyncFailure failure)
{
    switch (failure) {
    case SyncFailure::offline:
        return "sync.failure.offline";
    case SyncFailure::unreachable:
        return "sync.failure.unreachable";
    case SyncFailure::certificate:
        return "sync.failure.certificate";
    case SyncFailure::proxyRefused:
        return "sync.failure.proxyRefused";
    case SyncFailure::proxyLogin:
        return "sync.failure.proxyLogin";
    case SyncFailure::refused:
        return "sync.failure.refused";
    case SyncFailure::serverTrouble:
        return "sync.failure.server";
    case SyncFailure::local:
        return "sync.failure.local";
    }
    return "sync.failure.local";
}

std::string syncFailureDetail(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        return e.message() + " answered with status " + std::to_string(e.statusCode());
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace quillora
