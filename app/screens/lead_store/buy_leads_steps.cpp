// The step pages of the lead purchase flow, its menu and its explanation sheet.
#include "screens/lead_store/buy_leads_steps.h"

#include "kivo/controls/icon_button.h"
#include "locale/ui_copy.h"
#include "screens/lead_store/lead_project_rows.h"
#include "screens/lead_store/lead_step_page.h"
#include "screens/lead_store/lead_ui_kit.h"
#include "services/lead_store/buy_leads_state.h"
#include "services/lead_store/lead_store_texts.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <functional>

namespace buy_leads_steps {

namespace {

namespace kit = lead_ui_kit;
namespace texts = lead_store_texts;

// Read afresh at each call. The labels below copy colours and fonts when they are built, so a
// label made earlier keeps its look until its part is built again; the drag handle and the rank
// circle ask for the theme at every paint.
const AppTheme& theme() {
    return DesignContext::instance().theme();
}

// A wrapping label in one colour, weight and style. Plain text is forced because project, package
// and language names come from data: with Qt's automatic format a name holding tags could be drawn
// as rich text. The text doubles as the accessible name, so changing the label later means setting
// both.
QLabel* line(const QString& text, const TextStyle& style, const QColor& colour, QWidget* parent, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAccessibleName(text);
    QFont font = design::font(style);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// The secondary text colour, used for hints under titles and for the drag handle's dots.
QColor muted() {
    return theme().palette.textSecondary;
}

// A card's title with its icon (in the accent colour) before it.
QHBoxLayout* titleRow(const QString& icon, QLabel* title, QWidget* parent) {
    // The row has no owner until the caller adds it to a layout. `parent` is used for the icon
    // alone; the title must already have its own parent. The title takes the stretch, so a long
    // one wraps beside the icon instead of squeezing it.
    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    row->addWidget(kit::leadIcon(icon, 22, parent), 0, Qt::AlignVCenter);
    row->addWidget(title, 1);
    return row;
}

// The rounded surface behind the review and the project summary. The language ranking card repeats
// the same role, level and radius in its constructor, because it has to be a subclass to take
// drops; change them together to keep the cards alike.
ZeltoSurface* panel(QWidget* parent) {
    auto* surface = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, parent);
    surface->setRadius(20);
    return surface;
}

// No outer margins, so nested columns line up with the page around them; 12 pixels separate the
// children.
QVBoxLayout* column(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    return layout;
}

// Puts a number into a template that names it {count}: count("{count} options", 3) reads "3
// options" in English. The size is widened to a signed 64-bit number first, so the variant holds a
// plain integer type on every platform.
QString count(const char* englishTemplate, std::size_t value) {
    return lead_store_texts::trFormat(QString::fromLatin1(englishTemplate),
                         {{QStringLiteral("count"), QVariant::fromValue<qlonglong>(static_cast<qlonglong>(value))}});
}

// An outlined arrow of at least 48 by 48: "Move up" / "Move down"; disabled, it has no action.
KivoIconButton* rankIconButton(bool enabled, bool up, std::function<void()> action, QWidget* parent) {
    // The icon and the spoken label are picked by the same flag, so they cannot disagree. The
    // button is a child of `parent`, and the caller still has to place it in a layout.
    auto* button = new KivoIconButton(up ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"),
                                      lead_store_texts::tr(up ? QStringLiteral("Move up") : QStringLiteral("Move down")), 48, 24, parent);
    button->setEnabled(enabled);
    button->setInteractive(enabled);
    // The action is connected only when the button is enabled, so a first row's "up" or a last
    // row's "down" has nothing to run even if a tap were delivered. An empty function is skipped
    // too, as calling one would throw.
    if (enabled && action) {
        QObject::connect(button, &TapControl::tapped, button, std::move(action));
    }
    return button;
}

// The projects that cannot be bought now under "Unavailable projects", as painted cards; nothing
// while there are none.
class UnavailableProjectsSection final : public QWidget {
public:
    // Builds the title, the hint and an empty list once. The rows come later through showProjects,
    // which the step pages call from their live callbacks, so this widget is kept and refilled
    // rather than built again.
    explicit UnavailableProjectsSection(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("lead_unavailable_projects"));
        const AppTheme& t = theme();
        QVBoxLayout* layout = column(this);
        layout->addWidget(line(lead_store_texts::tr(QStringLiteral("Unavailable projects")), t.text.titleMedium, t.scheme.onSurface, this, true));
        layout->addWidget(line(lead_store_texts::tr(QStringLiteral("These projects remain visible and are excluded from new purchases.")),
                               t.text.bodySmall, muted(), this));
        m_list = new VirtualList(this);
        m_list->setObjectName(QStringLiteral("lead_unavailable_list"));
        m_list->setAccessibleName(lead_store_texts::tr(QStringLiteral("Unavailable projects")));
        m_list->setGrowsWithRows(true);
        layout->addWidget(m_list);
    }
    // Replaces all the rows and shows the section only when there is at least one. Passing an
    // empty vector is how callers hide it, title and hint included.
    void showProjects(const std::vector<LeadStoreProject>& projects) {
        std::vector<VirtualCard> cards;
        cards.reserve(projects.size());
        for (const LeadStoreProject& project : projects) {
            cards.push_back(lead_project_rows::unavailableCard(project));
        }
        m_list->setRows(m_shelf.share(std::move(cards)));
        setVisible(!projects.empty());
    }

private:
    // Owned by this widget through Qt's parent link, as is the layout around it.
    VirtualList* m_list;
    LeadCardShelf m_shelf;
};

// The ranked projects as painted cards whose arrows move them.
class RankedProjectsList final : public VirtualList {
public:
    // Two inputs change the order: the arrows on a card arrive as a named action with the card's
    // key, and a drag arrives as a key with a target row. Both end in the state's moveProject. The
    // list itself never reorders its cards here; it waits for showRanking to give it the new
    // order.
    RankedProjectsList(BuyLeadsRankedState& state, QWidget* parent) : VirtualList(parent), m_state(&state) {
        setObjectName(QStringLiteral("lead_ranked_projects"));
        setAccessibleName(lead_store_texts::tr(QStringLiteral("Select project order")));
        setGrowsWithRows(true);
        QObject::connect(this, &VirtualList::actionTriggered, this, [this](const QString& key, const QString& action, const QRect&) {
            move(key, action);
        });
        // Dragged by its handle to another place.
        setReorderHandle(QString::fromLatin1(lead_project_rows::kDragHandle));
        QObject::connect(this, &VirtualList::cardMoved, this, [this](const QString& key, int toRow) { dropAt(key, toRow); });
    }
    // Builds the cards from the ranking, or empties and hides the list when `shown` is false. If
    // the state is already gone, the list gets no cards.
    void showRanking(bool shown) {
        std::vector<VirtualCard> cards;
        if (shown && m_state) {
            const auto& ids = m_state->rankedProjectIds();
            const int total = static_cast<int>(ids.size());
            cards.reserve(ids.size());
            for (int position = 0; position < total; ++position) {
                if (const LeadStoreProject* project = m_state->projectById(ids[static_cast<std::size_t>(position)])) {
                    // The card gets its place in the ranking, not its row in the list. With ids 7,
                    // 9, 4 and no project for 9, two cards are made, at positions 0 and 2 of 3, so
                    // the positions agree with what moveProject expects.
                    cards.push_back(lead_project_rows::rankedCard(*project, position, total));
                }
            }
        }
        setRows(m_shelf.share(std::move(cards)));
        setVisible(shown);
    }

private:
    // Runs an arrow's action. The position is looked up again from the card's key at the time of
    // the tap, so it fits the ranking as it is then; a key no longer ranked does nothing. Moves
    // are refused while a payment is running, which keeps the order as it was when paying began.
    void move(const QString& key, const QString& action) {
        if (!m_state || m_state->paying()) {
            return;
        }
        const auto& ids = m_state->rankedProjectIds();
        // The keys are project ids written as decimal text, so they are turned back into numbers
        // to compare with the ranking.
        const auto at = std::find(ids.begin(), ids.end(), key.toLongLong());
        if (at == ids.end()) {
            return;
        }
        const int position = static_cast<int>(at - ids.begin());
        if (action == QLatin1String(lead_project_rows::kMoveUp)) {
            m_state->moveProject(position, position - 1);
        } else if (action == QLatin1String(lead_project_rows::kMoveDown)) {
            m_state->moveProject(position, position + 1);
        }
    }
    // Turns a drop on a list row into a move in the ranking. The two can differ: with ids 7, 9, 4
    // and no card for 9, the rows show 7 and 4. Dropping 7 on row 1 finds key 4, which is place 2
    // in the ranking, so the call is moveProject(0, 2), not (0, 1).
    void dropAt(const QString& key, int toRow) {
        if (!m_state || m_state->paying()) {
            return;
        }
        // The ranking's place of the card now shown at that row (a ranked id without a project has no card).
        const QStringList keys = cards()->keys();
        // The row comes from a drag, so it is checked against the cards in the list before it is
        // used as an index.
        if (toRow < 0 || toRow >= keys.size()) {
            return;
        }
        const auto& ids = m_state->rankedProjectIds();
        const auto from = std::find(ids.begin(), ids.end(), key.toLongLong());
        const auto to = std::find(ids.begin(), ids.end(), keys[toRow].toLongLong());
        if (from != ids.end() && to != ids.end()) {
            m_state->moveProject(static_cast<int>(from - ids.begin()), static_cast<int>(to - ids.begin()));
        }
    }
    // A guarded pointer: the state is not owned here and reads as null once it is destroyed, which
    // the methods above test before using it.
    QPointer<BuyLeadsRankedState> m_state;
    LeadCardShelf m_shelf;
};

// The private type that marks a drag as one of these language rows. The handle writes it and the
// ranking card tests for it, so text or files dragged in from elsewhere are turned away. The data
// under it is the language value in UTF-8.
constexpr char kLanguageMime[] = "application/x-zelto-ranked-language";

// A language row's 48 × 48 drag handle: pressed and moved, it drags the row's language.
class LanguageDragHandle final : public QWidget {
public:
    LanguageDragHandle(QString value, QWidget* parent) : QWidget(parent), m_value(std::move(value)) {
        setObjectName(QStringLiteral("lead_language_drag_handle"));
        setFixedSize(48, 48);
        setCursor(Qt::OpenHandCursor);
        const QString tip = lead_store_texts::tr(QStringLiteral("Use the arrows or drag to change priority."));
        setToolTip(tip);
        setAccessibleName(tip);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        app_icons::paint(painter, QRectF(12, 12, 24, 24), QStringLiteral("drag_indicator"), muted());
    }
    // Remembers where the press began, in the handle's own coordinates. The event is left accepted
    // and is not passed to the base class, whose default ignores it; without that the handle would
    // not receive the moves that follow.
    void mousePressEvent(QMouseEvent* event) override { m_pressAt = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* event) override {
        // A drag starts only with the left button held and after the system's drag distance,
        // counted as horizontal plus vertical travel. With a distance of 10, a move of 6 across
        // and 4 down starts it, while 5 and 4 is still taken for an unsteady click.
        if (!(event->buttons() & Qt::LeftButton) ||
            (event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance()) {
            return;
        }
        // The handle is made as a direct child of its row, so the parent is the whole row. Its
        // picture is what follows the pointer.
        QWidget* row = parentWidget();
        auto* data = new QMimeData;
        data->setData(QString::fromLatin1(kLanguageMime), m_value.toUtf8());
        // The drag takes over the mime data, and Qt disposes of the drag object itself once it has
        // finished, so neither is deleted here.
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        if (row != nullptr) {
            drag->setPixmap(row->grab());
            // The press point is moved into the row's coordinates, so the picture stays under the
            // pointer at the spot that was grabbed. A handle lying at x 300 in the row and pressed
            // at x 10 gives a hot spot at x 310.
            drag->setHotSpot(mapTo(row, m_pressAt));
        }
        // Returns only when the drag is over, and events are handled meanwhile. Keep it the last
        // statement: a drop can lead to the rows being built again, and nothing of this handle is
        // used afterwards.
        drag->exec(Qt::MoveAction);
    }

private:
    QString m_value;
    QPoint m_pressAt;
};

// The ranking card of the chosen languages: a language row dropped on another row takes its place.
class LanguageRankingCard final : public ZeltoSurface {
public:
    LanguageRankingCard(BuyLeadsRankedState& state, QWidget* parent)
        : ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, parent), m_state(&state) {
        setRadius(20);
        // Without this Qt would send the card no drag events at all, and the three handlers below
        // would stay silent.
        setAcceptDrops(true);
    }
    // Rows must be added from top to bottom in ranking order, since rowAt's index into this list
    // is passed on as the target place. The card keeps plain pointers to them; they are its
    // children and are made anew together with it.
    void addRow(QWidget* row, const QString& value) { m_rows.append({row, value}); }
    // The row under `y` (in the card), the last one below them; -1 without rows.
    [[nodiscard]] int rowAt(int y) const {
        // Compares with each row's lower edge only, so the gap above a row, and the card's title
        // above the first, count as that row. With rows 48 high at y 50 and 106, y 20 gives row 0,
        // y 100 gives row 1 and y 300 falls through to the last, also 1.
        for (int i = 0; i < m_rows.size(); ++i) {
            if (y < m_rows[i].first->geometry().bottom()) {
                return i;
            }
        }
        return static_cast<int>(m_rows.size()) - 1;
    }
    // What a drop of `value` at `y` does.
    void drop(const QString& value, int y) {
        if (!m_state || m_state->paying()) {
            return;
        }
        // Looked up when the drop is carried out, not when the drag began, so a language taken out
        // in between gives -1 and nothing happens. With languages A, B, C, dropping C on the first
        // row calls reorderLanguages(2, 0).
        const int from = m_state->selectedLanguages().indexOf(value);
        const int to = rowAt(y);
        if (from >= 0 && to >= 0) {
            m_state->reorderLanguages(from, to);
        }
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { acceptIfOurs(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { acceptIfOurs(event); }
    // Takes the language and the height out of the event now, because the event does not outlive
    // this handler while the reordering runs later from the event queue.
    void dropEvent(QDropEvent* event) override {
        if (!event->mimeData()->hasFormat(QString::fromLatin1(kLanguageMime))) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
        const QString value = QString::fromUtf8(event->mimeData()->data(QString::fromLatin1(kLanguageMime)));
        // Posted: the drop rebuilds the card that is still handling it.
        QPointer<LanguageRankingCard> self(this);
        const int y = event->position().toPoint().y();
        QMetaObject::invokeMethod(this, [self, value, y] {
            if (self) {
                self->drop(value, y);
            }
        }, Qt::QueuedConnection);
    }

private:
    // Both the enter and the move event have to be accepted: Qt offers a drop only where the drag
    // was accepted. Other data is ignored, so the pointer shows that it cannot be dropped here.
    template <class Event>
    void acceptIfOurs(Event* event) {
        if (event->mimeData()->hasFormat(QString::fromLatin1(kLanguageMime))) {
            event->acceptProposedAction();
        } else {
            event->ignore();
        }
    }
    QPointer<BuyLeadsRankedState> m_state;
    // Each row with its language, in the order shown.
    QList<QPair<QWidget*, QString>> m_rows;
};

// The rank number on the accent gradient, in a 48 × 48 circle.
class RankCircle final : public QWidget {
public:
    RankCircle(int rank, QWidget* parent) : QWidget(parent), m_rank(rank) {
        setFixedSize(48, 48);
        setAccessibleName(QString::number(rank));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Drawn one pixel in from each side, a circle of 46 in the 48 square, so its smoothed edge
        // is not cut off by the widget's border.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kit::leadAccentGradient(theme().scheme.primary, box));
        painter.drawEllipse(box);
        QFont font = design::font(theme().text.titleSmall);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, QString::number(m_rank));
    }

private:
    int m_rank;
};

// The signature of what the packages show.
QString packagesSignature(const BuyLeadsRankedState& state) {
    // One text that changes whenever something on the package cards changes, so the part is built
    // again only then. An unselected package 3 called "Basic" with 10 leads at 99.5 adds the
    // fields 3, Basic, 10, 99.5 and an empty one for "best". Anything new drawn on the cards must
    // be added here too, or the page would keep showing the old value.
    QStringList parts{state.loading() ? QStringLiteral("loading") : QString(),
                      state.selectedPackage() ? QString::number(state.selectedPackage()->id) : QString()};
    for (const LeadStorePackage& package : state.packages()) {
        parts << QString::number(package.id) << package.title << QString::number(package.leadCount)
              << QString::number(package.priceAed, 'g', 17) << (state.isBestValue(package) ? QStringLiteral("best") : QString());
    }
    // Joined by a control character that is not expected in a title, so the edge between two
    // fields stays clear.
    return parts.join(QChar(0x1f));
}

// One of three results: a loading tile, an empty tile, or a column with one card per package.
// Loading is tested first, so an empty list that is still being fetched is not reported as having
// no packages.
QWidget* packageCards(BuyLeadsRankedState& state, double scale, QWidget* parent) {
    if (state.loading()) {
        return kit::leadLoadingTile(QStringLiteral("Loading packages..."), parent);
    }
    if (state.packages().empty()) {
        return kit::leadEmptyTile(QStringLiteral("No packages available"),
                                  QStringLiteral("Add package records in the Lead Store so buyers can start their setup."), scale, parent);
    }
    auto* box = new QWidget(parent);
    QVBoxLayout* layout = column(box);
    QPointer<BuyLeadsRankedState> target(&state);
    for (const LeadStorePackage& package : state.packages()) {
        kit::LeadPackageCardData data;
        data.title = package.title;
        data.leadCount = package.leadCount;
        data.price = package.priceAed;
        data.pricePerLead = package.pricePerLead();
        data.selected = state.selectedPackage() && state.selectedPackage()->id == package.id;
        data.bestValue = state.isBestValue(package);
        // The id is copied because the tap comes later, when the state may have replaced its
        // packages; a reference into that list could be dead by then.
        const std::int64_t id = package.id;
        layout->addWidget(kit::leadPackageCard(data, scale, [target, id] {
            if (target) {
                target->selectPackage(id);
            }
        }, box));
    }
    return box;
}

// The signature of what the languages show.
QString languagesSignature(const BuyLeadsRankedState& state) {
    // The selected languages are joined by their own separator inside one field, so choosing,
    // removing or reordering any of them changes the text. Without the order in it, a move in the
    // ranking card would not show.
    QStringList parts{state.loading() ? QStringLiteral("loading") : QString(), state.selectedLanguages().join(QChar(0x1e))};
    for (const LeadStoreLanguageOption& option : state.languages()) {
        parts << option.language << QString::number(option.projectCount);
    }
    return parts.join(QChar(0x1f));
}

// The tiles for choosing come first, then the ranking card for what was chosen. Both are made in
// one go and are replaced as a whole when the signature above changes, which is why the buttons
// below can hold fixed positions.
QWidget* languageChoices(BuyLeadsRankedState& state, double scale, QWidget* parent) {
    const AppTheme& t = theme();
    if (state.loading()) {
        return kit::leadLoadingTile(QStringLiteral("Loading languages..."), parent);
    }
    if (state.languages().empty()) {
        return kit::leadEmptyTile(QStringLiteral("No languages available"),
                                  QStringLiteral("Add active projects with language data to unlock this final step."), scale, parent);
    }
    auto* page = new QWidget(parent);
    QVBoxLayout* layout = column(page);
    QPointer<BuyLeadsRankedState> target(&state);
    for (const LeadStoreLanguageOption& option : state.languages()) {
        kit::LeadChoiceTile::Data data;
        data.title = texts::languageName(option.language);
        // One project has its own sentence because the template with a number is worded for the
        // plural.
        data.subtitle = option.projectCount == 1
                            ? lead_store_texts::tr(QStringLiteral("Available in 1 project"))
                            : lead_store_texts::trFormat(QStringLiteral("Available in {count} projects"),
                                                         {{QStringLiteral("count"), QVariant::fromValue<qlonglong>(option.projectCount)}});
        data.icon = QStringLiteral("public");
        data.selected = state.selectedLanguages().contains(option.language);
        data.multiSelect = true;
        const QString value = option.language;
        auto* tile = new kit::LeadChoiceTile(data, [target, value] {
            // Choosing and removing languages is refused while a payment is running, here and on
            // the row's remove button.
            if (target && !target->paying()) {
                target->toggleLanguage(value);
            }
        }, page);
        tile->setObjectName(QStringLiteral("language-") + value);
        layout->addWidget(tile);
    }
    // With nothing chosen there is nothing to rank, so the page ends after the tiles.
    if (state.selectedLanguages().isEmpty()) {
        return page;
    }
    auto* card = new LanguageRankingCard(state, page);
    card->setObjectName(QStringLiteral("lead_language_ranking"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(16, 14, 16, 14);
    cardColumn->setSpacing(8);
    cardColumn->addLayout(titleRow(QStringLiteral("swap_vert"),
                                   line(lead_store_texts::tr(QStringLiteral("Rank selected languages")), t.text.titleMedium,
                                        t.scheme.onSurface, card, true),
                                   card));
    cardColumn->addWidget(line(lead_store_texts::tr(QStringLiteral("Use the arrows or drag to change priority.")), t.text.bodySmall, muted(), card));
    // A reference into the state, used only while this function runs. What the buttons need later,
    // the language and its position, is copied into their callbacks.
    const QStringList& selected = state.selectedLanguages();
    const int total = static_cast<int>(selected.size());
    for (int position = 0; position < total; ++position) {
        const QString value = selected[position];
        auto* rowWidget = new QWidget(card);
        rowWidget->setObjectName(QStringLiteral("lead_language_row"));
        auto* row = new QHBoxLayout(rowWidget);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        // Positions count from 0 in the state and from 1 on the screen.
        row->addWidget(new RankCircle(position + 1, rowWidget));
        // A chosen language that the state no longer offers keeps its row with an empty name, so
        // its rank and its remove button stay in place and the positions still match the selected
        // list.
        const QString name = state.languageByCode(value) != nullptr ? texts::languageName(value) : QString();
        row->addWidget(line(name, t.text.bodyMedium, t.scheme.onSurface, rowWidget, true), 1);
        // "Up" is off on the first row and "down" on the last, so of three languages the first can
        // only go down, the middle one both ways and the last only up. A single language has both
        // off.
        row->addWidget(rankIconButton(position > 0, true, [target, position] {
            if (target) {
                target->reorderLanguages(position, position - 1);
            }
        }, rowWidget));
        row->addWidget(rankIconButton(position < total - 1, false, [target, position] {
            if (target) {
                target->reorderLanguages(position, position + 1);
            }
        }, rowWidget));
        auto* remove = new KivoIconButton(QStringLiteral("close"), lead_store_texts::tr(QStringLiteral("Remove language")), 48, 20, rowWidget);
        QObject::connect(remove, &TapControl::tapped, remove, [target, value] {
            if (target && !target->paying()) {
                target->toggleLanguage(value);
            }
        });
        row->addWidget(remove);
        row->addWidget(new LanguageDragHandle(value, rowWidget));
        // Registered with the card in the same turn as it enters the layout, which keeps the drop
        // rows in step with the ranking.
        card->addRow(rowWidget, value);
        cardColumn->addWidget(rowWidget);
    }
    layout->addWidget(card);
    return page;
}

// The review before payment.
QWidget* reviewCard(const BuyLeadsRankedState& state, QWidget* parent) {
    // Reads the state once and connects no actions, so it holds no pointer to it. A later change
    // shows up only when reviewSignature differs and the card is made again.
    const AppTheme& t = theme();
    ZeltoSurface* review = panel(parent);
    review->setObjectName(QStringLiteral("lead_review_card"));
    auto* reviewColumn = new QVBoxLayout(review);
    reviewColumn->setContentsMargins(16, 14, 16, 14);
    reviewColumn->setSpacing(6);
    reviewColumn->addLayout(titleRow(QStringLiteral("checklist"),
                                     line(lead_store_texts::tr(QStringLiteral("Review before payment")), t.text.titleMedium,
                                          t.scheme.onSurface, review, true),
                                     review));
    reviewColumn->addWidget(line(lead_store_texts::tr(QStringLiteral("A quick summary of what will be sent to checkout.")), t.text.bodySmall, muted(), review));
    const auto& package = state.selectedPackage();
    reviewColumn->addWidget(kit::leadSummaryRow(
        QStringLiteral("shopping_bag"), QStringLiteral("Package"),
        package ? texts::leadPackageSummary(package->title, package->leadCount) : QStringLiteral("Not selected yet"), review));
    // The count is taken from the ranked ids and the top name from the ranked projects, so each
    // has its own text for being empty.
    const std::size_t rankedCount = state.rankedProjectIds().size();
    reviewColumn->addWidget(kit::leadSummaryRow(
        QStringLiteral("view_list"), QStringLiteral("Projects ranked"),
        rankedCount == 0 ? QStringLiteral("No active projects ranked") : count("{count} projects in priority order", rankedCount),
        review));
    const std::vector<LeadStoreProject> ranked = state.rankedProjects();
    reviewColumn->addWidget(kit::leadSummaryRow(QStringLiteral("star_border"), QStringLiteral("Top priority"),
                                                ranked.empty() ? QStringLiteral("Not available") : ranked.front().name, review));
    // The names are gathered once and serve two rows: the full list joined by commas, and its
    // first entry as the top language.
    QStringList names;
    for (const LeadStoreLanguageOption& option : state.rankedLanguageOptions()) {
        names.push_back(texts::languageName(option.language));
    }
    reviewColumn->addWidget(kit::leadSummaryRow(QStringLiteral("public"), QStringLiteral("Languages"),
                                                names.isEmpty() ? QStringLiteral("Choose at least one") : names.join(QStringLiteral(", ")),
                                                review));
    reviewColumn->addWidget(kit::leadSummaryRow(QStringLiteral("public"), QStringLiteral("Top language"),
                                                names.isEmpty() ? QStringLiteral("Not selected") : names.front(), review));
    return review;
}

// Covers the fields the review reads: the package's title and lead count, the number of ranked
// projects, the first one's name, and the languages in order. Swapping the second and third
// project leaves it equal, as the card shows only the first.
QString reviewSignature(const BuyLeadsRankedState& state) {
    const std::vector<LeadStoreProject> ranked = state.rankedProjects();
    const auto& package = state.selectedPackage();
    return leadStepSignature({package ? package->title + QString::number(package->leadCount) : QString(),
                              QString::number(state.rankedProjectIds().size()), ranked.empty() ? QString() : ranked.front().name,
                              state.selectedLanguages().join(QChar(0x1e))});
}

// The step's section header, built again when its count changes.
void addHeader(LeadStepPage* page, const QPointer<BuyLeadsRankedState>& target, double scale, const char* subtitle,
               const char* icon, const char* title, const char* countTemplate,
               std::function<std::size_t(const BuyLeadsRankedState&)> countOf) {
    // The count is the whole signature, so the header is made again when, say, 3 options become 4,
    // and not for other changes. The builder calls countOf again for the text. The char pointers
    // are kept in the callback, so pass string literals, which outlive this call.
    page->addPart([target, countOf] { return target ? QString::number(countOf(*target)) : QString(); },
                  [target, countOf, scale, subtitle, icon, title, countTemplate](QWidget* holder) -> QWidget* {
                      return kit::leadSectionHeader(QString::fromLatin1(subtitle), QString::fromLatin1(icon),
                                                    QString::fromLatin1(title), scale,
                                                    count(countTemplate, target ? countOf(*target) : 0), holder);
                  });
}

}  // namespace

// The header, the package cards and the unavailable projects. The callbacks hold a guarded pointer
// to the state and give an empty signature or no widget once it is gone.
LeadStepPage* packageStep(BuyLeadsRankedState& state, double scale, QWidget* parent) {
    auto* page = new LeadStepPage(QStringLiteral("lead_step_package"), parent);
    QPointer<BuyLeadsRankedState> target(&state);
    addHeader(page, target, scale, "Select one lead bundle for this order.", "sell", "Choose your package", "{count} options",
              [](const BuyLeadsRankedState& state) { return state.packages().size(); });
    page->addPart([target] { return target ? packagesSignature(*target) : QString(); },
                  [target, scale](QWidget* holder) { return target ? packageCards(*target, scale, holder) : nullptr; });
    auto* unavailable = new UnavailableProjectsSection(page);
    page->addLive(unavailable, [target, unavailable] {
        // Here the section lists all projects, and only when nothing can be bought: purchases are
        // switched off or no project is active. With one active project and purchases on, it gets
        // an empty list and hides; the project step then shows the unavailable ones.
        const bool shown = target && !target->loading() && (!target->settings().purchasesEnabled || target->activeProjects().empty());
        unavailable->showProjects(shown ? target->projects() : std::vector<LeadStoreProject>());
    });
    // Comes last, after the parts and the live widget are added, so that this first refresh covers
    // them all.
    page->refresh();
    return page;
}

// The header counts the active projects; under it come the summary, the ranked cards and the
// unavailable projects. The cards and the unavailable list are live widgets that are refilled in
// place, while the header and the summary are parts built anew when their signatures change.
LeadStepPage* projectsStep(BuyLeadsRankedState& state, double scale, QWidget* parent) {
    auto* page = new LeadStepPage(QStringLiteral("lead_step_projects"), parent);
    QPointer<BuyLeadsRankedState> target(&state);
    addHeader(page, target, scale,
              "All active projects are included. Use the arrows or drag to put your preferred project first.",
              "format_list_numbered", "Select project order", "{count} projects",
              [](const BuyLeadsRankedState& state) { return state.activeProjects().size(); });
    // The loading line, the empty state or the summary over the ranked cards.
    page->addPart(
        [target] {
            if (!target) {
                return QString();
            }
            // The words select which of the branches below is taken, and the last two fields are
            // what the summary shows. Going from order 7, 9, 4 to 7, 4, 9 keeps the same text, so
            // the summary stays; putting 9 first changes the name and builds it again.
            const std::vector<LeadStoreProject> ranked = target->rankedProjects();
            return leadStepSignature({target->loading() ? QStringLiteral("loading") : QString(),
                                      target->projects().empty() ? QStringLiteral("none") : QString(),
                                      target->activeProjects().empty() ? QStringLiteral("inactive") : QString(),
                                      ranked.empty() ? QString() : ranked.front().name, QString::number(target->rankedProjectIds().size())});
        },
        [target, scale](QWidget* holder) -> QWidget* {
            if (!target) {
                return nullptr;
            }
            if (target->loading()) {
                return kit::leadLoadingTile(QStringLiteral("Loading projects..."), holder);
            }
            if (target->projects().empty()) {
                return kit::leadEmptyTile(QStringLiteral("No active projects available"),
                                          QStringLiteral("Projects must be purchasable before they can appear in this ranking step."),
                                          scale, holder);
            }
            // Projects exist but none is active: no tile and no summary. The ranked list hides
            // under the same condition, and the unavailable section below is left to show them.
            if (target->activeProjects().empty()) {
                return nullptr;
            }
            const std::vector<LeadStoreProject> ranked = target->rankedProjects();
            ZeltoSurface* summary = panel(holder);
            auto* summaryColumn = new QVBoxLayout(summary);
            summaryColumn->setContentsMargins(16, 12, 16, 12);
            summaryColumn->addWidget(kit::leadSummaryRow(QStringLiteral("star_border"), QStringLiteral("Top priority"),
                                                         ranked.empty() ? QStringLiteral("Choose an order") : ranked.front().name, summary));
            summaryColumn->addWidget(line(count("{count} projects in priority order", target->rankedProjectIds().size()),
                                          theme().text.bodySmall, muted(), summary));
            return summary;
        });
    auto* ranked = new RankedProjectsList(state, page);
    page->addLive(ranked, [target, ranked] {
        // The same conditions under which the summary appears, so the summary and its cards come
        // and go together.
        ranked->showRanking(target && !target->loading() && !target->activeProjects().empty());
    });
    auto* unavailable = new UnavailableProjectsSection(page);
    page->addLive(unavailable, [target, unavailable] {
        unavailable->showProjects(target && !target->loading() ? target->unavailableProjects() : std::vector<LeadStoreProject>());
    });
    page->refresh();
    return page;
}

// Three parts follow the header, each with its own signature: the payment warning, the language
// choices with their ranking, and the review. Choosing a language rebuilds the last two, while a
// new package rebuilds only the review.
LeadStepPage* languagesStep(BuyLeadsRankedState& state, double scale, QWidget* parent) {
    auto* page = new LeadStepPage(QStringLiteral("lead_step_languages"), parent);
    QPointer<BuyLeadsRankedState> target(&state);
    addHeader(page, target, scale, "Tap a language to select it. Select at least one, then set your preferred order below.",
              "translate", "Choose your working languages", "{count} languages",
              [](const BuyLeadsRankedState& state) { return state.languages().size(); });
    // The warning has two states, so a single word is enough for a signature. When checkout is
    // available the builder returns no widget and the part stays empty.
    page->addPart([target] { return target && !target->checkoutAvailable() ? QStringLiteral("unavailable") : QString(); },
                  [target, scale](QWidget* holder) -> QWidget* {
                      return target && !target->checkoutAvailable()
                                 ? kit::leadWarningCard(QStringLiteral("Stripe checkout is unavailable"), scale, holder)
                                 : nullptr;
                  });
    page->addPart([target] { return target ? languagesSignature(*target) : QString(); },
                  [target, scale](QWidget* holder) { return target ? languageChoices(*target, scale, holder) : nullptr; });
    page->addPart([target] { return target ? reviewSignature(*target) : QString(); },
                  [target](QWidget* holder) { return target ? reviewCard(*target, holder) : nullptr; });
    page->refresh();
    return page;
}

// The guarded pointer is taken by value so that it lives in the coroutine's own frame. The context
// is used only to open the sheet, before the wait, and so it may be destroyed while the menu is
// open.
QCoro::Task<QString> showMoreOptions(QPointer<QWidget> context) {
    if (!context) {
        co_return QString();
    }
    BottomSheetOptions options;
    options.maxWidth = 560;
    auto future = showZeltoLiquidBottomSheet(
        context.data(),
        [](ZeltoBottomSheet* sheet) {
            auto* content = new QWidget(sheet);
            content->setObjectName(QStringLiteral("lead_more_options"));
            auto* layout = new QVBoxLayout(content);
            layout->setContentsMargins(16, 16, 16, 16);
            auto* group = new KivoGroup(lead_store_texts::tr(QStringLiteral("More options")), QString(), content);
            QPointer<ZeltoBottomSheet> owner(sheet);
            const struct {
                const char* label;
                const char* icon;
                const char* result;
            } entries[] = {{"Purchase help", "info_outline", kHelp}, {"Help", "help_outline", kGuide}, {"Refresh", "refresh", kRefresh}};
            // Each row closes the sheet with its result word, which becomes the value of the
            // awaited future. To add an entry, give it a constant of its own and handle that word
            // where the result is read.
            for (const auto& entry : entries) {
                auto* row = new KivoListRow(lead_store_texts::tr(QString::fromLatin1(entry.label)), QString(), QString::fromLatin1(entry.icon), group);
                row->setAccessibleName(lead_store_texts::tr(QString::fromLatin1(entry.label)));
                const QString result = QString::fromLatin1(entry.result);
                // The sheet is held by a guarded pointer, so a tap that arrives after it is gone
                // does nothing.
                QObject::connect(row, &TapControl::tapped, row, [owner, result] {
                    if (owner) {
                        owner->close(result);
                    }
                });
                group->addRow(row);
            }
            layout->addWidget(group);
            return content;
        },
        options);
    const QVariant chosen = co_await std::move(future);
    // A sheet closed without a choice gives an invalid value, which becomes an empty string, the
    // same answer as for a missing context. Callers therefore have one case to test for "nothing
    // chosen".
    co_return chosen.isValid() ? chosen.toString() : QString();
}

// Opens the explanation and finishes when it is closed. There is no result: the button closes the
// sheet without a value, and whatever the future holds is dropped.
QCoro::Task<void> showFlowInfoSheet(QPointer<QWidget> context) {
    if (!context) {
        co_return;
    }
    BottomSheetOptions options;
    options.maxWidth = 560;
    options.isScrollControlled = true;
    auto future = showZeltoLiquidBottomSheet(
        context.data(),
        [](ZeltoBottomSheet* sheet) {
            const AppTheme& t = theme();
            auto* content = new QWidget(sheet);
            content->setObjectName(QStringLiteral("lead_flow_info"));
            auto* layout = new QVBoxLayout(content);
            layout->setContentsMargins(20, 20, 20, 20);
            layout->setSpacing(12);
            layout->addLayout(titleRow(QStringLiteral("auto_awesome"),
                                       line(lead_store_texts::tr(QStringLiteral("How this works")), t.text.titleLarge,
                                            t.scheme.onSurface, content, true),
                                       content));
            // The texts are English keys that are translated as they are put into labels. The step
            // number is part of the key, so moving a step means changing its title as well.
            const std::pair<const char*, const char*> lines[] = {
                {"1. Choose package", "Pick one package that matches the volume you want."},
                {"2. Rank projects", "Drag all active projects from highest priority to lowest priority."},
                {"3. Choose languages", "Select the languages you support, then rank them from highest priority to lowest priority."},
                {"4. Secure payment", "Your package, project order, and selected languages are sent to checkout."},
            };
            for (const auto& [title, text] : lines) {
                auto* row = new QHBoxLayout();
                row->setSpacing(12);
                // An icon button used purely as a picture: it takes no taps and is left out of the
                // keyboard's tab order, so focus does not stop at marks that do nothing.
                auto* mark = new KivoIconButton(QStringLiteral("check_circle"), QString(), 28, 22, content);
                mark->setInteractive(false);
                mark->setFocusPolicy(Qt::NoFocus);
                row->addWidget(mark, 0, Qt::AlignTop);
                auto* texts = new QVBoxLayout();
                texts->setSpacing(2);
                texts->addWidget(line(lead_store_texts::tr(QString::fromLatin1(title)), t.text.titleSmall, t.scheme.onSurface, content, true));
                texts->addWidget(line(lead_store_texts::tr(QString::fromLatin1(text)), t.text.bodySmall, muted(), content));
                row->addLayout(texts, 1);
                layout->addLayout(row);
            }
            auto* close = new ZeltoLiquidButton(lead_store_texts::tr(QStringLiteral("Close")), content);
            close->setAccessibleName(lead_store_texts::tr(QStringLiteral("Close")));
            QPointer<ZeltoBottomSheet> owner(sheet);
            close->setSyncAction([owner] {
                if (owner) {
                    owner->close();
                }
            });
            layout->addWidget(close);
            return content;
        },
        options);
    (void)co_await std::move(future);
}

}  // namespace buy_leads_steps
