// What the sign-in and registration steps share: copy-table look-up, the user's text of a failed
// request, digit filtering of typed numbers, the plain toast and the document file picker.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <exception>

class QLoggingCategory;

namespace auth_step {

// The current language's text for an English copy key.
QString copy(const QString& english);

// The generic "something went wrong" text in the current language.
QString genericError();

// The user's text of a failure: the REST error's message, an API message, else the generic text.
// Unexpected exceptions are logged to `category` after `context`.
QString failureText(const std::exception_ptr& failure, const QLoggingCategory& category, const char* context);

// A phone target for a line of either language: in a first-strong isolate (U+2068 … U+2069), so that
// it keeps its own direction (a number, without a strong letter, reads left to right).
QString isolatedNumber(const QString& target);

// The ASCII digits of `text`, at most `maxLength` of them.
QString digitsOnly(const QString& text, int maxLength);

// A plain toast; an empty or blank text shows nothing.
void plainToast(const QString& text);

// The platform picker for documents (images and PDF); no paths when there is no picker or nothing was picked.
QCoro::Task<QStringList> pickDocuments(bool multiple);

}  // namespace auth_step
