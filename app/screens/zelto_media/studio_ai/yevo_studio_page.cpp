// The AI content studio page over its state.
#include "screens/zelto_media/studio_ai/yevo_studio_page.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "models/social/yevo_brand_colors.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/navigation/pushed_pages.h"
#include "screens/zelto_media/brief/yevo_brief_page.h"
#include "screens/zelto_media/media_hub_kit.h"
#include "screens/zelto_media/media_hub_state.h"
#include "screens/zelto_media/queue/yevo_queue_page.h"
#include "screens/zelto_media/yevo_widgets.h"
#include "shell/module_gates/module_gate_tap.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>

using yevo_studio::Listing;

namespace {

// Looks the template up for translation while it still holds {value1}, then puts the value in;
// filling first would turn each value into a different lookup text. A pair of "Left {value1}" and
// "12" becomes "Left 12" when no translation changes it.
QString filled(const yevo_studio::Templated& pill) {
    QString text = DesignContext::instance().copy(pill.first);
    text.replace(QLatin1String("{value1}"), pill.second);
    return text;
}

}  // namespace

// The order matters: the state comes first because the panel methods read it and hold it in their
// callbacks, and the panels come before refresh(), which uses the widgets they store without null
// tests. The closing refresh() gives labels, chips and image detail their first content.
YevoAiStudioPage::YevoAiStudioPage(YevoOverviewData overview, QWidget* parent, std::optional<YevoSources> sources)
    : QWidget(parent) {
    setObjectName(QStringLiteral("yevo_ai_studio"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    YevoSources chosen = sources ? std::move(*sources) : YevoSources::live();
    // Sources passed in keep their own permission check; only a missing one is filled with the
    // module gate, tied to this page by a QPointer.
    if (!chosen.canOpen) {
        chosen.canOpen = [self = QPointer<QWidget>(this)](QString key) { return ZeltoModuleGateTap::canOpen(self, std::move(key)); };
    }
    m_state = new YevoStudioState(std::move(overview), std::move(chosen), this);

    QList<QWidget*> children{headerPanel(), presetsPanel()};
    if (m_state->hasBrandContext()) {
        children.append(brandPanel());
    }
    children << inputsPanel() << imageCard() << publishPanel() << bestResultsCard()
             << yevo_widgets::formatGuideCard(nullptr);
    auto* scaffold = new YevoInnerScaffold(QStringLiteral("AI Content Studio"), QStringLiteral("auto_awesome"), children, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);

    connect(m_state, &YevoStudioState::changed, this, &YevoAiStudioPage::refresh);
    connect(m_state, &YevoStudioState::loaderChanged, this, &YevoAiStudioPage::syncLoader);
    connect(m_state, &YevoStudioState::toastRequested, this, [](const QString& message, bool failure) {
        page_toast::show(message, failure ? AppToastType::error : AppToastType::success);
    });
    // openQueue() takes the overview by value, so the reference the signal carries need not
    // outlive this call.
    connect(m_state, &YevoStudioState::queueRequested, this, [this](const YevoOverviewData& data) {
        (void)openQueue(QPointer<YevoAiStudioPage>(this), data);
    });
    refresh();
}

QWidget* YevoAiStudioPage::headerPanel() {
    auto* panel = SectionCard::panel(nullptr, 10, 24);
    // The configuration's headline and description are shown as written.
    panel->addWidget(page_text::label(QStringLiteral("Create One Post At A Time"), page_text::Role::title, panel, true));
    panel->addWidget(page_text::label(
        QStringLiteral("Pick the platform, format, and objective. Then tell YEVO what this content should achieve, and it "
                       "will generate the real-estate text and optional image."),
        page_text::Role::secondary, panel, true));
    QStringList pills;
    for (const yevo_studio::Templated& pill : yevo_studio::creditPills(m_state->overview().credits)) {
        pills.append(filled(pill));
    }
    panel->addWidget(yevo_widgets::pillRow(pills, panel));
    return panel;
}

// Each chip writes to the state, and refresh() marks the one last applied. This panel is built
// before inputsPanel(), so m_brief is not set yet and is read at the tap instead.
QWidget* YevoAiStudioPage::presetsPanel() {
    auto* panel = SectionCard::panel(nullptr, 10, 24);
    panel->addWidget(page_text::label(DesignContext::instance().copy(QStringLiteral("Quick start")),
                                      page_text::Role::heading, panel));
    auto* row = new YevoFlowRow(panel);
    QPointer<YevoStudioState> state(m_state);
    for (const yevo_studio::Preset& preset : yevo_studio::presets()) {
        auto* chip = new SelectChip(DesignContext::instance().copy(preset.label), false, row);
        // The untranslated label is the chip's identity: refresh() compares it with lastPreset(),
        // which a translated caption need not match.
        chip->setProperty("preset", preset.label);
        // The chip last applied is drawn in the media accent.
        chip->setAccent([] { return QColor::fromRgba(media_hub::kAccent); });
        connect(chip, &TapControl::tapped, this, [this, state, label = preset.label] {
            if (!state) {
                return;
            }
            state->applyPreset(label);
            // refresh() does not touch the brief's editor, so the state's text is copied to it
            // here, after the preset has been applied.
            if (m_brief != nullptr) {
                m_brief->setPlainText(state->brief());
            }
        });
        m_presetChips.append(chip);
        row->addWidget(chip);
    }
    panel->addWidget(row);
    return panel;
}

// Called only when hasBrandContext() holds. Colours and summary line are fixed at that moment;
// editing the brief through the button does not change them.
QWidget* YevoAiStudioPage::brandPanel() {
    auto* panel = SectionCard::panel(nullptr, 8, 24);
    panel->setObjectName(QStringLiteral("yevo-studio-brand"));
    auto* head = new QHBoxLayout();
    head->setSpacing(8);
    head->addWidget(new YevoGlyph(QStringLiteral("workspace_premium"), 18, panel), 0, Qt::AlignVCenter);
    head->addWidget(page_text::label(DesignContext::instance().copy(QStringLiteral("Using your brand")),
                                     page_text::Role::strong, panel),
                    1);
    auto* edit = new KivoTextButton(DesignContext::instance().copy(QStringLiteral("Edit")), panel);
    connect(edit, &TapControl::tapped, this, [this] { (void)openBrief(QPointer<YevoAiStudioPage>(this)); });
    head->addWidget(edit);
    panel->body()->addLayout(head);
    auto* dots = new QHBoxLayout();
    dots->setSpacing(6);
    const QList<std::uint32_t> palette = yevoBrandPalette(&m_state->profile());
    // At most five dots: a palette of seven shows the first five, one of three shows three, and an
    // empty one leaves only the stretch.
    for (qsizetype i = 0; i < std::min<qsizetype>(5, palette.size()); ++i) {
        dots->addWidget(new BrandColourDot(QColor::fromRgba(palette[i]), 16, panel));
    }
    dots->addStretch(1);
    panel->body()->addLayout(dots);
    const QString line = m_state->brandContextLine();
    if (!line.isEmpty()) {
        panel->addWidget(page_text::clamped(line, page_text::Role::secondary, 2, panel));
    }
    return panel;
}

// The drop-downs and the brief start with the state's values and write each change back through
// callbacks that hold the state by QPointer, so one that fires after the state is gone does
// nothing. The listing fields start empty.
QWidget* YevoAiStudioPage::inputsPanel() {
    auto* panel = SectionCard::panel(nullptr, 12, 24);
    QPointer<YevoStudioState> state(m_state);
    auto* platform = yevo_widgets::dropdown(
        QStringLiteral("Platform"), {{QStringLiteral("Instagram"), QStringLiteral("instagram")}, {QStringLiteral("Facebook"), QStringLiteral("facebook")}},
        m_state->platform(), [state](const QString& v) { if (state) { state->setPlatform(v); } }, nullptr);
    auto* format = yevo_widgets::dropdown(
        QStringLiteral("Format"),
        {{QStringLiteral("Post"), QStringLiteral("post")}, {QStringLiteral("Story"), QStringLiteral("story")},
         {QStringLiteral("Reel / Video"), QStringLiteral("reel")}},
        m_state->format(), [state](const QString& v) { if (state) { state->setFormat(v); } }, nullptr);
    panel->addWidget(yevo_widgets::pair(platform, format, panel));
    // Each pair is the shown text and the stored key, "Lead generation" and "lead_generation";
    // refresh() finds the entry by that key, so a key changed here must change in the state as
    // well.
    auto* objective = yevo_widgets::dropdown(
        QStringLiteral("Objective"),
        {{QStringLiteral("Lead generation"), QStringLiteral("lead_generation")},
         {QStringLiteral("Listing promotion"), QStringLiteral("listing_promotion")},
         {QStringLiteral("Trust building"), QStringLiteral("trust_building")},
         {QStringLiteral("Market update"), QStringLiteral("market_update")}},
        m_state->objective(), [state](const QString& v) { if (state) { state->setObjective(v); } }, panel);
    objective->setObjectName(QStringLiteral("yevo-studio-objective"));
    m_objective = objective;
    panel->addWidget(objective);
    QWidget* brief = yevo_widgets::field(QStringLiteral("Brief for this content"), m_state->brief(), 5,
                                         [state](const QString& v) { if (state) { state->setBrief(v); } }, panel);
    // The editor is taken out of the field's wrapper so that a preset can fill it; findChild()
    // gives null when there is none, which the chip handler tests for.
    m_brief = brief->findChild<QPlainTextEdit*>();
    panel->addWidget(brief);
    panel->addWidget(
        page_text::label(DesignContext::instance().copy(QStringLiteral("Listing details (optional)")),
                         page_text::Role::heading, panel));
    panel->addWidget(page_text::label(
        DesignContext::instance().copy(
            QStringLiteral("Add specifics and YEVO grounds the caption and visual in this listing.")),
        page_text::Role::secondary, panel, true));
    // One maker for the six listing fields: the Listing value is captured by copy, so each
    // callback writes to its own entry of the state.
    const auto listing = [state](const char* label, Listing field) {
        return yevo_widgets::field(QString::fromUtf8(label), QString(), 1,
                                   [state, field](const QString& v) { if (state) { state->setListing(field, v); } }, nullptr);
    };
    panel->addWidget(yevo_widgets::pair(listing("Community", Listing::community), listing("Type", Listing::type), panel));
    panel->addWidget(yevo_widgets::pair(listing("Beds", Listing::bedrooms), listing("Baths", Listing::bathrooms), panel));
    panel->addWidget(yevo_widgets::pair(listing("Price", Listing::price), listing("Size (sqft)", Listing::size), panel));
    return panel;
}

QWidget* YevoAiStudioPage::imageCard() {
    auto* card = new YevoImageGenCard(nullptr);
    card->setObjectName(QStringLiteral("yevo-studio-image"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    auto* toggle = new KivoSwitchRow(
        DesignContext::instance().copy(QStringLiteral("HD AI Image Generation")),
        DesignContext::instance().copy(
            m_state->profileComplete()
                ? QStringLiteral(
                      "High-quality visuals — brand colors, visual style, and audience context applied.")
                : QStringLiteral("Complete your agent brief for fully on-brand visuals.")),
        QString(), card);
    toggle->setObjectName(QStringLiteral("yevo-studio-image-switch"));
    toggle->setValue(m_state->imageOn());
    // The orange icon tile sits where the row keeps room for its icon.
    auto* tile = new YevoIconTile(QStringLiteral("auto_awesome"), 40, 22, toggle);
    tile->setTone(media_hub::kImageTone);
    // The tile lies on top of the switch row; without this it would take the clicks made on it.
    tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The tile is in no layout, so its place is computed: 13 px from the leading edge and centred
    // in height. In a right-to-left row 400 wide, x is 400 - 13 - 40 = 347; in a row 64 high, y is
    // 12.
    const auto placeTile = [tile, toggle] {
        const int x = toggle->layoutDirection() == Qt::RightToLeft ? toggle->width() - 13 - 40 : 13;
        tile->move(x, (toggle->height() - 40) / 2);
    };
    toggle->installEventFilter(new yevo_widgets::ResizeFollower(toggle, placeTile));
    QPointer<YevoStudioState> state(m_state);
    connect(toggle, &KivoSwitchRow::toggled, this, [state, toggle](bool on) {
        if (state) {
            state->setImageOn(on);
            // refresh() leaves this switch alone, so its position is set here, after the state has
            // taken the value.
            toggle->setValue(on);
        }
    });
    column->addWidget(toggle);
    m_imageCard = card;
    m_imageColumn = column;
    // Starts as the opposite of the state, so the first refresh() sees a difference and builds the
    // detail row. With the real value, a switch that is on at the start would show no detail.
    m_shownImageOn = !m_state->imageOn();
    return card;
}

// Called by refresh() when the switch's value differs from the one last drawn. Storing the new
// value is what keeps later refreshes from building the row again.
void YevoAiStudioPage::rebuildImageDetail() {
    m_shownImageOn = m_state->imageOn();
    // The card's border takes the orange tone while the switch is on.
    m_imageCard->setHighlighted(m_state->imageOn());
    // deleteLater() waits for the event loop, so the old row is hidden at once; otherwise both
    // rows could show together. The pointer is cleared because the early return below would leave
    // it on a dying widget.
    if (m_imageDetail != nullptr) {
        m_imageDetail->hide();
        m_imageDetail->deleteLater();
        m_imageDetail = nullptr;
    }
    if (!m_state->imageOn()) {
        return;
    }
    if (m_state->profileComplete()) {
        QStringList pills;
        for (const yevo_studio::Templated& pill : m_state->imagePills()) {
            pills.append(filled(pill));
        }
        m_imageDetail = yevo_widgets::pillRow(pills, nullptr);
    } else {
        auto* notice = new WarningBanner(DesignContext::instance().copy(QStringLiteral(
            "Finish the Agent Brief to apply brand colors, visual style, and audience to every image.")));
        notice->setIcon(QStringLiteral("info_outline"));
        m_imageDetail = notice;
    }
    m_imageColumn->addWidget(m_imageDetail);
}

// Schedule and create buttons are made with empty labels here; refresh() gives them their text,
// and decides when the clear button shows and the create button can be pressed.
QWidget* YevoAiStudioPage::publishPanel() {
    auto* panel = SectionCard::panel(nullptr, 10, 24);
    auto* autoPublish = new KivoSwitchRow(
        DesignContext::instance().copy(QStringLiteral("Auto publish")),
        DesignContext::instance().copy(QStringLiteral("Queue the content for connected platforms.")),
        QStringLiteral("campaign"), panel);
    QPointer<YevoStudioState> state(m_state);
    connect(autoPublish, &KivoSwitchRow::toggled, this, [state, autoPublish](bool on) {
        if (state) {
            state->setAutoPublish(on);
            autoPublish->setValue(on);
        }
    });
    panel->addWidget(autoPublish);
    auto* row = new QHBoxLayout();
    m_schedule = new GlassButton(QString(), QStringLiteral("schedule"), false, panel);
    m_schedule->setObjectName(QStringLiteral("yevo-studio-schedule"));
    m_schedule->setOnPressed([this] { (void)pickSchedule(QPointer<YevoAiStudioPage>(this)); });
    row->addWidget(m_schedule, 1);
    m_clearSchedule =
        new KivoIconButton(QStringLiteral("close"),
                           DesignContext::instance().copy(QStringLiteral("Clear schedule")), 40, 20, panel);
    // An empty schedule stands for no time chosen. This button is the page's way back to it, since
    // a cancelled picker changes nothing.
    connect(m_clearSchedule, &TapControl::tapped, this, [state] {
        if (state) {
            state->setSchedule(std::nullopt);
        }
    });
    row->addWidget(m_clearSchedule);
    panel->body()->addLayout(row);
    m_action = page_buttons::primary(QString(), QStringLiteral("yevo-studio-create"), panel, 46);
    // The task is dropped: the page does not wait for the result but follows the run through the
    // state's signals connected in the constructor.
    m_action->setSyncAction([state] {
        if (state) {
            (void)state->generate();
        }
    });
    panel->addWidget(m_action);
    return panel;
}

QWidget* YevoAiStudioPage::bestResultsCard() {
    auto* panel = SectionCard::panel(nullptr, 10, 24);
    panel->addWidget(
        page_text::label(DesignContext::instance().copy(QStringLiteral("Best Inputs For Better Content")),
                         page_text::Role::heading, panel, true));
    panel->addWidget(page_text::label(
        DesignContext::instance().copy(QStringLiteral(
            "The best briefs mention the property or topic, location, target buyer, strongest selling point, "
            "offer, and the CTA you want the audience to take.")),
        page_text::Role::secondary, panel, true));
    QStringList pills;
    for (const char* pill : {"Property type", "Location", "Audience", "USP", "Offer", "CTA"}) {
        pills.append(DesignContext::instance().copy(QString::fromLatin1(pill)));
    }
    panel->addWidget(yevo_widgets::pillRow(pills, panel));
    return panel;
}

// Runs on each changed() and once at the end of the constructor, and draws from the state alone,
// so running it twice in a row does no harm. The panel methods must have run before.
void YevoAiStudioPage::refresh() {
    const YevoStudioState& s = *m_state;
    // A quick-start chip sets the objective: the drop-down shows it.
    if (GlassComboBox* combo = m_objective->comboBox(); combo->currentData().toString() != s.objective()) {
        // Without the blocker the new index could signal a change and call setObjective() again,
        // from within the handling of changed().
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(combo->findData(s.objective()));
    }
    for (SelectChip* chip : m_presetChips) {
        chip->setSelected(s.lastPreset() && *s.lastPreset() == chip->property("preset").toString());
    }
    if (m_shownImageOn != s.imageOn()) {
        rebuildImageDetail();
    }
    m_schedule->setLabel(s.schedule()
                             ? yevo_studio::scheduleText(s.schedule())
                             : DesignContext::instance().copy(yevo_studio::scheduleText(std::nullopt)));
    m_clearSchedule->setVisible(s.schedule().has_value());
    // "Create Content" is shown as written.
    m_action->setLabel(s.generating() ? DesignContext::instance().copy(s.actionLabel()) : s.actionLabel());
    m_action->setButtonEnabled(!s.generating());
}

// Compares what the state wants with whether a layer exists, so a repeated signal neither stacks a
// second loader nor deletes one twice. The pills are read when the layer is made and are not
// renewed here.
void YevoAiStudioPage::syncLoader() {
    if (m_state->loaderShown() && m_loader == nullptr) {
        QPointer<YevoStudioState> state(m_state);
        auto* card = new YevoFullscreenLoader(
            QStringLiteral("Generating With YEVO"),
            QStringLiteral("Creating real-estate content, captions, and optional visuals for the selected platform and format."),
            m_state->loaderPills(), true, [state] {
                // Cancelling only tells the state; the layer goes when the state reports that the
                // loader is no longer shown.
                if (state) {
                    state->cancel();
                }
            });
        m_loader = new YevoModalLayer(this, card, 0.84,
                                      DesignContext::instance().copy(QStringLiteral("Generating content")));
    } else if (!m_state->loaderShown() && m_loader != nullptr) {
        m_loader->hide();
        m_loader->deleteLater();
        m_loader = nullptr;
    }
}

// Static, with the page held by QPointer in the coroutine's frame, so the page can be destroyed
// while the picker is open; the test after the wait then ends it.
QCoro::Task<void> YevoAiStudioPage::pickSchedule(QPointer<YevoAiStudioPage> self) {
    if (!self) {
        co_return;
    }
    const QDateTime now = appClock().now().toLocalTime();
    const QDateTime initial = self->m_state->schedule().value_or(now);
    // From today to 180 days ahead.
    const std::pair<QDate, QDate> dates{now.date(), now.addSecs(15'552'000).date()};
    QCoro::Task<std::optional<QDateTime>> picking = editor_form::pickDateTime(self, initial, {}, dates);
    const std::optional<QDateTime> picked = co_await std::move(picking);
    // A picker closed without a choice gives no value and leaves an earlier schedule as it is.
    if (!self || !picked) {
        co_return;
    }
    self->m_state->setSchedule(picked);
}

QCoro::Task<void> YevoAiStudioPage::openBrief(QPointer<YevoAiStudioPage> self) {
    if (!self) {
        co_return;
    }
    // The profile is copied before the page is pushed, and the builder captures that copy, so it
    // does not depend on the studio still being there.
    const YevoBrandProfile profile = self->m_state->profile();
    // The studio keeps the profile it was opened with: nothing is reloaded when the brief closes.
    QCoro::Task<void> shown = desktop_navigation::pushAndWait(
        self, [profile](QWidget* parent) { return YevoAgentBriefPage::gated(profile, parent); }, QStringLiteral("/yevo-brief"));
    co_await std::move(shown);
}

QCoro::Task<void> YevoAiStudioPage::openQueue(QPointer<YevoAiStudioPage> self, YevoOverviewData overview) {
    if (!self) {
        co_return;
    }
    // The queue takes the studio's place: when it closes, the studio goes too.
    QCoro::Task<void> shown = desktop_navigation::pushAndWait(
        self, [overview](QWidget* parent) { return YevoContentQueuePage::gated(overview, parent); },
        QStringLiteral("/yevo-content-queue"));
    co_await std::move(shown);
    // The studio may have been destroyed while the queue was open; only a living page is removed.
    // The removal has to follow the wait, which ends when the queue closes.
    if (self) {
        desktop_navigation::desktopSafePop(self);
    }
}
