// The console's Limits and Credits tabs: a form built once (what was typed stays), and the lists below it
// built anew from the state.
#include "kivo/pages/page_kit.h"
#include "screens/ai_chat/admin/chat_admin_controls.h"
#include "screens/ai_chat/admin/chat_admin_rules.h"
#include "screens/ai_chat/admin/chat_admin_tabs.h"
#include "screens/ai_chat/admin/chat_admin_wallet_state.h"
#include "ui/controls/liquid_button.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace chat_admin_tabs {

namespace {

using chat_admin::textOf;

// A scrolling column: the form first, then a part rebuilt on every change.
class FormAndListsTab : public TabPage {
public:
    explicit FormAndListsTab(QWidget* parent) : TabPage(parent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // The page background shows through.
        scroll->viewport()->setAutoFillBackground(false);
        auto* body = new QWidget;
        body->setAutoFillBackground(false);
        m_column = new QVBoxLayout(body);
        m_column->setContentsMargins(0, 4, 0, 12);
        m_column->setSpacing(10);
        scroll->setWidget(body);
        // The scroll area fills its widget's background; the page background shows through instead.
        body->setAutoFillBackground(false);
        layout->addWidget(scroll, 1);
    }

protected:
    [[nodiscard]] QWidget* body() const { return m_column->parentWidget(); }
    [[nodiscard]] QVBoxLayout* column() const { return m_column; }
    // The rebuilt part's fresh column, placed after the form.
    QVBoxLayout* freshLists() {
        if (m_lists != nullptr) {
            m_lists->hide();
            m_lists->deleteLater();
        }
        m_lists = new QWidget(body());
        m_lists->setObjectName(QStringLiteral("adminLists"));
        auto* lists = new QVBoxLayout(m_lists);
        lists->setContentsMargins(0, 0, 0, 0);
        lists->setSpacing(8);
        m_column->insertWidget(m_column->count() - 1, m_lists);
        return lists;
    }

private:
    QVBoxLayout* m_column;
    QWidget* m_lists = nullptr;
};

class LimitsTab final : public FormAndListsTab {
public:
    LimitsTab(std::shared_ptr<ZeltoChatRepository> repository, Say say, QWidget* parent)
        : FormAndListsTab(parent), m_state(std::move(repository), {[this] { refresh(); }, std::move(say)}) {
        setObjectName(QStringLiteral("adminLimits"));
        m_notice = new WarningBanner(QStringLiteral("Message limits are not enforced yet. Set ZELTO_CHAT_LIMITS_ENABLED=1 in "
                                                    "the backend .env to activate (credits are separate)."),
                                     body());
        column()->addWidget(m_notice);
        SectionCard* form = admin_controls::rowCard(body());
        form->addWidget(admin_controls::text(QStringLiteral("Add / update limit"), page_text::Role::heading, form));
        QPointer<LimitsTab> self(this);
        form->addWidget(admin_controls::dropdownRow(QStringLiteral("Scope"), m_state.scope,
                                                    {QStringLiteral("global"), QStringLiteral("user")},
                                                    [self](const QString& chosen) {
                                                        if (self) {
                                                            self->m_state.scope = chosen;
                                                            self->m_userId->setVisible(chosen == QLatin1String("user"));
                                                        }
                                                    },
                                                    form));
        m_userId = admin_controls::field(QStringLiteral("User ID"), m_state.userId, form);
        m_userId->setInputMethodHints(Qt::ImhDigitsOnly);
        m_userId->hide();
        form->addWidget(m_userId);
        auto* pair = new QHBoxLayout;
        m_daily = admin_controls::field(QStringLiteral("Daily (0=∞)"), m_state.daily, form);
        m_monthly = admin_controls::field(QStringLiteral("Monthly (0=∞)"), m_state.monthly, form);
        m_daily->setInputMethodHints(Qt::ImhDigitsOnly);
        m_monthly->setInputMethodHints(Qt::ImhDigitsOnly);
        pair->addWidget(m_daily, 1);
        pair->addWidget(m_monthly, 1);
        form->body()->addLayout(pair);
        form->addWidget(admin_controls::switchRow(QStringLiteral("Enabled"), m_state.enabled, [self](bool on) {
            if (self) {
                self->m_state.enabled = on;
            }
        }, form));
        m_save = admin_controls::button(QStringLiteral("Save"), true, [self] {
            if (self) {
                self->save();
            }
        }, form);
        form->body()->addWidget(m_save, 0, Qt::AlignRight);
        column()->addWidget(form);
        m_form = form;
        m_heading = admin_controls::text(QStringLiteral("Configured limits"), page_text::Role::heading, body());
        column()->addWidget(m_heading);
        column()->addStretch(1);
        refresh();
        m_state.load();
    }
    // The Limits tab has no pull-down: the page's refresh (its desktop form) leaves it as it is.
    void reload() override {}

private:
    void save() {
        m_state.userId = m_userId->text();
        m_state.daily = m_daily->text();
        m_state.monthly = m_monthly->text();
        m_state.save();
    }

    void refresh() {
        m_notice->setVisible(!m_state.loading() && !m_state.failed() && !m_state.enforced());
        // While the limits load, the loading view stands alone (the form keeps what was typed).
        m_form->setVisible(!m_state.loading());
        m_heading->setVisible(!m_state.loading());
        QVBoxLayout* lists = freshLists();
        QWidget* holder = lists->parentWidget();
        if (m_state.loading()) {
            lists->addWidget(admin_controls::loadingView(holder));
            return;
        }
        QPointer<LimitsTab> self(this);
        if (m_state.failed()) {
            lists->addWidget(admin_controls::failure(QStringLiteral("Could not load the limits."), [self] {
                if (self) {
                    self->m_state.load();
                }
            }, holder));
        } else if (m_state.limits().isEmpty()) {
            lists->addWidget(admin_controls::centerNote(QStringLiteral("No limits (unlimited)."), holder));
        }
        for (const boost::json::object& limit : m_state.limits()) {
            SectionCard* card = admin_controls::rowCard(holder);
            auto* line = new QHBoxLayout;
            const QString text = chat_admin::limitRowText(limit);
            line->addWidget(admin_controls::text(text, page_text::Role::body, card), 1);
            // A green check circle when the limit is on, a faint minus circle otherwise.
            const bool on = chat_admin::limitEnabled(limit);
            const page_text::Role tone = on ? page_text::Role::success : page_text::Role::small;
            line->addWidget(admin_controls::icon(on ? QStringLiteral("check_circle") : QStringLiteral("remove_circle_outline"),
                                                 [tone] { return page_text::color(tone); }, card),
                            0, Qt::AlignVCenter);
            card->body()->addLayout(line);
            card->setAccessibleName(text);
            card->setAccessibleDescription(on ? QStringLiteral("enabled") : QStringLiteral("disabled"));
            lists->addWidget(card);
        }
    }

    ChatAdminLimitsState m_state;
    WarningBanner* m_notice = nullptr;
    QWidget* m_form = nullptr;
    QWidget* m_heading = nullptr;
    QLineEdit* m_userId = nullptr;
    QLineEdit* m_daily = nullptr;
    QLineEdit* m_monthly = nullptr;
    ZeltoLiquidButton* m_save = nullptr;
};

class CreditsTab final : public FormAndListsTab {
public:
    CreditsTab(std::shared_ptr<ZeltoChatRepository> repository, Say say, QWidget* parent)
        : FormAndListsTab(parent), m_state(std::move(repository), {[this] { refresh(); }, std::move(say)}) {
        setObjectName(QStringLiteral("adminCredits"));
        SectionCard* form = admin_controls::rowCard(body());
        form->addWidget(admin_controls::text(QStringLiteral("Grant credits"), page_text::Role::heading, form));
        auto* pair = new QHBoxLayout;
        m_userId = admin_controls::field(QStringLiteral("User ID"), m_state.userId, form);
        m_credits = admin_controls::field(QStringLiteral("Credits"), m_state.credits, form);
        m_userId->setInputMethodHints(Qt::ImhDigitsOnly);
        m_credits->setInputMethodHints(Qt::ImhDigitsOnly);
        pair->addWidget(m_userId, 1);
        pair->addWidget(m_credits, 1);
        form->body()->addLayout(pair);
        QPointer<CreditsTab> self(this);
        m_grant = admin_controls::button(QStringLiteral("Grant"), true, [self] {
            if (self) {
                self->m_state.userId = self->m_userId->text();
                self->m_state.credits = self->m_credits->text();
                self->m_state.grant();
            }
        }, form);
        form->body()->addWidget(m_grant, 0, Qt::AlignRight);
        column()->addWidget(form);
        m_form = form;
        column()->addStretch(1);
        refresh();
        m_state.load();
    }
    void reload() override { m_state.load(); }

private:
    void refresh() {
        m_grant->setButtonEnabled(!m_state.granting());
        m_form->setVisible(!m_state.loading());
        QVBoxLayout* lists = freshLists();
        QWidget* holder = lists->parentWidget();
        if (m_state.loading()) {
            lists->addWidget(admin_controls::loadingView(holder));
            return;
        }
        QPointer<CreditsTab> self(this);
        if (m_state.failed()) {
            lists->addWidget(admin_controls::failure(QStringLiteral("Could not load the wallets and the ledger."), [self] {
                if (self) {
                    self->m_state.load();
                }
            }, holder));
        }
        lists->addWidget(admin_controls::text(QStringLiteral("Wallets"), page_text::Role::heading, holder));
        const auto wallets = m_state.wallets();
        if (wallets.isEmpty() && !m_state.failed()) {
            lists->addWidget(admin_controls::centerNote(QStringLiteral("No wallets yet."), holder));
        }
        for (const boost::json::object& wallet : wallets) {
            SectionCard* card = admin_controls::rowCard(holder);
            auto* line = new QHBoxLayout;
            const QString user = QStringLiteral("User #") + textOf(wallet, "user_id");
            const QString balance = textOf(wallet, "balance") + QStringLiteral(" cr");
            line->addWidget(admin_controls::text(user, page_text::Role::body, card), 1);
            line->addWidget(admin_controls::text(balance, page_text::Role::strong, card));
            card->body()->addLayout(line);
            card->setObjectName(QStringLiteral("wallet ") + textOf(wallet, "user_id"));
            card->setAccessibleName(user + QStringLiteral(": ") + balance);
            lists->addWidget(card);
        }
        lists->addWidget(admin_controls::text(QStringLiteral("Recent ledger"), page_text::Role::heading, holder));
        const auto ledger = m_state.ledger();
        if (ledger.isEmpty() && !m_state.failed()) {
            lists->addWidget(admin_controls::centerNote(QStringLiteral("No activity yet."), holder));
        }
        for (const boost::json::object& entry : ledger) {
            SectionCard* card = admin_controls::rowCard(holder);
            auto* line = new QHBoxLayout;
            const QString text = chat_admin::ledgerLine(entry);
            line->addWidget(page_text::clamped(text, page_text::Role::body, 1, card), 1);
            const auto amount = chat_admin::ledgerAmount(entry);
            QLabel* value = page_text::label(amount.text, amount.negative ? page_text::Role::danger : page_text::Role::success,
                                             card);
            QFont bold = value->font();
            bold.setWeight(QFont::Bold);
            value->setFont(bold);
            value->setObjectName(QStringLiteral("amount"));
            line->addWidget(value);
            card->body()->addLayout(line);
            card->setAccessibleName(text + QStringLiteral(": ") + amount.text);
            lists->addWidget(card);
        }
    }

    ChatAdminCreditsState m_state;
    QWidget* m_form = nullptr;
    QLineEdit* m_userId = nullptr;
    QLineEdit* m_credits = nullptr;
    ZeltoLiquidButton* m_grant = nullptr;
};

}  // namespace

QWidget* makeLimits(std::shared_ptr<ZeltoChatRepository> repository, Say say, QWidget* parent) {
    return new LimitsTab(std::move(repository), std::move(say), parent);
}

QWidget* makeCredits(std::shared_ptr<ZeltoChatRepository> repository, Say say, QWidget* parent) {
    return new CreditsTab(std::move(repository), std::move(say), parent);
}

}  // namespace chat_admin_tabs
