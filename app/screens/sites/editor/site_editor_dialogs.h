// The site editor's questions on the liquid alert dialog: a title, a message, an optional form and two
// buttons; dismissing counts as cancel.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

class QWidget;

namespace site_editor_dialogs {

struct Question {
    QString title;    // already in the current language
    QString message;  // already in the current language (empty: none)
    QWidget* form = nullptr;
    QString confirmLabel;
    QString cancelLabel;
    QString objectName;
    bool danger = false;  // the confirm button in red
    bool filled = false;  // the confirm button filled in the primary colour instead of a text button
    // Asked when confirm is pressed: false keeps the dialog open (the form shows why).
    std::function<bool()> accepts;
};

// True only for the confirm button; false at once without a context.
[[nodiscard]] QCoro::Task<bool> ask(QWidget* context, Question question);

// "Discard your unsaved design and SEO changes?" when `unsaved`; true to go on (at once without any).
[[nodiscard]] QCoro::Task<bool> confirmDiscard(QWidget* context, bool unsaved);

}  // namespace site_editor_dialogs
