// The withdrawal request page and its success dialog.
#include "screens/wallet/withdraw_request.h"
#include "kivo/pages/page_controls.h"
#include "screens/navigation/pushed_pages.h"

#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "components/price_widget.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/scaffolds.h"
#include "screens/auth/access_task_future.h"
#include "screens/wallet/add_bank_screen.h"
#include "screens/wallet/wallet_widgets.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "store/reactive.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>


namespace {

bool arabic() {
    return DesignContext::instance().isArabic();
}

}  // namespace

WithdrawRequest::WithdrawRequest(double available, std::function<void(bool)> closePage,
                                 WithdrawState::Collaborators collaborators, QWidget* parent)
    : QWidget(parent), m_closePage(std::move(closePage)), m_state(available, [&collaborators, this] {
          WithdrawState::Collaborators c = std::move(collaborators);
          QPointer<QWidget> self(this);
          if (!c.openEditor) {
              c.openEditor = [self](std::optional<BankHistory> account) { return AddBankScreen::open(self, std::move(account)); };
          }
          if (!c.showSuccess) {
              c.showSuccess = [self] {
                  if (!self) {
                      return;
                  }
                  auto* dialog = new SuccessDialog(
                      design::context().copy("Successful"), design::context().copy("Your withdrawal request has been successfully submitted."),
                      self->window());
                  dialog->setAttribute(Qt::WA_DeleteOnClose);
                  QObject::connect(dialog, &QDialog::accepted, self, [self] {
                      if (self) {
                          auto* page = static_cast<WithdrawRequest*>(self.data());
                          if (page->m_closePage) {
                              page->m_closePage(true);
                          }
                      }
                  });
                  dialog->open();
              };
          }
          return c;
      }()) {
    setObjectName(QStringLiteral("withdraw_request"));
    const DesignContext& context = DesignContext::instance();
    setLayoutDirection(context.layoutDirection());
    setAccessibleName(design::context().copy("Withdraw Request"));

    const wallet_ui::ScrollingPage page = wallet_ui::scrollingPage(this, QMargins(16, 16, 16, 14), 760);
    QWidget* frame = page.frame;
    QVBoxLayout* column = page.column;
    auto* titleRow = new QHBoxLayout();
    titleRow->addWidget(new BackWidget(std::nullopt, frame));
    titleRow->addWidget(page_text::label(design::context().copy("Withdraw Request"), page_text::Role::heading, frame), 1);
    column->addLayout(titleRow);

    auto* summary = SectionCard::panel(frame, 6, 22);
    summary->setPadding(QMargins(16, 16, 16, 16));
    auto* summaryLayout = new QHBoxLayout();
    summaryLayout->setContentsMargins(0, 0, 0, 0);
    summary->body()->addLayout(summaryLayout);
    auto* summaryText = new QVBoxLayout();
    summaryText->addWidget(page_text::label(design::context().copy("Available Balance"), page_text::Role::caption, summary));
    QLabel* availableLabel = page_text::label(wallet_ui::price(available), page_text::Role::title, summary);
    availableLabel->setObjectName(QStringLiteral("withdraw_available"));
    summaryText->addWidget(availableLabel);
    summaryLayout->addLayout(summaryText, 1);
    summaryLayout->addWidget(page_text::label(design::context().copy("Withdraw"), page_text::Role::caption, summary));
    column->addWidget(summary);

    column->addWidget(page_text::label(design::context().copy("Enter Amount"), page_text::Role::heading, frame));
    const QString hint = arabic() ? QStringLiteral("مثال: \"3000\"") : QStringLiteral("eg\" 3000\"");
    m_amount = new GlassTextField(QString(), hint, 1.0, frame);
    m_amount->setObjectName(QStringLiteral("withdraw_amount"));
    m_amount->lineEdit()->setAccessibleName(design::context().copy("Enter Amount"));
    m_amount->lineEdit()->setObjectName(QStringLiteral("withdraw_amount_edit"));
    m_amount->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(m_amount->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) { m_state.setAmountText(text); });
    auto* amountRow = new QHBoxLayout();
    amountRow->addWidget(page_text::label(QStringLiteral("AED "), page_text::Role::body, frame));
    amountRow->addWidget(m_amount, 1);
    column->addLayout(amountRow);

    auto* method = SectionCard::panel(frame, 6, 22);
    method->setPadding(QMargins(16, 12, 16, 12));
    auto* methodLayout = new QHBoxLayout();
    methodLayout->setContentsMargins(0, 0, 0, 0);
    method->body()->addLayout(methodLayout);
    auto* methodText = new QVBoxLayout();
    methodText->addWidget(page_text::label(design::context().copy("Bank"), page_text::Role::heading, method));
    methodText->addWidget(page_text::label(design::context().copy("IBAN payout"), page_text::Role::caption, method));
    methodLayout->addLayout(methodText, 1);
    methodLayout->addWidget(page_text::label(design::context().copy("Default"), page_text::Role::caption, method));
    column->addWidget(method);

    auto* bankHead = new QHBoxLayout();
    bankHead->addWidget(page_text::label(design::context().copy("Choose Bank"), page_text::Role::heading, frame), 1);
    auto* addBank = page_buttons::secondary(design::context().copy("Add bank"), QStringLiteral("withdraw_add_bank"), frame, 0);
    addBank->setAction([this] { return access_tasks::toFuture(m_state.addBank()); });
    bankHead->addWidget(addBank);
    column->addLayout(bankHead);
    m_picker = new QComboBox(frame);
    m_picker->setObjectName(QStringLiteral("withdraw_bank_picker"));
    m_picker->setAccessibleName(design::context().copy("Choose Bank"));
    m_picker->setPlaceholderText(arabic() ? QStringLiteral("مثال: \"البنك المركزي الوطني\"")
                                          : QStringLiteral("eg\" central national bank\""));
    m_picker->setMaxVisibleItems(8);
    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) {
            m_state.select(m_picker->itemData(index).toLongLong());
        }
    });
    column->addWidget(m_picker);
    m_accountError = page_text::label(QString(), page_text::Role::caption, frame);
    m_accountError->setObjectName(QStringLiteral("withdraw_bank_error"));
    page_text::setColor(m_accountError, wallet_ui::lockedColour());
    m_accountError->hide();
    column->addWidget(m_accountError);

    m_withdraw = new ZeltoLiquidButton(design::context().copy("Withdraw"), frame);
    m_withdraw->setObjectName(QStringLiteral("withdraw_submit"));
    m_withdraw->setAccessibleName(design::context().copy("Withdraw"));
    m_withdraw->setFill(QColor(0xFFFF5A1F));
    m_withdraw->setRequestedHeight(48);
    m_withdraw->setAction([this] { return access_tasks::toFuture(withdraw()); });
    column->addWidget(m_withdraw);
    QLabel* footer = page_text::label(design::context().copy("Available Balance") + QStringLiteral(": ") + wallet_ui::price(available), page_text::Role::caption, frame);
    footer->setAlignment(Qt::AlignCenter);
    column->addWidget(footer);
    column->addStretch(1);

    m_loader = new LoaderWidget(this);
    m_loader->setObjectName(QStringLiteral("withdraw_loader"));
    m_loader->setAccessibleName(design::context().copy("Loading"));
    m_loader->hide();
    reactive::observe(this, [this] {
        const bool busy = app_stores::appStore().isLoading();
        m_loader->setVisible(busy);
        if (busy) {
            m_loader->raise();
        }
    });

    m_state.setOnChanged([this] { refreshAccounts(); });
    [[maybe_unused]] auto loading = m_state.loadAccounts();
}

void WithdrawRequest::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_loader->setGeometry(rect());
}

void WithdrawRequest::refreshAccounts() {
    m_picker->clear();
    int selectedIndex = -1;
    for (const BankHistory& account : m_state.accounts()) {
        m_picker->addItem(account.bankName, QVariant::fromValue<qlonglong>(account.id));
        if (m_state.selected() && m_state.selected()->id == account.id) {
            selectedIndex = m_picker->count() - 1;
        }
    }
    m_picker->setCurrentIndex(selectedIndex);
    if (m_state.selected()) {
        m_accountError->hide();
    }
}

QCoro::Task<void> WithdrawRequest::withdraw() {
    const bool isArabic = arabic();
    const formats::PriceSettings price = price_display::settings();
    m_state.setAmountText(m_amount->text());
    m_amount->setError(WithdrawState::amountError(m_amount->text(), m_state.available(), isArabic, price));
    const QString accountError = m_state.accountError(isArabic);
    m_accountError->setText(accountError);
    m_accountError->setAccessibleName(accountError);
    m_accountError->setVisible(!accountError.isEmpty());
    auto submitting = m_state.submit(isArabic, price);
    (void)co_await std::move(submitting);
}

QCoro::Task<bool> WithdrawRequest::open(QWidget* context, double available) {
    desktop_navigation::ResultPageBuilder build = [available](QWidget* parent, std::function<void(QVariant)> done) -> QWidget* {
        return new WithdrawRequest(available, [done](bool submitted) { done(QVariant(submitted)); }, {}, parent);
    };
    auto pushed = desktop_navigation::pushForResult(context, std::move(build), QStringLiteral("Withdraw Request"));
    const QVariant value = co_await std::move(pushed);
    co_return value.typeId() == QMetaType::Bool && value.toBool();
}

SuccessDialog::SuccessDialog(const QString& title, const QString& message, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("success_dialog"));
    setModal(true);
    setWindowTitle(title);
    setAccessibleName(title);
    setLayoutDirection(DesignContext::instance().layoutDirection());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    QLabel* heading = page_text::label(title, page_text::Role::heading, this);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    QLabel* text = page_text::label(message, page_text::Role::caption, this, true);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    auto* done = new ZeltoLiquidButton(design::context().copy("Done"), this);
    done->setObjectName(QStringLiteral("success_done"));
    done->setAccessibleName(design::context().copy("Done"));
    done->setFill(QColor(0xFFFF5A1F));
    done->setRequestedHeight(40);
    done->setSyncAction([this] { accept(); });
    column->addWidget(done, 0, Qt::AlignHCenter);
}

void SuccessDialog::keyPressEvent(QKeyEvent* event) {
    // Only Done closes it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
