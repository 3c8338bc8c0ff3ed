// The payout account editor page.
#include "screens/wallet/add_bank_screen.h"
#include "screens/navigation/pushed_pages.h"

#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/slide_in.h"
#include "screens/navigation/desktop_navigation.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/measure_size.h"
#include "kivo/pages/section_card.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/scaffolds.h"
#include "screens/auth/access_task_future.h"
#include "screens/wallet/wallet_widgets.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "locale/text_direction.h"
#include "store/reactive.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <vector>


namespace {

// Fills in the one-time code check when the caller gave none and leaves the other collaborators as
// they came; AddBankState sets its own defaults for the upload and the toast. The check runs long
// after construction, so it holds the page by QPointer, which turns null if the page is deleted.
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

// Builds the page once; later changes come through the two observers and placeChrome(). The cards
// go into the scrolling column, while the app bar, the save panel and the loader are direct
// children of the page outside its layout, so they stay put while the column scrolls. m_state is
// ready before the body runs, because the title and the fields read it.
AddBankScreen::AddBankScreen(std::optional<BankHistory> account, AddBankState::Collaborators collaborators,
                             QWidget* parent)
    : QWidget(parent), m_state(std::move(account), withDefaults(std::move(collaborators), this)) {
    setObjectName(QStringLiteral("add_bank_screen"));
    const DesignContext& context = DesignContext::instance();
    setLayoutDirection(context.layoutDirection());
    const bool edit = m_state.editMode();
    const QString title = edit ? context.pick(QStringLiteral("Edit"), QStringLiteral("تعديل")) + QLatin1Char(' ') +
                                     context.pick(QStringLiteral("Bank"), QStringLiteral("البنك"))
                               : context.pick(QStringLiteral("Add bank"), QStringLiteral("إضافة بنك"));
    setAccessibleName(title);

    // The page stands on the app canvas, which holds the scrolling column.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_canvas = new ZeltoAppCanvas(this);
    m_canvas->setObjectName(QStringLiteral("add_bank_canvas"));
    outer->addWidget(m_canvas);
    // The content keeps the save panel's room (120) free below it.
    const wallet_ui::ScrollingPage page = wallet_ui::scrollingPage(m_canvas, QMargins(16, 0, 16, 120), 760);
    page.scroll->viewport()->setAutoFillBackground(false);
    // The scroll area fills its content with the window colour; the canvas shows through instead.
    page.scroll->widget()->setAutoFillBackground(false);
    QWidget* frame = page.frame;
    QVBoxLayout* column = page.column;
    // An empty block at the top of the column. The app bar floats over the page and takes no room
    // in the layout, so without this the intro card would start underneath it.
    m_headerSpace = new QWidget(frame);
    m_headerSpace->setObjectName(QStringLiteral("add_bank_header_space"));
    column->addWidget(m_headerSpace);

    GlassAppBar::Config bar;
    bar.icon = QStringLiteral("account_balance_wallet");
    bar.title = title;
    bar.showBack = true;
    bar.canGoBack = true;
    bar.onBack = [self = QPointer<QWidget>(this)] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    };
    m_bar = new GlassAppBar(bar, this);
    m_bar->setObjectName(QStringLiteral("add_bank_app_bar"));
    // The header's height after layout goes to the shared header height (only when it changed), and the
    // content starts below it.
    new MeasureSize(m_bar, [](const QSizeF& size) {
        if (size.height() != dashboardOverlayHeaderHeight()) {
            setDashboardOverlayHeaderHeight(size.height());
        }
    });
    reactive::observe(this, [this] {
        const double measured = dashboardOverlayHeaderHeightObservable().get();
        // 72 stands in until a height has been measured. The bar sits 8 from the top (see
        // placeChrome), so a bar of 72 ends at 80 and the space of 72 + 16 + 8 = 96 leaves 16
        // below it. A measured 80.4 gives 104.4, rounded to 104.
        m_headerSpace->setFixedHeight(static_cast<int>(std::lround((measured > 0 ? measured : 72) + 16 + 8)));
    });

    // The column's blocks from top to bottom; a block's index here is its number in the slide-in
    // at the end.
    std::vector<QWidget*> parts;
    auto* intro = SectionCard::panel(frame, 6, 22);
    intro->setObjectName(QStringLiteral("add_bank_intro"));
    intro->setPadding(QMargins(16, 16, 16, 16));
    auto* introRow = new QHBoxLayout();
    introRow->setSpacing(14);
    introRow->addWidget(new RoundTintBadge(QStringLiteral("savings"), [] { return design::palette().primary; }, 46, 24,
                                           0.16, 3.2, intro),
                        0, Qt::AlignTop);
    auto* introTexts = new QVBoxLayout();
    introTexts->setSpacing(4);
    introTexts->addWidget(page_text::label(edit ? QStringLiteral("Update payout account") : QStringLiteral("Add payout account"),
                                           design::theme().text.titleMedium.withSize(17).withWeight(700), intro, true));
    QLabel* introNote = page_text::label(
        QStringLiteral("Where Zelto sends your earnings. Keep these details accurate — payouts depend on them."),
        design::theme().text.bodySmall.withSize(12), intro, true);
    page_text::setColor(introNote, page_text::color(page_text::Role::secondary));
    introTexts->addWidget(introNote);
    introRow->addLayout(introTexts, 1);
    intro->body()->addLayout(introRow);
    column->addWidget(intro);
    parts.push_back(intro);

    // Adds a heading row to the column and to `parts`, so it has its own step in the slide-in. It
    // holds `parts` by reference and must not outlive the constructor.
    const auto sectionTitle = [frame, column, &parts](const char* icon, const QString& text) {
        auto* row = new QWidget(frame);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(4, 6, 4, 0);
        line->setSpacing(8);
        line->addWidget(GlyphView::inRole(QString::fromLatin1(icon), page_text::Role::accent, 20, row), 0, Qt::AlignVCenter);
        line->addWidget(page_text::label(text, page_text::Role::heading, row), 1);
        column->addWidget(row);
        parts.push_back(row);
    };

    // Makes one text field bound to `which`: the state's text goes in, the user's edits go back,
    // and the widget is kept in m_fields for showErrors(), the focus chain and field(). `upper`
    // turns typed text into capitals.
    const auto addField = [this](QWidget* box, QVBoxLayout* layout, BankField which, const QString& label,
                                 const QString& objectName, const char* icon, bool upper) {
        auto* field = new GlassTextField(QString(), label, 1.0, box);
        field->setObjectName(objectName);
        field->setTrailingIcon(QString::fromLatin1(icon));
        field->lineEdit()->setObjectName(objectName + QStringLiteral("_edit"));
        field->lineEdit()->setAccessibleName(label);
        // The typed text starts at the language's start edge whatever its script (a Latin bank name,
        // the IBAN and the number at the right in Arabic), each text read in its own direction.
        field->lineEdit()->setAlignment(text_direction::startEdge(DesignContext::instance().layoutDirection()) |
                                        Qt::AlignVCenter);
        // Filling in a loaded account does not write back to the state, as textEdited reports only
        // the user's edits. The stored text is shown as it is; capitals apply from the first edit.
        field->setText(m_state.text(which));
        connect(field->lineEdit(), &QLineEdit::textEdited, this, [this, which, field, upper](const QString& text) {
            // setText moves the cursor to the end, so its place is kept and put back. Typing "x"
            // after the 2 in "GB29" gives "GB2x9" with the cursor at 4, then "GB2X9" with the
            // cursor still at 4. setText does not emit textEdited, so this does not call itself.
            if (upper && text != text.toUpper()) {
                const int cursor = field->lineEdit()->cursorPosition();
                field->lineEdit()->setText(text.toUpper());
                field->lineEdit()->setCursorPosition(cursor);
            }
            // Read from the field again, because `text` is still the version before the capitals.
            m_state.setText(which, field->lineEdit()->text());
        });
        layout->addWidget(field);
        m_fields.insert(which, field);
    };

    sectionTitle("account_balance", QStringLiteral("Account details"));
    auto* details = SectionCard::panel(frame, 6, 22);
    details->setObjectName(QStringLiteral("add_bank_details"));
    details->setPadding(QMargins(16, 16, 16, 16));
    QVBoxLayout* detailsLayout = details->body();
    detailsLayout->setSpacing(12);
    addField(details, detailsLayout, BankField::bankName, context.pick(QStringLiteral("Bank Name"), QStringLiteral("اسم البنك")),
             QStringLiteral("bank_name"), "account_balance", false);
    addField(details, detailsLayout, BankField::branchName,
             context.pick(QStringLiteral("Branch name"), QStringLiteral("اسم الفرع")), QStringLiteral("branch_name"), "person",
             false);
    addField(details, detailsLayout, BankField::accountNo, QStringLiteral("IBAN / Account number"),
             QStringLiteral("account_no"), "numbers", true);
    addField(details, detailsLayout, BankField::ifscNo, QStringLiteral("IFSC / SWIFT code (optional)"),
             QStringLiteral("ifsc_no"), "code", true);
    column->addWidget(details);
    parts.push_back(details);

    sectionTitle("settings", QStringLiteral("Contact & status"));
    auto* status = SectionCard::panel(frame, 6, 22);
    status->setObjectName(QStringLiteral("add_bank_status_card"));
    status->setPadding(QMargins(16, 16, 16, 16));
    QVBoxLayout* statusLayout = status->body();
    statusLayout->setSpacing(12);
    addField(status, statusLayout, BankField::mobileNo, QStringLiteral("Contact number (optional)"),
             QStringLiteral("mobile_no"), "phone", false);
    // Asks an on-screen keyboard for the dialling keys; it does not filter what a hardware
    // keyboard types. It has to follow the addField call above, which puts the field into
    // m_fields.
    m_fields.value(BankField::mobileNo)->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // Each option pairs a label in the user's language with an English key. Only the key reaches
    // the state, where fields() compares it with "Active", so choosing "نشط" is still sent as "1".
    m_status = new GlassDropdownField(context.pick(QStringLiteral("Status"), QStringLiteral("الحالة")),
                                      {{context.pick(QStringLiteral("Active"), QStringLiteral("نشط")), QStringLiteral("Active")},
                                       {context.pick(QStringLiteral("Inactive"), QStringLiteral("غير نشط")),
                                        QStringLiteral("Inactive")}},
                                      QVariant(m_state.statusKey()), 1.0, status);
    m_status->setObjectName(QStringLiteral("bank_status"));
    m_status->setOnChanged([this](const QVariant& value) { m_state.setStatusKey(value.toString()); });
    statusLayout->addWidget(m_status);
    column->addWidget(status);
    parts.push_back(status);

    auto* note = new QWidget(frame);
    note->setObjectName(QStringLiteral("add_bank_security_note"));
    auto* noteRow = new QHBoxLayout(note);
    noteRow->setContentsMargins(4, 0, 4, 0);
    noteRow->setSpacing(8);
    noteRow->addWidget(GlyphView::inRole(QStringLiteral("lock"), page_text::Role::secondary, 16, note), 0, Qt::AlignTop);
    QLabel* noteText = page_text::label(
        QStringLiteral("For your protection, you'll be asked to confirm a one-time code before this account is saved."),
        design::theme().text.bodySmall.withSize(12), note, true);
    page_text::setColor(noteText, page_text::color(page_text::Role::secondary));
    noteRow->addWidget(noteText, 1);
    column->addWidget(note);
    parts.push_back(note);
    column->addStretch(1);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        slide_in::play(parts[i], static_cast<int>(i));
    }

    // The save panel, pinned 16 from the sides and 18 from the bottom.
    m_savePanel = SectionCard::panel(this, 0, 24);
    m_savePanel->setObjectName(QStringLiteral("add_bank_save_panel"));
    m_savePanel->setPadding(QMargins(10, 10, 10, 10));
    const QString idle = edit ? context.pick(QStringLiteral("Update"), QStringLiteral("تحديث"))
                              : context.pick(QStringLiteral("Save"), QStringLiteral("حفظ"));
    m_save = new ZeltoLiquidButton(idle, m_savePanel);
    m_save->setObjectName(QStringLiteral("bank_save"));
    m_save->setAccessibleName(idle);
    m_save->setFill(design::palette().primary);
    m_save->setTextColor(design::palette().onPrimary);
    m_save->setRequestedHeight(52);
    m_save->setAction([this] { return access_tasks::toFuture(save()); });
    m_savePanel->body()->addWidget(m_save);

    // Moving on from a field focuses the next one.
    const QList<BankField> chain{BankField::bankName, BankField::branchName, BankField::accountNo, BankField::ifscNo,
                                 BankField::mobileNo};
    // Stops one short of the end, as the contact number has no next field. qOverload<>() picks the
    // setFocus without arguments, since QWidget has two.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i) {
        connect(m_fields.value(chain[i])->lineEdit(), &QLineEdit::returnPressed, m_fields.value(chain[i + 1])->lineEdit(),
                qOverload<>(&QWidget::setFocus));
    }

    m_loader = new LoaderWidget(this);
    m_loader->setObjectName(QStringLiteral("add_bank_loader"));
    m_loader->hide();
    // Follows the app-wide loading flag, which AddBankState::save() raises during the upload, so
    // loading started elsewhere also blocks the button here. It comes after m_save and m_loader
    // are made, since the lambda uses both; `idle` is copied because the constructor's local is
    // gone by later runs.
    reactive::observe(this, [this, idle] {
        const bool busy = main::appStore().isLoading();
        const QString label = busy ? DesignContext::instance().pick(QStringLiteral("Loading"), QStringLiteral("جاري التحميل")) : idle;
        m_save->setLabel(label);
        m_save->setAccessibleName(label);
        m_save->setButtonEnabled(!busy);
        m_loader->setVisible(busy);
        if (busy) {
            // placeChrome() raises the bar and the save panel, so the loader has to be lifted over
            // them when it appears.
            m_loader->raise();
        }
    });
    placeChrome();
}

// Places the overlays by hand, as no layout holds them. On a page 400 wide and 800 high, a panel
// of 72 gets x 16, width 368 and y 800 - 18 - 72 = 710. A page narrower than 32 gives a width of 0
// instead of a negative one.
void AddBankScreen::placeChrome() {
    const int width = std::max(0, this->width() - 32);
    const int barHeight = m_bar->hasHeightForWidth() ? m_bar->heightForWidth(width) : m_bar->sizeHint().height();
    m_bar->setGeometry(16, 8, width, barHeight);
    m_bar->raise();
    const int panelHeight = m_savePanel->sizeHint().height();
    m_savePanel->setGeometry(16, height() - 18 - panelHeight, width, panelHeight);
    m_savePanel->raise();
    m_loader->setGeometry(rect());
    // Raised last to end up above the bar and the panel. While hidden it is left alone, and the
    // loading observer lifts it when it shows.
    if (m_loader->isVisible()) {
        m_loader->raise();
    }
}

void AddBankScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChrome();
}

// Copies each field's text into the state, then shows the state's verdict on it. The copy matters
// because textEdited does not report text set by code, so the state could lag behind the widgets.
// An error that no longer applies is replaced by an empty text.
void AddBankScreen::showErrors() {
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        m_state.setText(it.key(), it.value()->text());
        const QString error = m_state.error(it.key());
        it.value()->setError(error.isEmpty() ? QString() : design::context().copy(error));
    }
}

// Shows the errors first, since the state's save() returns false on an invalid form without saying
// why. That result is dropped here: the toast and `finished` report the outcome. Nothing of the
// page is touched after the wait, because `finished` may close it.
QCoro::Task<void> AddBankScreen::save() {
    showErrors();
    auto saving = m_state.save();
    co_await std::move(saving);
}

// Turns the pushed page's one QVariant answer back into a SavedBank. Of the collaborators only
// `finished` is set, to hand the result to the waiting caller; the others get their defaults.
QCoro::Task<std::optional<SavedBank>> AddBankScreen::open(QWidget* context, std::optional<BankHistory> account) {
    desktop_navigation::ResultPageBuilder build = [account](QWidget* parent, std::function<void(QVariant)> done) -> QWidget* {
        AddBankState::Collaborators collaborators;
        collaborators.finished = [done](SavedBank saved) { done(QVariant(saved.bankName)); };
        return new AddBankScreen(account, std::move(collaborators), parent);
    };
    const QString route = account ? QStringLiteral("Edit Bank") : QStringLiteral("Add bank");
    auto pushed = desktop_navigation::pushForResult(context, std::move(build), route);
    const QVariant value = co_await std::move(pushed);
    // Only a string means a save, and it carries just the bank name. Another value, such as an
    // empty QVariant, becomes nullopt.
    if (value.typeId() == QMetaType::QString) {
        co_return SavedBank{value.toString()};
    }
    co_return std::nullopt;
}
