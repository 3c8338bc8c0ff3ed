/*
 * Builds the widget tree of one studio section, chosen by index, from the dashboard state and a
 * set of actions. Each builder opens a named panel card, adds a header, then fills it from the
 * state's snapshot, with banners or empty states where data is absent. Nothing here subscribes to
 * the state: texts, dates and targets are worked out during the build, so new data shows only when
 * the section is built again. Taps run copies of the given actions, so the widgets need neither
 * the state nor the Actions object afterwards. Fixed English texts go through DesignContext::copy,
 * some in the callers and some in the helpers, while names and titles from the data are shown as
 * they come.
 */
#include "screens/ai_studio/ai_studio_sections.h"

#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/status_pill.h"
#include "kivo/surfaces/feature_blocks.h"
#include "screens/ai_studio/ai_studio_views.h"
#include "services/ai_studio/ai_studio_rules.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

namespace ai_studio_sections {
namespace {

using ai_studio_views::infoBanner;
using ai_studio_views::inlineButton;
using ai_studio_views::listTile;
using ai_studio_views::miniMetric;
using ai_studio_views::sectionHeader;
using ai_studio_views::wrapRow;

// For templates with a single placeholder. The name is given without its braces: "{count} new
// leads" with "count" and "4" reads "4 new leads" in English. Templates with two placeholders call
// ai_studio::format directly.
QString fill(const AiSubscriptionDashboardState& state, const QString& templateText, const QString& name,
             const QString& value) {
    return ai_studio::format(state.languageCode(), templateText, {{name, value}});
}

// The object name is the section's handle for lookups in the widget tree, so renaming one affects
// whatever finds the card by it.
SectionCard* panel(const QString& objectName, QWidget* parent) {
    auto* card = SectionCard::panel(parent, 12, 28);
    card->setObjectName(objectName);
    return card;
}

// An empty state inside a section: sparkle tile, title, text and an inline action.
QWidget* emptyState(const QString& title, const QString& text, const QString& button, std::function<void()> action,
                    QWidget* parent) {
    auto* card = SectionCard::panel(parent, 8, 20);
    // Every empty state carries this same name, so a lookup has to start from the section's card
    // to find the right one.
    card->setObjectName(QStringLiteral("studio-empty-state"));
    card->addWidget(ai_studio_views::iconTile(QStringLiteral("auto_awesome"), 40, card));
    // Title, text and button label are passed through copy here, so callers hand over the plain
    // English strings and must not run them through copy first.
    card->addWidget(page_text::label(DesignContext::instance().copy(title), page_text::Role::strong, card, true));
    card->addWidget(page_text::label(DesignContext::instance().copy(text), page_text::Role::secondary, card, true));
    card->addWidget(inlineButton(QStringLiteral("arrow_forward"), DesignContext::instance().copy(button), std::move(action), card));
    return card;
}

// Labels arrive as plain English and go through copy here; values are shown unchanged. The equal
// stretch of 1 shares the width evenly, so three metrics aim at a third each, less the spacing.
QWidget* metricsRow(const QList<std::pair<QString, QString>>& metrics, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    for (const auto& [label, value] : metrics) {
        layout->addWidget(miniMetric(DesignContext::instance().copy(label), value, row), 1);
    }
    return row;
}

// Unlike metricsRow, this expects text that is ready for display, since most callers have already
// filled in a number.
QWidget* pill(const QString& text, const QString& glyph, QWidget* parent) {
    return new StatusPill(text, PillTone::primary, glyph, parent);
}

// Turns a target into a tap handler. It copies the open function, the target and the id, so the
// handler outlives the Actions it came from, and an unset open makes the tap do nothing. The id is
// given for resuming a chat and left empty elsewhere in these sections.
std::function<void()> opener(const Actions& actions, StudioTarget target, std::optional<QString> id = {}) {
    return [open = actions.open, target, id] {
        if (open) {
            open(target, id);
        }
    };
}

QWidget* usageCard(const AiSubscriptionDashboardState& state, const Actions& actions, QWidget* parent) {
    const AiDashboardSnapshot& snapshot = state.snapshot();
    auto* card = panel(QStringLiteral("studio-usage"), parent);
    // While the state is loading the header gets an empty label in place of "Refresh"; the reload
    // action is passed either way. The label changes back only with a new build after loading.
    card->addWidget(sectionHeader(DesignContext::instance().copy(QStringLiteral("Usage command center")),
                                  DesignContext::instance().copy(QStringLiteral("Live monthly AI and content consumption.")),
                                  state.loading() ? QString() : DesignContext::instance().copy(QStringLiteral("Refresh")), actions.reload, card));
    // "Recent chats" counts the conversations held in the snapshot, not the three that
    // chatsSection lists: with seven held, this shows 7 and that section three tiles.
    card->addWidget(metricsRow({{QStringLiteral("Recent chats"), QString::number(snapshot.conversations.size())},
                                {QStringLiteral("Posts published"), QString::number(ai_studio::publishedPosts(snapshot.overview))}},
                               card));
    // The two bars draw on separate parts of the snapshot, the AI credits and the social overview.
    // Each line supplies both the text and the fraction of its bar, so the two stay in step.
    const ai_studio::UsageLine ai = ai_studio::aiCreditsLine(snapshot.credits, state.languageCode());
    card->addWidget(new AiUsageBar(DesignContext::instance().copy(QStringLiteral("AI credits")), ai.text, ai.fraction, QColor(0xFF5FD6B3), card));
    const ai_studio::UsageLine social = ai_studio::socialCreditsLine(snapshot.overview, state.languageCode());
    card->addWidget(new AiUsageBar(DesignContext::instance().copy(QStringLiteral("Social Autopilot credits")), social.text, social.fraction,
                                   QColor(0xFFFFA95C), card));
    return card;
}

// The summary card's body: at least 760 wide, the hero on the leading six elevenths and the four
// metrics in two rows of two on the other five; narrower, the hero over one row of "AI chats" and
// "Published".
class SummaryArrangement final : public QWidget {
public:
    // Takes the hero and the metrics over from the parent they were made with: the layouts make
    // them children of this widget and of its side block. The order of the metrics matters,
    // because the first two are the ones kept in the narrow form.
    SummaryArrangement(QWidget* hero, QList<QWidget*> metrics, QWidget* parent) : QWidget(parent), m_metrics(std::move(metrics)) {
        setObjectName(QStringLiteral("studio-summary-body"));
        m_row = new QBoxLayout(QBoxLayout::TopToBottom, this);
        m_row->setContentsMargins(0, 0, 0, 0);
        m_row->setSpacing(14);
        m_row->addWidget(hero, 6);
        auto* side = new QWidget(this);
        m_grid = new QGridLayout(side);
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setSpacing(10);
        for (qsizetype i = 0; i < m_metrics.size(); ++i) {
            m_metrics[i]->setParent(side);
            // Fills the grid row by row, two to a row: index 1 lands in row 0, column 1, and index
            // 2 in row 1, column 0.
            m_grid->addWidget(m_metrics[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
        }
        // The 6 and 5 are stretch factors against the hero's. Side by side at 1114 wide, the 14 of
        // spacing leaves 1100, which gives the hero 600 and the metrics 500 as long as their
        // minimum sizes allow it.
        m_row->addWidget(side, 5);
        // A first guess from the parent's width, as this widget has no laid-out size yet; a
        // missing parent counts as 0. resizeEvent decides again from the widget's own width.
        arrange(ai_studio::summaryShowsAllMetrics(parent != nullptr ? parent->width() : 0));
    }
    [[nodiscard]] bool wide() const { return m_wide; }

protected:
    // The choice depends on the width alone. Switching form changes the height the body needs, and
    // since height plays no part in the test, that cannot flip the form back.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        arrange(ai_studio::summaryShowsAllMetrics(width()));
    }

private:
    void arrange(bool wide) {
        m_wide = wide;
        m_row->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        // Starts at 2 so that the first row stays in both forms. A hidden widget takes no room in
        // the grid, so the narrow form closes up to a single row; a list of two or fewer leaves
        // nothing to hide.
        for (qsizetype i = 2; i < m_metrics.size(); ++i) {
            m_metrics[i]->setVisible(wide);
        }
    }
    // Plain pointers for switching visibility; the side block owns the widgets as their Qt parent,
    // so nothing is deleted here.
    QList<QWidget*> m_metrics;
    QBoxLayout* m_row;
    QGridLayout* m_grid;
    bool m_wide = false;
};

QWidget* summaryCard(const AiSubscriptionDashboardState& state, QWidget* parent) {
    const AiDashboardSnapshot& snapshot = state.snapshot();
    auto* card = panel(QStringLiteral("studio-summary"), parent);
    // Trimmed first, so a name made of spaces counts as missing and leaves the greeting alone,
    // without a dangling comma. With the greeting "Hello" and the name " Lina " the result is
    // "Hello, Lina".
    const QString firstName = main::appStore().userFirstName().trimmed();
    // The explicit QString gives both branches one type even in a build where adding strings
    // yields a QStringBuilder, which the conditional operator could not match with a QString.
    const QString greeting = firstName.isEmpty() ? state.greeting() : QString(state.greeting() + QStringLiteral(", ") + firstName);
    // The hero: the sparkle tile beside the greeting and the title, the line and the chips.
    auto* heroBlock = new QWidget(card);
    heroBlock->setObjectName(QStringLiteral("studio-summary-hero"));
    auto* heroColumn = new QVBoxLayout(heroBlock);
    heroColumn->setContentsMargins(0, 0, 0, 0);
    heroColumn->setSpacing(10);
    // Made without a parent; heroColumn takes ownership in addLayout below, as this row does with
    // the heading column.
    auto* hero = new QHBoxLayout();
    hero->setSpacing(12);
    hero->addWidget(ai_studio_views::iconTile(QStringLiteral("auto_awesome"), 48, heroBlock, ai_studio_views::kStudioOrange), 0, Qt::AlignTop);
    auto* heading = new QVBoxLayout();
    heading->setSpacing(2);
    heading->addWidget(page_text::label(greeting, page_text::Role::secondary, heroBlock));
    heading->addWidget(page_text::clamped(DesignContext::instance().copy(QStringLiteral("Zelto AI Workspace")), page_text::Role::title, 2, heroBlock));
    hero->addLayout(heading, 1);
    heroColumn->addLayout(hero);
    heroColumn->addWidget(page_text::label(
        DesignContext::instance().copy(QStringLiteral("One production workspace for chat, content, brand and KOLVARIS.")), page_text::Role::body, heroBlock, true));
    // Worked out once for both the chip and the metric further down, so the two show the same
    // number.
    const int platforms = ai_studio::activePlatforms(snapshot.overview);
    heroColumn->addWidget(wrapRow({pill(DesignContext::instance().copy(QStringLiteral("Plus models")), QStringLiteral("memory"), heroBlock),
                                   pill(DesignContext::instance().copy(ai_studio::briefCompleted(snapshot.overview) ? QStringLiteral("Brief completed")
                                                                                        : QStringLiteral("Brief pending")),
                                        ai_studio::briefCompleted(snapshot.overview) ? QStringLiteral("verified")
                                                                                     : QStringLiteral("pending"),
                                        heroBlock),
                                   pill(fill(state, QStringLiteral("{value1} active platforms"), QStringLiteral("value1"),
                                             QString::number(platforms)),
                                        QStringLiteral("hub"), heroBlock)},
                                  heroBlock));
    // "AI chats" and "Published" must stay first, since SummaryArrangement hides everything from
    // the third entry on when narrow. The website count falls back to 0 while the snapshot has no
    // sites, so it does not tell "none" from "not loaded".
    QList<QWidget*> metrics{
        miniMetric(DesignContext::instance().copy(QStringLiteral("AI chats")), QString::number(snapshot.conversations.size()), card),
        miniMetric(DesignContext::instance().copy(QStringLiteral("Published")), QString::number(ai_studio::publishedPosts(snapshot.overview)), card),
        miniMetric(QStringLiteral("KOLVARIS"), QString::number(snapshot.sites ? snapshot.sites->totalSites : 0), card),
        miniMetric(DesignContext::instance().copy(QStringLiteral("Platforms")), QString::number(platforms), card)};
    card->addWidget(new SummaryArrangement(heroBlock, std::move(metrics), card));
    return card;
}

QWidget* supportCard(const Actions& actions, QWidget* parent) {
    auto* card = panel(QStringLiteral("studio-support"), parent);
    card->addWidget(sectionHeader(DesignContext::instance().copy(QStringLiteral("Help & support")),
                                  DesignContext::instance().copy(QStringLiteral("Reach ZELTO support or manage your account.")), {}, {}, card));
    // The texts are string literals, which live as long as the program, so plain pointers are
    // enough. They are read with fromLatin1, so a character outside Latin-1 would come out
    // garbled.
    struct Tile {
        const char* icon;
        const char* title;
        const char* subtitle;
        std::function<void()> action;
    };
    const QList<Tile> tiles = {
        {"person", "Profile", "Account settings, documents and preferences.", actions.openProfile},
        {"notifications_active", "Notifications", "Unread updates, approvals and system messages.", actions.openNotifications},
        {"chat_bubble", "WhatsApp", "Fast support conversation with the ZELTO team.", actions.whatsApp},
        {"mail_outline", "Email", "Send a detailed message to the support team.", actions.email},
        {"support_agent", "Help Desk", "Open a ticket with attachments and tracking.", actions.ticket},
        {"phone_in_talk", "Calls", "Reach customer experience and support directly.", actions.calls},
    };
    // The column count is asked of the rule for a given width instead of being fixed here, so the
    // six tiles can rearrange as the card changes size.
    auto* grid = new AdaptiveGrid([](double width) { return ai_studio::actionTileColumns(width); }, {}, 10, card);
    for (const Tile& tile : tiles) {
        auto* feature = new ZeltoFeatureCard(DesignContext::instance().copy(QString::fromLatin1(tile.title)), DesignContext::instance().copy(QString::fromLatin1(tile.subtitle)),
                                             QString::fromLatin1(tile.icon), grid);
        // Built from the English title, not the displayed one, so it is the same in every
        // language: "Help Desk" gives "studio-support-helpdesk". Rewording a title therefore
        // changes the object name as well.
        feature->setObjectName(QStringLiteral("studio-support-") + QString::fromLatin1(tile.title).toLower().remove(QLatin1Char(' ')));
        // Title and subtitle: the workspace's sidebar has entries of the same titles.
        feature->setAccessibleName(DesignContext::instance().copy(QString::fromLatin1(tile.title)) + QStringLiteral(". ") + DesignContext::instance().copy(QString::fromLatin1(tile.subtitle)));
        // The action is copied because the tile list is gone once this function returns. The card
        // is also the context object, so the connection ends with it, and an unset action leaves
        // the tile without effect.
        QObject::connect(feature, &TapControl::tapped, feature, [action = tile.action] {
            if (action) {
                action();
            }
        });
        grid->addTile(feature);
    }
    card->addWidget(grid);
    card->addWidget(infoBanner(QStringLiteral("pan_tool"), DesignContext::instance().copy(QStringLiteral("Need help fast? Use the Support tab in the bottom bar.")), card));
    return card;
}

QWidget* chatsSection(const AiSubscriptionDashboardState& state, const Actions& actions, QWidget* parent) {
    const AiDashboardSnapshot& snapshot = state.snapshot();
    auto* card = panel(QStringLiteral("studio-chats"), parent);
    card->addWidget(sectionHeader(DesignContext::instance().copy(QStringLiteral("Recent AI chats")), DesignContext::instance().copy(QStringLiteral("Continue your latest AI work instantly.")),
                                  DesignContext::instance().copy(QStringLiteral("Open Chat")), opener(actions, StudioTarget::aiChat), card));
    // Does not end the section: conversations still in the snapshot are listed under the banner,
    // and with none the empty state follows it.
    if (snapshot.conversationsError) {
        card->addWidget(infoBanner(QStringLiteral("cloud_off"), DesignContext::instance().copy(QStringLiteral("Conversation history could not refresh right now.")), card));
    }
    // Takes the first three in the order the snapshot holds them, without sorting here. The type
    // is spelled out for std::min because the literal is an int and size() a qsizetype; an empty
    // list gives 0 and the loop is skipped.
    for (qsizetype i = 0; i < std::min<qsizetype>(3, snapshot.conversations.size()); ++i) {
        const ChatConversation& conversation = snapshot.conversations[i];
        // These defaults stand for every mode other than law and maps, so a new chat mode appears
        // as the assistant until it gets a branch. The mode stays in English here and goes through
        // copy in the tile below.
        QString icon = QStringLiteral("auto_awesome");
        QString mode = QStringLiteral("Smart Assistant");
        if (conversation.mode == ChatMode::law) {
            icon = QStringLiteral("gavel");
            mode = QStringLiteral("Real-Estate Law");
        } else if (conversation.mode == ChatMode::maps) {
            icon = QStringLiteral("map");
            mode = QStringLiteral("Projects & Analytics");
        }
        // The title is the conversation's own text and skips copy. The id travels with the tap, so
        // this tile asks for that conversation, whereas the header's "Open Chat" passes none.
        card->addWidget(listTile(icon, conversation.title,
                                 DesignContext::instance().copy(mode) + QStringLiteral(" • ") + state.relativeDate(conversation.lastActivityAt),
                                 DesignContext::instance().copy(QStringLiteral("Resume")), opener(actions, StudioTarget::aiChat, conversation.id), card));
    }
    if (snapshot.conversations.isEmpty()) {
        card->addWidget(emptyState(QStringLiteral("No AI conversations yet"),
                                   QStringLiteral("Start in AI Chat and your recent sessions will appear here for quick resume."),
                                   QStringLiteral("Start chatting"), opener(actions, StudioTarget::aiChat), card));
    }
    return card;
}

QWidget* autopilotSection(const AiSubscriptionDashboardState& state, const Actions& actions, QWidget* parent) {
    const AiDashboardSnapshot& snapshot = state.snapshot();
    auto* card = panel(QStringLiteral("studio-autopilot"), parent);
    // The presence of the overview decides, not the error flag: an overview that is held together
    // with an error is shown in full, without a banner.
    const bool loaded = snapshot.overview.has_value();
    card->addWidget(sectionHeader(DesignContext::instance().copy(QStringLiteral("Autopilot activity")),
                                  DesignContext::instance().copy(loaded ? QStringLiteral("Latest generated content and platform performance.")
                                            : QStringLiteral("Publishing, generated content and platform health.")),
                                  DesignContext::instance().copy(QStringLiteral("Open YEVO")), opener(actions, StudioTarget::yevo), card));
    // Must return before the overview is dereferenced below. A failed load shows the banner alone,
    // and the empty state is kept for an overview that is missing without an error.
    if (!loaded) {
        if (snapshot.overviewError) {
            card->addWidget(infoBanner(QStringLiteral("cloud_off"),
                                       DesignContext::instance().copy(QStringLiteral("YEVO summary could not load. You can still open the full workspace.")), card));
        } else {
            card->addWidget(emptyState(QStringLiteral("YEVO summary is not ready yet"),
                                       QStringLiteral("Open Social Autopilot to finish the brief, connect platforms, and start generating content."),
                                       QStringLiteral("Open YEVO"), opener(actions, StudioTarget::yevo), card));
        }
        return card;
    }
    const YevoOverviewData& overview = *snapshot.overview;
    // An unlimited account shows no number. Otherwise the balance has one decimal, so 12.34 reads
    // "Available 12.3" and a missing balance "Available 0.0"; QString::number writes a point as
    // the decimal sign whatever the locale.
    const QString available = overview.credits.isUnlimited
                                  ? DesignContext::instance().copy(QStringLiteral("Unlimited YEVO credits"))
                                  : fill(state, QStringLiteral("Available {value1}"), QStringLiteral("value1"),
                                         QString::number(overview.credits.availableBalance.value_or(0.0), 'f', 1));
    card->addWidget(wrapRow(
        {pill(DesignContext::instance().copy(overview.profile.onboardingCompleted ? QStringLiteral("Brief completed") : QStringLiteral("Brief pending")),
              QStringLiteral("verified"), card),
         pill(fill(state, QStringLiteral("{value1} active platforms"), QStringLiteral("value1"),
                   QString::number(ai_studio::activePlatforms(snapshot.overview))),
              QStringLiteral("hub"), card),
         pill(available, QStringLiteral("token"), card),
         pill(fill(state, QStringLiteral("{count} published"), QStringLiteral("count"),
                   QString::number(ai_studio::publishedPosts(snapshot.overview))),
              QStringLiteral("campaign"), card)},
        card));
    // At most three posts, in the order the overview lists them; the loop does nothing for an
    // empty list, which the empty state below covers.
    for (qsizetype i = 0; i < std::min<qsizetype>(3, overview.posts.size()); ++i) {
        const YevoContentPost& post = overview.posts[i];
        // A post without a headline is named after its content type, so the type "reel" gives
        // "Generated reel" in English.
        const QString title = post.headline.isEmpty() ? fill(state, QStringLiteral("Generated {type}"), QStringLiteral("type"), post.contentType) : post.headline;
        // Tapping leads to the target the state names for the content queue and passes no post id,
        // so every post tile opens the same place.
        card->addWidget(listTile(QStringLiteral("image"), title,
                                 post.platform.toUpper() + QStringLiteral(" • ") + post.publishStatus.toUpper(),
                                 state.postTimeLabel(post), opener(actions, state.contentQueueTarget()), card, post.imageUrl));
    }
    if (overview.posts.isEmpty()) {
        card->addWidget(emptyState(
            QStringLiteral("No generated content yet"),
            QStringLiteral("YEVO posts, visuals, schedules and publish actions will appear here after the first generation."),
            QStringLiteral("Create in YEVO"), opener(actions, StudioTarget::yevo), card));
    }
    // The state picks both targets, and they are fixed when the buttons are built; a later change
    // in the state reaches them only through a rebuild.
    card->addWidget(wrapRow({inlineButton(QStringLiteral("view_kanban"), DesignContext::instance().copy(QStringLiteral("Content Queue")),
                                          opener(actions, state.contentQueueTarget()), card),
                             inlineButton(QStringLiteral("hub"), DesignContext::instance().copy(QStringLiteral("Platforms")),
                                          opener(actions, state.platformsTarget()), card)},
                            card));
    return card;
}

QWidget* brandSection(const AiSubscriptionDashboardState& state, const Actions& actions, QWidget* parent) {
    const AiDashboardSnapshot& snapshot = state.snapshot();
    auto* card = panel(QStringLiteral("studio-brand"), parent);
    card->addWidget(sectionHeader(DesignContext::instance().copy(QStringLiteral("Brand Studio")), DesignContext::instance().copy(QStringLiteral("Visual identity, logo, colors and branded exports.")),
                                  DesignContext::instance().copy(QStringLiteral("Open Studio")), opener(actions, StudioTarget::brandStudio), card));
    // Guards each access to the optional overview below. Without one the name stays empty, which
    // leads to the same fallback title as a blank name in a loaded profile.
    const bool hasProfile = snapshot.overview.has_value();
    const QString name = hasProfile ? snapshot.overview->profile.displayName() : QString();
    // The title depends on the name, while the other two texts depend on whether a profile is
    // loaded, so a profile with a blank name shows the fallback title beside "Identity ready". The
    // logo is asked for only after hasProfile, as the conditional stops there otherwise, and an
    // empty string is passed when there is none.
    card->addWidget(listTile(
        QStringLiteral("gradient"), name.trimmed().isEmpty() ? DesignContext::instance().copy(QStringLiteral("Brand assets are ready to connect")) : name,
        DesignContext::instance().copy(hasProfile ? QStringLiteral("Logo, colors and identity from your YEVO profile power branded exports.")
                      : QStringLiteral("Open Brand Studio to edit with listing badges, contact details and AI image tools.")),
        DesignContext::instance().copy(hasProfile ? QStringLiteral("Identity ready") : QStringLiteral("Setup brand")),
        opener(actions, StudioTarget::brandStudio), card,
        hasProfile && snapshot.overview->profile.hasLogo() ? snapshot.overview->profile.logoUrl : QString()));
    return card;
}

QWidget* sitesSection(const AiSubscriptionDashboardState& state, const Actions& actions, QWidget* parent) {
    const AiDashboardSnapshot& snapshot = state.snapshot();
    auto* card = panel(QStringLiteral("studio-sites"), parent);
    card->addWidget(sectionHeader(QStringLiteral("KOLVARIS"), DesignContext::instance().copy(QStringLiteral("AI websites, domains, site leads and portfolio.")),
                                  DesignContext::instance().copy(QStringLiteral("Open")), opener(actions, StudioTarget::sites), card));
    // Unlike the autopilot section, a failed load shows the banner and the empty state together,
    // so "Create website" stays within reach. The return keeps the dereference below valid.
    if (!snapshot.sites) {
        if (snapshot.sitesError) {
            card->addWidget(infoBanner(QStringLiteral("cloud_off"),
                                       DesignContext::instance().copy(QStringLiteral("KOLVARIS summary could not load. You can still open the full workspace.")), card));
        }
        card->addWidget(emptyState(QStringLiteral("Launch your first AI website"),
                                   QStringLiteral("Pick a luxury template, let AI write your pages, and capture leads on your own link or domain."),
                                   QStringLiteral("Create website"), opener(actions, StudioTarget::sitesCreate), card));
        return card;
    }
    const ZeltoSitesDashboard& sites = *snapshot.sites;
    card->addWidget(metricsRow({{QStringLiteral("Sites"), QString::number(sites.totalSites)},
                                {QStringLiteral("Published"), QString::number(sites.publishedSites)},
                                {QStringLiteral("Leads"), QString::number(sites.totalLeads)}},
                               card));
    // Both bars compare a used amount with its limit from the same limits record; limitLine
    // supplies the wording and the fraction for each.
    const ai_studio::UsageLine used = ai_studio::limitLine(sites.limits.usedSites, sites.limits.maxSites, state.languageCode());
    card->addWidget(new AiUsageBar(DesignContext::instance().copy(QStringLiteral("Websites")), used.text, used.fraction, QColor(0xFF5FD6B3), card));
    const ai_studio::UsageLine ai =
        ai_studio::limitLine(sites.limits.usedAiGenerations, sites.limits.maxAiGenerationsMonthly, state.languageCode());
    card->addWidget(new AiUsageBar(DesignContext::instance().copy(QStringLiteral("AI generations this month")), ai.text, ai.fraction, QColor(0xFF7E6CF2), card));
    // Collected first because the chips vary: a count of zero leaves its chip out, while the last
    // one is added regardless, so the row has at least one.
    QList<QWidget*> pills;
    if (sites.newLeads > 0) {
        pills.append(pill(fill(state, QStringLiteral("{count} new leads"), QStringLiteral("count"), QString::number(sites.newLeads)),
                          QStringLiteral("person_add"), card));
    }
    // Depends on the total, not on the verified count, so three domains with none verified still
    // show "0/3 domains". Two placeholders are filled here, hence format instead of fill.
    if (sites.totalDomains > 0) {
        pills.append(pill(ai_studio::format(state.languageCode(), QStringLiteral("{verified}/{total} domains"),
                                            {{QStringLiteral("verified"), QString::number(sites.verifiedDomains)},
                                             {QStringLiteral("total"), QString::number(sites.totalDomains)}}),
                          QStringLiteral("public"), card));
    }
    if (sites.sslActiveDomains > 0) {
        pills.append(pill(fill(state, QStringLiteral("{count} SSL active"), QStringLiteral("count"),
                               QString::number(sites.sslActiveDomains)),
                          QStringLiteral("lock_outline"), card));
    }
    // Shows aiGenerationsMonthSuccess, a different field from the usedAiGenerations behind the bar
    // above, so the two numbers need not agree.
    pills.append(pill(fill(state, QStringLiteral("{count} AI this month"), QStringLiteral("count"),
                           QString::number(sites.aiGenerationsMonthSuccess)),
                      QStringLiteral("auto_awesome"), card));
    card->addWidget(wrapRow(pills, card));
    // Two sites at most, fewer than the three rows of the chat and post lists, in the order the
    // dashboard delivers them.
    for (qsizetype i = 0; i < std::min<qsizetype>(2, sites.latestSites.size()); ++i) {
        const ZeltoSiteSummary& site = sites.latestSites[i];
        // isPublished picks the icon and the trailing label, while the subtitle prints the status
        // text itself in capitals. The tap opens the sites target without naming this site.
        card->addWidget(listTile(site.isPublished() ? QStringLiteral("rocket_launch") : QStringLiteral("edit_note"), site.name,
                                 site.status.toUpper() + QStringLiteral(" • ") +
                                     fill(state, QStringLiteral("{count} leads"), QStringLiteral("count"), QString::number(site.leadsCount)),
                                 DesignContext::instance().copy(site.isPublished() ? QStringLiteral("Live website") : QStringLiteral("Draft website")),
                                 opener(actions, StudioTarget::sites), card));
    }
    card->addWidget(wrapRow({inlineButton(QStringLiteral("add"), DesignContext::instance().copy(QStringLiteral("Create website")),
                                          opener(actions, StudioTarget::sitesCreate), card),
                             inlineButton(QStringLiteral("apps"), DesignContext::instance().copy(QStringLiteral("All sites")), opener(actions, StudioTarget::sitesList), card),
                             inlineButton(QStringLiteral("people_outline"), DesignContext::instance().copy(QStringLiteral("Site leads")),
                                          opener(actions, StudioTarget::sitesLeads), card)},
                            card));
    return card;
}

}  // namespace

// The section is a plain int, so any value compiles. The result is a child of parent, which owns
// it; placing it in a layout is left to the caller.
QWidget* build(int section, const AiSubscriptionDashboardState& state, const Actions& actions, QWidget* parent) {
    switch (section) {
        case AiSubscriptionDashboardState::chats:
            return chatsSection(state, actions, parent);
        case AiSubscriptionDashboardState::autopilot:
            return autopilotSection(state, actions, parent);
        case AiSubscriptionDashboardState::brandStudio:
            return brandSection(state, actions, parent);
        case AiSubscriptionDashboardState::sites:
            return sitesSection(state, actions, parent);
        case AiSubscriptionDashboardState::support:
            return supportCard(actions, parent);
        case AiSubscriptionDashboardState::summary:
            return summaryCard(state, parent);
        // Catches the usage section along with any index that has no case above, so an unknown
        // value yields the usage card and never a null pointer.
        default:
            return usageCard(state, actions, parent);
    }
}

}  // namespace ai_studio_sections
