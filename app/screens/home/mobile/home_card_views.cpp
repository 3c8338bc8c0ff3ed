// The mobile home's own cards.
#include "screens/home/mobile/home_card_views.h"

#include "ui/controls/liquid_button.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/status_pill.h"
#include "locale/ui_copy.h"
#include "screens/workspace/tiles/service_logo_tile.h"
#include "ui/controls/accessibility.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

using home_kit::Text;

namespace {

// Asked from the palette on each call. A paintEvent that uses it therefore reads it again at each
// repaint, while the colours handed to child widgets in the constructors below are read once, when
// the card is built.
QColor orange() {
    return design::palette().primary;
}

QColor orangeText() {
    return design::palette().primaryText;
}

// Children of a tap card are read out through the card's own label.
void quiet(QWidget* card) {
    for (QWidget* child : card->findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
        child->setFocusPolicy(Qt::NoFocus);
    }
}

// A tile of `size` showing the module image `asset`, or `icon` in `color` on a tint of it when the
// image is missing.
QWidget* moduleTile(const char* asset, const char* icon, const QColor& color, int size, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("home-module-tile"));
    box->setFixedSize(size, size);
    // Set here as well as by quiet(), so the tile lets presses through whichever parent it is put
    // in.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* boxed = new QHBoxLayout(box);
    boxed->setContentsMargins(0, 0, 0, 0);
    boxed->addWidget(moduleImage(QString::fromLatin1(asset),
                                 new HomeIconTile(home_kit::glyph(icon, "circle"), color, size, false)));
    return box;
}

// Hands the label back so that it can be named inside an addWidget call.
QLabel* tagged(QLabel* label, const char* name) {
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

// ---- Chip flow -----------------------------------------------------------------------------------------

HomeChipFlow::HomeChipFlow(int spacing, QWidget* parent) : QWidget(parent), m_spacing(spacing) {
    // The flow's height depends on its width, because chips wrap. Without this flag the enclosing
    // layout would not ask heightForWidth and would reserve room from sizeHint alone.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The flow becomes the chip's parent and so deletes it; m_chips holds plain pointers beside that
// ownership, so a chip must not be deleted elsewhere while the flow lives. updateGeometry tells
// the enclosing layout that the size needed has changed; the chip's own position is set in
// resizeEvent.
void HomeChipFlow::addChip(QWidget* chip) {
    chip->setParent(this);
    m_chips.append(chip);
    updateGeometry();
}

// Does both the measuring and the placing, so the height reported always matches the rows drawn;
// `apply` decides whether the chips are moved. Example with width 200, spacing 7 and chips 90, 90
// and 60 wide, each 28 high: the first two sit at 0 and 97, the third would end at 254 and wraps
// to y = 35, and the height is 63.
int HomeChipFlow::place(int width, bool apply) const {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (QWidget* chip : m_chips) {
        const QSize size = chip->sizeHint();
        // `x > 0` lets a chip wider than the flow stay on the row it starts. Without it such a
        // chip would wrap from an empty row, leaving a blank gap above it.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight + m_spacing;
            rowHeight = 0;
        }
        if (apply) {
            // x counts from the reading start, so right-to-left only mirrors it: at width 200 a 90
            // wide chip at x = 97 lands at 13. Where the rows break is the same in both
            // directions.
            const int left = rtl ? width - x - size.width() : x;
            chip->setGeometry(left, y, size.width(), size.height());
        }
        x += size.width() + m_spacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    // The last row has no spacing below it, and a flow without chips takes no height.
    return m_chips.isEmpty() ? 0 : y + rowHeight;
}

int HomeChipFlow::heightForWidth(int width) const {
    return place(width, false);
}

QSize HomeChipFlow::sizeHint() const {
    // The hint is measured at no less than 300, so a flow that is still very narrow does not ask
    // for a tall stack of single-chip rows. The real height comes from heightForWidth.
    return {300, place(std::max(width(), 300), false)};
}

void HomeChipFlow::resizeEvent(QResizeEvent*) {
    // The chips are in no Qt layout, so this is where they get their geometry. Moving them does
    // not resize the flow, so the event does not trigger itself.
    place(width(), true);
}

// ---- Employee access ---------------------------------------------------------------------------------

HomeEmployeeAccessCard::HomeEmployeeAccessCard(const home_card_texts::EmployeeAccess& access, QWidget* parent)
    : QWidget(parent) {
    // The texts come ready from employeeAccess. The card is a plain widget with no action, so it
    // is announced as a group and its children are not passed to quiet().
    setObjectName(QStringLiteral("employee-access-card"));
    accessibility::setRole(this, QAccessible::Grouping);
    setAccessibleName(access.title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    row->addWidget(new HomeIconTile(home_kit::glyph("verified_user", "check_circle"), Qt::white, 36, true,
                                    this, orange()));
    auto* titles = new QVBoxLayout();
    titles->setSpacing(2);
    titles->addWidget(tagged(home_kit::label(access.title, Text::heading, this), "employee-access-title"));
    titles->addWidget(home_kit::label(access.subtitle, Text::small, this));
    row->addLayout(titles, 1);
    auto* on = new StatusPill(access.onPill, PillTone::success, {}, this);
    on->setAsWritten(true);
    on->setObjectName(QStringLiteral("employee-access-on"));
    row->addWidget(on, 0, Qt::AlignTop);
    column->addLayout(row);
    auto* chips = new HomeChipFlow(7, this);
    // Chips follow the order of teamFeatures. All of them are added before the card is first laid
    // out, so the first resize places the full set.
    for (const QString& feature : access.granted) {
        auto* chip = new StatusPill(feature, PillTone::primary, QStringLiteral("check"), chips);
        chip->setAsWritten(true);
        chip->setObjectName(QStringLiteral("employee-access-chip"));
        chips->addChip(chip);
    }
    column->addWidget(chips);
    // An empty label would still cost the column its 10 px spacing, so the row is left out when
    // nothing is hidden.
    if (!access.hiddenLine.isEmpty()) {
        column->addWidget(
            tagged(home_kit::label(access.hiddenLine, Text::small, this, 2), "employee-access-hidden"));
    }
}

// Paints the background and border below the child widgets, taking both colours from the current
// palette at each repaint.
void HomeEmployeeAccessCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors::withOpacity(orange(), 0.6), 1));
    painter.setBrush(design::palette().surfaceCard);
    // A 1 px pen is centred on the path. Moving each edge in by half a pixel puts the border on
    // whole pixels and keeps it inside the widget: a 300 wide card is outlined from 0.5 to 299.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
}

// ---- Lead store --------------------------------------------------------------------------------------

HomeLeadStoreCard::HomeLeadStoreCard(const home_card_texts::LeadStoreProgress& progress, double scale,
                                     std::function<void()> onTap, QWidget* parent)
    : HomeTapCard(22, std::move(onTap), parent) {
    setObjectName(QStringLiteral("lead-progress-card"));
    // The whole card is read as one sentence, for example "Purchased leads, 3/12, Marina - 9 leads
    // remaining, 25% delivered, 1 package". A text added to the card needs adding here too.
    setAccessibleName(progress.title + QStringLiteral(", ") + progress.pill + QStringLiteral(", ") +
                      progress.line + QStringLiteral(", ") + progress.percentLine + QStringLiteral(", ") +
                      progress.packages);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    // Rounded to whole pixels: scale 0.9 gives 38, 1 gives 42 and 1.25 gives 53.
    const int tile = static_cast<int>(std::lround(42 * scale));
    row->addWidget(moduleTile("assets/modules/leads.png", "leaderboard", orange(), tile, this));
    auto* texts = new QVBoxLayout();
    texts->setSpacing(3);
    auto* titleRow = new QHBoxLayout();
    titleRow->addWidget(home_kit::label(progress.title, Text::heading, this), 1);
    auto* pill = new StatusPill(progress.pill, PillTone::primary, {}, this);
    pill->setObjectName(QStringLiteral("lead-progress-pill"));
    titleRow->addWidget(pill);
    texts->addLayout(titleRow);
    auto* line = home_kit::label(progress.line, Text::caption, this);
    line->setObjectName(QStringLiteral("lead-progress-line"));
    texts->addWidget(line);
    row->addLayout(texts, 1);
    column->addLayout(row);
    // Across densityScale's range the bar is 7 to 10 px high; the floor of 4 matters only for a
    // much smaller scale.
    auto* bar =
        new HomeProgressBar(progress.progress, std::max(4, static_cast<int>(std::lround(8 * scale))), this);
    bar->setObjectName(QStringLiteral("lead-progress-bar"));
    bar->setAccessibleName(progress.percentLine);
    column->addWidget(bar);
    auto* last = new QHBoxLayout();
    last->addWidget(home_kit::label(progress.percentLine, Text::small, this), 1);
    last->addWidget(home_kit::label(progress.packages, Text::small, this));
    column->addLayout(last);
    // Comes last, once the tile, labels, pill and bar are all children of the card.
    quiet(this);
}

// ---- Lead alerts -------------------------------------------------------------------------------------

HomeLeadAlertCards::HomeLeadAlertCards(const std::vector<LeadHomeAlert>& alerts, double scale,
                                       std::function<void(const QString&)> onOpen, QWidget* parent)
    : QWidget(parent) {
    // Builds one tap card per alert in the given order; an empty list leaves an empty widget
    // without margins.
    setObjectName(QStringLiteral("lead-alert-cards"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    for (const LeadHomeAlert& alert : alerts) {
        const home_card_texts::LeadAlertCard texts = home_card_texts::leadAlertCard(alert);
        // The id is copied because the tap handler runs long after this loop; a reference to
        // `alert` could outlive the caller's list. `onOpen` is copied into each handler too, since
        // every card needs its own. It must be callable: the wrapping lambda calls it without a
        // test.
        const QString id = alert.id;
        auto* card = new HomeTapCard(
            22, [onOpen, id] { onOpen(id); }, this, true);
        card->setObjectName(QStringLiteral("lead-alert-") + id);
        card->setAccessibleName(texts.title + QStringLiteral(", ") + texts.pill + QStringLiteral(", ") +
                                texts.message);
        // The call to action goes into the description, apart from the name that says what the
        // alert is.
        card->setAccessibleDescription(texts.footer);
        auto* inner = new QVBoxLayout(card);
        inner->setContentsMargins(14, 12, 14, 12);
        inner->setSpacing(6);
        auto* row = new QHBoxLayout();
        row->setSpacing(10);
        row->addWidget(new HomeIconTile(QStringLiteral("workspace_premium"), orange(),
                                        static_cast<int>(std::lround(42 * scale)), false, card));
        row->addWidget(home_kit::label(texts.title, Text::heading, card), 1);
        row->addWidget(new StatusPill(texts.pill, PillTone::primary, {}, card));
        inner->addLayout(row);
        inner->addWidget(home_kit::label(texts.message, Text::caption, card, 2));
        auto* footer = new QHBoxLayout();
        footer->setSpacing(6);
        // The icon and footer text only look like a link; the press is taken by the card around
        // them.
        footer->addWidget(new HomeIconTile(home_kit::glyph("open_in_new", "arrow_forward_ios"), orangeText(),
                                           16, false, card, QColor(Qt::transparent)));
        footer->addWidget(home_kit::label(texts.footer, Text::small, card, 1, orangeText()), 1);
        inner->addLayout(footer);
        quiet(card);
        column->addWidget(card);
    }
}

// ---- Failed load, financing --------------------------------------------------------------------------

HomeFailedLoadCard::HomeFailedLoadCard(const QString& title, const QString& text,
                                       std::function<void()> onRetry, QWidget* parent)
    : HomeTapCard(22, std::move(onRetry), parent) {
    // The whole card is the retry control. The refresh icon at its end is only a picture, because
    // quiet() lets presses on it through to the card.
    setAccessibleName(title + QStringLiteral(", ") + text);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    row->addWidget(new HomeIconTile(QStringLiteral("cloud_off"), design::palette().danger, 36, false, this));
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(home_kit::label(title, Text::heading, this));
    texts->addWidget(home_kit::label(text, Text::caption, this, 2));
    row->addLayout(texts, 1);
    row->addWidget(
        new HomeIconTile(QStringLiteral("refresh"), orangeText(), 24, true, this, QColor(Qt::transparent)));
    quiet(this);
}

HomeFinanceCard::HomeFinanceCard(int openCount, std::function<void()> onOpen, QWidget* parent)
    : HomeTapCard(22, {}, parent) {
    // The base gets an empty action, so a press on the card does nothing; `onOpen` goes to the
    // button below.
    setObjectName(QStringLiteral("finance-requests-card"));
    const QString title = design::context().copy(QStringLiteral("Financing Requests"));
    // The same template and number format as the rail's financing item, looked up before the count
    // is filled in. With 3 open requests the English text is "You have 3 open request(s). Tap to
    // track."
    const QString caption = ui_copy::formatZeltoUiCopy(
        design::context().copy(QStringLiteral("You have {count} open request(s). Tap to track.")),
        {{QStringLiteral("count"), home_card_texts::decimal(openCount)}});
    setAccessibleName(title + QStringLiteral(", ") + caption);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    // The financing module's picture in a small teal-tinted box; the teal account icon when it is missing.
    const QColor teal(0xFF00796B);
    auto* box = new HomeIconTile(QString(), teal, 42, false, this);
    box->setObjectName(QStringLiteral("finance-requests-image"));
    auto* boxed = new QHBoxLayout(box);
    // 42 less 7 on each side leaves 28, exactly the size of the fallback icon.
    boxed->setContentsMargins(7, 7, 7, 7);
    boxed->addWidget(moduleImage(QStringLiteral("financing"),
                                 new HomeIconTile(QStringLiteral("account_balance"), teal, 28, false, nullptr,
                                                  QColor(Qt::transparent))));
    row->addWidget(box);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(home_kit::label(title, Text::heading, this));
    texts->addWidget(home_kit::label(caption, Text::caption, this, 2));
    row->addLayout(texts, 1);
    // Only the button opens the list.
    m_open = new ZeltoLiquidButton(design::context().copy(QStringLiteral("open")), this);
    m_open->setObjectName(QStringLiteral("finance-requests-open"));
    m_open->setFill(teal);
    // Derived from the fill, so a change of the teal carries the text colour with it.
    m_open->setTextColor(colors::contrastOn(teal));
    m_open->setRequestedHeight(36);
    m_open->setSyncAction(std::move(onOpen));
    row->addWidget(m_open, 0, Qt::AlignVCenter);
    // The order matters: quiet() also silences the button, and the two lines after it give the
    // button back its mouse events and keyboard focus. Called after them, it would leave the card
    // with no way to open the list.
    quiet(this);
    m_open->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_open->setFocusPolicy(Qt::StrongFocus);
}

// ---- Monitor -----------------------------------------------------------------------------------------

HomeMonitorSection::HomeMonitorSection(const QList<home_card_texts::MonitorPill>& pills,
                                       std::function<void()> onOpenTools,
                                       std::function<void()> onOpenCalculators, QWidget* parent)
    : QWidget(parent) {
    // Stacks two separate tap cards: the upper one with the pills runs onOpenTools, the lower one
    // runs onOpenCalculators.
    setObjectName(QStringLiteral("zelto-monitor-section"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    m_hero = new HomeTapCard(22, std::move(onOpenTools), this);
    m_hero->setObjectName(QStringLiteral("zelto-monitor-card"));
    m_hero->setMinimumHeight(166);
    const QString title = design::context().copy(QStringLiteral("Zelto Monitor"));
    const QString description = design::context().copy(QStringLiteral(
        "DLD market intelligence, area rankings and transaction signals in one command view."));
    // Collects the upper card's spoken name while the card is built; the pill loop adds to it, so
    // the name is set only after the loop.
    QStringList spoken{title, design::context().copy(QStringLiteral("Available")), description};
    auto* heroColumn = new QVBoxLayout(m_hero);
    heroColumn->setContentsMargins(16, 14, 16, 14);
    heroColumn->setSpacing(12);
    auto* top = new QHBoxLayout();
    top->setSpacing(12);
    top->addWidget(moduleTile("assets/modules/monitor.png", "monitor_heart", orange(), 48, m_hero), 0,
                   Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    auto* titleRow = new QHBoxLayout();
    titleRow->setSpacing(8);
    titleRow->addWidget(home_kit::label(title, Text::title, m_hero));
    titleRow->addWidget(new StatusPill(QStringLiteral("Available"), PillTone::success, {}, m_hero));
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    texts->addWidget(home_kit::label(description, Text::caption, m_hero, 2));
    top->addLayout(texts, 1);
    // Qt mirrors the layouts in right-to-left but not the glyph chosen by name, so the arrow is
    // picked by hand. Both cards use this value, read once when the section is built.
    const bool rtl = design::context().rightToLeft();
    top->addWidget(
        new HomeIconTile(rtl ? QStringLiteral("arrow_back_ios_new") : QStringLiteral("arrow_forward_ios"),
                         home_kit::secondary(), 24, true, m_hero, QColor(Qt::transparent)),
        0, Qt::AlignVCenter);
    heroColumn->addLayout(top);
    auto* pillRow = new QHBoxLayout();
    pillRow->setSpacing(8);
    for (const home_card_texts::MonitorPill& pill : pills) {
        // A tap card used for its filled, rounded look, with no action of its own. quiet(m_hero)
        // below lets presses on it through to the upper card.
        auto* box = new HomeTapCard(14, {}, m_hero);
        box->setFill(design::palette().surfaceInset);
        box->setObjectName(QStringLiteral("monitor-pill"));
        box->setMinimumHeight(58);
        auto* boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(10, 8, 10, 8);
        boxColumn->setSpacing(2);
        auto* valueRow = new QHBoxLayout();
        valueRow->setSpacing(6);
        // The temporary byte array lives until the end of this statement, so the pointer is valid
        // during the glyph call but must not be kept.
        valueRow->addWidget(new HomeIconTile(home_kit::glyph(pill.icon.toLatin1().constData(), "circle"),
                                             orangeText(), 18, false, box, QColor(Qt::transparent)));
        valueRow->addWidget(home_kit::label(pill.value, Text::label, box), 1);
        boxColumn->addLayout(valueRow);
        boxColumn->addWidget(home_kit::label(pill.label, Text::small, box));
        // Equal stretch shares the row's width evenly, whatever the length of the texts.
        pillRow->addWidget(box, 1);
        // Spoken with the label first, although the value stands above it on the pill: "Areas
        // Explore".
        spoken << pill.label + QStringLiteral(" ") + pill.value;
    }
    heroColumn->addLayout(pillRow);
    m_hero->setAccessibleName(spoken.join(QStringLiteral(", ")));
    // Has to follow the pill loop, since boxes added later would take presses themselves.
    quiet(m_hero);
    column->addWidget(m_hero);

    m_hub = new HomeTapCard(22, std::move(onOpenCalculators), this, true);
    m_hub->setObjectName(QStringLiteral("calculator-hub-button"));
    const QString hubTitle = design::context().copy(QStringLiteral("Tools"));
    const QString hubSubtitle =
        design::context().copy(QStringLiteral("Calculators for pricing, qualification, fees and returns."));
    // The subtitle is a sentence of its own, so a full stop separates it from the title and a
    // screen reader pauses there.
    m_hub->setAccessibleName(hubTitle + QStringLiteral(". ") + hubSubtitle);
    auto* hubRow = new QHBoxLayout(m_hub);
    hubRow->setContentsMargins(14, 12, 14, 12);
    hubRow->setSpacing(12);
    hubRow->addWidget(new HomeIconTile(home_kit::glyph("calculate", "build"), orange(), 54, false, m_hub));
    auto* hubTexts = new QVBoxLayout();
    hubTexts->setSpacing(2);
    hubTexts->addWidget(home_kit::label(hubTitle, Text::heading, m_hub));
    hubTexts->addWidget(home_kit::label(hubSubtitle, Text::caption, m_hub, 2));
    hubRow->addLayout(hubTexts, 1);
    hubRow->addWidget(
        new HomeIconTile(rtl ? QStringLiteral("arrow_back_ios_new") : QStringLiteral("arrow_forward_ios"),
                         orangeText(), 38, true, m_hub));
    // The hub's texts and both icons are in place by now, so the card answers as one button over
    // its whole area.
    quiet(m_hub);
    column->addWidget(m_hub);
}
