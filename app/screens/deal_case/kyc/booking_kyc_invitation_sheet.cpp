// The client-link sheet.
#include "screens/deal_case/kyc/booking_kyc_invitation_sheet.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_text.h"
#include "platform/clipboard.h"
#include "platform/platform_services.h"
#include "platform/share_service.h"
#include "screens/deal_case/uploads/case_ui.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCoro/QCoroFuture>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTimer>


// The widgets hold nothing lasting: they are drawn from m_state, and create() or an expired link
// changes that state and then calls rebuild(). No clock or id maker is passed, so the state falls
// back to its own. `sheet` is the bottom sheet around this widget; when it is null no events are
// filtered and closeSheet() does nothing.
BookingKycInvitationSheet::BookingKycInvitationSheet(std::int64_t bookingId, BookingKyc record,
                                                     std::shared_ptr<BookingKycRepository> repository,
                                                     ZeltoBottomSheet* sheet, QWidget* parent)
    : QWidget(parent), m_state(bookingId, std::move(record), std::move(repository)), m_sheet(sheet) {
    setObjectName(QStringLiteral("kyc_invitation_sheet"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setMaximumWidth(560);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(20, 18, 20, 20);
    if (m_sheet != nullptr) {
        // A filter sees events before the watched object handles them, which lets eventFilter()
        // hold back a dismissal.
        m_sheet->installEventFilter(this);
    }
    rebuild();
}

// Returning true swallows the event before m_sheet acts on it. Only events delivered to m_sheet
// itself are checked, and those not held back go on to the base class.
bool BookingKycInvitationSheet::eventFilter(QObject* watched, QEvent* event) {
    // While busy the sheet stays: no dismissal by Escape or a tap outside.
    if (watched == m_sheet && m_state.busy()) {
        if (event->type() == QEvent::MouseButtonPress) {
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Refuses while busy, in line with eventFilter() and the disabled close button. The value handed
// back reflects the invitation held at this moment, so a link that checkExpiry() has dropped
// counts as none.
void BookingKycInvitationSheet::closeSheet() {
    if (m_state.busy()) {
        return;
    }
    if (m_sheet != nullptr) {
        m_sheet->close(QVariant(m_state.invitation().has_value()));
    }
}

// Runs the state's create() and draws twice: once when the request is under way or the email was
// refused, and once when the answer is in.
QCoro::Task<void> BookingKycInvitationSheet::create() {
    if (m_state.busy()) {
        co_return;
    }
    // textEdited reports typing only, so text set from code would not have reached the state;
    // reading the field here covers that. On a retry the state is locked and setEmail() ignores
    // the text, which keeps the first email.
    if (auto* field = findChild<QLineEdit*>(QStringLiteral("kyc_email"))) {
        m_state.setEmail(field->text());
        field->clearFocus();
    }
    // The sheet can be destroyed while the request runs. The callback holds this guarded pointer
    // instead of `this`, so the state can ask whether it still exists before touching its members.
    QPointer<BookingKycInvitationSheet> self(this);
    auto creating = m_state.create([self] { return !self.isNull(); });
    // The state is busy (or shows the field error) by now.
    rebuild();
    // After this wait `this` may be gone, so `self` is tested before rebuild().
    co_await std::move(creating);
    if (self) {
        rebuild();
    }
}

// checkExpiry() returns true only with an invitation present, which is what allows the plain
// dereference further down. When it returns false the invitation is gone, and rebuild() brings
// back the form with the expired message.
void BookingKycInvitationSheet::copyLink() {
    if (!m_state.checkExpiry()) {
        rebuild();
        return;
    }
    auto* clipboard = platform_services::get<platform::Clipboard>();
    if (clipboard == nullptr) {
        common::showAppToast(design::context().copy(QStringLiteral("Could not copy the link. Please try again.")), AppToastType::error);
        return;
    }
    // FullyEncoded keeps the percent-encoding, so spaces or non-ASCII characters in the link
    // cannot break it where it is pasted.
    clipboard->setText(m_state.invitation()->url.toString(QUrl::FullyEncoded));
    common::showAppToast(design::context().copy(QStringLiteral("Customer link copied")), AppToastType::success);
}

// Busy is held for the length of the share call, which blocks a second share, a create and closing
// the sheet. The expiry check comes first because it may drop the link that shareText() reads.
void BookingKycInvitationSheet::shareLink() {
    if (m_state.busy()) {
        return;
    }
    if (!m_state.checkExpiry()) {
        rebuild();
        return;
    }
    m_state.setBusy(true);
    auto* share = platform_services::get<platform::ShareService>();
    // Starting from `unavailable` gives a missing service the same outcome as a share call that
    // throws: the toast pointing to Copy link.
    platform::ShareResult result = platform::ShareResult::unavailable;
    if (share != nullptr) {
        try {
            const auto copy = [](const QString& english) { return design::context().copy(english); };
            result = share->shareText(m_state.shareText(copy), copy(QStringLiteral("Client KYC")));
        } catch (...) {
            result = platform::ShareResult::unavailable;
        }
    }
    // Other results get no toast.
    if (result == platform::ShareResult::unavailable) {
        common::showAppToast(design::context().copy(QStringLiteral("Sharing is unavailable. Use Copy link.")), AppToastType::error);
    } else if (result == platform::ShareResult::copiedToClipboard) {
        common::showAppToast(design::context().copy(QStringLiteral("Customer link copied")), AppToastType::success);
    }
    // The catch above swallows a failed share, so the flow still arrives here and the sheet does
    // not stay locked.
    m_state.setBusy(false);
}

// Replaces the whole content with one drawn from the current state. Since email, role and errors
// live in m_state, they survive the swap; a new input must store its value there too or lose it at
// the next redraw.
void BookingKycInvitationSheet::rebuild() {
    if (m_content != nullptr) {
        // Hidden at once so that old and new content are not seen together, but deleted later,
        // because rebuild() can be running inside a signal from one of these very widgets.
        m_content->hide();
        m_content->deleteLater();
    }
    auto* content = new QWidget(this);
    m_content = content;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const bool busy = m_state.busy();

    auto* header = new QHBoxLayout();
    header->addWidget(case_ui::glyph(QStringLiteral("verified_user"), [] { return design::palette().primaryText; }, 26, content));
    auto* title = page_text::label(design::context().copy(m_state.title()), page_text::Role::heading, content, true);
    title->setObjectName(QStringLiteral("kyc_sheet_title"));
    header->addWidget(title, 1);
    auto* close = case_ui::iconButton(QStringLiteral("close"), design::context().copy(QStringLiteral("Close")), QStringLiteral("kyc_sheet_close"),
                                      content);
    close->setEnabled(!busy);
    connect(close, &KivoIconButton::tapped, this, [this] { closeSheet(); });
    header->addWidget(close);
    column->addLayout(header);

    auto* reference = page_text::label(m_state.record().externalDealId, page_text::Role::caption, content, true);
    // The deal id reads left to right even when the sheet is laid out right to left.
    reference->setLayoutDirection(Qt::LeftToRight);
    column->addWidget(reference, 0, Qt::AlignLeading);

    // Without an invitation the sheet is a form; with one it shows the link's details. The buttons
    // at the bottom split on the same test.
    if (!m_state.invitation()) {
        column->addWidget(page_text::label(design::context().copy(QStringLiteral("Your client verifies this email and completes KYC securely. No broker sign-in is needed.")), page_text::Role::secondary, content, true));
        const QStringList roles = m_state.record().invitationRoles;
        // A choice is offered only from two roles up. With one role, or none, the state's role is
        // shown as plain text; with none listed that is the "buyer" default.
        if (roles.size() >= 2) {
            auto* party = new GlassComboBox(1.0, content);
            party->setInlineLabel(design::context().copy(QStringLiteral("Customer party")));
            party->setObjectName(QStringLiteral("kyc_party"));
            party->setAccessibleName(design::context().copy(QStringLiteral("Customer party")));
            for (const QString& role : roles) {
                party->addItem(design::context().copy(role == QLatin1String("seller") ? QStringLiteral("Seller") : QStringLiteral("Buyer")), role);
            }
            // Each item shows the translated name and carries the raw role as its data. For roles
            // buyer, seller and a current role of seller, findData() gives 1; a role not found
            // gives -1, which max() turns into the first item.
            party->setCurrentIndex(std::max(0, party->findData(m_state.role())));
            party->setEnabled(!m_state.locked() && !busy);
            // Connected after the starting index is set, so filling the box does not call
            // setRole().
            connect(party, &QComboBox::currentIndexChanged, this,
                    [this, party](int) { m_state.setRole(party->currentData().toString()); });
            column->addWidget(party);
        } else {
            const QString label = design::context().copy(m_state.role() == QLatin1String("seller") ? QStringLiteral("Seller") : QStringLiteral("Buyer"));
            auto* party = page_text::label(label, page_text::Role::strong, content, true);
            party->setObjectName(QStringLiteral("kyc_party_label"));
            column->addWidget(party);
        }
        // The field with its label, an at-sign in front and its error under it.
        auto* field = new GlassTextField(design::context().copy(QStringLiteral("Customer email")), QString(), 1.0, content);
        field->setObjectName(QStringLiteral("kyc_email_field"));
        field->setLeadingIcon(QStringLiteral("alternate_email"));
        QLineEdit* email = field->lineEdit();
        email->setObjectName(QStringLiteral("kyc_email"));
        email->setLayoutDirection(Qt::LeftToRight);
        email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
        // Puts back what was typed before the redraw. setText() does not emit textEdited, so this
        // does not feed back into the state.
        email->setText(m_state.email());
        // Once a request id exists the email stays fixed, even after a failure, so a retry sends
        // the same data under the same id.
        email->setReadOnly(m_state.locked() || busy);
        if (const auto& fieldError = m_state.fieldError()) {
            field->setError(design::context().copy(*fieldError));
        }
        connect(email, &QLineEdit::textEdited, this, [this](const QString& text) { m_state.setEmail(text); });
        // Enter takes the same path as the button. The returned task may be dropped: the coroutine
        // keeps running without it, and a second call while busy returns at once.
        connect(email, &QLineEdit::returnPressed, this, [this] { [[maybe_unused]] auto running = create(); });
        column->addWidget(field);
        column->addWidget(page_text::label(design::context().copy(QStringLiteral("This creates a link only. Share it with the named client. Existing verification and "
                                "compliance decisions stay in place.")), page_text::Role::caption, content, true));
    } else {
        // A reference into m_state, good only while the invitation is not reset; nothing in this
        // branch resets it.
        const BookingKycInvitation& invitation = *m_state.invitation();
        column->addWidget(case_ui::glyph(QStringLiteral("link"), [] { return design::palette().primaryText; }, 44, content), 0,
                          Qt::AlignHCenter);
        auto* emailLabel = page_text::label(invitation.customerEmail, page_text::Role::strong, content, true);
        emailLabel->setLayoutDirection(Qt::LeftToRight);
        column->addWidget(emailLabel, 0, Qt::AlignHCenter);
        column->addWidget(page_text::label(design::context().copy(QStringLiteral("Share this private link only with this client. The client must verify the same email.")), page_text::Role::secondary, content, true));
        // The date follows the app's language, not the system's. It is converted to local time
        // before the day is taken: 22:30 UTC on 3 May reads as 4 May at UTC+3.
        const QLocale locale(DesignContext::instance().isArabic() ? QLocale::Arabic : QLocale::English);
        auto* expiry = page_text::label(design::context().copy(QStringLiteral("Link expires")) + QStringLiteral(": ") +
                                          locale.toString(invitation.expiresAt.toLocalTime().date(), QLocale::LongFormat), page_text::Role::caption, content, true);
        expiry->setObjectName(QStringLiteral("kyc_expiry"));
        column->addWidget(expiry);
    }

    // Stands outside both branches; after an expiry it appears under the form, as the link has
    // been dropped by then.
    if (const auto& error = m_state.error()) {
        auto* errorLabel = page_text::label(design::context().copy(*error), page_text::Role::danger, content, true);
        errorLabel->setObjectName(QStringLiteral("kyc_sheet_error"));
        column->addWidget(errorLabel);
    }

    if (!m_state.invitation()) {
        auto* row = new QHBoxLayout();
        const QString label = design::context().copy(m_state.createLabel());
        auto* createButton = case_ui::button(label, QStringLiteral("kyc_create"), content, true);
        // "Create secure link" carries the link icon ("Retry link" none); busy: its own small ring and no tap.
        if (!m_state.error()) {
            createButton->setIcon(QStringLiteral("link"));
        }
        createButton->setBusyShown(busy);
        createButton->setRequestedHeight(48);
        // Not tied to the button: the sheet redraws (and drops the button) while the request runs.
        createButton->setSyncAction([this] { [[maybe_unused]] auto running = create(); });
        row->addWidget(createButton, 1);
        column->addLayout(row);
    } else {
        auto* row = new QHBoxLayout();
        auto* share = case_ui::button(design::context().copy(QStringLiteral("Share link")), QStringLiteral("kyc_share"), content, true);
        share->setIcon(QStringLiteral("share"));
        share->setRequestedHeight(46);
        share->setButtonEnabled(!busy);
        // Waits for the next turn of the event loop, so the button's own tap handling is finished
        // before the action can redraw the sheet and discard the button. With `this` as context,
        // the call is dropped if the sheet is destroyed first.
        share->setSyncAction([this] { QTimer::singleShot(0, this, [this] { shareLink(); }); });
        auto* copyButton = case_ui::button(design::context().copy(QStringLiteral("Copy link")), QStringLiteral("kyc_copy"), content, true);
        copyButton->setOutlineLook(true);
        copyButton->setIcon(QStringLiteral("content_copy"));
        copyButton->setRequestedHeight(46);
        copyButton->setButtonEnabled(!busy);
        copyButton->setSyncAction([this] { QTimer::singleShot(0, this, [this] { copyLink(); }); });
        row->addWidget(share, 1);
        row->addWidget(copyButton, 1);
        column->addLayout(row);
    }
    m_column->addWidget(content);
    // A child created under a parent that is already visible starts hidden, so a redraw has to
    // show it.
    content->show();
}

// `context` is used only to open the sheet, before the wait, so it need not outlive it.
QCoro::Task<std::optional<bool>> showBookingKycInvitationSheet(QWidget* context, std::int64_t bookingId, BookingKyc record,
                                                               std::shared_ptr<BookingKycRepository> repository) {
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.useSafeArea = true;
    options.maxWidth = 560;
    QFuture<QVariant> closed = showZeltoLiquidBottomSheet(
        context,
        [bookingId, record = std::move(record), repository = std::move(repository)](ZeltoBottomSheet* sheet) -> QWidget* {
            // The bottom sheet is both the parent, which owns the widget, and the object the
            // widget closes.
            return new BookingKycInvitationSheet(bookingId, record, repository, sheet, sheet);
        },
        options);
    const QVariant value = co_await closed;
    // closeSheet() passes a bool, and QVariant(false) is still valid. An invalid value therefore
    // means the sheet ended without closeSheet(), which keeps "dismissed" apart from "closed
    // without a link".
    if (!value.isValid()) {
        co_return std::nullopt;
    }
    co_return value.toBool();
}
