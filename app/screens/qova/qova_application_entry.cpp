/*
 * Keeps a widget hidden until an asynchronous availability answer is true, then builds its button
 * and note and shows itself. A press goes through open(), which has qova_links launch the
 * application page and blocks further presses for kOpeningGuard. The coroutine, the press handler
 * and the timer each hold a QPointer, because they can run after the widget is gone.
 */
#include "screens/qova/qova_application_entry.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>

// hide() has to come before ask(): an answer that is ready at once can reach showCard() before the
// constructor returns, and a later hide() would undo its show().
QovaApplicationEntry::QovaApplicationEntry(Available available, QWidget* parent, qova_links::Launcher launcher)
    : QWidget(parent), m_launcher(std::move(launcher)) {
    setObjectName(QStringLiteral("qova_application_entry"));
    // Nothing, not even a gap, until the network says applications are open.
    hide();
    (void)ask(QPointer<QovaApplicationEntry>(this), std::move(available));
}

// Static, with arguments by value, so the coroutine frame owns the callable and reaches the widget
// only through `self`. An empty callable, a false answer and an exception all leave the card
// hidden.
QCoro::Task<void> QovaApplicationEntry::ask(QPointer<QovaApplicationEntry> self, Available available) {
    bool open = false;
    try {
        if (available) {
            QCoro::Task<bool> answer = available();
            open = co_await std::move(answer);
        }
    } catch (...) {
        open = false;
    }
    if (self && open) {
        self->showCard();
    }
}

void QovaApplicationEntry::showCard() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(6);
    m_join = new GlassButton(DesignContext::instance().pick(QStringLiteral("Join the QOVA network"), QStringLiteral("انضم إلى شبكة QOVA")), QStringLiteral("person_add"), false, this);
    m_join->setObjectName(QStringLiteral("qova-application-join"));
    QPointer<QovaApplicationEntry> self(this);
    m_join->setOnPressed([self] {
        if (self) {
            self->open();
        }
    });
    column->addWidget(m_join);
    auto* note = page_text::label(DesignContext::instance().pick(QStringLiteral("No ZELTO subscription is needed. Applications are reviewed by ZELTO."), QStringLiteral("لا يلزم اشتراك ZELTO. يراجع فريق ZELTO طلبات الانضمام.")),
                                  page_text::Role::small, this, true);
    note->setAlignment(Qt::AlignHCenter);
    column->addWidget(note);
    show();
}

void QovaApplicationEntry::open() {
    if (m_opening) {
        return;
    }
    // Only the timer clears this, so a failed launch also keeps the button disabled for the full
    // 1000 ms.
    m_opening = true;
    // Null until showCard() has run; open() is public and can be called earlier.
    if (m_join != nullptr) {
        m_join->setEnabled(false);
    }
    const bool opened = qova_links::openApplication({}, {}, m_launcher);
    // The browser takes its time to come up: the button stays disabled meanwhile, so the second press
    // of a double click opens nothing more.
    QPointer<QovaApplicationEntry> self(this);
    m_reopen = appClock().singleShot(kOpeningGuard, [self] {
        if (self) {
            self->m_opening = false;
            if (self->m_join != nullptr) {
                self->m_join->setEnabled(true);
            }
        }
    });
    if (!opened) {
        page_toast::show(DesignContext::instance().pick(QStringLiteral("Unable to open the application. Please try again."), QStringLiteral("تعذر فتح طلب الانضمام. يرجى المحاولة مرة أخرى.")),
                         AppToastType::error);
    }
}
