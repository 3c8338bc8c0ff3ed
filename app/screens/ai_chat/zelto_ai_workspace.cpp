// The AI conversation's start panel.
#include "screens/ai_chat/zelto_ai_workspace.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "screens/ai_chat/chat_page_rules.h"
#include "services/ai_chat/mode_vocabulary.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>

namespace {

// Builds the start panel once, in the constructor: an intro card with a row of mode chips, then
// prompt tiles in a grid whose column count follows the width. Taps leave only through the two
// callbacks; the widget never changes its own mode, so showing another mode takes a new instance.
// The constructor collects the tiles in m_tiles, and placeTiles() puts them into the grid, first
// at the end of construction and again when a resize changes the column count.
QString workspaceCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

// The panel's orange (the palette's accent), strong enough for an icon on the page's surfaces.
QColor workspaceOrange() {
    const KivoPalette& palette = design::palette();
    return text_contrast::atLeast(palette.accent, {palette.surfaceCard, palette.background}, 3.0);
}

// A ready-made prompt: the suggestion's icon in orange, its label and a plus sign, on a card.
class PromptTile final : public TapControl {
public:
    PromptTile(QString label, QString icon, QWidget* parent) : TapControl(parent, 0.98), m_label(std::move(label)), m_icon(std::move(icon)) {
        // Reads the member, because the parameter has already been moved from. The name keeps the
        // full label even when the painted one is shortened.
        setAccessibleName(m_label);
        // Matches the 16 px corners drawn in paintContent(), so the ring follows the card's
        // outline.
        setFocusRingRadius(16);
        setMinimumHeight(56);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override { return {240, 56}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {120, 56}; }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& palette = design::palette();
        painter.setRenderHint(QPainter::Antialiasing);
        // A 1 px pen is centred on its path; the half-pixel inset keeps the whole stroke inside
        // the widget and on whole pixels.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(palette.divider, 1));
        painter.setBrush(palette.surfaceCard);
        painter.drawRoundedRect(box, 16, 16);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double mid = box.center().y();
        // For a 240 px tile read left to right, box runs from 0.5 to 239.5, the icon from 14.5 to
        // 36.5, the plus sign from 205.5 to 225.5, and the text gets 48.5 to 195.5, 147 px. Right
        // to left mirrors the icon and the plus sign and leaves the text the same 147 px.
        const QRectF iconBox(rtl ? box.right() - 14 - 22 : box.left() + 14, mid - 11, 22, 22);
        app_icons::paint(painter, iconBox, m_icon, workspaceOrange());
        const QRectF plusBox(rtl ? box.left() + 14 : box.right() - 14 - 20, mid - 10, 20, 20);
        app_icons::paint(painter, plusBox, u"add", palette.textSecondary);
        const QFont font = design::font(design::theme().text.labelLarge.withWeight(600));
        painter.setFont(font);
        painter.setPen(palette.textPrimary);
        const QRectF text = rtl ? QRectF(plusBox.right() + 10, box.top(), iconBox.left() - 12 - plusBox.right() - 10, box.height())
                                : QRectF(iconBox.right() + 12, box.top(), plusBox.left() - 10 - iconBox.right() - 12, box.height());
        // The width is cut down to a whole number, so the shortened text is never measured against
        // more room than there is.
        const QString shown = QFontMetrics(font).elidedText(m_label, Qt::ElideRight, int(text.width()));
        painter.drawText(text, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), shown);
    }

private:
    QString m_label;
    QString m_icon;
};

}  // namespace

ZeltoAiWorkspace::ZeltoAiWorkspace(QString mode, QList<ChatModeOption> modes, QString modelLabel, Callbacks callbacks, QWidget* parent)
    : QWidget(parent), m_mode(std::move(mode)), m_callbacks(std::move(callbacks)) {
    setObjectName(QStringLiteral("ai_workspace"));
    // Only the key "image" selects the image texts; every other mode gets the general ones.
    const bool image = m_mode == QLatin1String("image");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(14);

    auto* intro = SectionCard::panel(this, 10);
    intro->setObjectName(QStringLiteral("ai_workspace_intro"));
    auto* sparkle = KivoIconButton::decoration(QStringLiteral("auto_awesome"), 28, 26, intro);
    sparkle->setObjectName(QStringLiteral("ai_workspace_sparkle"));
    sparkle->setColor(workspaceOrange());
    intro->addWidget(sparkle);
    intro->addWidget(page_text::label(workspaceCopy(QStringLiteral("How can I help today?")), page_text::Role::title, intro, true));
    intro->addWidget(page_text::label(
        workspaceCopy(image ? QStringLiteral("Describe your idea, choose your image settings, then review before sending.")
                            : QStringLiteral("Ask a question, compare options or prepare your next step.")),
        page_text::Role::secondary, intro, true));
    // The modes, one chip each with its icon, in a row that scrolls sideways.
    auto* chipStrip = new QWidget();
    chipStrip->setAutoFillBackground(false);
    auto* chips = new QHBoxLayout(chipStrip);
    chips->setContentsMargins(0, 2, 0, 2);
    chips->setSpacing(8);
    for (const ChatModeOption& option : modes) {
        // The chip whose key equals the current mode is drawn selected; if no key matches, none
        // is.
        auto* chip = new SelectChip(workspaceCopy(option.title), option.key == m_mode, chipStrip);
        chip->setObjectName(QStringLiteral("ai_mode_") + option.key);
        chip->setIcon(ai_chat::modeIconName(ai_chat::modeIconFromKeyword(option.icon)));
        // The key is copied because option refers into the modes parameter, which is gone once the
        // constructor returns, while the tap handler lives on.
        const QString key = option.key;
        const std::function<void(const QString&)> onMode = m_callbacks.onMode;
        connect(chip, &TapControl::tapped, this, [onMode, key] {
            if (onMode) {
                onMode(key);
            }
        });
        chips->addWidget(chip);
    }
    // Takes up the spare width when the strip is wider than its chips, so they stay together at
    // the leading edge.
    chips->addStretch();
    auto* chipScroll = new QScrollArea(intro);
    chipScroll->setObjectName(QStringLiteral("ai_workspace_modes"));
    chipScroll->setFrameShape(QFrame::NoFrame);
    // Lets the strip grow to the width of the viewport; when the chips need more than that, the
    // row scrolls.
    chipScroll->setWidgetResizable(true);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The row lies on the intro panel's glass: nothing of the scroll area paints.
    chipScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    chipScroll->viewport()->setAutoFillBackground(false);
    chipScroll->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    chipStrip->setStyleSheet(QStringLiteral("background: transparent;"));
    // The scroll area takes ownership of the strip, which was created without a parent.
    chipScroll->setWidget(chipStrip);
    // With the vertical bar switched off, a lower area would cut the chips with no bar to reach
    // the rest. The hint is read after the chips are added, so it counts them: a hint of 40 gives
    // 52.
    chipScroll->setFixedHeight(chipStrip->sizeHint().height() + 12);
    intro->addWidget(chipScroll);
    // Only the caption goes through workspaceCopy(); modelLabel is shown as the caller passed it.
    intro->addWidget(page_text::label(workspaceCopy(QStringLiteral("AI model")) + QStringLiteral(": ") + modelLabel,
                                      page_text::Role::caption, intro));
    column->addWidget(intro);

    column->addWidget(page_text::label(workspaceCopy(QStringLiteral("Start with an idea")), page_text::Role::heading, this));
    column->addWidget(page_text::label(
        workspaceCopy(image ? QStringLiteral("Edit the details in brackets, then send to create.")
                            : QStringLiteral("Tap to prepare a message. Edit it, then send.")),
        page_text::Role::caption, this, true));
    m_grid = new QGridLayout();
    m_grid->setSpacing(10);
    const QList<ai_workspace::Suggestion> suggestions = ai_workspace::suggestions(m_mode);
    for (int i = 0; i < suggestions.size(); ++i) {
        const ai_workspace::Suggestion& suggestion = suggestions.at(i);
        // The text is looked up here and captured by value, so a tap hands over exactly this
        // prompt.
        const QString prompt = workspaceCopy(suggestion.prompt);
        const std::function<void(const QString&)> onPrompt = m_callbacks.onPrompt;
        auto* tile = new PromptTile(workspaceCopy(suggestion.label), suggestion.icon, this);
        connect(tile, &TapControl::tapped, this, [onPrompt, prompt] {
            if (onPrompt) {
                onPrompt(prompt);
            }
        });
        tile->setObjectName(QStringLiteral("ai_prompt_") + QString::number(i));
        // The order of this list is the order in the grid; placeTiles() works out each cell from
        // the index.
        m_tiles.append(tile);
    }
    column->addLayout(m_grid);
    column->addStretch();
    // m_columns starts at 0, so the first real column count differs and the tiles get placed. The
    // width may still change once the panel is laid out; resizeEvent() then corrects the grid.
    placeTiles();
}

void ZeltoAiWorkspace::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTiles();
}

void ZeltoAiWorkspace::placeTiles() {
    const int columns = ai_workspace::columns(width());
    // Most resizes leave the count as it is, and the grid then stretches the tiles by itself
    // without being rebuilt.
    if (columns == m_columns) {
        return;
    }
    m_columns = columns;
    // Every tile leaves the grid before any goes back. removeWidget() only takes it out of the
    // layout; the tile stays a child of this widget and keeps its tap connection.
    for (QWidget* tile : std::as_const(m_tiles)) {
        m_grid->removeWidget(tile);
    }
    for (int i = 0; i < m_tiles.size(); ++i) {
        // Fills row by row: with two columns the tile at index 3 lands in row 1, column 1; with
        // one column, in row 3, column 0. The count must be at least 1, as it is the divisor.
        m_grid->addWidget(m_tiles.at(i), i / columns, i % columns);
    }
    // Columns of equal width: (width − 10 × (columns − 1)) ÷ columns.
    for (int c = 0; c < 2; ++c) {
        // A grid remembers its stretch factors, so going from two columns to one has to reset the
        // second to 0, or the empty column could go on claiming a share of the width.
        m_grid->setColumnStretch(c, c < columns ? 1 : 0);
    }
}
