// The team command centre page.
#include "screens/team/partner_team_dashboard_screen.h"

#include "ui/controls/page_metrics.h"

#include "kivo/pages/page_frame.h"
#include "kivo/forms/glass_form_kit.h"
#include "networks/configs.h"
#include "networks/social/media_image_fetch.h"
#include "screens/workspace/mobile/dashboard_openers.h"
#include "kivo/pages/page_text.h"
#include "kivo/controls/icon_button.h"
#include "kivo/indicators/loaders.h"
#include "screens/team/handyman_add_update_screen.h"
#include "screens/team/team_access_sheet.h"
#include "kivo/dialogs/confirm_dialog.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/status_pill.h"
#include "kivo/pages/virtual_list.h"
#include "kivo/pages/page_controls.h"
#include "ui/controls/layout_items.h"
#include "ui/controls/app_icons.h"
#include "ui/app_theme/app_theme.h"
#include "screens/navigation/pushed_pages.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <cmath>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

namespace {

using State = PartnerTeamDashboardState;

// The page's accent: the selected chip, the spinner, the manager badge, the dialog's icon tile.
constexpr QRgb kAccent = 0xFFFF5A1F;
// The member badge's blue-grey.
constexpr QRgb kMemberTone = 0xFF607D8B;

// The icon of a confirmation: removing, suspending or activating.
QString confirmationIcon(State::Confirmation kind) {
    switch (kind) {
        case State::Confirmation::remove:
            return QStringLiteral("delete");
        case State::Confirmation::suspend:
            return QStringLiteral("lock");
        case State::Confirmation::activate:
            return QStringLiteral("check_circle");
    }
    return {};
}

// An employee photo's address when the page may fetch it: https, or the back end's own origin.
QString photoAddress(const UserData& employee) {
    const QString url = employee.profileImage.value_or(QString()).trimmed();
    return media_image_fetch::isFetchable(QUrl(url), QUrl(configs::DOMAIN_URL())) ? url : QString();
}


QCoro::Task<bool> confirmWith(QPointer<QWidget> page, State::Confirmation kind) {
    const PartnerTeamDashboardScreen::ConfirmationTexts texts = PartnerTeamDashboardScreen::textsFor(kind);
    auto asking = confirm_dialog::ask(
        page.data(), ConfirmQuestion{design::context().copy(texts.title), design::context().copy(texts.message),
                                     design::context().copy(texts.confirm), design::context().copy(QStringLiteral("Cancel")),
                                     QStringLiteral("team_confirm_dialog"), QStringLiteral("team_confirm_accept"),
                                     QStringLiteral("team_confirm_cancel"), true, {}, confirmationIcon(kind),
                                     QColor(kAccent), QColor(0, 0, 0, 168)});
    co_return co_await std::move(asking);
}


QCoro::Task<void> nothing() {
    co_return;
}

QCoro::Task<void> openEditor(QPointer<PartnerTeamDashboardScreen> page, std::optional<UserData> employee) {
    if (!page) {
        co_return;
    }
    auto pushing = desktop_navigation::pushAndWait(
        page.data(),
        [employee, page](QWidget* parent) -> QWidget* {
            HandymanAddUpdateScreenState::Collaborators collaborators;
            if (employee && page && page->state().overview()) {
                const auto& plans = page->state().overview()->planCommissionPercents;
                if (const auto found = plans.find(employee->id); found != plans.end()) {
                    collaborators.planCommissionPercent = found->second;
                }
            }
            // The page's load, called by the editor after a successful save.
            collaborators.saved = [page]() -> QCoro::Task<void> {
                if (!page) {
                    return nothing();
                }
                return page->state().load();
            };
            return new HandymanAddUpdateScreen(employee, std::move(collaborators), parent);
        },
        employee ? QStringLiteral("Edit team member") : QStringLiteral("Add team member"));
    co_await std::move(pushing);
}

QCoro::Task<bool> openAccess(QPointer<QWidget> page, UserData employee, std::vector<TeamPermissionDefinition> catalog,
                             bool canManage) {
    if (!page) {
        co_return false;
    }
    auto opening = TeamAccessSheet::open(page.data(), std::move(employee), std::move(catalog), canManage);
    co_return co_await std::move(opening);
}

QCoro::Task<void> drive(QCoro::Task<void> task) {
    co_await std::move(task);
}

void start(QCoro::Task<void> task) {
    [[maybe_unused]] auto running = drive(std::move(task));
}

}  // namespace

PartnerTeamDashboardScreen::ConfirmationTexts PartnerTeamDashboardScreen::textsFor(State::Confirmation kind) {
    switch (kind) {
        case State::Confirmation::remove:
            return {"Remove employee?",
                    "This signs the employee out and archives their team account. Their record can be restored later.",
                    "Remove"};
        case State::Confirmation::suspend:
            return {"Suspend employee?",
                    "This immediately signs the employee out and blocks access until reactivated.", "Suspend"};
        case State::Confirmation::activate:
            return {"Activate employee?",
                    "This employee will be able to sign in and use their assigned access again.", "Activate"};
    }
    return {"", "", ""};
}

PartnerTeamDashboardScreen::PartnerTeamDashboardScreen(QWidget* parent)
    : PartnerTeamDashboardScreen({}, {}, parent) {}

PartnerTeamDashboardScreen::PartnerTeamDashboardScreen(State::Collaborators collaborators, std::function<void()> onBack,
                                                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("partner_team_dashboard"));
    const DesignContext& context = DesignContext::instance();
    setLayoutDirection(context.layoutDirection());
    const QString title = context.pick(QStringLiteral("Team Command Center"), QStringLiteral("مركز إدارة الفريق"));
    setAccessibleName(title);
    QPointer<QWidget> self(this);
    collaborators.changed = [this, self] {
        if (self) {
            refresh();
        }
    };
    if (!collaborators.confirm) {
        collaborators.confirm = [self](State::Confirmation kind) { return confirmWith(self, kind); };
    }
    QPointer<PartnerTeamDashboardScreen> page(this);
    if (!collaborators.openEditor) {
        collaborators.openEditor = [page](std::optional<UserData> employee) {
            return openEditor(page, std::move(employee));
        };
    }
    if (!collaborators.openAccess) {
        collaborators.openAccess = [self](UserData employee, std::vector<TeamPermissionDefinition> catalog,
                                          bool canManage) {
            return openAccess(self, std::move(employee), std::move(catalog), canManage);
        };
    }
    m_state = std::make_unique<State>(std::move(collaborators));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Header: a glass panel held off the window's edges by the app bar's margins.
    m_headerBox = new QWidget(this);
    auto* headerWrap = new QVBoxLayout(m_headerBox);
    auto* header = SectionCard::panel(m_headerBox, 0);
    m_header = header;
    headerWrap->addWidget(header);
    auto* headerRow = new QHBoxLayout();
    m_headerRow = headerRow;
    if (onBack) {
        auto* back = new ZeltoBackButton(48, header);
        back->setObjectName(QStringLiteral("team_back"));
        connect(back, &TapControl::tapped, this, [onBack] { onBack(); });
        headerRow->addWidget(back);
    }
    m_title = page_text::named(page_text::label(title, page_text::Role::title, header, true), QStringLiteral("team_title"));
    headerRow->addWidget(m_title, 1);
    auto* reload = new KivoIconButton(QStringLiteral("refresh"), design::context().copy("Refresh team"), 40, 22, header);
    reload->setObjectName(QStringLiteral("team_refresh"));
    reload->setAccessibleName(design::context().copy("Refresh team"));
    connect(reload, &TapControl::tapped, this, [this] { start(m_state->load()); });
    headerRow->addWidget(reload);
    header->body()->addLayout(headerRow);
    outer->addWidget(m_headerBox);
    arrangeHeader();

    QScrollArea* area = nullptr;
    auto* pageFrame = new PageFrame(PageFrame::Options{kMaxColumnWidth, QMargins(16, 12, 16, 24), 12}, this);
    area = pageFrame;
    QVBoxLayout* column = pageFrame->column();
    outer->addWidget(area, 1);

    m_notice = page_text::named(page_text::label(design::context().copy("Your account has no access to the team command center."), page_text::Role::secondary, this, true), QStringLiteral("team_no_access"));
    m_notice->setAlignment(Qt::AlignCenter);
    column->addWidget(m_notice);

    // Before the spinner 30 % of the window's height, before the failure panel 18 %.
    m_loadingGap = new QWidget(this);
    column->addWidget(m_loadingGap);
    m_spinner = new ZeltoActivityIndicator(std::nullopt, this);
    m_spinner->setObjectName(QStringLiteral("team_loading"));
    m_spinner->setColor(QColor(kAccent));
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_errorGap = new QWidget(this);
    column->addWidget(m_errorGap);

    QVBoxLayout* errorColumn = nullptr;
    m_errorPanel = SectionCard::panel(this, 8);
    errorColumn = static_cast<SectionCard*>(m_errorPanel)->body();
    m_errorPanel->setObjectName(QStringLiteral("team_error"));
    errorColumn->addWidget(GlyphView::inRole(QStringLiteral("cloud_off"), page_text::Role::secondary, 40, m_errorPanel),
                           0, Qt::AlignHCenter);
    errorColumn->addWidget(
        page_text::label(design::context().copy("Team dashboard could not be loaded"), page_text::Role::heading, m_errorPanel, true));
    m_errorText = page_text::named(page_text::label(QString(), page_text::Role::secondary, m_errorPanel, true), QStringLiteral("team_error_text"));
    errorColumn->addWidget(m_errorText);
    auto* retry = page_buttons::primary(design::context().copy("Try again"), QStringLiteral("team_retry"), m_errorPanel);
    retry->setIcon(QStringLiteral("refresh"));
    retry->setSyncAction([this] { start(m_state->load()); });
    errorColumn->addWidget(retry);
    column->addWidget(m_errorPanel);

    m_content = new QWidget(this);
    auto* content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(12);

    QVBoxLayout* heroColumn = nullptr;
    auto* hero = SectionCard::panel(m_content, 10);
    heroColumn = hero->body();
    auto* heroTitle = new QHBoxLayout();
    heroTitle->setSpacing(10);
    heroTitle->addWidget(GlyphView::inRole(QStringLiteral("groups"), page_text::Role::title, 28, hero), 0, Qt::AlignVCenter);
    heroTitle->addWidget(page_text::label(design::context().copy("Your partner team"), page_text::Role::heading, hero, true), 1);
    heroColumn->addLayout(heroTitle);
    m_metrics = new QBoxLayout(QBoxLayout::LeftToRight);
    const char* metricNames[] = {"Active", "Managers", "Members"};
    for (int i = 0; i < 3; ++i) {
        auto* cell = new QVBoxLayout();
        m_metricValues[i] = page_text::named(page_text::label(QStringLiteral("0"), page_text::Role::title, hero, true), QStringLiteral("team_metric_") + QString::fromLatin1(metricNames[i]));
        cell->addWidget(m_metricValues[i]);
        cell->addWidget(page_text::label(design::context().copy(metricNames[i]), page_text::Role::secondary, hero, true));
        m_metrics->addLayout(cell, 1);
    }
    heroColumn->addLayout(m_metrics);
    content->addWidget(hero);

    m_search = new GlassTextField(QString(), design::context().copy("Search employees"), 1.0, m_content);
    m_search->setObjectName(QStringLiteral("team_search"));
    m_search->lineEdit()->setAccessibleName(design::context().copy("Search employees"));
    m_search->lineEdit()->setClearButtonEnabled(true);
    m_search->setLeadingIcon(QStringLiteral("search"));
    connect(m_search->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) { m_state->setSearch(text); });
    content->addWidget(m_search);

    // The filter chips in a row that scrolls sideways; the selected one checked, in the accent.
    auto* chipScroller = new QScrollArea(m_content);
    chipScroller->setObjectName(QStringLiteral("team_filters"));
    chipScroller->setFrameShape(QFrame::NoFrame);
    chipScroller->setWidgetResizable(true);
    chipScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chipScroller->viewport()->setAutoFillBackground(false);
    auto* chipRow = new QWidget(chipScroller);
    chipRow->setAutoFillBackground(false);
    auto* chips = new QHBoxLayout(chipRow);
    chips->setContentsMargins(0, 2, 0, 2);
    chips->setSpacing(8);
    for (const State::FilterChip& chip : State::kFilters) {
        auto* button = new SelectChip(design::context().copy(chip.label), false, chipRow);
        button->setObjectName(QStringLiteral("team_filter_") + QString::fromLatin1(chip.key));
        button->setCheckMark(true);
        button->setAccent([] { return QColor(kAccent); });
        // A change of filter moves both chips to their new look over 180 ms.
        button->setTransition(180);
        const QString key = QString::fromLatin1(chip.key);
        connect(button, &TapControl::tapped, this, [this, key] { m_state->setFilter(key); });
        chips->addWidget(button);
        m_chips.append(button);
    }
    chips->addStretch(1);
    chipScroller->setWidget(chipRow);
    chipScroller->setFixedHeight(chipRow->sizeHint().height() + 14);
    content->addWidget(chipScroller);

    auto* headingRow = new QHBoxLayout();
    headingRow->addWidget(page_text::label(design::context().copy("Employees"), page_text::Role::heading, m_content, true), 1);
    m_shown = page_text::named(page_text::label(QString(), page_text::Role::secondary, m_content, true), QStringLiteral("team_shown"));
    headingRow->addWidget(m_shown);
    content->addLayout(headingRow);

    // The employees: painted cards of a list as tall as its rows, in the page's scrolling column.
    m_cards = new VirtualList(m_content);
    m_cards->setObjectName(QStringLiteral("team_cards"));
    m_cards->setAccessibleName(design::context().copy("Employees"));
    m_cards->setGrowsWithRows(true);
    connect(m_cards, &VirtualList::actionTriggered, this, [this](const QString& key, const QString& action, const QRect& box) {
        const std::optional<UserData> employee = employeeOf(key);
        if (!employee) {
            return;
        }
        if (action == u"menu") {
            showMenu(box.bottomLeft(), *employee);
        } else if (action == u"access") {
            start(m_state->act(State::Action::access, *employee));
        }
    });
    // Enter on a card (or a tap beside its buttons) offers the card's actions.
    connect(m_cards, &VirtualList::opened, this, [this](const QString& key) {
        if (const std::optional<UserData> employee = employeeOf(key)) {
            const QRect row = m_cards->rowRect(key);
            showMenu(m_cards->viewport()->mapToGlobal(row.isValid() ? row.center() : QPoint()), *employee);
        }
    });
    content->addWidget(m_cards);
    m_empty = new QWidget(m_content);
    content->addWidget(m_empty);
    m_activity = new QVBoxLayout();
    m_activity->setSpacing(6);
    content->addLayout(m_activity);
    column->addWidget(m_content);
    column->addStretch(1);

    m_add = page_buttons::primary(design::context().copy("Add employee"), QStringLiteral("team_add"), this);
    m_add->setIcon(QStringLiteral("person_add"));
    m_add->setMaximumWidth(400);
    m_add->setSyncAction([this] { start(m_state->addEmployee()); });
    outer->addWidget(m_add, 0, Qt::AlignRight);

    // The access rule follows the session.
    reactive::observe(this, [this] {
        [[maybe_unused]] const QString type = main::appStore().userType();
        if (m_started) {
            refresh();
        }
    });
    refresh();
}

void PartnerTeamDashboardScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_started) {
        m_started = true;
        start(m_state->load());
        // After the first frame, while the page is shown and the user has access: the agent set-up offer.
        QPointer<PartnerTeamDashboardScreen> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->isVisible() && self->m_state->hasAccess()) {
                if (const auto& offer = dashboard_openers::agentSetupOffer()) {
                    offer(self.data());
                }
            }
        });
    }
}

void PartnerTeamDashboardScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeMetrics();
    arrangeHeader();
}

void PartnerTeamDashboardScreen::arrangeHeader() {
    const QWidget* top = window() != nullptr ? window() : this;
    const double scale = page_metrics::uiScale(QSizeF(top->size()));
    const page_metrics::GlassAppBarLayoutMetrics m = page_metrics::glassAppBarLayoutMetrics(top->width(), scale);
    const auto px = [](double value) { return static_cast<int>(std::lround(value)); };
    m_headerBox->layout()->setContentsMargins(px(m.horizontalPadding), px(m.topMargin), px(m.horizontalPadding), px(m.bottomMargin));
    m_header->setPadding(QMargins(px(m.horizontalPadding), px(m.verticalPadding), px(m.horizontalPadding), px(m.verticalPadding)));
    m_headerRow->setSpacing(px(m.leadingGap));
    QFont font = m_title->font();
    font.setPixelSize(std::max(1, px(m.titleSize)));
    m_title->setFont(font);
}

// The figures side by side when the column leaves them room; measured on the page's own width, as the
// column is laid out after this page (and is hidden, zero wide, until the team has loaded).
void PartnerTeamDashboardScreen::arrangeMetrics() {
    const int column = std::min(width(), kMaxColumnWidth) - 32;
    const bool row = column - 64 >= 270 && DesignContext::instance().textScale() * 13 <= 18;
    m_metrics->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void PartnerTeamDashboardScreen::refresh() {
    const bool access = m_state->hasAccess();
    const auto& overview = m_state->overview();
    const bool showContent = access && overview.has_value();
    const bool showError = access && !showContent && !m_state->isLoading() && m_state->hasError();
    m_notice->setVisible(!access);
    // Loading with no overview yet, and the rare state of access granted after opening without it.
    m_spinner->setVisible(access && !showContent && !showError);
    m_errorPanel->setVisible(showError);
    const int windowHeight = window() != nullptr ? window()->height() : height();
    m_loadingGap->setFixedHeight(static_cast<int>(windowHeight * 0.30));
    m_loadingGap->setVisible(access && !showContent && !showError);
    m_errorGap->setFixedHeight(static_cast<int>(windowHeight * 0.18));
    m_errorGap->setVisible(showError);
    page_text::setText(m_errorText, m_state->error());
    // The chips take the filter before the content shows, so a first selection does not animate.
    for (int i = 0; i < m_chips.size(); ++i) {
        const bool selected = m_state->filter() == QLatin1String(State::kFilters[i].key);
        m_chips[i]->setSelected(selected);
    }
    m_content->setVisible(showContent);
    m_add->setVisible(m_state->mayAdd());
    arrangeMetrics();
    if (!showContent) {
        return;
    }
    const TeamSummary& summary = overview->summary;
    const std::int64_t values[] = {summary.active, summary.managers, summary.members};
    for (int i = 0; i < 3; ++i) {
        page_text::setText(m_metricValues[i], QString::number(values[i]));
    }
    rebuildList();
}

void PartnerTeamDashboardScreen::rebuildList() {
    layout_items::clear(m_activity);
    const std::vector<UserData> visible = m_state->visibleEmployees();
    page_text::setText(m_shown, QString::number(visible.size()) + QLatin1Char(' ') + design::context().copy("shown"));
    std::vector<VirtualCard> cards;
    cards.reserve(visible.size());
    for (const UserData& employee : visible) {
        cards.push_back(card(employee));
    }
    m_cards->setRows(std::move(cards));
    m_cards->setVisible(!visible.empty());
    delete m_empty->layout();
    qDeleteAll(m_empty->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    m_empty->setVisible(visible.empty());
    if (visible.empty()) {
        auto* holder = new QVBoxLayout(m_empty);
        holder->setContentsMargins(0, 0, 0, 0);
        QVBoxLayout* emptyColumn = nullptr;
        auto* empty = SectionCard::panel(m_empty, 6);
        emptyColumn = empty->body();
        empty->setObjectName(QStringLiteral("team_empty"));
        emptyColumn->addWidget(GlyphView::inRole(QStringLiteral("group_add"), page_text::Role::secondary, 40, empty),
                               0, Qt::AlignHCenter);
        emptyColumn->addWidget(page_text::label(design::context().copy("No employees found"), page_text::Role::heading, empty, true));
        emptyColumn->addWidget(page_text::label(design::context().copy("Add your first employee or change the selected filter."), page_text::Role::secondary, empty, true));
        if (m_state->mayAdd()) {
            auto* add = new KivoTextButton(design::context().copy("Add employee"), empty);
            add->setObjectName(QStringLiteral("team_empty_add"));
            add->setIcon(QStringLiteral("add"));
            connect(add, &TapControl::tapped, this, [this] { start(m_state->addEmployee()); });
            emptyColumn->addWidget(add, 0, Qt::AlignLeading);
        }
        holder->addWidget(empty);
    }
    const TeamOverview& overview = *m_state->overview();
    if (overview.recentActivity.empty()) {
        return;
    }
    m_activity->addWidget(page_text::named(page_text::label(design::context().copy("Recent team activity"), page_text::Role::heading, m_content, true), QStringLiteral("team_activity_heading")));
    const dart::DartDateTime now = dart::DartDateTime::now();
    const std::size_t count = std::min<std::size_t>(overview.recentActivity.size(), State::kMaxActivities);
    for (std::size_t i = 0; i < count; ++i) {
        const TeamActivity& activity = overview.recentActivity[i];
        QVBoxLayout* rowColumn = nullptr;
        auto* row = SectionCard::panel(m_content, 2);
        rowColumn = row->body();
        row->setObjectName(QStringLiteral("team_activity_row"));
        auto* line = new QHBoxLayout();
        line->setSpacing(10);
        // The round history icon in the accent on a faint round tint of it.
        line->addWidget(new RoundTintBadge(QStringLiteral("history"), QColor(kAccent), 34, 18, 0.14, 3.2, row), 0,
                        Qt::AlignVCenter);
        auto* texts = new QVBoxLayout();
        texts->addWidget(page_text::label(State::activityTitle(activity.action), page_text::Role::body, row, true));
        texts->addWidget(page_text::label(State::activityPerson(activity, overview.employees), page_text::Role::secondary, row, true));
        line->addLayout(texts, 1);
        if (activity.createdAt) {
            line->addWidget(page_text::label(State::activityTime(*activity.createdAt, now), page_text::Role::caption, row, true));
        }
        rowColumn->addLayout(line);
        m_activity->addWidget(row);
    }
}

std::optional<UserData> PartnerTeamDashboardScreen::employeeOf(const QString& key) const {
    if (!m_state->overview()) {
        return std::nullopt;
    }
    for (const UserData& employee : m_state->overview()->employees) {
        if (QString::number(employee.id) == key) {
            return employee;
        }
    }
    return std::nullopt;
}

VirtualCard PartnerTeamDashboardScreen::card(const UserData& employee) {
    VirtualCard card;
    card.key = QString::number(employee.id);
    card.title = State::displayName(employee);
    // The photo, 54 square with rounded corners; its placeholder until it comes (or without one).
    VirtualCardPicture photo;
    photo.address = photoAddress(employee);
    photo.size = QSize(54, 54);
    photo.icon = QStringLiteral("person");
    card.picture = photo;
    card.corner = VirtualCardAction{QStringLiteral("menu"), QStringLiteral("more_vert"), {}, design::context().copy("Actions")};
    const QString subtitle = State::subtitle(employee);
    if (!subtitle.isEmpty()) {
        card.subtitle.push_back(VirtualCardLine{subtitle, {}, 1, false});
    }
    const bool manager = State::isManager(employee);
    const bool archived = State::isArchived(employee);
    const char* status = archived ? "Archived" : State::isActive(employee) ? "Active" : "Suspended";
    // The status badge in the colours of the status words: accepted, cancelled, waiting.
    const QColor statusTone = glassStatusColor(archived ? QStringLiteral("waiting")
                                               : State::isActive(employee) ? QStringLiteral("accepted")
                                                                           : QStringLiteral("cancelled"));
    card.pills.push_back(VirtualCardPill{design::context().copy(manager ? "Manager" : "Member"), {},
                                         QColor(manager ? kAccent : kMemberTone)});
    // As the shared status badge draws it: the dot in the status colour, the label in the text colour,
    // on a tint of the status colour without an outline.
    VirtualCardPill statusPill{design::context().copy(status), QStringLiteral("circle"), statusTone};
    statusPill.iconTone = statusTone;
    statusPill.plainInk = true;
    statusPill.outline = 0.0;
    card.pills.push_back(statusPill);
    card.pills.push_back(VirtualCardPill{QString::number(State::grantedCount(employee)) + QLatin1Char(' ') +
                                             design::context().copy("permissions"), {}, {}});
    // The two assignment metrics side by side.
    card.tiles.push_back(VirtualCardTile{design::context().copy("Assigned leads"),
                                         QString::number(employee.assignedLeadsCount.value_or(0)), {}});
    card.tiles.push_back(VirtualCardTile{design::context().copy("Assigned deals"),
                                         QString::number(employee.assignedDealsCount.value_or(0)), {}});
    if (employee.lastLoginAt && !employee.lastLoginAt->isEmpty()) {
        // A row of its own above the access button.
        card.lines.push_back(VirtualCardLine{design::context().copy("Last login") + QLatin1Char(' ') +
                                                 State::lastLoginLabel(*employee.lastLoginAt, dart::DartDateTime::now(),
                                                                       main::appStore().selectedLanguageCode()),
                                             {}, 1, false});
    }
    if (!State::isArchived(employee)) {
        const QString access = design::context().copy("Role & feature access");
        card.actions.push_back(VirtualCardAction{QStringLiteral("access"), QStringLiteral("lock"), access, access});
        // The access button across the card's whole width, on a row of its own.
        card.actionsSplitWidth = 1 << 20;
    }
    card.accessibleName = card.title;
    card.accessibleDescription = QStringList{card.pills[0].text, card.pills[1].text, card.pills[2].text}.join(QStringLiteral(", "));
    return card;
}

void PartnerTeamDashboardScreen::showMenu(const QPoint& at, const UserData& employee) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("team_card_actions"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [&](const char* text, const QString& name, State::Action action) {
        QAction* item = menu->addAction(design::context().copy(text));
        item->setObjectName(name);
        connect(item, &QAction::triggered, this, [this, action, employee] { start(m_state->act(action, employee)); });
    };
    if (State::isArchived(employee)) {
        add("Restore employee", QStringLiteral("restore"), State::Action::restore);
    } else {
        add("Edit details", QStringLiteral("edit"), State::Action::edit);
        add("Manage access", QStringLiteral("access"), State::Action::access);
        add(State::isActive(employee) ? "Suspend employee" : "Activate employee", QStringLiteral("status"),
            State::Action::status);
        menu->addSeparator();
        add("Remove employee", QStringLiteral("remove"), State::Action::remove);
        // "Remove employee" in red (at 4.5:1 on the menu): the menu's marked item.
        const QColor red = theme_colors::menuEntryInk(design::palette(), design::palette().danger);
        menu->setDefaultAction(menu->actions().constLast());
        menu->setStyleSheet(QStringLiteral("QMenu::item:default { color: %1; }").arg(red.name()));
    }
    menu->popup(at);
}
