// The agent chat page's pulse panel, prompt strip and extras.
#include "screens/agent/agent_workspace_views.h"

#include "screens/agent/agent_panel_fit.h"

#include "kivo/controls/icon_button.h"
#include "screens/agent/agent_accent.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_kit.h"
#include "screens/agent/agent_capability_deck.h"
#include "screens/ai_chat/chat_page.h"
#include "services/agent/agent_workspace.h"
#include "services/ai/zelto_chat_repository.h"
#include "ui/controls/accessibility.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVariantAnimation>

#include <utility>

namespace {

// A horizontally scrolled row on the card's own surface (no scroll bars, nothing painted): the scroll area
// and the row widget its content goes in.
std::pair<QScrollArea*, QWidget*> transparentScrollRow(QWidget* parent, const QString& rowName) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* row = new QWidget(scroll);
    row->setObjectName(rowName);
    row->setStyleSheet(QStringLiteral("#%1{background:transparent;}").arg(rowName));
    scroll->viewport()->setStyleSheet(QStringLiteral("background:transparent;"));
    return {scroll, row};
}

QString viewCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}


// The status dot: live in the theme's tertiary colour (its secondary when it has none), offline in its
// outline colour, read as it paints.
class StatusDot final : public QWidget {
public:
    explicit StatusDot(QWidget* parent) : QWidget(parent) { setFixedSize(10, 10); }
    void setLive(bool live) {
        m_live = live;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const ColorScheme& scheme = design::theme().scheme;
        const QColor live = scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_live ? live : scheme.outline);
        painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
    }

private:
    bool m_live = false;
};

// A figure's value (18, extra bold) and label (10, the on-surface colour at 65 %), in the theme's fonts.
QLabel* metricText(int pixelSize, int weight, QWidget* parent) {
    QLabel* label = page_text::label(QString(), page_text::Role::body, parent);
    const auto apply = [label, pixelSize, weight] {
        QFont font = design::font(design::theme().text.bodyMedium.withWeight(weight));
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize * DesignContext::instance().textScale()))));
        label->setFont(font);
    };
    apply();
    QObject::connect(&DesignContext::instance(), &DesignContext::changed, label, apply, Qt::QueuedConnection);
    return label;
}

// One figure: the value above its label on a faint box 104 wide.
class MetricTile final : public QWidget {
public:
    MetricTile(QWidget* parent, QLabel** value, QLabel** label) : QWidget(parent) {
        setFixedWidth(104);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(10, 6, 10, 6);
        column->setSpacing(2);
        *value = metricText(18, 800, this);
        *label = metricText(10, 400, this);
        column->addWidget(*value);
        column->addWidget(*label);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = design::palette().textPrimary;
        fill.setAlphaF(0.055);
        QColor border = design::palette().textPrimary;
        border.setAlphaF(0.10);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        painter.fillPath(path, fill);
        painter.setPen(QPen(border, 1));
        painter.drawPath(path);
    }
};

// The agent's orange for a glyph, held at 3:1 on the card.
QColor accentGlyph() {
    return page_text::readable(agent_accent::color(), design::palette().surfaceCard, 3.0);
}

// A glyph the prompt table names.
QString promptGlyph(const QString& glyph) {
    return glyph == QLatin1String("explore") ? QStringLiteral("explore") : zeltoAgentCapabilityIcon(glyph);
}

}  // namespace

// ---- Pulse ----

ZeltoAgentCompactWorkspace::ZeltoAgentCompactWorkspace(Actions actions, QWidget* parent)
    : QWidget(parent), m_actions(std::move(actions)) {
    setObjectName(QStringLiteral("agent_workspace_pulse"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 10);
    SectionCard* card = SectionCard::panel(this, 8, 22);
    card->setPadding(QMargins(12, 12, 12, 12));
    m_bodySpacing = std::max(0, card->body()->spacing());
    outer->addWidget(card);

    auto* header = new QHBoxLayout();
    header->setSpacing(8);
    auto* hub = KivoIconButton::decoration(QStringLiteral("hub"), 24, 20, card);
    hub->setColor(agent_accent::color());
    header->addWidget(hub);
    QLabel* title = page_text::label(viewCopy(QString(agent_workspace_pulse::kTitle)), page_text::Role::strong, card);
    accessibility::setRole(title, QAccessible::Heading);
    header->addWidget(title, 1);
    auto* dot = new StatusDot(card);
    m_dot = dot;
    header->addWidget(dot);
    m_status = page_text::label(QString(), page_text::Role::secondary, card);
    m_status->setObjectName(QStringLiteral("agent_pulse_status"));
    header->addWidget(m_status);
    m_refresh = new KivoIconButton(QStringLiteral("refresh"), viewCopy(QString(agent_workspace_pulse::kRefresh)), 36, 20, card);
    m_refresh->setObjectName(QStringLiteral("agent_pulse_refresh"));
    connect(m_refresh, &TapControl::tapped, this, [this] {
        if (m_actions.refresh) {
            m_actions.refresh();
        }
    });
    m_refreshSpinner = new ZeltoActivityIndicator(std::nullopt, m_refresh);
    m_refreshSpinner->setObjectName(QStringLiteral("agent_pulse_refreshing"));
    m_refreshSpinner->setStrokeWidth(2.0);
    m_refreshSpinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_refreshSpinner->setGeometry(9, 9, 18, 18);
    m_refreshSpinner->hide();
    header->addWidget(m_refresh);
    card->body()->addLayout(header);

    m_unavailable = page_text::label(viewCopy(QString(agent_workspace_pulse::kUnavailable)), page_text::Role::secondary, card, true);
    card->body()->addWidget(m_unavailable);
    m_figures = new QWidget(card);
    auto* figuresColumn = new QVBoxLayout(m_figures);
    figuresColumn->setContentsMargins(0, 0, 0, 0);
    figuresColumn->setSpacing(6);
    const auto [scroll, strip] = transparentScrollRow(m_figures, QStringLiteral("agent_pulse_metrics"));
    m_metrics = new QHBoxLayout(strip);
    m_metrics->setContentsMargins(0, 0, 0, 0);
    m_metrics->setSpacing(6);
    for (int index = 0; index < 4; ++index) {
        QLabel* value = nullptr;
        QLabel* label = nullptr;
        m_metrics->addWidget(new MetricTile(strip, &value, &label));
        m_values.append(value);
        m_labels.append(label);
    }
    m_metrics->addStretch();
    scroll->setWidget(strip);
    scroll->setFixedHeight(std::max(static_cast<int>(50 * DesignContext::instance().textScale()) + 12, strip->sizeHint().height()));
    figuresColumn->addWidget(scroll);
    m_sessions = page_text::label(QString(), page_text::Role::secondary, m_figures);
    figuresColumn->addWidget(m_sessions);
    card->body()->addWidget(m_figures);

    m_chips = new QWidget(card);
    auto* chips = new QHBoxLayout(m_chips);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(8);
    auto* brief = new GlassButton(viewCopy(QString(agent_workspace_pulse::kBuildBrief)), QStringLiteral("auto_awesome"), false, m_chips);
    brief->setObjectName(QStringLiteral("agent_pulse_brief"));
    brief->setIconInk(accentGlyph);
    brief->setOnPressed([this] {
        if (m_actions.brief) {
            m_actions.brief();
        }
    });
    chips->addWidget(brief);
    auto* all = new GlassButton(viewCopy(QString(agent_workspace_pulse::kAllCapabilities)), QStringLiteral("apps"), false, m_chips);
    all->setObjectName(QStringLiteral("agent_pulse_capabilities"));
    all->setOnPressed([this] {
        if (m_actions.capabilities) {
            m_actions.capabilities();
        }
    });
    chips->addWidget(all);
    chips->addStretch();
    card->body()->addWidget(m_chips);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setSummary(std::nullopt, false);
}

void ZeltoAgentCompactWorkspace::setFolded(bool folded) {
    if (folded == m_folded) {
        return;
    }
    m_folded = folded;
    showParts();
}

void ZeltoAgentCompactWorkspace::showParts() {
    m_unavailable->setVisible(!m_folded && !m_hasSummary);
    m_figures->setVisible(!m_folded && m_hasSummary);
    m_chips->setVisible(!m_folded);
}

int ZeltoAgentCompactWorkspace::fullHeight() const {
    return foldedHeight() + foldingHeight();
}

int ZeltoAgentCompactWorkspace::foldedHeight() const {
    return sizeHint().height() - (m_folded ? 0 : foldingHeight());
}

// What folding takes away: the figures (or the unavailable line) and the chips, each with the card's
// spacing above it.
int ZeltoAgentCompactWorkspace::foldingHeight() const {
    const QWidget* content = m_hasSummary ? m_figures : m_unavailable;
    return content->sizeHint().height() + m_chips->sizeHint().height() + 2 * m_bodySpacing;
}

void ZeltoAgentCompactWorkspace::setSummary(const std::optional<ZeltoAgentWorkspaceSummary>& summary, bool loading) {
    const KivoPalette& palette = design::palette();
    const QString status = viewCopy(QString(summary ? agent_workspace_pulse::kLive : agent_workspace_pulse::kOffline));
    page_text::setText(m_status, status);
    static_cast<StatusDot*>(m_dot)->setLive(summary.has_value());
    m_dot->setAccessibleName(status);
    // While loading: a small spinning indicator in place of the refresh glyph, and no refresh.
    m_refresh->setIcon(loading ? QString() : QStringLiteral("refresh"));
    m_refresh->setInteractive(!loading);
    m_refreshSpinner->setVisible(loading);
    m_hasSummary = summary.has_value();
    showParts();
    if (!summary) {
        return;
    }
    const QList<PulseMetric> metrics = agent_workspace_pulse::metrics(*summary);
    for (int index = 0; index < metrics.size() && index < m_values.size(); ++index) {
        const PulseMetric& metric = metrics.at(index);
        page_text::setText(m_values.at(index), metric.value);
        // A highlighted figure in the agent's orange, held readable on the card.
        page_text::setColor(m_values.at(index), metric.highlighted ? page_text::readable(agent_accent::color(), palette.surfaceCard)
                                                                   : page_text::color(page_text::Role::body));
        // The label muted, pushed as far as its thin 10 px strokes need to read at 4.5:1 on the glass.
        page_text::setColor(m_labels.at(index), page_text::readable(palette.textSecondary, palette.surfaceCard, 6.5));
        m_values.at(index)->setProperty("highlighted", metric.highlighted);
        page_text::setText(m_labels.at(index), viewCopy(metric.label));
        m_values.at(index)->setAccessibleName(viewCopy(metric.label) + QStringLiteral(": ") + metric.value);
    }
    page_text::setText(m_sessions, QString::number(summary->periodSessions) + QLatin1Char(' ') +
                                       viewCopy(QString(agent_workspace_pulse::kSessions)));
}

// ---- Prompt strip ----

ZeltoAgentPromptStrip::ZeltoAgentPromptStrip(std::function<void(const QString&)> onSend, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("agent_prompt_strip"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const auto [scroll, row] = transparentScrollRow(this, QStringLiteral("agent_prompt_chips"));
    auto* chips = new QHBoxLayout(row);
    chips->setContentsMargins(12, 0, 12, 0);
    chips->setSpacing(7);
    for (const AgentPrompt& prompt : agent_prompt_strip::prompts()) {
        auto* chip = new GlassButton(viewCopy(prompt.label), promptGlyph(prompt.glyph), false, row);
        chip->setIconInk(accentGlyph);
        chip->setOnPressed([onSend, text = prompt.prompt] {
            if (onSend) {
                onSend(DesignContext::instance().copy(text));
            }
        });
        chips->addWidget(chip);
    }
    chips->addStretch();
    scroll->setWidget(row);
    const int height = static_cast<int>(42 * DesignContext::instance().textScale()) + 6;
    scroll->setFixedHeight(std::max(height + 8, row->sizeHint().height()));
    outer->addWidget(scroll);
}

// ---- Extras state ----

ZeltoAgentChatExtrasState::ZeltoAgentChatExtrasState(std::shared_ptr<ZeltoChatRepository> repository, QObject* parent)
    : QObject(parent), m_repository(std::move(repository)) {}

QList<ZeltoAgentCapability> ZeltoAgentChatExtrasState::builtInCapabilities() {
    struct Row {
        const char* key;
        const char* label;
        const char* description;
        const char* category;
        const char* prompt;
        const char* access;
        const char* icon;
    };
    static const Row rows[] = {
        {"app_guide", "Help across ZELTO", "Find the right module, understand the workflow and prepare your next step safely.", "Today",
         "Use the ZELTO app guide to help me choose the right feature and explain my next step.", "read", "support"},
        {"daily_brief", "Daily command brief", "Priorities, overdue follow-ups, pipeline risks and business signals.", "Today",
         "Build my grounded daily command brief. Prioritize what needs action and explain why.", "read", "radar"},
        {"lead_priority", "Lead priority radar", "Rank my CRM leads and follow-ups using live ZELTO data.", "Leads & CRM",
         "Review my CRM follow-up queue and rank who I should contact first today.", "read", "people"},
        {"lead_update", "Update a CRM lead", "Prepare a safe lead update and wait for my approval.", "Leads & CRM",
         "Help me update a CRM lead. Show a preview and wait for my approval.", "approval", "person_edit"},
        {"pipeline", "Pipeline coach", "Inspect deal stages, value and next best actions.", "Deals",
         "Audit my CRM pipeline and give me the highest-impact next actions.", "read", "pipeline"},
        {"close_deal", "Close a Deal copilot", "Prepare bookings, validate details and preview changes.", "Deals",
         "Help me prepare a Close a Deal record safely. Ask for missing information and preview every change.", "approval",
         "handshake"},
        {"listings", "Listing quality desk", "Review listing readiness, review state and publication blockers.", "Listings & Projects",
         "Review my ZELTO listings and tell me what is blocking approval or publication.", "read", "listing"},
        {"project_match", "Live project match", "Match verified ZELTO Maps projects and secure brochures.", "Listings & Projects",
         "Match live ZELTO Maps projects to my client brief and show verified brochures.", "read", "map"},
        {"sites", "ZELTO Sites operator", "Inspect my sites and inbound site leads.", "Business",
         "Review my ZELTO Sites and their recent leads. Recommend the next improvements.", "approval", "language"},
        {"wallet", "Wallet explainer", "Explain balances and history without moving money.", "Business",
         "Explain my wallet balance and recent wallet history. Do not make any transaction.", "read", "wallet"},
        {"support", "Support navigator", "Summarize open, urgent and stale support tickets.", "Business",
         "Summarize my support tickets and identify anything urgent or stale.", "read", "support"},
        {"calculator", "Deal calculator", "Calculate commission, yield, ROI or mortgage payments.", "Planning",
         "Run a real-estate deal calculation for me and show every assumption.", "read", "calculate"},
        {"reminders", "Follow-up planner", "Plan private reminders with approval before saving.", "Planning",
         "Review my reminders and help me plan the next seven days. Preview changes before saving.", "approval", "notifications"},
        {"briefings", "Weekly briefings", "Find useful briefings and prepare registration changes.", "Planning",
         "Show upcoming weekly briefings and recommend the most relevant one for me.", "approval", "event"},
        {"private_memory", "Private preferences", "Recall safe work preferences; never passwords or identity data.", "Planning",
         "Show what non-sensitive preferences you remember about how I work.", "approval", "memory"},
    };
    QList<ZeltoAgentCapability> capabilities;
    capabilities.reserve(static_cast<qsizetype>(std::size(rows)));
    for (const Row& row : rows) {
        ZeltoAgentCapability capability;
        capability.key = QString::fromUtf8(row.key);
        capability.label = QString::fromUtf8(row.label);
        capability.description = QString::fromUtf8(row.description);
        capability.category = QString::fromUtf8(row.category);
        capability.prompt = QString::fromUtf8(row.prompt);
        capability.access = QString::fromUtf8(row.access);
        capability.icon = QString::fromUtf8(row.icon);
        capabilities.append(std::move(capability));
    }
    return capabilities;
}

QCoro::Task<void> ZeltoAgentChatExtrasState::refresh() {
    if (m_loading || !m_repository) {
        co_return;
    }
    QPointer<ZeltoAgentChatExtrasState> self(this);
    std::shared_ptr<ZeltoChatRepository> repository = m_repository;
    m_loading = true;
    Q_EMIT changed();
    // Both requests start now and run together.
    QCoro::Task<QList<ZeltoAgentCapability>> capabilitiesLoad = repository->agentCapabilities();
    QCoro::Task<ZeltoAgentWorkspaceSummary> summaryLoad = repository->agentWorkspaceSummary();
    QList<ZeltoAgentCapability> capabilities;
    try {
        capabilities = co_await std::move(capabilitiesLoad);
    } catch (...) {
        capabilities.clear();
    }
    if (!self) {
        co_return;
    }
    std::optional<ZeltoAgentWorkspaceSummary> summary;
    try {
        summary = co_await std::move(summaryLoad);
    } catch (...) {
        summary.reset();
    }
    if (!self) {
        co_return;
    }
    if (!capabilities.isEmpty()) {
        m_capabilities = std::move(capabilities);
    }
    m_summary = summary;
    m_loading = false;
    Q_EMIT changed();
}

// ---- Extras ----

ZeltoAgentChatExtras::ZeltoAgentChatExtras(ChatPage* page, std::shared_ptr<ZeltoChatRepository> repository, QWidget* parent)
    : QWidget(parent), m_page(page), m_state(new ZeltoAgentChatExtrasState(std::move(repository), this)) {
    setObjectName(QStringLiteral("agent_chat_extras"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_strip = new ZeltoAgentPromptStrip([this](const QString& text) { send(text); }, this);
    column->addWidget(m_strip);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (parent != nullptr) {
        parent->installEventFilter(this);
    }
    if (m_page) {
        m_pageChanges = m_page->state().onChanged([this] { syncStrip(); });
    }
    syncStrip();
    // A conversation about a property insight loads no workspace: the built-in capabilities stay.
    const bool insight = m_page && m_page->state().insightId().has_value();
    if (!insight) {
        QCoro::Task<void> loading = m_state->refresh();
        (void)loading;
    }
}

ZeltoAgentCompactWorkspace* ZeltoAgentChatExtras::makePulse(QWidget* parent) {
    QPointer<ZeltoAgentChatExtras> self(this);
    ZeltoAgentCompactWorkspace::Actions actions;
    actions.refresh = [self] {
        if (self) {
            QCoro::Task<void> loading = self->m_state->refresh();
            (void)loading;
        }
    };
    actions.brief = [self] {
        if (self) {
            self->send(viewCopy(QString(agent_workspace_pulse::kBriefPrompt)));
        }
    };
    actions.capabilities = [self] {
        if (self) {
            self->openCapabilities();
        }
    };
    auto* pulse = new ZeltoAgentCompactWorkspace(std::move(actions), parent);
    pulse->setSummary(m_state->summary(), m_state->loading());
    connect(m_state, &ZeltoAgentChatExtrasState::changed, pulse,
            [pulse, state = QPointer<ZeltoAgentChatExtrasState>(m_state)] {
                if (state) {
                    pulse->setSummary(state->summary(), state->loading());
                }
            });
    m_pulse = pulse;
    return pulse;
}

void ZeltoAgentChatExtras::send(const QString& text) {
    if (!m_page || m_page->state().busy()) {
        return;
    }
    QCoro::Task<void> sending = m_page->state().send(text);
    (void)sending;
}

void ZeltoAgentChatExtras::syncStrip() {
    const bool insight = m_page && m_page->state().agentDraft() && m_page->state().agentDraft()->insightId.has_value();
    m_stripOffered = m_page && m_page->state().isEmptyConversation() && !insight;
    fit();
}

bool ZeltoAgentChatExtras::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        fit();
    }
    return QWidget::eventFilter(watched, event);
}

void ZeltoAgentChatExtras::fit() {
    // The conversation takes what the pane leaves: the extras and it share their two heights.
    const QWidget* conversation = m_page ? m_page->findChild<QWidget*>(QStringLiteral("chat_messages")) : nullptr;
    agent_panel_fit::Arrangement arrangement;
    if (conversation != nullptr && conversation->height() > 0 && isVisible()) {
        agent_panel_fit::Heights heights;
        heights.room = height() + conversation->height();
        heights.strip = m_stripOffered ? m_strip->sizeHint().height() : 0;
        heights.spacing = layout()->spacing();
        heights.emptyConversation = m_page && m_page->state().isEmptyConversation();
        arrangement = agent_panel_fit::arrange(heights);
    }
    showStrip(m_stripOffered && arrangement.stripShown);
}

void ZeltoAgentChatExtras::showStrip(bool shown) {
    if (m_stripAnimation != nullptr) {
        if (m_stripAnimating == shown) {
            return;
        }
        // Turned back midway: from where it stands now.
        m_stripAnimation->disconnect();
        m_stripAnimation->stop();
        m_stripAnimation->deleteLater();
        m_stripAnimation = nullptr;
    } else if (m_strip->isVisibleTo(this) == shown) {
        return;
    }
    const int duration = kivo_motion::duration(this, 180);
    if (duration == 0 || !isVisible()) {
        m_strip->setMaximumHeight(QWIDGETSIZE_MAX);
        m_strip->setVisible(shown);
        return;
    }
    // The strip's height grows from nothing or shrinks to it, ease-out.
    const int from = m_strip->isVisibleTo(this) ? m_strip->height() : 0;
    const int to = shown ? m_strip->sizeHint().height() : 0;
    m_strip->setMaximumHeight(from);
    m_strip->show();
    m_stripAnimating = shown;
    m_stripAnimation = new QVariantAnimation(this);
    m_stripAnimation->setDuration(duration);
    m_stripAnimation->setStartValue(from);
    m_stripAnimation->setEndValue(to);
    m_stripAnimation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_stripAnimation, &QVariantAnimation::valueChanged, m_strip,
            [strip = m_strip](const QVariant& value) { strip->setMaximumHeight(value.toInt()); });
    connect(m_stripAnimation, &QAbstractAnimation::finished, this, [this, shown] {
        m_strip->setVisible(shown);
        m_strip->setMaximumHeight(QWIDGETSIZE_MAX);
        m_stripAnimation->deleteLater();
        m_stripAnimation = nullptr;
    });
    m_stripAnimation->start();
}

void ZeltoAgentChatExtras::openCapabilities() {
    QPointer<ZeltoAgentChatExtras> self(this);
    showZeltoAgentCapabilityDeck(m_state->capabilities(), this, [self](const ZeltoAgentCapability& capability) {
        if (self) {
            self->send(capability.prompt);
        }
    });
}
