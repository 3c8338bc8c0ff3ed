// The marketplace's shared views.
#include "screens/pemqa_marketplace/pemqa_views.h"

#include "kivo/forms/editor_form_kit.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "screens/pemqa_marketplace/pemqa_rules.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/glass_text_field.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFuture>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>

#include <QCoro/QCoroSignal>

namespace pemqa_views {

namespace {

// `colour` is asked when painting: a theme switch redraws the tile in the new theme's colours.
class IconTile final : public QWidget {
public:
    IconTile(QString icon, std::function<QColor()> colour, bool tinted, int size, QWidget* parent)
        : QWidget(parent), m_icon(std::move(icon)), m_colour(std::move(colour)), m_tinted(tinted) {
        setFixedSize(size, size);
        // The tile is decoration: clicks on it go to the widget underneath, so a card stays
        // clickable where its icon sits.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor colour = m_colour();
        if (!m_tinted) {
            // Without a tint the icon fills the whole widget, with no tile and no inset.
            app_icons::paint(painter, QRectF(rect()), m_icon, colour);
            return;
        }
        QColor fill = colour;
        fill.setAlphaF(0.13);
        QPainterPath tile;
        tile.addRoundedRect(QRectF(rect()), width() * 0.3, width() * 0.3);
        painter.fillPath(tile, fill);
        // Everything scales with the size: a tile of 44 has corners of 13.2 and an inset of 10.56
        // on each side, which leaves about 22.9 for the icon.
        const double inset = width() * 0.24;
        app_icons::paint(painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_icon, colour);
    }

private:
    QString m_icon;
    std::function<QColor()> m_colour;
    bool m_tinted;
};

QColor accentColour() {
    return page_text::color(page_text::Role::accent);
}

}  // namespace

QColor colourOf(Chip chip) {
    switch (chip) {
    case Chip::green:
        return QColor(0xFF4CAF50);
    case Chip::red:
        return QColor(0xFFF44336);
    case Chip::orange:
        return QColor(0xFFFF9800);
    case Chip::teal:
        return QColor(0xFF009688);
    case Chip::blue:
        return QColor(0xFF2196F3);
    case Chip::deepOrange:
        return QColor(0xFFFF5722);
    case Chip::greenAccent:
        return QColor(0xFF69F0AE);
    case Chip::orangeAccent:
        return QColor(0xFFFFAB40);
    case Chip::redAccent:
        return QColor(0xFFFF5252);
    case Chip::grey:
        // Grey leaves the switch and shares the return below, so a value outside the enum would
        // also be drawn grey.
        break;
    }
    return QColor(0xFF9E9E9E);
}

namespace {

// `colour` pushed until it reads at `wanted` on its own tint (`share` of it over the card surface).
QColor onOwnTint(const QColor& colour, double share, double wanted) {
    const QColor surface = design::palette().surfaceCard;
    QColor tone = colour;
    for (int step = 0; step < 8; ++step) {
        const QColor fill = text_contrast::over(colors::withOpacity(tone, share), surface);
        if (text_contrast::ratio(tone, fill) >= wanted) {
            break;
        }
        // Each try starts from the given colour again and aims 0.1 higher than the last: for a
        // wanted 4.5 the targets are 4.6, 4.7 and so on up to 5.3. The last tone is returned
        // without another measurement.
        tone = text_contrast::atLeast(colour, {fill}, wanted + 0.1 * (step + 1));
    }
    return tone;
}

}  // namespace

QColor iconColour(Chip chip) {
    // The share matches the 0.13 opacity IconTile fills with; change both together, or the
    // contrast is worked out for a tint that is not drawn.
    return onOwnTint(colourOf(chip), 0.13, text_contrast::kLargeText);
}

QColor pictureTone(const QColor& colour) {
    return onOwnTint(colour, 0.14, text_contrast::kNormalText);
}

void stretch(QWidget* button, bool wide) {
    // Only the horizontal policy changes; the height stays fixed at the button's own size hint.
    button->setSizePolicy(wide ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
}

SectionCard* panel(QWidget* parent, int spacing) {
    return SectionCard::panel(parent, spacing, 28);
}

StatusPill* chip(const QString& text, Chip colour, QWidget* parent) {
    auto* pill = new StatusPill(text, PillTone::neutral, {}, parent);
    pill->setColour(colourOf(colour));
    // These are the fill and outline strengths, in that order. The text keeps the raw chip colour,
    // without the contrast correction iconColour makes.
    pill->setTint(0.13, 0.28);
    pill->setAsWritten(true);
    return pill;
}

QWidget* iconTile(const QString& icon, QWidget* parent, int size, std::optional<PillTone> tone) {
    if (tone) {
        // The tone is captured, not its colour, so it is looked up again at each paint and follows
        // a theme switch.
        return new IconTile(icon, [tone] { return status_pill::toneColor(*tone); }, true, size, parent);
    }
    return new IconTile(icon, accentColour, true, size, parent);
}

QWidget* iconTile(const QString& icon, Chip colour, QWidget* parent, int size) {
    // The colour goes through iconColour at each paint because the contrast depends on the current
    // theme's card surface.
    return new IconTile(icon, [colour] { return iconColour(colour); }, true, size, parent);
}

QWidget* accentIcon(const QString& icon, QWidget* parent, int size) {
    return new IconTile(icon, accentColour, false, size, parent);
}

QWidget* empty(const QString& icon, const QString& title, const QString& text, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 48, 0, 0);
    column->addWidget(new EmptyState(title, text, icon, {}, {}, holder));
    // The stretch takes the spare height, so the content stays 48 below the top instead of
    // spreading out.
    column->addStretch();
    return holder;
}

ErrorView::ErrorView(std::function<void()> retry, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pemqa_error"));
    auto* column = new QVBoxLayout(this);
    // This stretch and the one at the end share the spare height equally and keep the group in the
    // vertical middle.
    column->addStretch();
    column->addWidget(iconTile(QStringLiteral("cloud_off"), Chip::orange, this, 64), 0, Qt::AlignHCenter);
    // The label starts empty; the owner gives it its text through setMessage.
    m_message = page_text::label({}, page_text::Role::body, this, true);
    m_message->setAlignment(Qt::AlignCenter);
    column->addWidget(m_message);
    m_retry = new GlassButton(pemqa::text(QStringLiteral("Try again"), QStringLiteral("حاول مرة أخرى")),
                              QStringLiteral("refresh"), true, this);
    m_retry->setObjectName(QStringLiteral("pemqa_retry"));
    m_retry->setOnPressed(std::move(retry));
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addStretch();
}

void ErrorView::setMessage(const QString& message) {
    page_text::setText(m_message, message);
    // The alignment is set again after the text, so the message stays centred whatever the text
    // update does to the label.
    m_message->setAlignment(Qt::AlignCenter);
}

IntroStrip::IntroStrip(const QString& eyebrow, const QString& title, const QString& actionLabel,
                       std::function<void()> action, QWidget* parent)
    : QWidget(parent) {
    auto* card = panel(this, 12);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    m_texts = new QWidget(card);
    auto* texts = new QHBoxLayout(m_texts);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(12);
    texts->addWidget(iconTile(QStringLiteral("auto_awesome"), m_texts, 48), 0, Qt::AlignTop);
    auto* words = new QVBoxLayout();
    words->setSpacing(4);
    QLabel* eyebrowLabel = page_text::label(eyebrow, page_text::Role::accent, m_texts, true);
    QFont font = eyebrowLabel->font();
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    eyebrowLabel->setFont(font);
    words->addWidget(eyebrowLabel);
    words->addWidget(page_text::label(title, page_text::Role::heading, m_texts, true));
    texts->addLayout(words, 1);
    m_action = new GlassButton(actionLabel, QStringLiteral("auto_awesome"), false, card);
    m_action->setObjectName(QStringLiteral("pemqa_intro_action"));
    m_action->setOnPressed(std::move(action));
    // The row is created without a parent and gets its owner when it is added to the card's body.
    // That, and creating both widgets, has to come before arrange, which uses all three.
    m_row = new QBoxLayout(QBoxLayout::LeftToRight);
    m_row->setSpacing(12);
    card->body()->addLayout(m_row);
    // The strip starts side by side; the first resize event corrects this if the width is below
    // 560.
    arrange(false);
}

void IntroStrip::arrange(bool stacked) {
    m_stacked = stacked;
    // Both items are taken out and added again because the button's alignment is given when it is
    // added. The widgets themselves live on, as children of the card.
    m_row->removeWidget(m_texts);
    m_row->removeWidget(m_action);
    m_row->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_row->addWidget(m_texts, 1);
    // Stacked, the button has no alignment, so together with the expanding policy set below it
    // fills the width; an aligned item would keep its preferred size.
    m_row->addWidget(m_action, 0, stacked ? Qt::Alignment() : Qt::AlignVCenter);
    stretch(m_action, stacked);
}

void IntroStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool stacked = event->size().width() < 560;
    // The row is rebuilt only when the limit is crossed: going from 600 to 570 does nothing, going
    // on to 559 stacks it. This also keeps the layout from being redone at every step of a drag.
    if (stacked != m_stacked) {
        arrange(stacked);
    }
}

TextBox::TextBox(const QString& label, int lines, QWidget* parent, bool leftToRight) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // Exactly one of m_line and m_notes is set from here on, and the other stays null; text,
    // setText and editor choose by that.
    if (lines <= 1) {
        m_line = new GlassTextField(label, {}, 1.0, this);
        m_line->lineEdit()->setAccessibleName(label);
        if (leftToRight) {
            // Keeps content such as a phone number in left-to-right order when the rest of the
            // interface runs right to left.
            m_line->lineEdit()->setLayoutDirection(Qt::LeftToRight);
        }
        column->addWidget(m_line);
        // textEdited is sent for the user's edits only, not for setText, so this branch needs no
        // m_quiet check.
        connect(m_line->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& value) {
            setError({});
            if (m_edited) {
                m_edited(value);
            }
        });
    } else {
        m_notes = editor_form::notesEdit(label, {}, lines, this);
        column->addWidget(editor_form::labelled(label, m_notes, this));
        connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
            // QPlainTextEdit also sends textChanged when code sets the text, so setText raises
            // this flag to keep its own change from being reported as an edit.
            if (m_quiet) {
                return;
            }
            // Typing clears the old message before the owner hears of the edit, so a message the
            // owner sets in its callback stays visible.
            setError({});
            if (m_edited) {
                m_edited(m_notes->toPlainText());
            }
        });
    }
    m_error = page_text::label({}, page_text::Role::danger, this, true);
    m_error->hide();
    column->addWidget(m_error);
}

QString TextBox::text() const {
    return m_line != nullptr ? m_line->text() : m_notes->toPlainText();
}

void TextBox::setText(const QString& text) {
    // The signal arrives while the text is being set, so the flag has to enclose the call. An
    // error already shown is left in place.
    m_quiet = true;
    if (m_line != nullptr) {
        m_line->setText(text);
    } else {
        m_notes->setPlainText(text);
    }
    m_quiet = false;
}

void TextBox::setError(const QString& message) {
    page_text::setText(m_error, message);
    m_error->setVisible(!message.isEmpty());
}

QString TextBox::error() const {
    // isHidden tells whether the label itself was hidden; isVisible would also be false while the
    // form is not on screen, and the message would be lost to the caller.
    return m_error->isHidden() ? QString() : m_error->text();
}

QWidget* TextBox::editor() const {
    return m_line != nullptr ? static_cast<QWidget*>(m_line->lineEdit()) : m_notes;
}

SectionCard* sheetPanel(QWidget* sheet) {
    // Call this once per sheet: a widget takes only one layout, and a second one would not be
    // installed.
    auto* outer = new QVBoxLayout(sheet);
    outer->setContentsMargins(12, 12, 12, 12);
    auto* scroll = new QScrollArea(sheet);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    // The card is made without a parent because the scroll area takes ownership of it in
    // setWidget.
    auto* card = panel(nullptr, 12);
    scroll->setWidget(card);
    return card;
}

// The box keeps the bare pointer `bound`, so the text it points to must not move and must stay
// valid for as long as the user can edit the field.
TextBox* boundField(SectionCard* card, const QString& objectName, const QString& label, int lines, QString* bound,
                    QBoxLayout* into, bool leftToRight) {
    auto* box = new TextBox(label, lines, card, leftToRight);
    box->setObjectName(objectName);
    // The first text is set before the callback is installed, so filling the field writes nothing
    // back.
    box->setText(*bound);
    box->setOnEdited([bound](const QString& value) { *bound = value; });
    if (into != nullptr) {
        into->addWidget(box);
    } else {
        card->addWidget(box);
    }
    return box;
}

QCoro::Task<int> runDialog(QDialog* dialog) {
    QPointer<QDialog> shown(dialog);
    // open returns at once and shows the dialog modally; the coroutine, not a nested event loop,
    // waits for the end.
    dialog->open();
    const int result = co_await qCoro(dialog, &QDialog::finished);
    // The guarded pointer covers a dialog that something else deleted in the meantime. deleteLater
    // is used because the coroutine may resume inside the dialog's own finished signal.
    if (shown) {
        shown->deleteLater();
    }
    co_return result;
}

QFuture<QVariant> openSheet(QWidget* context, std::function<QWidget*(std::function<void()> close)> build) {
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.useSafeArea = true;
    options.maxWidth = 720;
    return showZeltoLiquidBottomSheet(
        context,
        [build = std::move(build)](ZeltoBottomSheet* sheet) -> QWidget* {
            // The content may keep the close function longer than the sheet exists; the guarded
            // pointer makes a late call do nothing.
            QPointer<ZeltoBottomSheet> owner(sheet);
            QWidget* content = build([owner] {
                if (owner) {
                    owner->close(QVariant(true));
                }
            });
            if (sheet->window() != nullptr) {
                // For a window 800 high the content is at least 680 high. The height is taken
                // once, when the sheet is built.
                content->setMinimumHeight(static_cast<int>(sheet->window()->height() * 0.85));
            }
            return content;
        },
        options);
}

}  // namespace pemqa_views
