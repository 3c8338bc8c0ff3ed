/*
 * Builds the page's frame once (gate, scaffold, column) and from then on redraws only the column's
 * content from the state object. Each changed signal discards all the cards and makes new ones, so
 * whatever a card must remember between redraws has to live in the state. Button clicks, pulls and
 * the return to the foreground go the other way, as calls on the state, whose signals bring the
 * result back as cards or toasts.
 */
#include "screens/zelto_media/v2/yevo_v2_platforms_page.h"
#include "screens/zelto_media/v2/yevo_v2_kit_rules.h"
#include "screens/zelto_media/v2/yevo_v2_ui.h"

#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "screens/zelto_media/media_hub_kit.h"
#include "screens/zelto_media/v2/yevo_v2_platforms_rules.h"
#include "screens/zelto_media/yevo_widgets.h"
#include "services/lifecycle/resume_recovery.h"
#include "shell/app_lifecycle.h"
#include "shell/module_gates/module_gate_tap.h"
#include "shell/module_gates/module_gate_views.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

// Only LinkedIn depends on the server's setup flag. A key that is neither facebook nor instagram
// falls through to the LinkedIn text, so a new target needs its own branch here.
QString descriptionOf(const QString& platform, bool linkedinConfigured) {
    if (platform == QLatin1String("facebook")) {
        return QStringLiteral("Publish to your Facebook Page feed.");
    }
    if (platform == QLatin1String("instagram")) {
        return QStringLiteral("Publish posts and carousels to your Instagram Professional account.");
    }
    return linkedinConfigured ? QStringLiteral("Publish to your personal LinkedIn feed.")
                              : QStringLiteral("LinkedIn is not set up on the server yet — ask your admin to add the "
                                               "LinkedIn app credentials.");
}

// The expiry notice: an amber (0xFFF59E0B) box with a clock glyph before its text (as written), its
// colours read when painting.
class YevoV2ExpiryNotice final : public QWidget {
public:
    YevoV2ExpiryNotice(const QString& text, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("yevo-v2-expiry-notice"));
        auto* row = new QHBoxLayout(this);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The side with the glyph keeps 12 + 18 + 8 = 38 pixels clear (edge, glyph, gap), the
        // other side 12. paintEvent uses the same 12 and 18, so the numbers must change together
        // or the text runs into the clock.
        row->setContentsMargins(rtl ? 12 : 12 + 18 + 8, 10, rtl ? 12 + 18 + 8 : 12, 10);
        QLabel* label = page_text::label(text, page_text::Role::body, this, true);
        label->setTextFormat(Qt::PlainText);
        row->addWidget(label, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const KivoPalette& palette = design::palette();
        const QColor amber = QColor::fromRgba(0xFFF59E0B);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The tint is laid over the card's colour first, because the glyph's contrast below is
        // measured against this resulting face.
        const QColor face = text_contrast::over(colors::withOpacity(amber, 0.14), palette.surfaceCard);
        painter.setPen(QPen(colors::withOpacity(amber, 0.45), 1));
        painter.setBrush(face);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // In a box 300 wide and 40 high the glyph's left edge is at 12, or at 300 - 12 - 18 = 270
        // in a right-to-left layout, and its top is at (40 - 18) / 2 = 11.
        const QRectF clock(rtl ? width() - 12 - 18 : 12, (height() - 18) / 2.0, 18, 18);
        app_icons::paint(painter, clock, u"schedule", text_contrast::atLeast(amber, {face}, 3.0));
    }
};

// The guarded pointer and the key are taken by value, so they live in the coroutine's own frame
// while the gate is asked and do not depend on the caller's copies.
QCoro::Task<bool> askGate(QPointer<QWidget> context, QString moduleKey) {
    QCoro::Task<bool> asking = ZeltoModuleGateTap::canOpen(context, std::move(moduleKey));
    co_return co_await std::move(asking);
}

// A pull: a silent reload that leaves a connection under way as it is.
QCoro::Task<void> platformsPull(QPointer<YevoV2PlatformsState> state) {
    // The page may be gone before a pull runs; the pointer is then null and the task simply
    // finishes.
    if (state) {
        QCoro::Task<void> loading = state->refresh();
        co_await std::move(loading);
    }
}

}  // namespace

YevoV2PlatformsPage::YevoV2PlatformsPage(QWidget* parent, std::optional<YevoV2PlatformsSources> sources)
    : QWidget(parent), m_content(new QWidget(this)), m_column(new QVBoxLayout(m_content)) {
    YevoV2PlatformsSources chosen = sources ? std::move(*sources) : YevoV2PlatformsSources::live();
    // The live sources allow every module, so the real gate is put in here, where there is a
    // widget to ask it with. Sources passed in keep their own canOpen, even an empty one, which
    // runConnect takes as no check.
    if (!sources) {
        chosen.canOpen = [self = QPointer<QWidget>(this)](QString key) { return askGate(self, std::move(key)); };
    }
    m_state = new YevoV2PlatformsState(std::move(chosen), this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(12);
    auto* scaffold = new YevoV2Scaffold(
        QStringLiteral("Platforms"), QStringLiteral("hub"), {m_content},
        [state = QPointer<YevoV2PlatformsState>(m_state)] { return platformsPull(state); });
    auto* gate = new ZeltoModuleScreenGate(QStringLiteral("zelto_media.yevo_v2.platforms"), scaffold,
                                           QStringLiteral("Platforms"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gate);
    // This and the toast must be connected before load() below, which emits changed before its
    // first wait.
    connect(m_state, &YevoV2PlatformsState::changed, this, &YevoV2PlatformsPage::rebuild);
    connect(m_state, &YevoV2PlatformsState::toast, this, [](const QString& text) {
        if (!text.isEmpty()) {
            page_toast::show(DesignContext::instance().copy(text));
        }
    });
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this, [this](AppLifecycleState lifecycle) {
        if (lifecycle == AppLifecycleState::resumed) {
            m_state->onResumed();
        }
    });
    // The state starts out as loading, so this first pass already shows the spinner.
    rebuild();
    (void)m_state->load();
}

void YevoV2PlatformsPage::rebuild() {
    // takeAt hands over the layout item, which is deleted at once, but the widget has to wait for
    // deleteLater: a click on a card's button can lead here through connectPlatform and changed
    // while that button is still handling the click.
    while (QLayoutItem* item = m_column->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->deleteLater();
        }
        delete item;
    }
    // The intro and the cards' descriptions are shown as written, in English.
    m_column->addWidget(new SectionCard(QStringLiteral("Connected accounts"),
                                        QStringLiteral("YEVO publishes to whatever you connect here. Facebook and Instagram "
                                                       "go through Meta; LinkedIn posts to your personal profile."),
                                        m_content));
    // The spinner and the failure panel both need that no list has been stored yet, so a reload
    // that fails after an earlier success leaves the cards up.
    if (m_state->showsSpinner()) {
        m_column->addWidget(yevoV2Spinner(m_content));
    } else if (m_state->showsFailure()) {
        auto* failure = new YevoV2EmptyState(DesignContext::instance().copy(QStringLiteral("Could not load platforms")), m_state->errorText(),
                                       QStringLiteral("cloud_off"), DesignContext::instance().copy(QStringLiteral("Try again")),
                                       [state = QPointer<YevoV2PlatformsState>(m_state)] {
                                           if (state) {
                                               (void)state->load();
                                           }
                                       },
                                       m_content);
        failure->messageLabel()->setTextFormat(Qt::PlainText);
        m_column->addWidget(failure);
    } else if (m_state->platforms()) {
        for (const QString& platform : yevo_v2_models::publishTargets()) {
            m_column->addWidget(new ZeltoModuleGate(yevo_v2_platforms::connectGateKey(platform), buildCard(platform), m_content));
        }
    }
    m_column->addStretch(1);
}

// Call this only once platforms() holds a value, as rebuild checks: the optional is dereferenced
// without a test.
QWidget* YevoV2PlatformsPage::buildCard(const QString& platform) {
    const YevoV2PlatformsData& data = *m_state->platforms();
    // The time defaults to the current one, so each rebuild counts the days to expiry afresh.
    const yevo_v2_platforms::CardLook look = yevo_v2_platforms::cardLook(platform, data.forPlatform(platform));
    const bool enabled = platform != QLatin1String("linkedin") || data.linkedinConfigured;
    // The top row: a tile in the platform's colour with its glyph; the label in bold over the page name;
    // the state pill at the row's end. Then the description, the expiry notice and the button.
    auto* card = SectionCard::panel(m_content, 10, 24);
    card->setAccessibleName(yevo_v2_models::platformLabel(platform));
    const yevo_v2_kit::PlatformLook platformLook = yevo_v2_kit::platformLook(platform);
    auto* top = new QHBoxLayout();
    top->setSpacing(12);
    auto* tile = new YevoIconTile(platformLook.glyph, 44, 22, card);
    tile->setTone(platformLook.color.rgba());
    top->addWidget(tile, 0, Qt::AlignVCenter);
    auto* names = new QVBoxLayout();
    names->setSpacing(2);
    names->addWidget(page_text::label(yevo_v2_models::platformLabel(platform), page_text::Role::strong, card));
    if (!look.pageName.isEmpty()) {
        QLabel* name = page_text::label(look.pageName, page_text::Role::caption, card);
        name->setTextFormat(Qt::PlainText);
        names->addWidget(name);
    }
    top->addLayout(names, 1);
    if (!look.pill.isEmpty()) {
        // Colour and glyph hang on the exact text set by cardLook: "Connected" is green, and the
        // only other text, "Expired", is red. Rewording it there but not here would turn active
        // cards red.
        const bool connected = look.pill == QLatin1String("Connected");
        top->addWidget(new YevoV2Pill(look.pill, QColor::fromRgba(connected ? yevo_v2_kit::kGreen : yevo_v2_kit::kRed),
                                      connected ? QStringLiteral("check") : QStringLiteral("error_outline"), card),
                       0, Qt::AlignVCenter);
    }
    card->body()->addLayout(top);
    QLabel* description = page_text::label(descriptionOf(platform, data.linkedinConfigured), page_text::Role::caption, card, true);
    description->setTextFormat(Qt::PlainText);
    card->addWidget(description);
    if (!look.expiryNotice.isEmpty()) {
        card->addWidget(new YevoV2ExpiryNotice(look.expiryNotice, card));
    }
    const QString objectName = QStringLiteral("yevo-v2-connect-") + platform;
    // Only the platform under way gets a busy button; a tap on another one is still passed on, and
    // runConnect drops it.
    const bool busy = m_state->connecting() == platform;
    std::function<void()> onConnect;
    // When LinkedIn is not set up on the server, onConnect stays empty and the button has nothing
    // to call; the description above it tells the user why.
    if (enabled) {
        onConnect = [state = QPointer<YevoV2PlatformsState>(m_state), platform] {
            if (state) {
                (void)state->connectPlatform(platform);
            }
        };
    }
    auto* button = new YevoV2Button(look.button, look.buttonOutlined ? QStringLiteral("refresh") : QStringLiteral("link"),
                                    std::move(onConnect), busy, look.buttonOutlined, card);
    button->setObjectName(objectName);
    card->addWidget(button);
    return card;
}
