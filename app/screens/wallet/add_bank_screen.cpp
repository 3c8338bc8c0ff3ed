// The payout account editor page.
#include "screens/wallet/add_bank_screen.h"
#include "screens/navigation/pushed_pages.h"

#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/scaffolds.h"
#include "screens/auth/access_task_future.h"
#include "screens/wallet/wallet_widgets.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "store/reactive.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>


namespace {

AddBankState::Collaborators withDefaults(AddBankState::Collaborators c, QWidget* page) {
    QPointer<QWidget> self(page);
    if (!c.checkCode) {
        c.checkCode = [self](QString action) -> QCoro::Task<std::optional<payout_requests::PayoutApproval>> {
            return BankSecurityOtpSheet::verify(self, std::move(action));
        };
    }
    return c;
}

}  // namespace

AddBankScreen::AddBankScreen(std::optional<BankHistory> account, AddBankState::Collaborators collaborators,
                             QWidget* parent)
    : QWidget(parent), m_state(std::move(account), withDefaults(std::move(collaborators), this)) {
    setObjectName(QStringLiteral("add_bank_screen"));
    const DesignContext& context = DesignContext::instance();
    setLayoutDirection(context.layoutDirection());
    const bool edit = m_state.editMode();
    const QString title = edit ? design::context().copy("Edit") + QLatin1Char(' ') + design::context().copy("Bank")
                               : design::context().copy("Add bank");
    setAccessibleName(title);

    const wallet_ui::ScrollingPage page = wallet_ui::scrollingPage(this, QMargins(22, 16, 22, 18), 760);
    QWidget* frame = page.frame;
    QVBoxLayout* column = page.column;
    auto* titleRow = new QHBoxLayout();
    titleRow->addWidget(new BackWidget(std::nullopt, frame));
    titleRow->addWidget(page_text::label(title, page_text::Role::heading, frame), 1);
    column->addLayout(titleRow);

    auto* intro = SectionCard::panel(frame, 6, 22);
    intro->setPadding(QMargins(16, 16, 16, 16));
    QVBoxLayout* introLayout = intro->body();
    introLayout->addWidget(page_text::label(edit ? QStringLiteral("Update payout account") : QStringLiteral("Add payout account"), page_text::Role::heading, intro));
    introLayout->addWidget(page_text::label(QStringLiteral("Where Zelto sends your earnings. Keep these details accurate — payouts depend on them."), page_text::Role::caption, intro, true));
    column->addWidget(intro);

    const auto addField = [this](QWidget* box, QVBoxLayout* layout, BankField which, const QString& label,
                                 const QString& objectName, bool upper) {
        auto* field = new GlassTextField(QString(), label, 1.0, box);
        field->setObjectName(objectName);
        field->lineEdit()->setObjectName(objectName + QStringLiteral("_edit"));
        field->lineEdit()->setAccessibleName(label);
        field->setText(m_state.text(which));
        connect(field->lineEdit(), &QLineEdit::textEdited, this, [this, which, field, upper](const QString& text) {
            if (upper && text != text.toUpper()) {
                const int cursor = field->lineEdit()->cursorPosition();
                field->lineEdit()->setText(text.toUpper());
                field->lineEdit()->setCursorPosition(cursor);
            }
            m_state.setText(which, field->lineEdit()->text());
        });
        layout->addWidget(field);
        m_fields.insert(which, field);
    };

    column->addWidget(page_text::label(QStringLiteral("Account details"), page_text::Role::heading, frame));
    auto* details = SectionCard::panel(frame, 6, 22);
    details->setPadding(QMargins(16, 16, 16, 16));
    QVBoxLayout* detailsLayout = details->body();
    detailsLayout->setSpacing(12);
    addField(details, detailsLayout, BankField::bankName, design::context().copy("Bank Name"), QStringLiteral("bank_name"), false);
    addField(details, detailsLayout, BankField::branchName, design::context().copy("Branch name"), QStringLiteral("branch_name"),
             false);
    addField(details, detailsLayout, BankField::accountNo, QStringLiteral("IBAN / Account number"),
             QStringLiteral("account_no"), true);
    addField(details, detailsLayout, BankField::ifscNo, QStringLiteral("IFSC / SWIFT code (optional)"),
             QStringLiteral("ifsc_no"), true);
    column->addWidget(details);

    column->addWidget(page_text::label(QStringLiteral("Contact & status"), page_text::Role::heading, frame));
    auto* status = SectionCard::panel(frame, 6, 22);
    status->setPadding(QMargins(16, 16, 16, 16));
    QVBoxLayout* statusLayout = status->body();
    statusLayout->setSpacing(12);
    addField(status, statusLayout, BankField::mobileNo, QStringLiteral("Contact number (optional)"),
             QStringLiteral("mobile_no"), false);
    m_fields.value(BankField::mobileNo)->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_status = new GlassDropdownField(
        QStringLiteral("Status"),
        {{design::context().copy("Active"), QStringLiteral("Active")}, {design::context().copy("Inactive"), QStringLiteral("Inactive")}},
        QVariant(m_state.statusKey()), 1.0, status);
    m_status->setObjectName(QStringLiteral("bank_status"));
    m_status->setOnChanged([this](const QVariant& value) { m_state.setStatusKey(value.toString()); });
    statusLayout->addWidget(m_status);
    column->addWidget(status);
    column->addWidget(page_text::label(QStringLiteral("For your protection, you'll be asked to confirm a one-time code before this account is saved."), page_text::Role::caption, frame, true));

    m_save = new ZeltoLiquidButton(edit ? design::context().copy("Update") : design::context().copy("Save"), frame);
    m_save->setObjectName(QStringLiteral("bank_save"));
    m_save->setAccessibleName(edit ? design::context().copy("Update") : design::context().copy("Save"));
    m_save->setFill(QColor(0xFFFF5A1F));
    m_save->setRequestedHeight(52);
    m_save->setAction([this] { return access_tasks::toFuture(save()); });
    column->addWidget(m_save);
    column->addStretch(1);

    // Moving on from a field focuses the next one.
    const QList<BankField> chain{BankField::bankName, BankField::branchName, BankField::accountNo, BankField::ifscNo,
                                 BankField::mobileNo};
    for (qsizetype i = 0; i + 1 < chain.size(); ++i) {
        connect(m_fields.value(chain[i])->lineEdit(), &QLineEdit::returnPressed, m_fields.value(chain[i + 1])->lineEdit(),
                qOverload<>(&QWidget::setFocus));
    }


    m_loader = new LoaderWidget(this);
    m_loader->setObjectName(QStringLiteral("add_bank_loader"));
    m_loader->hide();
    reactive::observe(this, [this, edit] {
        const bool busy = app_stores::appStore().isLoading();
        const QString label = busy ? design::context().copy("Loading") : (edit ? design::context().copy("Update") : design::context().copy("Save"));
        m_save->setLabel(label);
        m_save->setAccessibleName(label);
        m_save->setButtonEnabled(!busy);
        m_loader->setVisible(busy);
        if (busy) {
            m_loader->raise();
        }
    });
}

void AddBankScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_loader->setGeometry(rect());
}

void AddBankScreen::showErrors() {
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        m_state.setText(it.key(), it.value()->text());
        const QString error = m_state.error(it.key());
        it.value()->setError(error.isEmpty() ? QString() : design::context().copy(error));
    }
}

QCoro::Task<void> AddBankScreen::save() {
    showErrors();
    auto saving = m_state.save();
    co_await std::move(saving);
}

QCoro::Task<std::optional<SavedBank>> AddBankScreen::open(QWidget* context, std::optional<BankHistory> account) {
    desktop_navigation::ResultPageBuilder build = [account](QWidget* parent, std::function<void(QVariant)> done) -> QWidget* {
        AddBankState::Collaborators collaborators;
        collaborators.finished = [done](SavedBank saved) { done(QVariant(saved.bankName)); };
        return new AddBankScreen(account, std::move(collaborators), parent);
    };
    const QString route = account ? QStringLiteral("Edit Bank") : QStringLiteral("Add bank");
    auto pushed = desktop_navigation::pushForResult(context, std::move(build), route);
    const QVariant value = co_await std::move(pushed);
    if (value.typeId() == QMetaType::QString) {
        co_return SavedBank{value.toString()};
    }
    co_return std::nullopt;
}
