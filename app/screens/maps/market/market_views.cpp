// The market screens' pieces.
#include "screens/maps/market/market_views.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_text.h"
#include "ui/glass/liquid_surface.h"
#include "screens/maps/filters/filter_controls.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace maps {
namespace {

// A glass panel of radius 16 around a column; the column is returned for the caller to fill.
QVBoxLayout* glassColumn(QWidget* parent, int spacing, QVBoxLayout* into) {
    // Becomes the returned column's parentWidget(), which callers use as the parent of the widgets
    // they add.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    // The panel is placed in the caller's layout before it is filled; widgets added to the column
    // later grow it through the layouts.
    into->addWidget(glass_panel::glassPanelV4(content, {.borderRadius = 16, .padding = QMargins(14, 12, 14, 12)}, parent));
    return column;
}

}  // namespace

InfoRow::InfoRow(const QString& label, const QString& value, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(12);
    QLabel* name = page_text::label(label, page_text::Role::secondary, this, true);
    QLabel* shown = page_text::label(value, page_text::Role::strong, this, true);
    // Trailing rather than right, so the value moves to the left edge in a right-to-left layout.
    shown->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    row->addWidget(name, 4);
    // The stretches 4 and 5 share what the 12 pixel gap leaves: a row 282 wide has 270 to give,
    // about 120 for the label and 150 for the value.
    row->addWidget(shown, 5);
    // Lets assistive tools read the row as one phrase, such as "Yield: 6.5%".
    setAccessibleName(label + QStringLiteral(": ") + value);
}

IntelEmptyState::IntelEmptyState(const QString& icon, const QString& title, const QString& message,
                                 const QString& actionLabel, std::function<void()> onAction, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("IntelEmptyState"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 32, 24, 32);
    column->setSpacing(10);
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QLabel* glyph = filter_kit::icon(icon, this, 40);
    column->addWidget(glyph, 0, Qt::AlignHCenter);
    QLabel* heading = page_text::label(title, page_text::Role::heading, this, true);
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading);
    QLabel* text = page_text::label(message, page_text::Role::secondary, this, true);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    // An empty std::function tests false, so a label without an action makes no dead button. The
    // test has to come before the move below, which gives the action away.
    if (!actionLabel.isEmpty() && onAction) {
        auto* button = new GlassButton(actionLabel, QString(), true, this);
        button->setTonal(true);
        button->setOnPressed(std::move(onAction));
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
}

DossierView::DossierView(const DossierReport& report, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // A report without rows gets no panel, since an empty one would still show its padding as a
    // blank strip.
    if (!report.rows.empty()) {
        QVBoxLayout* panel = glassColumn(this, 4, column);
        for (const DossierRow& row : report.rows) {
            // The parent is the widget inside the glass panel, not this view, because the row is
            // laid out there.
            panel->addWidget(new InfoRow(row.label, row.value, panel->parentWidget()));
        }
    }
    // Sections follow in the report's own order, below the rows.
    for (const DossierSection& entry : report.sections) {
        section(entry, column);
    }
}

// Draws the title and then the body by kind. Cards and objects create further DossierView widgets,
// which call this again for their own sections, so the depth follows the nesting of the report.
void DossierView::section(const DossierSection& entry, QVBoxLayout* into) {
    QLabel* heading = page_text::label(entry.title, page_text::Role::accent, this);
    // Changes a copy of the label's font and sets it back, so family and size stay as the role
    // gave them.
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    into->addWidget(heading);
    switch (entry.kind) {
        case DossierSection::Kind::cards: {
            auto* cards = new QWidget(this);
            auto* list = new QVBoxLayout(cards);
            list->setContentsMargins(0, 0, 0, 0);
            list->setSpacing(8);
            for (const DossierReport& card : entry.cards) {
                // Passing the inner list as the target puts the card panels 8 apart, closer than
                // the 12 between sections.
                QVBoxLayout* panel = glassColumn(cards, 8, list);
                panel->addWidget(new DossierView(card, panel->parentWidget()));
            }
            into->addWidget(cards);
            break;
        }
        case DossierSection::Kind::tags: {
            QVBoxLayout* panel = glassColumn(this, 8, into);
            panel->addWidget(market_views::tags(entry.tags, panel->parentWidget()));
            break;
        }
        case DossierSection::Kind::object: {
            // Nested reports go straight into the outer column with no panel around them; their
            // rows bring their own.
            for (const DossierReport& nested : entry.object) {
                into->addWidget(new DossierView(nested, this));
            }
            break;
        }
    }
}

// Heights of 120, 80 and 160 with a gap of 12 make a column 384 high, the gap counting between
// blocks and not at the ends. The accessible name tells that something is loading, which the bare
// blocks cannot.
QWidget* market_views::placeholders(const QList<int>& heights, int gap, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("MarketPlaceholders"));
    box->setAccessibleName(design::context().copy(QStringLiteral("Loading…")));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(gap);
    for (int height : heights) {
        column->addWidget(new LoadingBlock(height, box));
    }
    return box;
}

QWidget* market_views::figure(const QString& label, const QString& value, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(page_text::label(value, page_text::Role::strong, box));
    column->addWidget(page_text::label(label, page_text::Role::small, box));
    // The value stands above the label on screen, but the name is given with the label first.
    box->setAccessibleName(label + QStringLiteral(": ") + value);
    return box;
}

QWidget* market_views::tags(const QStringList& texts, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* flow = new ChipFlowLayout(box, 6);
    for (const QString& text : texts) {
        QLabel* tag = page_text::label(text, page_text::Role::small, box);
        tag->setContentsMargins(8, 3, 8, 3);
        // The outline in the theme's colour, taken again when the theme changes.
        const auto paint = [tag] {
            tag->setStyleSheet(
                QStringLiteral("border:1px solid %1;border-radius:9px;").arg(design::palette().outline.name()));
        };
        // Paints once now, because the signal below comes with later theme changes and not with
        // the present colours.
        paint();
        // The tag is the connection's context, so the connection ends with it and the lambda never
        // reaches a deleted label. Being queued, the style sheet is set from the event loop and
        // not in the middle of the theme's own signal.
        QObject::connect(&DesignContext::instance(), &DesignContext::changed, tag, paint, Qt::QueuedConnection);
        flow->addWidget(tag);
    }
    return box;
}

}  // namespace maps
