// What the sign-in and registration steps share.
#include "screens/auth/auth_step_support.h"

#include "locale/app_language.h"
#include "locale/languages.h"
#include "locale/ui_copy.h"
#include "networks/rest_apis.h"
#include "networks/zelto_network_exception.h"
#include "platform/file_picker.h"
#include "platform/platform_services.h"
#include "utils/toast_rules.h"

#include <QLoggingCategory>

namespace auth_step {

// Offers the auth steps stateless helpers for texts, failures, typed digits, toasts and document
// picking. copy() asks for the current language on each call, so a text already fetched does not
// change with the language. failureText() falls back on genericError() when a failure has no text
// meant for the user.
QString copy(const QString& english) {
    return ui_copy::zeltoUiCopy(app_language::currentCode(), english);
}

QString genericError() {
    return main::languages().somethingWentWrong();
}

QString failureText(const std::exception_ptr& failure, const QLoggingCategory& category, const char* context) {
    try {
        // Rethrowing lets the catch clauses choose by type, the specific ones before
        // std::exception. The pointer must hold an exception, as rethrowing a null one is
        // undefined.
        std::rethrow_exception(failure);
    } catch (const ZeltoNetworkException& error) {
        return error.message().isEmpty() ? genericError() : error.message();
    } catch (const rest_apis::ApiMessageError& error) {
        return error.message();
    } catch (const std::exception& error) {
        qCWarning(category) << context << error.what();
        return genericError();
    } catch (...) {
        return genericError();
    }
}

QString isolatedNumber(const QString& target) {
    return QChar(0x2068) + target + QChar(0x2069);
}

QString digitsOnly(const QString& text, int maxLength) {
    QString digits;
    for (const QChar ch : text) {
        // Compares with the ASCII range because QChar::isDigit() would also accept digits of other
        // scripts.
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            digits += ch;
            // The limit is tested after adding, so maxLength has to be at least 1. With 4,
            // "12a345" gives "1234".
            if (digits.size() >= maxLength) {
                break;
            }
        }
    }
    return digits;
}

void plainToast(const QString& text) {
    if (!text.trimmed().isEmpty()) {
        toasts::showPlainToast(text);
    }
}

QCoro::Task<QStringList> pickDocuments(bool multiple) {
    auto* picker = platform_services::get<platform::FilePicker>();
    if (picker == nullptr) {
        co_return QStringList{};
    }
    platform::FilePickOptions options;
    options.nameFilters = {QStringLiteral("Documents (*.jpg *.png *.jpeg *.pdf)")};
    options.allowMultiple = multiple;
    QCoro::Task<QStringList> picking = picker->pickFiles(std::move(options));
    co_return co_await std::move(picking);
}

}  // namespace auth_step
