// The payout account list page.
#include "screens/wallet/bank_details.h"
#include "kivo/pages/page_controls.h"
#include "ui/controls/layout_items.h"

#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/scaffolds.h"
#include "locale/formats.h"
#include "screens/auth/access_task_future.h"
#include "screens/wallet/add_bank_screen.h"
#include "screens/wallet/wallet_widgets.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "store/reactive.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QCoro/QCoroSignal>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>


namespace {

QCoro::Task<bool> confirmDeleteDialog(QPointer<QWidget> context) {
    if (!context) {
        co_return false;
    }
    auto* cancel = new ZeltoLiquidButton(design::context().copy("Cancel"));
    cancel->setGlass(true);
    cancel->setObjectName(QStringLiteral("bank_delete_cancel"));
    cancel->setAccessibleName(design::context().copy("Cancel"));
    auto* confirm = new ZeltoLiquidButton(design::context().copy("Delete"));
    confirm->setObjectName(QStringLiteral("bank_delete_confirm"));
    confirm->setAccessibleName(design::context().copy("Delete"));
    confirm->setFill(QColor(0xFFC62828));
    ZeltoLiquidAlertDialog::Content content;
    content.title = design::context().copy("Are you sure want to delete this Bank?");
    content.actions = {cancel, confirm};
    auto* dialog = new ZeltoLiquidAlertDialog(content, context->window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QDialog> guard(dialog);
    cancel->setSyncAction([guard] {
        if (guard) {
            guard->reject();
        }
    });
    confirm->setSyncAction([guard] {
        if (guard) {
            guard->accept();
        }
    });
    dialog->setObjectName(QStringLiteral("bank_delete_dialog"));
    dialog->open();
    const int result = co_await qCoro(dialog, &QDialog::finished);
    co_return result == QDialog::Accepted;
}

}  // namespace

BankDetails::BankDetails(QWidget* parent) : BankDetails(BankDetailsState::Collaborators{}, parent) {}

BankDetailsState::Collaborators BankDetails::withDefaults(BankDetailsState::Collaborators c) {
    QPointer<QWidget> self(this);
    if (!c.checkCode) {
        c.checkCode = [self](QString action) -> QCoro::Task<std::optional<payout_requests::PayoutApproval>> {
            return BankSecurityOtpSheet::verify(self, std::move(action));
        };
    }
    if (!c.confirmDelete) {
        c.confirmDelete = [self] { return confirmDeleteDialog(self); };
    }
    if (!c.openEditor) {
        c.openEditor = [self](std::optional<BankHistory> account) { return AddBankScreen::open(self, std::move(account)); };
    }
    return c;
}

BankDetails::BankDetails(BankDetailsState::Collaborators collaborators, QWidget* parent)
    : QWidget(parent), m_state(withDefaults(std::move(collaborators))) {
    setObjectName(QStringLiteral("bank_details"));
    const DesignContext& context = DesignContext::instance();
    setLayoutDirection(context.layoutDirection());
    setAccessibleName(design::context().copy("Bank List"));

    const wallet_ui::ScrollingPage page = wallet_ui::scrollingPage(this, QMargins(22, 0, 22, 18), 1180);
    m_scroll = page.scroll;
    m_scroll->viewport()->setAutoFillBackground(false);
    QWidget* frame = page.frame;
    QVBoxLayout* column = page.column;
    auto* head = new QHBoxLayout();
    head->addWidget(new BackWidget(std::nullopt, frame));
    head->addWidget(page_text::label(design::context().copy("Bank List"), page_text::Role::heading, frame), 1);
    m_add = page_buttons::secondary(design::context().copy("Add bank"), QStringLiteral("bank_add"), frame, 0);
    m_add->setAction([this] { return access_tasks::toFuture(m_state.openEditor(std::nullopt)); });
    head->addWidget(m_add);
    column->addLayout(head);
    m_list = new QVBoxLayout();
    m_list->setSpacing(14);
    column->addLayout(m_list);
    column->addStretch(1);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value >= m_scroll->verticalScrollBar()->maximum()) {
            m_state.nextPage();
        }
    });
    auto* refresh = new QShortcut(QKeySequence::Refresh, this);
    connect(refresh, &QShortcut::activated, this, [this] { m_state.reload(); });

    m_loader = new LoaderWidget(this);
    m_loader->setObjectName(QStringLiteral("bank_details_loader"));
    m_loader->hide();
    reactive::observe(this, [this] {
        const bool busy = app_stores::appStore().isLoading();
        m_loader->setVisible(busy);
        if (busy) {
            m_loader->raise();
        }
    });
    reactive::observe(this, [this] { m_add->setVisible(BankDetailsState::offersAdd()); });

    m_state.setOnChanged([this] { rebuild(); });
    m_state.open();
}

void BankDetails::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_loader->setGeometry(rect());
}

void BankDetails::rebuild() {
    fill();
    wallet_ui::showAll(m_list);
}

void BankDetails::fill() {
    layout_items::clear(m_list);
    QWidget* parent = m_list->parentWidget();
    switch (m_state.phase()) {
    case BankDetailsState::Phase::waiting: {
        QLabel* loading = page_text::label(design::context().copy("Loading"), page_text::Role::caption, parent, true);
        loading->setObjectName(QStringLiteral("bank_details_loading"));
        m_list->addWidget(loading);
        return;
    }
    case BankDetailsState::Phase::failed: {
        auto* box = SectionCard::panel(parent, 6, 22);
        box->setObjectName(QStringLiteral("bank_details_error"));
        box->setPadding(QMargins(18, 18, 18, 18));
        QVBoxLayout* layout = box->body();
        layout->addWidget(page_text::label(m_state.errorText(), page_text::Role::heading, box));
        auto* retry = page_buttons::secondary(design::context().copy("Reload"), QStringLiteral("bank_details_retry"), box, 0);
        retry->setSyncAction([this] { m_state.retry(); });
        layout->addWidget(retry, 0, Qt::AlignLeading);
        m_list->addWidget(box);
        return;
    }
    case BankDetailsState::Phase::ready:
        break;
    }
    const std::vector<BankHistory> accounts = m_state.accounts();
    if (accounts.empty()) {
        auto* box = SectionCard::panel(parent, 6, 22);
        box->setObjectName(QStringLiteral("bank_details_empty"));
        box->setPadding(QMargins(18, 18, 18, 18));
        QVBoxLayout* layout = box->body();
        layout->addWidget(page_text::label(design::context().copy("No Bank Data Found"), page_text::Role::heading, box));
        layout->addWidget(page_text::label(design::context().copy("You didn't add bank yet"), page_text::Role::caption, box, true));
        m_list->addWidget(box);
        return;
    }
    for (const BankHistory& account : accounts) {
        m_list->addWidget(card(account));
    }
}

QWidget* BankDetails::card(const BankHistory& account) {
    const AppTheme& theme = DesignContext::instance().theme();
    auto* box = SectionCard::panel(m_list->parentWidget(), 6, 24);
    box->setObjectName(QStringLiteral("bank_card"));
    const bool isDefault = BankDetailsState::isDefault(account);
    box->setAccessibleName(account.bankName);
    box->setPadding(QMargins(18, 18, 18, 12));
    QVBoxLayout* column = box->body();
    column->setSpacing(10);
    auto* top = new QHBoxLayout();
    QLabel* name = page_text::label(account.bankName, page_text::Role::heading, box);
    name->setObjectName(QStringLiteral("bank_card_name"));
    top->addWidget(name, 1);
    if (isDefault) {
        QLabel* badge = page_text::label(design::context().copy("Default"), page_text::Role::caption, box);
        badge->setObjectName(QStringLiteral("bank_card_default"));
        page_text::setColor(badge, theme.palette.primaryText);
        top->addWidget(badge);
    }
    column->addLayout(top);
    QLabel* number = page_text::label(formats::bankAccountWidget(account.accountNo), page_text::Role::title, box);
    number->setObjectName(QStringLiteral("bank_card_number"));
    QFont spaced = number->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 2.2);
    number->setFont(spaced);
    column->addWidget(number);
    auto* facts = new QHBoxLayout();
    facts->setSpacing(16);
    const auto fact = [box, facts](const QString& caption, const QString& value, const QString& objectName) {
        auto* pair = new QVBoxLayout();
        pair->addWidget(page_text::label(caption, page_text::Role::caption, box));
        QLabel* text = page_text::label(value, page_text::Role::body, box);
        text->setObjectName(objectName);
        pair->addWidget(text);
        facts->addLayout(pair);
    };
    fact(QStringLiteral("ACCOUNT HOLDER"), BankDetailsState::holderText(account), QStringLiteral("bank_card_holder"));
    if (!account.ifscNo.isEmpty()) {
        fact(QStringLiteral("IFSC / SWIFT"), account.ifscNo, QStringLiteral("bank_card_ifsc"));
    }
    facts->addStretch(1);
    column->addLayout(facts);

    auto* actions = new QHBoxLayout();
    if (BankDetailsState::offersSetDefault(account)) {
        auto* button = page_buttons::secondary(design::context().copy("Set as default"), QStringLiteral("bank_card_set_default"), box, 0);
        button->setAction([this, account] { return access_tasks::toFuture(m_state.setDefault(account)); });
        actions->addWidget(button, 1);
    }
    if (BankDetailsState::offersEdit()) {
        auto* button = page_buttons::secondary(design::context().copy("Edit"), QStringLiteral("bank_card_edit"), box, 0);
        button->setAction([this, account] { return access_tasks::toFuture(m_state.openEditor(account)); });
        actions->addWidget(button, 1);
    }
    if (BankDetailsState::offersDelete(account)) {
        auto* button = page_buttons::secondary(design::context().copy("Delete"), QStringLiteral("bank_card_delete"), box, 0);
        button->setTextColor(wallet_ui::lockedColour());
        button->setAction([this, account] { return access_tasks::toFuture(m_state.remove(account)); });
        actions->addWidget(button, 1);
    }
    column->addLayout(actions);
    return box;
}
