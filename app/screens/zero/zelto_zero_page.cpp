// The opportunity feed's entry page and workspace.
#include "screens/zero/zelto_zero_page.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/zero/zero_shell.h"
#include "services/zero/zero_access.h"
#include "services/zero/zero_controller.h"
#include "shell/app_lifecycle.h"
#include "shell/module_gates/module_gate_views.h"
#include "store/reactive.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/frame_animation.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QShortcut>
#include <QFuture>
#include <QPromise>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace zero_pages {
namespace {
Openers& installed() {
    static Openers openers;
    return openers;
}
}  // namespace

// Replaces the whole set, so openers left empty in the new value are gone afterwards, even if they
// were installed before.
void setOpeners(Openers openers) { installed() = std::move(openers); }

// Returns the shared set itself, not a copy. The workspace asks for it at each use, so openers
// installed after a workspace was built still take effect.
const Openers& openers() { return installed(); }

}  // namespace zero_pages

namespace {

using zero_ui::pick;

QLabel* zeroText(const QString& value, page_text::Role role, QWidget* parent, bool wrap = true) {
    return page_text::label(value, role, parent, wrap);
}

// An icon of the app's set in the feed's accent colour, a decoration screen readers pass over.
QLabel* accentGlyph(const QString& icon, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setPixmap(app_icons::icon(icon, zero_ui::accent(), size).pixmap(size, size));
    label->setFixedSize(size, size);
    label->setAccessibleName(QString());
    // Clicks on the icon pass through to the widget beneath it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QColor accentText() { return page_text::readable(zero_ui::zeroAccentText(), design::palette().surfaceCard); }

// Empties a layout so that it can be filled again; the layout itself stays. Nested layouts are
// emptied first by recursion.
void clearZeroLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Deleted from the event loop rather than here, because the clearing can be reached
            // from a tap on one of these very widgets. Hiding them at once keeps them from
            // overlapping their replacements.
            widget->hide();
            widget->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            clearZeroLayout(inner);
        }
        // takeAt() gave up ownership, so the item must be deleted here. For a widget this frees
        // just the layout's wrapper; for a nested layout the item is the layout object itself.
        delete item;
    }
}

// Lets a task run on without waiting for it: QCoro tasks start at the call and outlive their
// dropped handle. The signal handlers here use it because they can't co_await.
void detachZero(QCoro::Task<void> task) { (void)task; }

// A task that is already finished, for the default hooks when there is no page to open. Whoever
// awaits the hook simply goes on.
QCoro::Task<void> zeroPageIdle() { co_return; }

// `_notice`: the icon in the accent colour, the title and the message.
SectionCard* notice(QWidget* parent, const zero_workspace::Notice& content, QLabel** title = nullptr, QLabel** message = nullptr) {
    SectionCard* card = zero_ui::panel(parent);
    card->body()->addWidget(accentGlyph(content.icon, 28, card), 0, Qt::AlignLeading);
    QLabel* heading = zeroText(content.title, page_text::Role::heading, card);
    card->addWidget(heading);
    QLabel* text = zeroText(content.message, page_text::Role::body, card);
    card->addWidget(text);
    // Callers that change the text later pass pointers and keep the labels; the others leave them
    // null, and their notice stays as it was built.
    if (title != nullptr) {
        *title = heading;
    }
    if (message != nullptr) {
        *message = text;
    }
    return card;
}

}  // namespace

// ---- Message strip -----------------------------------------------------------------------------------

// The message under the cards: its text, its action when it has one (then it stays until acted on or
// replaced), else gone after 4 s of the app clock.
class ZeroWorkspace::MessageStrip final : public ZeltoSurface {
public:
    // A floating child of the workspace that starts hidden. It knows nothing of its own position:
    // relayout() sets its width and place, through onPlace or when the workspace is resized.
    explicit MessageStrip(QWidget* parent) : ZeltoSurface(ZeltoSurfaceRole::overlay, ZeltoSurfaceLevel::raised, parent) {
        setObjectName(QStringLiteral("zero-message"));
        setRadius(16);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 10, 8, 10);
        row->setSpacing(8);
        m_text = page_text::label(QString(), page_text::Role::body, this, true);
        m_text->setObjectName(QStringLiteral("zero-message-text"));
        row->addWidget(m_text, 1);
        m_action = page_buttons::secondary(QString(), QStringLiteral("zero-message-action"), this, 36);
        m_action->setSyncAction([this] { trigger(); });
        row->addWidget(m_action);
        m_close = new KivoIconButton(QStringLiteral("close"), pick("Close", "إغلاق"), 36, 18, this);
        m_close->setObjectName(QStringLiteral("zero-message-close"));
        connect(m_close, &TapControl::tapped, this, [this] { dismiss(); });
        row->addWidget(m_close);
        hide();
    }

    // Called after the strip has been shown, since relayout() skips a strip that isn't visible.
    std::function<void()> onPlace;

    void showMessage(const QString& text, const QString& actionLabel, std::function<void()> action) {
        // The previous message's timer must not close the new one. With messages at 0 s and 3 s,
        // the second would vanish at 4 s; cancelled and started again, the timer lets it stay
        // until 7 s.
        m_timer.cancel();
        page_text::setText(m_text, text);
        m_run = std::move(action);
        // Whether there is a button depends on the action alone; a label passed without an action
        // is ignored.
        m_action->setVisible(static_cast<bool>(m_run));
        if (m_run) {
            m_action->setLabel(actionLabel);
            m_action->setAccessibleName(actionLabel);
        } else {
            const QPointer<MessageStrip> self(this);
            m_timer = appClock().singleShot(std::chrono::seconds(4), [self] {
                if (self) {
                    self->dismiss();
                }
            });
        }
        show();
        raise();
        if (onPlace) {
            onPlace();
        }
    }

    // The action is copied first because dismiss() clears m_run. The strip closes before the
    // action runs, so a message which the action itself shows isn't hidden again straight away.
    void trigger() {
        const std::function<void()> run = m_run;
        dismiss();
        if (run) {
            run();
        }
    }

    void dismiss() {
        m_timer.cancel();
        // Dropping the action also releases what its closure holds. A second dismiss() changes
        // nothing.
        m_run = {};
        hide();
    }

    // Asks for visibility relative to the parent, so the text is reported even while the workspace
    // as a whole isn't on the screen.
    [[nodiscard]] QString text() const { return isVisibleTo(parentWidget()) ? m_text->text() : QString(); }

private:
    QLabel* m_text;
    ZeltoLiquidButton* m_action;
    KivoIconButton* m_close;
    std::function<void()> m_run;
    TimerHandle m_timer;
};

// ---- Statistics --------------------------------------------------------------------------------------

// The statistics tiles, k on a line for the row's width and the text scale, 10 apart both ways.
class ZeroWorkspace::StatsRow final : public QWidget {
public:
    explicit StatsRow(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("zero-stats"));
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setSpacing(10);
    }

    // Builds tiles only when their number changes and otherwise just replaces the texts. Icons are
    // set at building, so a list of equal length has to keep the same icons in the same order.
    void setTiles(const QList<zero_workspace::Tile>& tiles) {
        if (tiles.size() != m_tiles.size()) {
            for (QWidget* tile : m_tiles) {
                tile->hide();
                tile->deleteLater();
            }
            m_tiles.clear();
            m_values.clear();
            m_labels.clear();
            for (qsizetype index = 0; index < tiles.size(); ++index) {
                auto* tile = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, this);
                tile->setRadius(18);
                auto* column = new QVBoxLayout(tile);
                column->setContentsMargins(14, 12, 14, 12);
                column->setSpacing(4);
                QLabel* value = zeroText(QString(), page_text::Role::value, tile, false);
                QFont font = value->font();
                font.setBold(true);
                value->setFont(font);
                QLabel* label = zeroText(QString(), page_text::Role::small, tile, true);
                column->addWidget(accentGlyph(tiles[index].icon, 22, tile));
                column->addWidget(value);
                column->addWidget(label);
                tile->setMinimumHeight(static_cast<int>(36 * DesignContext::instance().textScale()));
                m_tiles.append(tile);
                m_values.append(value);
                m_labels.append(label);
            }
            // Zero stands for "not laid out yet". Without it, place() would return early when the
            // new tiles need as many on a line as the old ones, and they would never enter the
            // grid.
            m_perLine = 0;
        }
        for (qsizetype index = 0; index < tiles.size(); ++index) {
            page_text::setText(m_values[index], tiles[index].value);
            page_text::setText(m_labels[index], tiles[index].label);
            // Gives screen readers label and value in one piece, in the form "label: value".
            m_tiles[index]->setAccessibleName(tiles[index].label + QStringLiteral(": ") + tiles[index].value);
            m_tiles[index]->setObjectName(QStringLiteral("zero-stat-") + tiles[index].id);
        }
        place();
    }

    // Runs on each resize but touches the grid only when the number per line changes. With tiles
    // present that number is a divisor, so it must be at least 1.
    void place() {
        const int count = static_cast<int>(m_tiles.size());
        const int perLine = zero_workspace::tilesPerLine(width(), DesignContext::instance().textScale(), count);
        if (perLine == m_perLine) {
            return;
        }
        m_perLine = perLine;
        for (QWidget* tile : m_tiles) {
            m_grid->removeWidget(tile);
        }
        for (int index = 0; index < count; ++index) {
            // Fills line by line: with 2 on a line, tile 3 goes to row 1, column 1.
            m_grid->addWidget(m_tiles[index], index / perLine, index % perLine);
        }
        // A grid keeps the stretch of columns it no longer uses. Going from 4 on a line to 2,
        // columns 2 and 3 are set back to 0, or they would still claim half the width. The loop
        // covers up to four columns.
        for (int column = 0; column < 4; ++column) {
            m_grid->setColumnStretch(column, column < perLine ? 1 : 0);
        }
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }

private:
    QGridLayout* m_grid;
    QList<QWidget*> m_tiles;
    QList<QLabel*> m_values;
    QList<QLabel*> m_labels;
    int m_perLine = 0;
};

// ---- Workspace ---------------------------------------------------------------------------------------

ZeroWorkspace::ZeroWorkspace(bool sectionRoot, ZeroWorkspaceState::Hooks hooks, QWidget* parent)
    : QWidget(parent), m_sectionRoot(sectionRoot) {
    setObjectName(QStringLiteral("zero-workspace"));
    const QPointer<ZeroWorkspace> self(this);
    // A hook given by the caller is kept. The default ones look up the installed opener at the
    // time of the call and answer with a finished task when there is none or the workspace is
    // gone.
    if (!hooks.openDetail) {
        hooks.openDetail = [self](ZeroController* controller, ZeroOpportunity opportunity,
                                  std::function<QCoro::Task<void>(QString, ZeroOpportunity)> onAction) -> QCoro::Task<void> {
            const auto& open = zero_pages::openers().detail;
            if (!self || !open) {
                return zeroPageIdle();
            }
            return open(self, controller, std::move(opportunity), std::move(onAction));
        };
    }
    if (!hooks.runAction) {
        hooks.runAction = [self](QString action, ZeroOpportunity opportunity) -> QCoro::Task<void> {
            const auto& open = zero_pages::openers().action;
            if (!self || !open) {
                return zeroPageIdle();
            }
            return open(self, std::move(action), std::move(opportunity));
        };
    }
    // The hooks are moved into the state, so both have to be complete by now.
    m_state = new ZeroWorkspaceState(std::move(hooks), this);
    const QString lang = m_state->language();
    const bool arabic = lang == u"ar";

    // Made without a parent, because buildShell() hands it to the shell as its body. It outlives a
    // shell: when the shell is exchanged, this same area with all its content goes into the new
    // one.
    m_scroll = new QScrollArea();
    m_scroll->setObjectName(QStringLiteral("zero-opportunity-scroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_content = new QWidget(m_scroll);
    m_content->setAutoFillBackground(false);
    m_column = new QVBoxLayout(m_content);
    m_column->setSpacing(14);
    m_scroll->setWidget(m_content);

    // Head column.
    QLabel* now = zeroText(pick("NOW · YOUR INTELLIGENCE BRIEF", "الآن · موجزك الذكي"), page_text::Role::label, m_content, false);
    page_text::setColor(now, accentText());
    // Arabic letters join, and added spacing would tear the words apart, so only the English line
    // is spaced.
    if (!arabic) {
        QFont font = now->font();
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
        now->setFont(font);
    }
    m_column->addWidget(now);
    QLabel* headline = zeroText(pick("Your next best move.", "خطوتك الأفضل التالية."), page_text::Role::title, m_content);
    QFont headlineFont = headline->font();
    headlineFont.setWeight(QFont::ExtraBold);
    // A QFont is sized either in pixels or in points and reports -1 for the other one, so the
    // factor goes to whichever is set: 20 pixels become 26.
    if (headlineFont.pixelSize() > 0) {
        headlineFont.setPixelSize(static_cast<int>(std::lround(headlineFont.pixelSize() * 1.3)));
    } else if (headlineFont.pointSizeF() > 0) {
        headlineFont.setPointSizeF(headlineFont.pointSizeF() * 1.3);
    }
    headline->setFont(headlineFont);
    m_column->addWidget(headline);
    m_summary = zeroText(QString(), page_text::Role::secondary, m_content);
    m_summary->setObjectName(QStringLiteral("zero-summary"));
    m_column->addWidget(m_summary);
    m_progress = new QProgressBar(m_content);
    // An empty range turns the bar into a busy indicator, as the length of a load isn't known.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(3);
    QPalette bar = m_progress->palette();
    bar.setColor(QPalette::Highlight, zero_ui::accent());
    m_progress->setPalette(bar);
    m_progress->setAccessibleName(pick("Loading", "جارٍ التحميل"));
    m_column->addWidget(m_progress);
    m_checking = zeroText(pick("Checking a small set of sources…", "جارٍ فحص مجموعة صغيرة من المصادر…"), page_text::Role::secondary, m_content);
    m_column->addWidget(m_checking);
    // Its text is fixed here; refreshHead() merely shows it once access is revoked.
    m_access = notice(m_content, zero_workspace::accessNotice(lang));
    m_access->setObjectName(QStringLiteral("zero-access-changed"));
    m_column->addWidget(m_access);
    m_stats = new StatsRow(m_content);
    m_column->addWidget(m_stats);
    // The title stays as given. Only the message label is kept, for refreshHead() to fill with the
    // text of the current error.
    m_error = notice(m_content, {pick("Unable to complete this discovery", "تعذر إكمال هذا الاكتشاف"), QString(), QStringLiteral("cloud_off")}, nullptr,
                     &m_errorMessage);
    m_error->setObjectName(QStringLiteral("zero-error"));
    m_column->addWidget(m_error);
    m_briefing = zero_ui::panel(m_content);
    QColor border = zero_ui::accent();
    border.setAlphaF(0.35);
    m_briefing->setAccentBorder(border);
    m_briefing->setObjectName(QStringLiteral("zero-briefing"));
    m_briefingBody = m_briefing->body();
    m_column->addWidget(m_briefing);

    auto* titleRow = new QHBoxLayout();
    titleRow->setSpacing(8);
    m_sectionTitle = zeroText(QString(), page_text::Role::heading, m_content, false);
    m_sectionTitle->setObjectName(QStringLiteral("zero-section-title"));
    titleRow->addWidget(m_sectionTitle, 1);
    // Pulling the page down reloads it; the desktop's equivalent is the Refresh key (F5, Ctrl+R), which
    // is also the only way to reload a section root, whose app bar with the reload action is not drawn.
    auto* reload = new QShortcut(QKeySequence::Refresh, this);
    // Limits the key to the time when the focus is inside this workspace, so another page can have
    // a Refresh key of its own.
    reload->setContext(Qt::WidgetWithChildrenShortcut);
    connect(reload, &QShortcut::activated, this, [this] {
        // The shortcut stays active during a load, so the test has to be made at the key press.
        if (m_state->canReload()) {
            detachZero(m_state->refresh());
        }
    });
    m_column->addLayout(titleRow);

    // The sort control: a filled dropdown field labelled inside, with the sort icon at its start.
    const QString sortLabel = pick("Sort opportunities", "ترتيب الفرص");
    m_sort = new GlassComboBox(1.0, m_content);
    m_sort->setObjectName(QStringLiteral("zero-sort"));
    m_sort->setInlineLabel(sortLabel, QStringLiteral("sort"));
    m_sort->setAccessibleName(sortLabel);
    // The order of these three entries is a contract: the chosen index goes to sort() as it is,
    // and refreshHead() selects the entry whose index equals the controller's order cast to int.
    m_sort->addItem(pick("Top priority", "الأولوية الأعلى"));
    m_sort->addItem(pick("Most urgent", "الأكثر إلحاحاً"));
    m_sort->addItem(pick("Newest evidence", "أحدث الأدلة"));
    m_sort->view()->setTextElideMode(Qt::ElideRight);
    // activated is sent for a choice by the user, not when code sets the index, so refreshHead()
    // can follow the controller without starting another sort.
    connect(m_sort, &QComboBox::activated, this, [this](int index) { m_state->sort(index); });
    m_sort->setMaximumWidth(360);
    m_column->addWidget(m_sort, 0, Qt::AlignLeading);

    m_empty = notice(m_content, {QString(), QString(), QStringLiteral("travel_explore")}, &m_emptyTitle, &m_emptyMessage);
    m_empty->setObjectName(QStringLiteral("zero-empty"));
    m_column->addWidget(m_empty);

    // The card grid.
    m_cards = new VirtualList(m_content);
    m_cards->setObjectName(QStringLiteral("zero-cards"));
    m_cards->setAccessibleName(pick("Opportunities", "الفرص"));
    m_cards->setGrowsWithRows(true);
    // Reads the text scale at each call, so the number of columns follows a later change of it.
    m_cards->setColumns([](int width) { return zero_workspace::columns(width, DesignContext::instance().textScale()); });
    // Translates the card's action names into calls on the state, with the row's key as the
    // opportunity's id. Names other than these three are ignored. Opening a card, connected below,
    // does the same as "review".
    connect(m_cards, &VirtualList::actionTriggered, this, [this](const QString& key, const QString& action, const QRect&) {
        if (action == QLatin1String("review")) {
            detachZero(m_state->review(key));
        } else if (action == QLatin1String("save")) {
            detachZero(m_state->toggleSaved(key));
        } else if (action == QLatin1String("dismiss")) {
            detachZero(m_state->dismiss(key));
        }
    });
    connect(m_cards, &VirtualList::opened, this, [this](const QString& key) { detachZero(m_state->review(key)); });
    m_column->addWidget(m_cards);

    // Foot column.
    m_more = zero_ui::panel(m_content, std::nullopt, 10);
    m_more->setObjectName(QStringLiteral("zero-more"));
    QLabel* moreTitle = zeroText(pick("Ready for the next set?", "هل أنت مستعد للمجموعة التالية؟"), page_text::Role::heading, m_more);
    moreTitle->setAlignment(Qt::AlignCenter);
    m_more->addWidget(moreTitle);
    QLabel* moreText = zeroText(pick("Review a few opportunities at a time. More sources are checked only when you continue.",
                                     "راجع بضع فرص في كل مرة. يتم فحص مصادر إضافية عندما تختار المتابعة."),
                                page_text::Role::secondary, m_more);
    moreText->setAlignment(Qt::AlignCenter);
    m_more->addWidget(moreText);
    m_moreButton = page_buttons::primary(pick("Discover more", "اكتشاف المزيد"), QStringLiteral("zero-discover-more"), m_more);
    m_moreButton->setIcon(QStringLiteral("add"));
    // The button stays busy, its spinner in place of the plus, until the next sources have been checked.
    m_moreButton->setAction([this]() -> QFuture<void> {
        // Shared because the promise has to live until more() finishes, long after this function
        // has returned. If the workspace goes first, the callback doesn't run, and the last copy
        // of the promise ends the future as cancelled.
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        QFuture<void> checked = promise->future();
        QCoro::connect(m_state->more(), this, [promise] { promise->finish(); });
        return checked;
    });
    m_more->body()->addWidget(m_moreButton, 0, Qt::AlignHCenter);
    m_column->addWidget(m_more);
    m_coverage = zero_ui::panel(m_content, std::nullopt, 6);
    m_coverage->setObjectName(QStringLiteral("zero-coverage"));
    m_coverage->addWidget(zeroText(pick("Evidence coverage", "تغطية الأدلة"), page_text::Role::heading, m_coverage));
    m_coverage->addWidget(zeroText(pick("Discovery uses a bounded sample of approved Intelligence publications and the available project catalogue. "
                                        "Coverage is not the whole Dubai market.",
                                        "يستخدم الاكتشاف عينة محدودة من منشورات الذكاء المعتمدة وكتالوج المشاريع المتاح. لا تغطي البيانات سوق دبي بالكامل."),
                                   page_text::Role::secondary, m_coverage));
    // A layout of its own for the changing lines, so refreshFoot() can clear them without touching
    // the heading and the explanation above.
    m_coverageLines = new QVBoxLayout();
    m_coverageLines->setSpacing(4);
    m_coverage->body()->addLayout(m_coverageLines);
    m_column->addWidget(m_coverage);
    m_column->addStretch(1);

    // A child of the workspace and not of the column, so it floats over the scrolled content. It
    // must exist before the first relayout(), which uses m_message without a null test.
    m_message = new MessageStrip(this);
    m_message->onPlace = [this] { relayout(); };

    buildShell(true);

    // These connections are made before start() below, so nothing the state announces while
    // starting is lost.
    connect(m_state, &ZeroWorkspaceState::changed, this, [this] { refresh(); });
    connect(m_state, &ZeroWorkspaceState::message, this, [this](const zero_workspace::Message& message) { showMessage(message); });
    connect(m_state, &ZeroWorkspaceState::scrollToTop, this, [this] { scrollTop(); });
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this,
            [this](AppLifecycleState) { m_state->setForeground(AppLifecycle::instance().isForeground()); });
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { refresh(); });
    // The access watch: a change of the access or the identity text lets the controller revoke.
    auto watched = std::make_shared<QString>();
    reactive::observe(this, [self, watched] {
        if (!self) {
            return;
        }
        const QString text = self->m_state->accessText();
        // The observer may run again although the text is the same; only a real difference goes
        // further.
        if (text == *watched) {
            return;
        }
        // The remembered text starts empty, so the first text is just recorded. Only a later
        // change is reported to the state.
        const bool first = watched->isEmpty();
        *watched = text;
        if (!first && self) {
            // Queued so that accessChanged(), which can lead to a new shell, runs from the event
            // loop and not inside the observer. The workspace may be gone by then, hence the
            // second test of self.
            QMetaObject::invokeMethod(
                self,
                [self] {
                    if (self) {
                        self->m_state->accessChanged();
                    }
                },
                Qt::QueuedConnection);
        }
    });
    m_state->start();
    // Draws the present state once in any case, without relying on start() to announce a change.
    refresh();
}

// The state is a child and still whole here: QObject deletes children after this body has run. The
// state is thus shut down before the widgets go.
ZeroWorkspace::~ZeroWorkspace() { m_state->dispose(); }

// Makes the frame around the scroll area, with filters, saved toggle and reload, or without them
// once access is revoked. The area is taken out of the old shell first, since it would otherwise
// be deleted together with that shell.
void ZeroWorkspace::buildShell(bool withChrome) {
    m_chrome = withChrome;
    if (m_shell != nullptr) {
        // The body stays; the frame around it is made anew.
        m_scroll->setParent(this);
        m_shell->hide();
        m_shell->deleteLater();
    }
    QList<ZeroNavAction> actions;
    if (withChrome) {
        for (const zero_workspace::Filter& filter : zero_workspace::kFilters) {
            const QString key = QString::fromLatin1(filter.key);
            // The key is captured by value because the string ends with this turn of the loop.
            actions.append({key, pick(filter.english, filter.arabic), QString::fromLatin1(filter.icon),
                            [this, key] { m_state->select(key); }});
        }
    }
    m_navigation = new ZeroNavigation(actions, m_state->controller().category(), true);
    ZeroShell::Options options;
    options.title = QStringLiteral("ZELTO ZERO");
    options.body = m_scroll;
    options.navigation = withChrome ? m_navigation : nullptr;
    // As a section root the workspace has no header and, further down, no back action; pushed as a
    // page it has both.
    options.showHeader = !m_sectionRoot;
    if (withChrome) {
        m_savedToggle = new KivoIconButton(QStringLiteral("bookmark_border"), pick("Saved opportunities", "الفرص المحفوظة"), 40, 22);
        m_savedToggle->setObjectName(QStringLiteral("zero-saved-toggle-bar"));
        // Asks for the opposite of the controller's saved flag at the time of the tap, and names
        // no category.
        connect(m_savedToggle, &TapControl::tapped, this, [this] { m_state->select(std::nullopt, !m_state->controller().saved()); });
        options.actions = {m_savedToggle};
        options.onReload = [self = QPointer<ZeroWorkspace>(this)] {
            // Tested again at the tap, as a load may have begun since the action was last enabled.
            if (self && self->m_state->canReload()) {
                detachZero(self->m_state->refresh());
            }
        };
    } else {
        // refresh() and relayout() use the toggle and the navigation only when the pointers aren't
        // null, so both must be cleared here and not left pointing at widgets of the old shell.
        m_savedToggle = nullptr;
        delete m_navigation;
        m_navigation = nullptr;
    }
    if (!m_sectionRoot) {
        options.onBack = [self = QPointer<ZeroWorkspace>(this)] {
            if (self) {
                desktop_navigation::desktopSafePop(self);
            }
        };
    }
    m_shell = new ZeroShell(std::move(options), this);
    // The workspace has no layout of its own, so the shell is sized by hand here and in
    // relayout().
    m_shell->setGeometry(rect());
    m_shell->show();
    // A newly made child lies on top of its siblings; lowering the shell keeps the message strip
    // above it.
    m_shell->lower();
}

void ZeroWorkspace::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

// Sizes the shell, then sets the content's margins, then places the message strip if it is shown.
// It runs on a resize, when a message appears and when the shell is exchanged.
void ZeroWorkspace::relayout() {
    if (m_shell != nullptr) {
        m_shell->setGeometry(rect());
    }
    // Measured after the shell has its new size, because the margins depend on the width of the
    // viewport inside it.
    const zero_workspace::Geometry geometry = zero_workspace::geometry(m_scroll->viewport()->width(), DesignContext::instance().textScale());
    const int margin = static_cast<int>(std::lround(geometry.margin));
    m_column->setContentsMargins(margin, 12, margin, 28);
    if (m_message->isVisibleTo(this)) {
        // At most 560 wide with 16 free on either side, and never negative: a workspace 1000 wide
        // gives 560 at x = 220, one 400 wide gives 368 at x = 16.
        const int width = std::min(560, std::max(0, this->width() - 32));
        // Keeps the strip clear of the navigation: above a bar 64 high it ends 88 over the bottom
        // edge, without a bar 20.
        const int bottom = m_navigation != nullptr && m_navigation->isVisibleTo(this) ? m_navigation->height() + 24 : 20;
        m_message->setFixedWidth(width);
        // The width has to be fixed first, since the wrapped text gets its height from it, and the
        // next line places the strip by that height.
        m_message->adjustSize();
        m_message->move((this->width() - width) / 2, this->height() - bottom - m_message->height());
        m_message->raise();
    }
}

void ZeroWorkspace::scrollTop() {
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // Jumps when animations are switched off; at the top already, there is nothing to animate.
    if (DesignContext::instance().animationsDisabled() || bar->value() == 0) {
        bar->setValue(0);
        return;
    }
    // 350 ms, easing out (cubic), on the app clock.
    if (m_toTop == nullptr) {
        // Made at the first use and kept, so later calls run the same animation again instead of
        // connecting another.
        m_toTop = new FrameAnimation(std::chrono::milliseconds(350), this);
        connect(m_toTop, &FrameAnimation::valueChanged, this, [this](double progress) {
            // Fast at first, then slowing: from 800, half the time gives 0.875 eased, so the bar
            // is already at 100.
            const double eased = 1.0 - std::pow(1.0 - progress, 3.0);
            m_scroll->verticalScrollBar()->setValue(static_cast<int>(std::lround(m_topFrom * (1.0 - eased))));
        });
    }
    // Set before the animation is rewound, because its handler multiplies by this value and would
    // otherwise use the starting point of an earlier run.
    m_topFrom = bar->value();
    m_toTop->setValue(0);
    m_toTop->forward();
}

// Brings the whole page in line with the controller. It runs on a change of the state or the
// design, and once at construction, so each part must bear being set again to what it already
// shows.
void ZeroWorkspace::refresh() {
    ZeroController& controller = m_state->controller();
    // buildShell(false) clears m_chrome, so the exchange happens once. It comes first because the
    // lines below work on m_shell, m_navigation and m_savedToggle, all of which it replaces or
    // clears.
    if (controller.revoked() && m_chrome) {
        buildShell(false);
        relayout();
    }
    // The reload action: none while a load or a load-more runs, or once access is revoked.
    m_shell->setReloadAvailable(m_state->canReload());
    if (m_navigation != nullptr) {
        m_navigation->setSelectedId(controller.category());
        m_navigation->setNavigationEnabled(true);
    }
    const bool saved = controller.saved();
    if (m_savedToggle != nullptr) {
        m_savedToggle->setIcon(saved ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"));
        m_savedToggle->setColor(saved ? std::optional<QColor>(zero_ui::accent()) : std::nullopt);
        m_savedToggle->setAccessibleDescription(saved ? pick("On", "مفعّل") : pick("Off", "غير مفعّل"));
    }
    refreshHead();
    const bool revoked = controller.revoked();
    m_cards->setVisible(!revoked && !controller.window().isEmpty());
    // Stays empty after a revocation, so the list gives up its cards instead of merely being
    // hidden with them.
    std::vector<VirtualCard> rows;
    if (!revoked) {
        const QString lang = m_state->language();
        const QList<ZeroOpportunity> window = controller.window();
        rows.reserve(static_cast<std::size_t>(window.size()));
        for (const ZeroOpportunity& item : window) {
            rows.push_back(zero_workspace::card(item, controller, lang));
        }
    }
    m_cards->setRows(std::move(rows));
    refreshFoot();
}

// Sets the part above the cards. The summary and the loading signs are updated in either case; the
// rest depends on whether access still holds.
void ZeroWorkspace::refreshHead() {
    ZeroController& controller = m_state->controller();
    const QString lang = m_state->language();
    const bool revoked = controller.revoked();
    page_text::setText(m_summary, zero_workspace::summary(controller.opportunities(), lang));
    m_progress->setVisible(controller.loading());
    m_checking->setVisible(controller.loading());
    m_access->setVisible(revoked);
    m_stats->setVisible(!revoked);
    m_sectionTitle->setVisible(!revoked);
    m_sort->setVisible(!revoked);
    // After a revocation the access notice stands in for the feed. The return also keeps the code
    // below from filling statistics, briefing and notices that aren't to be seen.
    if (revoked) {
        m_error->hide();
        m_briefing->hide();
        m_empty->hide();
        return;
    }
    m_stats->setTiles(zero_workspace::tiles(controller, lang));
    const std::optional<zero_workspace::Notice> error = zero_workspace::errorNotice(controller, lang);
    m_error->setVisible(error.has_value());
    if (error) {
        page_text::setText(m_errorMessage, error->message);
    }
    const std::optional<ZeroOpportunity> briefing = zero_workspace::briefing(controller);
    m_briefing->setVisible(briefing.has_value());
    if (briefing) {
        // The briefing's labels are made anew at each refresh, so the old ones have to go first or
        // they would pile up. Without a briefing the hidden card keeps its last content.
        clearZeroLayout(m_briefingBody);
        QLabel* start = zeroText(pick("START HERE", "ابدأ هنا"), page_text::Role::label, m_briefing, false);
        page_text::setColor(start, accentText());
        m_briefingBody->addWidget(start);
        m_briefingBody->addWidget(zeroText(briefing->title(lang), page_text::Role::title, m_briefing));
        // A briefing without a place gets no line for it, which avoids an empty gap between title
        // and reason.
        if (const QString place = briefing->placeLabel(); !place.isEmpty()) {
            m_briefingBody->addWidget(zeroText(place, page_text::Role::strong, m_briefing));
        }
        m_briefingBody->addWidget(zeroText(briefing->reason(lang), page_text::Role::body, m_briefing));
        auto* review = new KivoTextButton(pick("Review the evidence", "مراجعة الأدلة"), m_briefing);
        review->setObjectName(QStringLiteral("zero-briefing-review"));
        review->setIcon(QStringLiteral("arrow_forward"), true);
        review->setColor(accentText());
        // The id is copied because the briefing ends with this function, while the button's
        // handler lives on. The tap passes on the id, not the opportunity as it was when drawn.
        const QString id = briefing->id();
        connect(review, &TapControl::tapped, this, [this, id] { detachZero(m_state->review(id)); });
        m_briefingBody->addWidget(review, 0, Qt::AlignLeading);
    }
    page_text::setText(m_sectionTitle, zero_workspace::sectionTitle(controller, lang));
    {
        // Keeps the combo box silent while its index follows the controller. The braces end the
        // block right after, so choices by the user are heard again.
        const QSignalBlocker blocker(m_sort);
        m_sort->setCurrentIndex(static_cast<int>(controller.order()));
    }
    const std::optional<zero_workspace::Notice> empty = zero_workspace::emptyNotice(controller, lang);
    m_empty->setVisible(empty.has_value());
    if (empty) {
        page_text::setText(m_emptyTitle, empty->title);
        page_text::setText(m_emptyMessage, empty->message);
    }
}

// Sets the "Discover more" card and the coverage card below the list. The former needs more
// sources to check, the latter a loaded feed.
void ZeroWorkspace::refreshFoot() {
    ZeroController& controller = m_state->controller();
    const QString lang = m_state->language();
    const bool revoked = controller.revoked();
    m_more->setVisible(!revoked && controller.hasMore());
    const QString label = controller.loadingMore() ? pick("Checking next sources…", "جارٍ فحص المصادر التالية…") : pick("Discover more", "اكتشاف المزيد");
    m_moreButton->setLabel(label);
    m_moreButton->setAccessibleName(label);
    // Closed during a first load as well as during a load-more, so the two can't be started over
    // each other from here.
    m_moreButton->setButtonEnabled(!controller.loading() && !controller.loadingMore());
    m_coverage->setVisible(!revoked && controller.feed().has_value());
    // The feed is optional and is dereferenced below, so this test has to come before it. The
    // lines left from an earlier feed stay in the card, which is hidden in this case.
    if (!controller.feed() || revoked) {
        return;
    }
    clearZeroLayout(m_coverageLines);
    const zero_workspace::Coverage coverage = zero_workspace::coverage(*controller.feed(), lang);
    for (const QString& line : coverage.lines) {
        m_coverageLines->addWidget(zeroText(line, page_text::Role::body, m_coverage));
    }
    // Warning and observation may be empty and then get no label, so they add no spacing to the
    // card.
    if (!coverage.warning.isEmpty()) {
        m_coverageLines->addWidget(zeroText(coverage.warning, page_text::Role::secondary, m_coverage));
    }
    if (!coverage.observed.isEmpty()) {
        m_coverageLines->addWidget(zeroText(coverage.observed, page_text::Role::secondary, m_coverage));
    }
}

// Turns the message's action into a closure for the strip. For none the closure stays empty, and
// that is what makes the strip close by itself after 4 s. The strip can keep a closure for long,
// so each holds a QPointer to the workspace.
void ZeroWorkspace::showMessage(const zero_workspace::Message& message) {
    using Action = zero_workspace::Message::Action;
    std::function<void()> run;
    const QPointer<ZeroWorkspace> self(this);
    switch (message.action) {
        case Action::none:
            break;
        case Action::view:
            run = [self] {
                if (self) {
                    self->scrollTop();
                }
            };
            break;
        case Action::refresh:
            run = [self] {
                if (self) {
                    detachZero(self->m_state->refresh());
                }
            };
            break;
        case Action::undo: {
            // Copied, as the message is a reference that needn't outlive this call, while undo may
            // be tapped much later.
            const QString id = message.id;
            run = [self, id] {
                if (self) {
                    detachZero(self->m_state->undo(id));
                }
            };
            break;
        }
    }
    m_message->showMessage(message.text, message.actionLabel, std::move(run));
}

QString ZeroWorkspace::messageText() const { return m_message->text(); }

// Takes the same way as a tap on the strip's button, including the closing before the action runs.
void ZeroWorkspace::triggerMessageAction() { m_message->trigger(); }

// ---- Entry page --------------------------------------------------------------------------------------

namespace {

// The workspace while the feed is allowed, else the access text; built anew only when that flips, so
// a changed account inside an open workspace reaches its controller (which shows "Access changed").
class ZeroAccessGate final : public QWidget {
public:
    // Follows the access by an observer and lets evaluate() swap the content. The access is read
    // inside the observer, and the swap itself happens outside it.
    ZeroAccessGate(bool sectionRoot, QWidget* parent) : QWidget(parent), m_sectionRoot(sectionRoot) {
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        const QPointer<ZeroAccessGate> self(this);
        reactive::observe(this, [self] {
            const bool allowed = ZeroAccess::allowed();
            if (self) {
                // Queued because evaluate() makes and removes whole pages, and a new workspace
                // registers an observer of its own; that shouldn't happen in the middle of this
                // one's run.
                QMetaObject::invokeMethod(
                    self,
                    [self, allowed] {
                        if (self) {
                            self->evaluate(allowed);
                        }
                    },
                    Qt::QueuedConnection);
            }
        });
        // Fills the page at once, without waiting for the event loop. A queued call that comes
        // later with the same answer finds nothing to change.
        evaluate(ZeroAccess::allowed());
    }

private:
    void evaluate(bool allowed) {
        // Content has to exist before an unchanged answer counts as nothing to do: m_allowed
        // starts as false, so a first refusal would otherwise look unchanged and leave the page
        // blank.
        if (m_content != nullptr && m_allowed == allowed) {
            return;
        }
        m_allowed = allowed;
        if (m_content != nullptr) {
            // The old content is hidden now and deleted from the event loop. If it was a
            // workspace, its destructor shuts down its state.
            m_content->hide();
            m_content->deleteLater();
        }
        if (allowed) {
            // Empty hooks make the workspace use the installed openers.
            m_content = new ZeroWorkspace(m_sectionRoot, {}, this);
        } else {
            auto* body = new QWidget();
            auto* column = new QVBoxLayout(body);
            column->setContentsMargins(24, 24, 24, 24);
            QLabel* text = zeroText(pick("Maps and AI access are required. Your team permissions also apply.",
                                         "يتطلب الوصول إلى الخرائط والذكاء الاصطناعي. تسري صلاحيات فريقك أيضاً."),
                                    page_text::Role::body, body);
            text->setAlignment(Qt::AlignCenter);
            // Equal stretches above and below hold the text in the middle of the page's height.
            column->addStretch(1);
            column->addWidget(text);
            column->addStretch(1);
            ZeroShell::Options options;
            options.title = QStringLiteral("ZELTO ZERO");
            options.body = body;
            // The refusal keeps its header as a section root too, unlike the workspace; the back
            // action is still left out there.
            options.showHeader = true;
            if (!m_sectionRoot) {
                options.onBack = [self = QPointer<ZeroAccessGate>(this)] {
                    if (self) {
                        desktop_navigation::desktopSafePop(self);
                    }
                };
            }
            m_content = new ZeroShell(std::move(options), this);
        }
        m_layout->addWidget(m_content);
    }

    bool m_sectionRoot;
    QVBoxLayout* m_layout;
    QWidget* m_content = nullptr;
    bool m_allowed = false;
};

}  // namespace

ZeltoZeroPage::ZeltoZeroPage(bool sectionRoot, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("zelto_zero_page"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Two checks lie one inside the other: the boundary stands for the module's key, and the gate
    // it builds for the feed's own access. The gate comes from a factory that may run after this
    // constructor, so sectionRoot is captured by value.
    layout->addWidget(new WorkspaceModuleBoundary(
        QString::fromLatin1(ZeroAccess::kModuleKey),
        [sectionRoot](QWidget* boundaryParent) -> QWidget* { return new ZeroAccessGate(sectionRoot, boundaryParent); }, this));
}
