/*
 * Turns one restore request into a status the screens can switch on, with exceptions caught and
 * mapped here.
 */
#include "screens/common/account_lookup.h"

#include "api/api_client.h"
#include "api/api_errors.h"
#include "logging/log_categories.h"

#include <QtDebug>

namespace quillora {

// The strings are taken by value because the coroutine outlives the call expression; `api` is a
// reference and must stay alive until the task ends.
QCoro::Task<AccountLookup> lookUpAccount(ApiClient& api, std::string birthDate, std::string phone)
{
    try {
        std::optional<RestoredAccount> account = co_await api.restoreLearner(birthDate, phone);
        if (!account)
            co_return AccountLookup{AccountLookup::Status::NotFound, std::nullopt};
        co_return AccountLookup{AccountLookup::Status::Found, std::move(account)};
    } catch (const ApiException& e) {
        qCWarning(lcNet).noquote() << "account look-up:" << e.what();
        // Of the error codes only 409 is told apart: 409 gives Ambiguous, 500 gives Unreachable.
        co_return AccountLookup{e.statusCode() == 409 ? AccountLookup::Status::Ambiguous
                                                      : AccountLookup::Status::Unreachable,
                                std::nullopt};
    } catch (const std::exception& e) {
        qCWarning(lcNet).noquote() << "account look-up:" << e.what();
        co_return AccountLookup{};
    } catch (...) {
        co_return AccountLookup{};
    }
}

} // namespace quillora
