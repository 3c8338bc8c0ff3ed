// The platform connections page over its state.
#include "screens/zelto_media/platforms/yevo_platforms_page.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/status_pill.h"
#include "screens/zelto_media/media_hub_kit.h"
#include "screens/zelto_media/yevo_widgets.h"
#include "services/module_controls/module_gate_service.h"
#include "services/social/yevo_oauth_link_service.h"
#include "shell/app_lifecycle.h"
#include "shell/module_gates/module_gate_tap.h"
#include "shell/module_gates/module_gate_views.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>

using namespace yevo_platforms;

namespace {

// The English pattern is translated with its placeholder still in it, and the value goes in
// afterwards; filled in first, each value would need a translation of its own. "Connecting
// {value1}" with "Facebook" becomes "Connecting Facebook" in English.
QString withValue(const QString& english, const char* placeholder, const QString& value) {
    QString text = DesignContext::instance().copy(english);
    text.replace(QLatin1String(placeholder), value);
    return text;
}

// Takes texts that are already translated, as controlPanel passes them. The text column has the
// stretch, so it gets the width the icon leaves.
QWidget* authHint(const QString& icon, const QString& title, const QString& text, QWidget* parent) {
    auto* box = SectionCard::panel(parent, 4, 16);
    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    row->addWidget(new YevoIconTile(icon, 32, 18, box), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->addWidget(page_text::label(title, page_text::Role::strong, box, true));
    texts->addWidget(page_text::label(text, page_text::Role::secondary, box, true));
    row->addLayout(texts, 1);
    box->body()->addLayout(row);
    return box;
}

// A text button; while it takes no press its label is in the muted text colour.
KivoTextButton* textButton(const QString& label, bool usable, QWidget* parent) {
    auto* button = new KivoTextButton(label, parent);
    button->setEnabled(usable);
    if (!usable) {
        // The palette colour is read at the moment of the call, so it is applied now and again
        // whenever the design context changes. The button is the connection's context object, so
        // the connection ends with it when refresh() throws the button away.
        const auto muted = [button] { button->setColor(design::palette().textSecondary); };
        muted();
        QObject::connect(&DesignContext::instance(), &DesignContext::changed, button, muted);
    }
    return button;
}

}  // namespace

// Builds the state, then the frame, then the connections, and only then looks for a held sign-in
// link. That order matters: the signals that link sets off need their receivers in place.
YevoPlatformsPage::YevoPlatformsPage(YevoOverviewData overview, QWidget* parent, std::optional<YevoSources> sources,
                                     std::optional<Config> config)
    : QWidget(parent) {
    setObjectName(QStringLiteral("yevo_platforms"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    YevoSources chosen = sources ? std::move(*sources) : YevoSources::live();
    // A gate check supplied by the caller is kept. The default one asks through this page and
    // holds it by guarded pointer, since the state's coroutines can still be waiting when the page
    // goes.
    if (!chosen.canOpen) {
        chosen.canOpen = [self = QPointer<QWidget>(this)](QString key) { return ZeltoModuleGateTap::canOpen(self, std::move(key)); };
    }
    m_state = new YevoPlatformsState(std::move(overview), std::move(chosen), config ? std::move(*config) : Config::live(), this);

    // The content widget and its column live as long as the page. refresh() replaces just what is
    // inside the column, so the scaffold is built once.
    m_content = new QWidget();
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(14);
    auto* scaffold = new YevoInnerScaffold(QStringLiteral("Platforms"), QStringLiteral("hub"), {m_content}, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);

    // Every state change rebuilds the whole column. No control is updated in place, so anything
    // that must survive a change belongs in the state and not in a widget.
    connect(m_state, &YevoPlatformsState::changed, this, &YevoPlatformsPage::refresh);
    connect(m_state, &YevoPlatformsState::toastRequested, this, [](const QString& message, bool failure) {
        page_toast::show(message, failure ? AppToastType::error : AppToastType::info);
    });
    // The link service and the lifecycle object are shared instances that outlive the page, so
    // their slots reach the state through a guarded pointer.
    QPointer<YevoPlatformsState> state(m_state);
    connect(&YevoOAuthLinkService::instance(), &YevoOAuthLinkService::linkReceived, this, [state](const QUrl& link) {
        if (state) {
            state->handleLink(link);
        }
    });
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this, [state](AppLifecycleState now) {
        if (state && now == AppLifecycleState::resumed) {
            state->applicationResumed();
        }
    });
    // Picks up a link that came in before this page existed. The new state has no attempt yet, so
    // the match rests on the general rules: an app scheme, or a known https host with a sign-in
    // path or parameter.
    const std::optional<QUrl> held = YevoOAuthLinkService::instance().consumeCachedUriWhere([state](const QUrl& link) {
        return state && matchesKnownOAuthCallback(link, state->pendingAttempt(), state->config());
    });
    if (held) {
        m_state->handleLink(*held);
    }
    // The first fill of the column; without a held link no change signal has come to trigger it.
    refresh();
}

QWidget* YevoPlatformsPage::gated(const YevoOverviewData& overview, QWidget* parent) {
    // The page is constructed first and handed to the gate, so its constructor, including the
    // pick-up of a held link, has already run by the time the gate receives it.
    return new ZeltoModuleScreenGate(QString::fromLatin1(kPlatformsKey), new YevoPlatformsPage(overview),
                                      QStringLiteral("Platforms"), parent);
}

void YevoPlatformsPage::refresh() {
    // takeAt() hands over the layout item but not its widget, so both are disposed of here. The
    // widget goes by deleteLater because this often runs inside the tap signal of a button in this
    // very column; deleting at once would destroy the sender in mid-signal. Hiding it keeps the
    // old controls from showing beside the new ones until then.
    while (QLayoutItem* item = m_column->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_column->addWidget(controlPanel(m_content));
    const QString connectKey = QString::fromLatin1(kConnectKey);
    for (const char* platform : {"facebook", "instagram"}) {
        // A hidden key skips the tile altogether, so no empty gate takes up a place and its
        // spacing in the column.
        if (!ZeltoModuleGateService::instance().isHidden(connectKey)) {
            m_column->addWidget(new ZeltoModuleGate(connectKey, tile(QString::fromLatin1(platform), nullptr), m_content));
        }
    }
    // The loader lies over the page, outside the column, so the rebuild above does not touch it
    // and it is brought into line separately.
    syncLoader();
}

QWidget* YevoPlatformsPage::controlPanel(QWidget* parent) {
    const YevoPlatformsState& s = *m_state;
    auto* panel = SectionCard::panel(parent, 10, 24);
    panel->setPadding(QMargins(18, 18, 18, 18));
    panel->addWidget(
        page_text::label(DesignContext::instance().copy(QStringLiteral("Platform Control Center")),
                         page_text::Role::heading, panel));
    panel->addWidget(page_text::label(
        DesignContext::instance().copy(QStringLiteral(
            "Connect the exact Facebook Page and Instagram Professional account that YEVO should publish to. "
            "ZELTO will refresh the platform status automatically when Meta returns you to the app.")),
        page_text::Role::secondary, panel, true));
    // This pill follows the connecting platform, which is set as soon as a connect starts. The
    // waiting hint below needs a pending attempt, which exists only once a usable sign-in address
    // has come back.
    const QString watching = s.connectingPlatform()
                                 ? withValue(QStringLiteral("Connecting {value1}"), "{value1}",
                                             platformLabel(*s.connectingPlatform()))
                                 : DesignContext::instance().copy(QStringLiteral("Meta OAuth monitored"));
    panel->addWidget(yevo_widgets::pillRow(
        {withValue(QStringLiteral("{count} active connections"), "{count}", QString::number(s.activeCount())),
         watching, DesignContext::instance().copy(QStringLiteral("Direct publishing enabled"))},
        panel));
    if (const auto& attempt = s.pendingAttempt()) {
        panel->addWidget(authHint(QStringLiteral("sync"),
                                  withValue(QStringLiteral("Waiting for {value1} authorization"), "{value1}",
                                            platformLabel(attempt->platform)),
                                  DesignContext::instance().copy(launchInstruction(*attempt, s.config())),
                                  panel));
    }
    panel->addWidget(authHint(
        QStringLiteral("facebook"), DesignContext::instance().copy(QStringLiteral("Facebook")),
        DesignContext::instance().copy(QStringLiteral("Connect your Facebook Page for YEVO publishing.")),
        panel));
    panel->addWidget(authHint(QStringLiteral("photo_camera"),
                              DesignContext::instance().copy(QStringLiteral("Instagram")),
                              DesignContext::instance().copy(QStringLiteral(
                                  "Connect your Instagram Professional account. Meta may ask you to log in "
                                  "with Facebook to choose the linked Instagram account and Page.")),
                              panel));
    // The caption follows the plain refresh flag, while the button is also blocked for the whole
    // refresh after a sign-in, including the moments when no read is running.
    auto* refreshButton = textButton(
        DesignContext::instance().copy(s.refreshing() ? QStringLiteral("Refreshing...") : QStringLiteral("Refresh status")),
        !s.refreshing() && !s.refreshingAfterOAuth(), panel);
    refreshButton->setObjectName(QStringLiteral("yevo-platforms-refresh"));
    QPointer<YevoPlatformsState> state(m_state);
    connect(refreshButton, &TapControl::tapped, this, [state] {
        // Not silent, so a failure of a refresh the user asked for is reported. The returned task
        // is dropped; a QCoro coroutine runs on without it.
        if (state) {
            (void)state->refresh(false);
        }
    });
    panel->body()->addWidget(refreshButton, 0, Qt::AlignTrailing);
    panel->addWidget(yevo_widgets::formatGuideCard(panel));
    return panel;
}

QWidget* YevoPlatformsPage::tile(const QString& platform, QWidget* parent) {
    const YevoPlatformsState& s = *m_state;
    // A platform the overview does not list comes back as a placeholder, so the tile is drawn in
    // that case too.
    const YevoPlatformConnection connection = connectionFor(s.overview(), platform);
    const bool instagram = platform == QLatin1String("instagram");
    const TileView view = tileView(connection, s.connectingPlatform() == platform, appClock().now());
    auto* card = SectionCard::panel(parent, 8, 24);
    card->setObjectName(QStringLiteral("yevo-platform-") + platform);
    card->setAccessibleName(platformLabel(platform));
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    row->addWidget(new YevoIconTile(instagram ? QStringLiteral("photo_camera") : QStringLiteral("facebook"), 42, 22, card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->addWidget(page_text::label(DesignContext::instance().copy(platformLabel(platform)),
                                      page_text::Role::strong, card));
    texts->addWidget(page_text::label(
        DesignContext::instance().copy(
            instagram ? QStringLiteral(
                            "Connect your Instagram Professional account. Meta may ask you to sign in with "
                            "Facebook to choose the linked Instagram account.")
                      : QStringLiteral("Connect your Facebook Page for YEVO publishing.")),
        page_text::Role::secondary, card, true));
    row->addLayout(texts, 1);
    const QString label = DesignContext::instance().copy(view.action);
    // The busy test takes no platform: while one connection is being made, the buttons of both
    // tiles are blocked.
    KivoTextButton* button = textButton(label, !s.tilesBusy(), card);
    // Both tiles can show the same caption, so the spoken name adds the platform, as in "Connect
    // Facebook".
    button->setAccessibleName(label + u' ' + platformLabel(platform));
    button->setObjectName(QStringLiteral("yevo-connect-") + platform);
    // The bounds keep the button from jumping much in width as its caption changes between
    // "Connect", "Reconnect" and "Connecting...".
    button->setMinimumWidth(104);
    button->setMaximumWidth(132);
    button->setMinimumHeight(40);
    QPointer<YevoPlatformsState> state(m_state);
    connect(button, &TapControl::tapped, this, [state, platform] {
        if (state) {
            (void)state->connect(platform);
        }
    });
    row->addWidget(button, 0, Qt::AlignTop);
    card->body()->addLayout(row);
    auto* chips = new QHBoxLayout();
    chips->setSpacing(8);
    // Indexed by TileView::Status, so the order must stay connecting, error, active, inactive, the
    // same as the status texts in tileView(). A new status needs an entry in both arrays.
    static const PillTone kTones[] = {PillTone::warning, PillTone::danger, PillTone::success,
                                      PillTone::neutral};
    auto* status = new StatusPill(view.statusText, kTones[static_cast<int>(view.status)], {}, card);
    if (view.status == TileView::Status::connecting) {
        status->setColour(QColor::fromRgba(kConnectingAmber));  // amber
    }
    chips->addWidget(status);
    if (!connection.connectedLabel().isEmpty()) {
        chips->addWidget(new StatusPill(connection.connectedLabel(), PillTone::neutral, {}, card));
    }
    chips->addStretch(1);
    card->body()->addLayout(chips);
    card->addWidget(page_text::label(view.syncText, page_text::Role::caption, card));
    // Both messages are trimmed before the test, so one made of spaces adds no blank line to the
    // card.
    if (!connection.syncMessage.trimmed().isEmpty()) {
        card->addWidget(page_text::label(connection.syncMessage.trimmed(), page_text::Role::secondary, card, true));
    }
    if (!connection.lastError.trimmed().isEmpty()) {
        card->addWidget(page_text::label(connection.lastError.trimmed(), page_text::Role::danger, card, true));
    }
    return card;
}

// Compares what the state wants with what is on show, so repeated calls neither stack a second
// loader nor remove one twice.
void YevoPlatformsPage::syncLoader() {
    if (m_state->loaderShown() && m_loader == nullptr) {
        const QString label = m_state->connectingPlatform().value_or(QString());
        // The card cannot be cancelled and so gets no callback. It goes when the state drops
        // loaderShown, which happens just before the browser opens or when the start fails.
        auto* card = new YevoFullscreenLoader(
            withValue(QStringLiteral("Connecting {value1}"), "{value1}", platformLabel(label)),
            QStringLiteral("Preparing Meta authorization and secure platform sync for this agent account."),
            {QStringLiteral("Opening secure Meta flow"), QStringLiteral("Checking account access"),
             QStringLiteral("Preparing publishing connection")},
            false, {});
        m_loader = new YevoModalLayer(this, card, 0.82,
                                      DesignContext::instance().copy(QStringLiteral("Connecting platform")));
    } else if (!m_state->loaderShown() && m_loader != nullptr) {
        m_loader->hide();
        m_loader->deleteLater();
        // deleteLater leaves the guarded pointer set until the event loop runs. Without this
        // reset, a loader wanted again before then would find the old layer and not be created.
        m_loader = nullptr;
    }
}
