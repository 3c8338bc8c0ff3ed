// The service-request wizards' sheet frame and shared controls.
#include "screens/service_requests/wizard_kit.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_text.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QUrl>
#include <QVariantAnimation>

#include <algorithm>

namespace {

// An invalid colour, such as a default-constructed QColor, stands for "no accent given" and
// becomes the palette's primary at the moment of the call. A caller that stores the result keeps
// that colour; a caller that asks on each paint follows the palette.
QColor wizardAccentOr(const QColor& accent) {
    return accent.isValid() ? accent : design::palette().primary;
}

// fromRgba keeps the constant's alpha; constructing a QColor from the same number would make it
// opaque.
QColor controlsOrange() {
    return QColor::fromRgba(wizard_layout::kControlsOrange);
}

// Runs `animation` from `from` to `to` over the controls' 180 ms, or jumps there when motion is reduced.
void moveTo(QVariantAnimation* animation, const QWidget* owner, double from, double to) {
    // A move still running is stopped before its end points change. Callers pass the value now on
    // screen as `from`, so a reversal halfway starts there instead of jumping. The duration is
    // looked up per move, so a changed motion setting counts from the next one.
    animation->stop();
    animation->setDuration(kivo_motion::duration(owner, wizard_layout::kChangeMs));
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->start();
}

// The 8 px inset leaves a 20 px icon in the 36 px tile. An empty icon name leaves just the tinted
// square. The painter's pen and brush stay changed, so callers must set their own before drawing
// more.
void paintWizardIconTile(QPainter& painter, const QRectF& tile, const QString& icon, const QColor& accent) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors::withOpacity(accent, 0.14));
    painter.drawRoundedRect(tile, 10, 10);
    if (!icon.isEmpty()) {
        app_icons::paint(painter, tile.adjusted(8, 8, -8, -8), icon,
                         page_text::readable(accent, design::palette().surfaceCard));
    }
}

// Opens its own painter, which ends on return. Callers that draw more on the same widget must open
// theirs after this call, since Qt allows one active painter per widget. The half-pixel inset
// centres the 1 px border on whole pixels: a 100 px wide widget gets a box from 0.5 to 99.5, so
// nothing is cut off.
void paintWizardBox(QWidget* widget, const QColor& border) {
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(border, 1));
    painter.setBrush(colors::withOpacity(design::palette().surfaceInset, 0.6));
    painter.drawRoundedRect(box, 16, 16);
}

// One attached file's chip: a rounded box around its icon, name and remove button.
class AttachmentChip final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(palette.divider, 1));
        painter.setBrush(palette.surfaceCard);
        // Half the height as the radius gives fully round ends at whatever height the labels and
        // font need.
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
};

// A row whose start edge keeps 36 px for the painted icon tile (mirrored with the layout), then `texts`.
QVBoxLayout* wizardTileRow(QWidget* owner, int top) {
    // Texts start 60 px from the start edge: 12 margin, 36 tile, 12 spacing. The spacer only
    // reserves room; the owner's paintEvent must draw the tile 12 px from that edge and at the
    // same `top`. The layout mirrors itself for right-to-left, but the painting has to do so by
    // hand.
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins(12, top, 12, 12);
    row->setSpacing(12);
    row->addSpacerItem(new QSpacerItem(36, 36, QSizePolicy::Fixed, QSizePolicy::Fixed));
    auto* texts = new QVBoxLayout();
    row->addLayout(texts, 1);
    return texts;
}

}  // namespace

// ---- Layout rules ----------------------------------------------------------------------------------

namespace wizard_layout {

bool footerIsRow(int windowWidth) {
    return windowWidth >= kFooterRowMinWidth;
}

bool progressUsesCards(int width) {
    return width >= kProgressCardsMinWidth;
}

// The wider limit is tested first: 880 gives 3 columns, 879 gives 2, 540 still 2 and 539 gives 1.
int choiceColumns(int width) {
    return width >= 880 ? 3 : width >= 540 ? 2 : 1;
}

// The gaps between columns are taken off before dividing. Integer division rounds down, so a row
// of cards can end one or two pixels short of the width but never beyond it.
int choiceCardWidth(int width) {
    const int columns = choiceColumns(width);
    return columns == 1 ? width : (width - kChoiceGap * (columns - 1)) / columns;
}

// Takes the window's width, not the sheet's, and returns the share of the window's height: a
// window 1000 px high gives a sheet of at least 900 px when wide and 940 px otherwise.
double sheetHeightFactor(int windowWidth) {
    return windowWidth >= kWideWindow ? 0.90 : 0.94;
}

// `step` counts from 0, so step 1 of four labels reads "Step 2 of 4: " and the second label. A
// step outside the list gives an empty label instead of a failed lookup. The label is filled in
// last, so a "%1" inside it is not taken for a placeholder.
QString progressLine(int step, const QStringList& labels) {
    const QString label = step >= 0 && step < labels.size() ? labels.at(step) : QString();
    return QStringLiteral("Step %1 of %2: %3").arg(step + 1).arg(labels.size()).arg(label);
}

QString attachmentName(const QString& path) {
    // A Windows path reads as a URI whose one segment still holds backslashes: the name follows the last.
    const QString segment = QUrl(path).path().section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
    // "/docs/id.png" gives "id.png", and a trailing slash is skipped, so "/docs/" gives "docs".
    // When no path segment is found the whole input is used, so that a chip still has a name.
    // Without a backslash the last step changes nothing.
    return (segment.isEmpty() ? path : segment).section(QLatin1Char('\\'), -1);
}

}  // namespace wizard_layout

// ---- Buttons ---------------------------------------------------------------------------------------

PrimaryGlassButton::PrimaryGlassButton(const QString& label, std::function<void()> action, const QColor& accent,
                                       bool busy, bool compact, QWidget* parent)
    : QWidget(parent),
      m_label(design::context().copy(label)),
      m_action(std::move(action)),
      m_accent(wizardAccentOr(accent)),
      m_busy(busy),
      m_button(new ZeltoLiquidButton(m_label, this)),
      m_loader(new KivoLoader(18, this)),
      m_fade(new QVariantAnimation(this)) {
    // Each step of the fade stores the opacity and refills the button, so m_fillOpacity is what is
    // on screen and the point from which the next move starts.
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_fillOpacity = value.toDouble();
        paintFill();
    });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    m_button->setRequestedHeight(compact ? 44 : 52);
    // The action is looked up at the tap, not captured here, so setAction() and setBusy() take
    // effect without setting this handler again.
    m_button->setSyncAction([this] {
        if (isUsable()) {
            m_action();
        }
    });
    m_loader->setColor(colors::contrastOn(m_accent));
    // The loader lies over the button; without this it would catch the presses meant for the
    // button below.
    m_loader->setAttribute(Qt::WA_TransparentForMouseEvents);
    refresh();
}

// An empty action is allowed and is how a button gets disabled: isUsable() turns false and
// refresh() fades the fill out.
void PrimaryGlassButton::setAction(std::function<void()> action) {
    m_action = std::move(action);
    refresh();
}

void PrimaryGlassButton::setBusy(bool busy) {
    m_busy = busy;
    refresh();
}

void PrimaryGlassButton::setLabel(const QString& label) {
    m_label = design::context().copy(label);
    refresh();
}

// The loader is in no layout, so it is centred by hand here and again in refresh().
void PrimaryGlassButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_loader->move((width() - m_loader->width()) / 2, (height() - m_loader->height()) / 2);
}

void PrimaryGlassButton::paintFill() {
    m_button->setFill(colors::withOpacity(m_accent, m_fillOpacity));
}

bool PrimaryGlassButton::isUsable() const {
    return !m_busy && static_cast<bool>(m_action);
}

// Brings the whole look in line with the label, action and busy flag; each setter ends here, so a
// new piece of state should be applied here too.
void PrimaryGlassButton::refresh() {
    const bool usable = isUsable();
    // A busy button keeps its full fill even without an action, because it is working rather than
    // unavailable. Idle without an action gives 0.25.
    const double target = usable || m_busy ? 0.92 : 0.25;
    // A negative opacity means that no fill has been set yet, so the first look appears at once
    // instead of fading in.
    if (m_fillOpacity < 0) {
        m_fillOpacity = target;  // the first look, without a move
        paintFill();
    } else if (!qFuzzyCompare(target, m_fade->endValue().isValid() ? m_fade->endValue().toDouble() : m_fillOpacity)) {
        // The new target is compared with the end of the last move, not with the opacity on
        // screen. If the action goes away, the fill heads from 0.92 to 0.25; a second refresh()
        // during that move finds 0.25 already as the end and lets it run on instead of starting it
        // over. Before the first move there is no end value, and the current opacity is compared.
        moveTo(m_fade, this, m_fillOpacity, target);
    }
    m_button->setTextColor(colors::contrastOn(m_accent));
    m_button->setButtonEnabled(usable);
    // While busy the visible text makes way for the loader, but the accessible name keeps the
    // label and the value says that it is loading, so a screen reader still knows which button
    // this is.
    m_button->setLabel(m_busy ? QString() : m_label);
    m_button->setAccessibleName(m_label);
    accessibility::setValue(m_button, m_busy ? design::context().copy(QStringLiteral("Loading…")) : QString());
    m_loader->setVisible(m_busy);
    m_loader->move((width() - m_loader->width()) / 2, (height() - m_loader->height()) / 2);
    // Loader and button are siblings in the same space; raising the loader keeps it drawn on top.
    m_loader->raise();
}

// This button has no disabled look of its own. Where going back is impossible, WizardFooter leaves
// it out altogether.
SecondaryGlassButton::SecondaryGlassButton(std::function<void()> action, QWidget* parent)
    : QWidget(parent), m_button(new ZeltoLiquidButton(design::context().copy(QStringLiteral("Back")), this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    m_button->setGlass(true);
    // The same height as a primary button that is not compact, so the two line up in a footer row.
    m_button->setRequestedHeight(52);
    m_button->setSyncAction(std::move(action));
}

// ---- Footer ----------------------------------------------------------------------------------------

WizardFooter::WizardFooter(const QString& backLabel, const QString& primaryLabel, std::function<void()> back,
                           std::function<void()> primary, bool busy, QWidget* parent)
    : QWidget(parent),
      m_primary(new PrimaryGlassButton(primaryLabel, busy ? std::function<void()>() : std::move(primary),
                                       controlsOrange(), busy, false, this)) {
    (void)backLabel;  // the secondary button always reads "Back"
    // An empty `back` means no back button at all, and the primary button then has the footer to
    // itself.
    if (back) {
        m_back = new SecondaryGlassButton(std::move(back), this);
    }
    relayout();
}

// Changes the footer in place: the primary button is kept, so its fade goes on from where it is,
// and the back button is made or removed only when the presence of `back` changes.
void WizardFooter::update(const QString& primaryLabel, std::function<void()> back, std::function<void()> primary,
                          bool busy) {
    const bool hadBack = m_back != nullptr;
    if (back && m_back == nullptr) {
        m_back = new SecondaryGlassButton(std::move(back), this);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        m_back->show();
    } else if (back) {
        m_back->button()->setSyncAction(std::move(back));
    } else if (m_back != nullptr) {
        // This can run from a tap on one of the footer's own buttons, so the old one is hidden at
        // once but destroyed only when control is back in the event loop. Clearing m_back makes
        // relayout() leave it out.
        m_back->hide();
        m_back->deleteLater();
        m_back = nullptr;
    }
    m_primary->setLabel(primaryLabel);
    m_primary->setBusy(busy);
    // Comes after setBusy(): on leaving the busy state the old action is still empty, so the
    // button briefly aims at the faded fill, and this call turns it back to the full one before
    // anything is painted.
    m_primary->setAction(busy ? std::function<void()>() : std::move(primary));
    // The window's width has not changed here, so relayout() would return early; it is forced when
    // the back button came or went.
    relayout(hadBack != (m_back != nullptr));
}

void WizardFooter::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

// While the footer is being built it may not be inside its final window yet, so the choice between
// row and column is made again once it is shown.
void WizardFooter::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    relayout();
}

// The window's width decides, not the footer's own. Unless forced, nothing is rebuilt while the
// direction stays the same, which keeps a resize cheap.
void WizardFooter::relayout(bool force) {
    const bool row = wizard_layout::footerIsRow(window()->width());
    if (!force && layout() != nullptr && row == m_row) {
        return;
    }
    m_row = row;
    // A widget accepts a new layout only once the old one is gone. Deleting a layout leaves its
    // widgets alone, since they are children of the footer.
    delete layout();
    QBoxLayout* box = row ? static_cast<QBoxLayout*>(new QHBoxLayout(this)) : new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(row ? 12 : 10);
    if (m_back != nullptr) {
        // Added first, so Back stands at the start of a row or above the primary button in a
        // column. Equal stretch gives both the same share of a row.
        box->addWidget(m_back, 1);
    }
    box->addWidget(m_primary, 1);
}

// ---- Progress header -------------------------------------------------------------------------------

WizardProgressHeader::WizardProgressHeader(int current, const QStringList& labels, QWidget* parent)
    : QWidget(parent), m_current(current), m_labels(labels) {
    // The accessible role, name and value are set once, from the constructor's arguments: current
    // 1 of four labels gives the value "2/4". The scaffold moves to another step by swapping in a
    // new header through setProgress().
    accessibility::setRole(this, QAccessible::ProgressBar);
    setAccessibleName(currentLine());
    accessibility::setValue(this, QStringLiteral("%1/%2").arg(current + 1).arg(labels.size()));
}

QSize WizardProgressHeader::sizeHint() const {
    return {640, usesCards() ? 64 : 34};
}

void WizardProgressHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The preferred height is 64 px for cards and 34 px for the bar, so the surrounding layout is
    // told to ask again when the width may have switched the look.
    updateGeometry();
}

void WizardProgressHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    // At least one cell is counted, so an empty label list does not divide by zero.
    const int count = std::max(1, static_cast<int>(m_labels.size()));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double gap = 8;
    const double cell = (width() - gap * (count - 1)) / count;
    const QColor strong = palette.primary;
    for (int index = 0; index < count; ++index) {
        // Four labels in 640 px give cells of (640 − 24) / 4 = 154 px. The second starts at 162
        // from the left, or at 640 − 308 − 8 = 324 when mirrored for right-to-left.
        const double x = rtl ? width() - (index + 1) * cell - index * gap : index * (cell + gap);
        // Steps already passed and the current one count as reached. Cards single out the current
        // one by its tinted fill; the bar fills reached cells alike and names the step in the line
        // below.
        const bool reached = index <= m_current;
        if (usesCards()) {
            const QRectF card(x + 0.5, 0.5, cell - 1, height() - 1);
            painter.setPen(QPen(reached ? strong : palette.divider, reached ? 1.4 : 0.8));
            painter.setBrush(index == m_current ? colors::withOpacity(strong, 0.16) : palette.surfaceInset);
            painter.drawRoundedRect(card, 14, 14);
            const QRectF text = card.adjusted(12, 8, -12, -8);
            painter.setFont(page_text::font(page_text::Role::small));
            painter.setPen(page_text::color(page_text::Role::small));
            const Qt::Alignment edge = rtl ? Qt::AlignRight : Qt::AlignLeft;
            painter.drawText(text, edge | Qt::AlignTop, QStringLiteral("Step %1").arg(index + 1));
            painter.setFont(page_text::font(page_text::Role::strong));
            painter.setPen(page_text::color(reached ? page_text::Role::strong : page_text::Role::secondary));
            // value() returns an empty text for an index outside the list, which covers the one
            // cell drawn when there are no labels.
            const QString label = QFontMetrics(painter.font()).elidedText(
                m_labels.value(index), Qt::ElideRight, static_cast<int>(text.width()));
            painter.drawText(text, edge | Qt::AlignBottom, label);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(reached ? strong : palette.surfaceInset);
            painter.drawRoundedRect(QRectF(x, 0, cell, 6), 3, 3);
        }
    }
    if (!usesCards()) {
        painter.setFont(page_text::font(page_text::Role::label));
        painter.setPen(page_text::color(page_text::Role::label));
        // The bar takes the top 6 px; the line of text is centred in what remains below 12 px.
        painter.drawText(QRectF(0, 12, width(), height() - 12), (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                         currentLine());
    }
}

// ---- Page section, text field ------------------------------------------------------------------------

WizardPageSection::WizardPageSection(const QString& title, const QString& subtitle, QWidget* content, QWidget* parent)
    : QWidget(parent), m_card(new SectionCard(title, subtitle)) {
    m_card->addWidget(content);
    // Keeps the content at the top when the page is taller than it.
    m_card->body()->addStretch(1);
    auto* scroll = new QScrollArea(this);
    // The card follows the viewport's width, so pages scroll vertically only. setWidget() below
    // also gives the card, created without a parent, its owner.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(m_card);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

// Builds one of two controls: a single-line field for `lines` up to 1, else a multi-line editor.
// Exactly one of m_line and m_lines is set afterwards, and the other methods choose by testing
// m_line. Without a given keyboard the number of lines decides it.
WizardTextField::WizardTextField(const QString& label, const QString& hint, const QString& icon, int lines,
                                 std::optional<Keyboard> keyboard, std::function<void(const QString&)> changed,
                                 QWidget* parent)
    : QWidget(parent), m_keyboard(keyboard.value_or(lines > 1 ? Keyboard::multiline : Keyboard::text)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    if (lines <= 1) {
        m_line = new GlassTextField(label, hint, 1.0, this);
        m_line->setLeadingIcon(icon);
        layout->addWidget(m_line);
        Qt::InputMethodHints hints;
        switch (m_keyboard) {
        case Keyboard::phone: hints = Qt::ImhDialableCharactersOnly; break;
        case Keyboard::email: hints = Qt::ImhEmailCharactersOnly; break;
        case Keyboard::number: hints = Qt::ImhFormattedNumbersOnly; break;
        case Keyboard::url: hints = Qt::ImhUrlCharactersOnly; break;
        default: break;
        }
        // Hints only steer on-screen keyboards. They do not check what is typed or pasted, so a
        // number or email field can still return other text.
        m_line->lineEdit()->setInputMethodHints(hints);
        if (changed) {
            connect(m_line->lineEdit(), &QLineEdit::textChanged, this, [changed](const QString& text) { changed(text); });
        }
        return;
    }
    layout->addWidget(page_text::label(label, page_text::Role::label, this));
    // The multi-line field carries the same prefix icon at the start of its first line.
    m_lines = editor_form::notesEdit(label, {}, lines, this, icon);
    m_lines->setPlaceholderText(hint);
    m_lines->setAccessibleName(label);
    // Tab moves on to the next control instead of typing a tab character, as it does in the
    // single-line fields.
    m_lines->setTabChangesFocus(true);
    // Room for `lines` lines plus 24 px: three lines with a spacing of 20 px give 84 px. The
    // height stays fixed, and longer text scrolls inside.
    m_lines->setFixedHeight(QFontMetrics(m_lines->font()).lineSpacing() * lines + 24);
    layout->addWidget(m_lines);
    if (changed) {
        connect(m_lines, &QPlainTextEdit::textChanged, this, [this, changed] { changed(m_lines->toPlainText()); });
    }
}

QString WizardTextField::text() const {
    return m_line != nullptr ? m_line->text() : m_lines->toPlainText();
}

// In the multi-line editor, setting the text also raises textChanged, so `changed` hears values
// set by code as well as typed ones. A callback that sets the text again must guard against
// looping.
void WizardTextField::setText(const QString& text) {
    if (m_line != nullptr) {
        m_line->setText(text);
    } else {
        m_lines->setPlainText(text);
    }
}

// ---- Choices -----------------------------------------------------------------------------------------

ServiceChoiceCard::ServiceChoiceCard(const ServiceOption& option, bool selected, std::function<void()> onTap,
                                     QWidget* parent)
    : TapControl(parent),
      m_option(option),
      m_selected(selected),
      m_selection(selected ? 1.0 : 0.0),
      m_move(new QVariantAnimation(this)) {
    // m_selection runs from 0 (unselected) to 1 (selected), and paintContent() blends its colours
    // by it.
    connect(m_move, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_selection = value.toDouble();
        update();
    });
    setAccessibleName(option.title);
    accessibility::setChecked(this, true, selected);
    // A tap only reports the choice; the card does not select itself. The look changes when
    // setSelected() is called.
    connect(this, &TapControl::tapped, this, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(6);
    // The icon tile is painted in this row's 36 px at the start edge; the pill stands in the same row
    // without making it taller.
    auto* topRow = new QWidget(this);
    topRow->setFixedHeight(36);
    auto* top = new QHBoxLayout(topRow);
    top->setContentsMargins(0, 0, 8, 0);
    // Holds the 36 px tile and 4 px of air. Together with the 14 px margins this must match the
    // place where paintContent() draws the tile. The 8 px end margin leaves room for the pill's
    // painted background, which is wider than its label.
    top->addSpacerItem(new QSpacerItem(40, 36, QSizePolicy::Fixed, QSizePolicy::Fixed));
    top->addStretch(1);
    m_pill = page_text::label(design::context().copy(QStringLiteral("Selected")), page_text::Role::accent, topRow);
    m_pill->setVisible(selected);
    top->addWidget(m_pill, 0, Qt::AlignVCenter);
    layout->addWidget(topRow);
    layout->addWidget(page_text::clamped(option.title, page_text::Role::strong, 2, this));
    layout->addWidget(page_text::clamped(option.description, page_text::Role::secondary, 3, this));
    layout->addWidget(page_text::clamped(option.hint, page_text::Role::caption, 2, this));
    // Cards in a row share the tallest one's height; the stretch keeps a shorter card's texts at
    // the top.
    layout->addStretch(1);
}

void ServiceChoiceCard::setSelected(bool selected) {
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    accessibility::setChecked(this, true, selected);
    m_pill->setVisible(selected);
    // Starts from the blend now shown, so a quick change back reverses smoothly. The pill's label
    // itself appears or vanishes at once.
    moveTo(m_move, this, m_selection, selected ? 1.0 : 0.0);
}

void ServiceChoiceCard::paintContent(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    const QColor accent = controlsOrange();
    const double t = m_selection;
    // The border grows from 1 to 1.5 px with the selection. An inset of 0.75, half the largest
    // width, keeps it inside the widget throughout.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    painter.setPen(QPen(colors::lerp(palette.divider, accent, t), 1 + 0.5 * t));
    painter.setBrush(colors::lerp(colors::withOpacity(palette.surfaceInset, 0.6), colors::withOpacity(accent, 0.10), t));
    painter.drawRoundedRect(box, 18, 18);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    paintWizardIconTile(painter, QRectF(rtl ? width() - 14 - 36 : 14, 14, 36, 36), m_option.icon, accent);
    if (m_pill->isVisible()) {
        // The pill's label lives in the top row, so its position is mapped to the card first. The
        // background is drawn 8 px wider on each side and 2 px higher and lower, and lies under
        // the label because children paint after their parent.
        const QRectF pill = QRectF(QRect(m_pill->mapTo(this, QPoint(0, 0)), m_pill->size())).adjusted(-8, -2, 8, 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors::withOpacity(accent, 0.14 * t));
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    }
}

ServiceChoiceWrap::ServiceChoiceWrap(const std::vector<ServiceOption>& options, const QString& selectedKey,
                                     std::function<void(const QString&)> onSelect, QWidget* parent)
    : QWidget(parent) {
    for (const ServiceOption& option : options) {
        // Each card keeps its own copy of the key and callback, so the caller's list of options
        // may go away after construction.
        m_cards.push_back(new ServiceChoiceCard(option, option.key == selectedKey, [onSelect, key = option.key] {
            if (onSelect) {
                onSelect(key);
            }
        }, this));
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The number of columns and the line breaks depend on the width, so layouts must ask
    // heightForWidth() instead of relying on a fixed height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// A key that matches no option leaves all cards unselected; cards that share a key are selected
// together.
void ServiceChoiceWrap::setSelectedKey(const QString& key) {
    for (ServiceChoiceCard* card : m_cards) {
        card->setSelected(card->option().key == key);
    }
}

// Measures and places with the same arithmetic, so the reported height fits the placed cards. With
// `apply` false nothing moves. Five cards at three columns make a row of three and a row of two.
int ServiceChoiceWrap::place(int width, bool apply) const {
    const int columns = wizard_layout::choiceColumns(width);
    const int cardWidth = wizard_layout::choiceCardWidth(width);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int y = 0;
    for (std::size_t start = 0; start < m_cards.size(); start += static_cast<std::size_t>(columns)) {
        int rowHeight = 0;
        for (std::size_t index = start; index < std::min(m_cards.size(), start + columns); ++index) {
            // A row is as tall as its tallest card and at least 150 px, so cards side by side end
            // level.
            rowHeight = std::max(rowHeight, std::max(150, m_cards[index]->heightForWidth(cardWidth)));
        }
        for (std::size_t index = start; index < std::min(m_cards.size(), start + columns); ++index) {
            const int column = static_cast<int>(index - start);
            const int x = column * (cardWidth + wizard_layout::kChoiceGap);
            if (apply) {
                m_cards[index]->setGeometry(rtl ? width - x - cardWidth : x, y, cardWidth, rowHeight);
            }
        }
        y += rowHeight + wizard_layout::kChoiceGap;
    }
    // The loop adds a gap after each row, so the last one is taken off again. Without cards that
    // would be negative, hence the floor of 0.
    return std::max(0, y - wizard_layout::kChoiceGap);
}

int ServiceChoiceWrap::heightForWidth(int width) const {
    return place(width, false);
}

QSize ServiceChoiceWrap::sizeHint() const {
    // 880 px is the narrowest width with three columns.
    return {880, heightForWidth(880)};
}

void ServiceChoiceWrap::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place(width(), true);
}

// ---- Banner, attachments, review -----------------------------------------------------------------------

InfoBanner::InfoBanner(const QString& icon, const QString& title, const QString& text, const QColor& accent,
                       QWidget* parent)
    : InfoBanner(icon, title, text, WizardAccent([accent] { return wizardAccentOr(accent); }), parent) {}

// The accent is a function that is asked at each paint, so a colour that changes over time shows
// at the next repaint. The banner does not repaint by itself when the function's answer changes.
InfoBanner::InfoBanner(const QString& icon, const QString& title, const QString& text, WizardAccent accent,
                       QWidget* parent)
    : QWidget(parent), m_icon(icon), m_accent(std::move(accent)) {
    QVBoxLayout* layout = wizardTileRow(this, 12);
    layout->setSpacing(4);
    layout->addWidget(page_text::label(title, page_text::Role::strong, this, true));
    layout->addWidget(page_text::label(text, page_text::Role::secondary, this, true));
}

QColor InfoBanner::accent() const {
    // Both a missing function and an invalid colour from it end at the palette's primary.
    return m_accent ? wizardAccentOr(m_accent()) : design::palette().primary;
}

void InfoBanner::paintEvent(QPaintEvent*) {
    const QColor tone = accent();
    paintWizardBox(this, colors::withOpacity(tone, 0.45));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Must match the margins of wizardTileRow(this, 12): 12 px from the start edge and 12 px from
    // the top.
    paintWizardIconTile(painter, QRectF(rtl ? width() - 12 - 36 : 12, 12, 36, 36), m_icon, tone);
}

// The chips are made once from `files`, in list order; without files only the head with the add
// button shows. An empty `add` leaves that button disabled.
AttachmentsCard::AttachmentsCard(const QString& subtitle, const QStringList& files, std::function<void()> add,
                                 std::function<void(const QString&)> remove, QWidget* parent)
    : QWidget(parent),
      m_add(new PrimaryGlassButton(QStringLiteral("Add files"), std::move(add), controlsOrange(), false, true, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(8);
    auto* head = new QHBoxLayout();
    auto* texts = new QVBoxLayout();
    texts->addWidget(page_text::label(QStringLiteral("Supporting files"), page_text::Role::strong, this));
    texts->addWidget(page_text::label(subtitle, page_text::Role::secondary, this, true));
    head->addLayout(texts, 1);
    head->addWidget(m_add, 0, Qt::AlignTop);
    layout->addLayout(head);
    for (const QString& file : files) {
        auto* chip = new AttachmentChip(this);
        auto* row = new QHBoxLayout(chip);
        row->setContentsMargins(10, 4, 4, 4);
        row->setSpacing(6);
        auto* icon = new QLabel(chip);
        icon->setTextFormat(Qt::PlainText);
        icon->setPixmap(app_icons::icon(QStringLiteral("attach_file"), page_text::color(page_text::Role::secondary), 16)
                            .pixmap(16, 16));
        row->addWidget(icon);
        const QString name = wizard_layout::attachmentName(file);
        // The name is cut to 180 px so that a long one cannot stretch the chip; the full name
        // stays available to screen readers.
        auto* label = page_text::label(QFontMetrics(font()).elidedText(name, Qt::ElideRight, 180),
                                       page_text::Role::body, chip);
        label->setAccessibleName(name);
        row->addWidget(label);
        // The file's name is part of the accessible name, so several remove buttons can be told
        // apart.
        auto* close = new KivoIconButton(QStringLiteral("close"),
                                         design::context().copy(QStringLiteral("Remove")) + QStringLiteral(" ") + name,
                                         28, 16, chip);
        // Reports the full path, not the shown name, so two files of the same name from different
        // folders stay distinct.
        connect(close, &TapControl::tapped, chip, [remove, file] {
            if (remove) {
                remove(file);
            }
        });
        row->addWidget(close);
        // The alignment keeps a chip as wide as its content, at the start edge, instead of
        // stretching it across the card.
        layout->addWidget(chip, 0, Qt::AlignLeading);
        m_chips.append(chip);
    }
}

void AttachmentsCard::paintEvent(QPaintEvent*) {
    paintWizardBox(this, design::palette().divider);
}

SafeInfoTile::SafeInfoTile(const SummaryEntry& entry, QWidget* parent) : QWidget(parent), m_icon(entry.icon) {
    QVBoxLayout* layout = wizardTileRow(this, 10);
    layout->setSpacing(2);
    layout->addWidget(page_text::label(entry.label, page_text::Role::small, this, true));
    layout->addWidget(page_text::label(entry.value, page_text::Role::strong, this, true));
}

void SafeInfoTile::paintEvent(QPaintEvent*) {
    paintWizardBox(this, design::palette().divider);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The tile's top of 10 px matches the one given to wizardTileRow() in the constructor; change
    // them together.
    paintWizardIconTile(painter, QRectF(rtl ? width() - 12 - 36 : 12, 10, 36, 36), m_icon, design::palette().primary);
}

ReviewSummaryCard::ReviewSummaryCard(const QString& title, const std::vector<SummaryEntry>& entries, QWidget* parent)
    : SectionCard(title, {}, parent) {
    setSpacing(10);
    for (const SummaryEntry& entry : entries) {
        addWidget(new SafeInfoTile(entry, this));
    }
}

// ---- Sheet frame -----------------------------------------------------------------------------------------

LuxuryWizardScaffold::LuxuryWizardScaffold(const QString& title, const QString& subtitle, const QString& icon,
                                           WizardAccent accent, const QList<QWidget*>& pages, QWidget* parent)
    : QWidget(parent), m_pages(new QStackedWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 10, 16, 16);
    layout->setSpacing(12);
    auto* handle = new QWidget(this);
    handle->setFixedSize(44, 5);
    handle->setAutoFillBackground(true);
    QPalette handlePalette = handle->palette();
    handlePalette.setColor(QPalette::Window, design::palette().divider);
    handle->setPalette(handlePalette);
    layout->addWidget(handle, 0, Qt::AlignHCenter);

    auto* header = new InfoBanner(icon, title, subtitle, std::move(accent), this);
    auto* close = new KivoIconButton(QStringLiteral("close"), design::context().copy(QStringLiteral("Close")), 38, 20,
                                     this);
    close->setObjectName(QStringLiteral("wizardClose"));
    // The handler is read at the tap, so it can be set after construction, as open() does. Without
    // one the close button does nothing.
    connect(close, &TapControl::tapped, this, [this] {
        if (m_onClose) {
            m_onClose();
        }
    });
    auto* headerRow = new QHBoxLayout();
    headerRow->setSpacing(8);
    headerRow->addWidget(header, 1);
    headerRow->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(headerRow);

    // An empty header, and below it an empty footer, hold their places in the layout, so
    // setProgress() and setFooter() always find a widget to replace.
    m_progress = new WizardProgressHeader(0, {}, this);
    layout->addWidget(m_progress);
    for (QWidget* page : pages) {
        // A page's place in the list is the index setCurrentPage() takes. The stack becomes the
        // pages' parent.
        m_pages->addWidget(page);
    }
    layout->addWidget(m_pages, 1);
    m_footer = new WizardFooter(QString(), QString(), {}, {}, false, this);
    layout->addWidget(m_footer);
}

// Puts `next` into the old widget's position. It must be a different widget from the one in the
// slot, which is discarded here. The old one is destroyed later because the change of step may
// have started from a tap inside it. The cast relies on the vertical layout made in the
// constructor.
void LuxuryWizardScaffold::replace(QWidget*& slot, QWidget* next) {
    auto* box = static_cast<QVBoxLayout*>(layout());
    box->replaceWidget(slot, next);
    slot->hide();
    slot->deleteLater();
    slot = next;
}

void LuxuryWizardScaffold::setProgress(WizardProgressHeader* header) {
    // A local pointer is needed because replace() takes a QWidget pointer by reference, which the
    // member's own type cannot bind to.
    QWidget* slot = m_progress;
    replace(slot, header);
    m_progress = header;
}

// A swapped-in footer starts with fresh buttons, whereas WizardFooter::update() keeps the existing
// primary button and its fade.
void LuxuryWizardScaffold::setFooter(WizardFooter* footer) {
    QWidget* slot = m_footer;
    replace(slot, footer);
    m_footer = footer;
}

// Switches the page alone; progress header and footer are set separately and must be kept in step
// by the caller. An index outside the stack is ignored.
void LuxuryWizardScaffold::setCurrentPage(int index) {
    m_pages->setCurrentIndex(index);
}

// Gives -1 when the scaffold was made without pages.
int LuxuryWizardScaffold::currentPage() const {
    return m_pages->currentIndex();
}

QFuture<QVariant> LuxuryWizardScaffold::open(QWidget* context,
                                const std::function<LuxuryWizardScaffold*(ZeltoBottomSheet*)>& build) {
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.barrierColor = colors::withOpacity(QColor(Qt::black), 0.45);
    options.maxWidth = wizard_layout::kSheetMaxWidth;
    // The builder holds `context` as a plain pointer, so that widget must still exist when the
    // sheet builds its content. `build` must return a scaffold, since it is used at once.
    return showZeltoLiquidBottomSheet(context, [build, context](ZeltoBottomSheet* sheet) -> QWidget* {
        LuxuryWizardScaffold* scaffold = build(sheet);
        const QWidget* window = context->window();
        // Taken from the window's size once, while building; resizing the window later does not
        // change this minimum.
        scaffold->setMinimumHeight(
            static_cast<int>(window->height() * wizard_layout::sheetHeightFactor(window->width())));
        // Set after `build`, so the close icon dismisses this sheet even if `build` had set
        // another handler.
        scaffold->setOnClose([sheet] { sheet->dismiss(); });
        return scaffold;
    }, options);
}
