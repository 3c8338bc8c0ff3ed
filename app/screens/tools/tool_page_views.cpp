// The tool pages' shared views.
#include "screens/tools/tool_page_views.h"

#include "kivo/controls/field_shell.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/scaffolds.h"
#include "kivo/pages/section_card.h"
#include "locale/text_direction.h"
#include "screens/navigation/desktop_navigation.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/fitting_label.h"
#include "ui/controls/glass_form_style.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/page_metrics.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QCoreApplication>

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollArea>
#include <algorithm>
#include <cmath>

namespace tool_views {

// Blends the theme's card surface towards `tint`, channel by channel: a surface channel of 1.0 and
// a tint channel of 0.5 at a share of 0.16 give 1.0 * 0.84 + 0.5 * 0.16 = 0.92. The result is
// opaque, so it can stand in for a translucent layer when a contrast is judged. The clamp matters
// because IconTile passes a sum of two shares.
QColor tintedSurface(const QColor& tint, double share) {
    const QColor surface = design::theme().scheme.surface;
    const double a = std::clamp(share, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(surface.redF() * (1 - a) + tint.redF() * a),
                            static_cast<float>(surface.greenF() * (1 - a) + tint.greenF() * a),
                            static_cast<float>(surface.blueF() * (1 - a) + tint.blueF() * a));
}

namespace {

// The tile behind a glyph: the tint at 16 % with a 30 % border, the glyph readable on the card.
class IconTile final : public QWidget {
public:
    // `behindTint` is the share of the same tint already painted under the tile. It is not drawn;
    // it just moves the background the glyph is judged against. With 0.10 behind, the glyph is
    // judged on a 0.26 blend, slightly stronger than the 0.244 that stacking the two layers really
    // gives.
    IconTile(QString icon, QColor tint, int size, QWidget* parent, double behindTint)
        : QWidget(parent), m_icon(std::move(icon)), m_tint(std::move(tint)), m_behindTint(behindTint) {
        setFixedSize(size, size);
        // Clicks pass through to the widget underneath, so a tile placed on something tappable
        // does not swallow the tap.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    // The surface colour is read during the paint, so a repaint after a theme change picks a new
    // glyph colour, while the tint stays the one given at construction.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_tint;
        fill.setAlphaF(0.16F);
        QColor border = m_tint;
        border.setAlphaF(0.30F);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        // A 1 px pen is centred on the path, so the half-pixel inset keeps the whole border inside
        // the widget and on pixel centres. Radius and glyph scale with the tile: at 38 px the box
        // is 37 wide, the radius 11.1 and the glyph 20.9.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(box, box.width() * 0.3, box.width() * 0.3);
        // Read against the tile's own tint over whatever tint is already behind it, with a little margin.
        const QColor glyph = page_text::readable(m_tint, tintedSurface(m_tint, m_behindTint + 0.16), 3.4);
        const double side = width() * 0.55;
        app_icons::paint(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side), m_icon,
                         glyph);
    }

private:
    QString m_icon;
    QColor m_tint;
    double m_behindTint;
};

}  // namespace

QWidget* iconTile(const QString& icon, const QColor& tint, int size, QWidget* parent, double behindTint) {
    return new IconTile(icon, tint, size, parent, behindTint);
}

namespace {

// The title card's tile: 54 px in the accent colour with the glyph at 27 px in white.
class HeaderTile final : public QWidget {
public:
    HeaderTile(QString icon, QWidget* parent) : QWidget(parent), m_icon(std::move(icon)) {
        setFixedSize(54, 54);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(kAccent));
        // There is no outline here, so the full rectangle is filled without the half-pixel inset
        // the bordered boxes need.
        painter.drawRoundedRect(QRectF(rect()), 16, 16);
        const double side = 27;
        app_icons::paint(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side), m_icon,
                         Qt::white);
    }

private:
    QString m_icon;
};

}  // namespace

// Both texts go through DesignContext's copy here, which is why ToolPageScaffold hands over its
// title as it received it. The tile is aligned to the top so that it stays beside the first line
// when the texts wrap.
QWidget* pageHeader(const QString& title, const QString& subtitle, const QString& icon, QWidget* parent) {
    auto* card = SectionCard::panel(parent, 0, 22);
    card->setObjectName(QStringLiteral("tool_page_header"));
    auto* row = new QHBoxLayout();
    row->setSpacing(14);
    row->addWidget(new HeaderTile(icon, card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    texts->addWidget(page_text::label(DesignContext::instance().copy(title),
                                      page_text::style(page_text::Role::title).withSize(21).withWeight(700),
                                      card, true));
    texts->addWidget(page_text::label(DesignContext::instance().copy(subtitle),
                                      page_text::style(page_text::Role::secondary).withSize(13), card, true));
    row->addLayout(texts, 1);
    card->body()->addLayout(row);
    return card;
}

// The label goes through copy here, but neither NavActionButton's constructor nor its setLabel
// does that. Whoever changes the label later has to pass the text already in the display language.
NavActionButton* navActionButton(const QString& label, const QString& icon, bool secondary,
                                 std::function<void()> action, QWidget* parent) {
    auto* button = new NavActionButton(DesignContext::instance().copy(label), icon, secondary, parent);
    button->setObjectName(secondary ? QStringLiteral("tool_secondary_action")
                                    : QStringLiteral("tool_primary_action"));
    // The action lives in the connection, and so as long as the button; whatever it captures must
    // stay valid that long. An empty action is allowed and makes the tap do nothing.
    QObject::connect(button, &TapControl::tapped, button, [action = std::move(action)] {
        if (action) {
            action();
        }
    });
    return button;
}

// The area is returned without a parent and takes ownership of `content`. Qt wants the content's
// layout to exist before setWidget, so build the column first, as ToolPageScaffold does.
QScrollArea* transparentScroll(QWidget* content, const QString& objectName) {
    auto* scroll = new QScrollArea();
    scroll->setObjectName(objectName);
    // The content follows the viewport's width, so wrapping labels reflow when the page narrows
    // and the horizontal bar can stay off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    // setWidget turns the fill on; the page background shows through.
    content->setAutoFillBackground(false);
    return scroll;
}

namespace {

// A label whose colour is read again at every paint: `colour` made readable on the theme's card.
QLabel* accentLabel(const QString& text, const TextStyle& style, QRgb colour, QWidget* parent, bool wrap) {
    QLabel* label = page_text::label(text, style, parent, wrap);
    // The colour can follow the theme only on a FittingLabel. For another kind of label the cast
    // gives null and the text keeps the colour of `style`.
    if (auto* fitting = dynamic_cast<FittingLabel*>(label)) {
        fitting->followColour(
            [colour] { return page_text::readable(QColor(colour), design::palette().surfaceCard); });
    }
    return label;
}

// A box tinted red: the red accent at 12 % with a 22 % border.
class ErrorBoxFrame final : public QWidget {
public:
    explicit ErrorBoxFrame(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill(kRedAccent);
        fill.setAlphaF(0.12F);
        QColor border(kRedAccent);
        border.setAlphaF(0.22F);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
};

}  // namespace

// The message goes through copy here, unlike the texts of resultBox, which are shown exactly as
// given.
QWidget* errorBox(const QString& message, QWidget* parent) {
    auto* box = new ErrorBoxFrame(parent);
    box->setObjectName(QStringLiteral("tool_error_box"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(accentLabel(DesignContext::instance().copy(message),
                                  page_text::style(page_text::Role::body).withSize(12), kRedAccent, box,
                                  true));
    return box;
}

// Makes one row per line, in list order; an empty list gives an empty card. The label takes the
// spare width and wraps, so the figure beside it keeps the room it needs.
QWidget* resultBox(const QList<ResultLine>& lines, QWidget* parent) {
    auto* box = SectionCard::panel(parent, 10, 18);
    box->setObjectName(QStringLiteral("tool_result_box"));
    for (const ResultLine& line : lines) {
        auto* row = new QHBoxLayout();
        row->setSpacing(12);
        row->addWidget(page_text::label(line.label, page_text::style(page_text::Role::secondary).withSize(12),
                                        box, true),
                       1);
        // The size depends on `highlighted` alone, while the colour looks at `warning` first. A
        // line with both flags is therefore red at size 14, and a plain warning is red at size 12.
        const TextStyle style =
            page_text::style(page_text::Role::strong).withSize(line.highlighted ? 14 : 12).withWeight(700);
        // Red on a warning (it wins over highlighted), green on the key figure, else the text colour.
        QLabel* value = line.warning       ? accentLabel(line.value, style, kRedAccent, box, false)
                        : line.highlighted ? accentLabel(line.value, style, kGreenAccent, box, false)
                                           : page_text::label(line.value, style, box);
        // The object name is chosen in the same order as the colour, so a line with both flags is
        // found as result_warning. Keep the two choices in step.
        value->setObjectName(line.warning       ? QStringLiteral("result_warning")
                             : line.highlighted ? QStringLiteral("result_highlighted")
                                                : QStringLiteral("result_value"));
        // Trailing follows the layout direction: the figures line up on the right in a
        // left-to-right layout and on the left in a right-to-left one.
        value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Label and figure are separate widgets, so the figure's accessible name carries both: a
        // label "Total" with the value "1200" is announced as "Total: 1200".
        value->setAccessibleName(line.label + QStringLiteral(": ") + line.value);
        row->addWidget(value, 0);
        box->body()->addLayout(row);
    }
    return box;
}

}  // namespace tool_views

InsightPanel::InsightPanel(const QString& icon, const QString& title, const QString& message, QWidget* parent)
    : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = SectionCard::panel(this, 0, 18);
    outer->addWidget(card);
    m_row = new QHBoxLayout();
    m_row->setSpacing(12);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(3);
    // Both labels start empty and are filled by setContent, so the first content and later changes
    // take the same path.
    m_title = page_text::label(
        QString(), page_text::style(page_text::Role::strong).withSize(13).withWeight(700), card, true);
    m_message = page_text::label(QString(), page_text::style(page_text::Role::body).withSize(12), card, true);
    texts->addWidget(m_title);
    texts->addWidget(m_message);
    m_row->addLayout(texts, 1);
    card->body()->addLayout(m_row);
    // Has to come last: setContent uses the row and both labels, and finds the card through the
    // title's parent.
    setContent(icon, title, message);
}

// Can be called again at any time to replace the content. The texts are changed in place, but the
// tile fixes its icon at construction, so a new one is made on each call.
void InsightPanel::setContent(const QString& icon, const QString& title, const QString& message) {
    if (m_tile != nullptr) {
        // deleteLater leaves the old tile in the row until control returns to the event loop; the
        // new one is inserted at index 0, ahead of it.
        m_tile->deleteLater();
    }
    m_tile = tool_views::iconTile(icon, QColor(tool_views::kAccent), 38, m_title->parentWidget());
    m_row->insertWidget(0, m_tile, 0, Qt::AlignTop);
    page_text::setText(m_title, DesignContext::instance().copy(title));
    page_text::setText(m_message, DesignContext::instance().copy(message));
}

// Reads the label back, so it gives the title after copy, which can differ from the string passed
// to setContent.
QString InsightPanel::title() const {
    return m_title->text();
}

// The field type decides which one of m_line, m_notes and m_select is made, and the other methods
// find the kind of field by testing those pointers. A new field type needs a branch in each of
// them. The starting text is set before the change handlers are connected, so building the field
// does not call `changed`.
SheetInput::SheetInput(const ToolField& field, const QString& text,
                       std::function<void(const QString&)> changed, QWidget* parent)
    : QWidget(parent), m_field(field), m_changed(std::move(changed)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString label = DesignContext::instance().copy(field.label);
    switch (field.type) {
        case ToolFieldType::select: {
            QList<GlassDropdownField::Item> items;
            for (const QString& option : field.options) {
                items.append({option, option});
            }
            // A text that is not among the options falls back to the first one: with options A and
            // B, a stored "C" shows A. value(0) gives an empty string when there are no options,
            // where an index would be out of range.
            makeSelect(field.options.contains(text) ? text : field.options.value(0));
            break;
        }
        case ToolFieldType::multiline: {
            // The label above a glass field shell holding the text, 4 lines high, growing to 8.
            auto* title = new FittingLabel(label, this);
            title->setTextFormat(Qt::PlainText);
            title->setWordWrap(true);
            m_notes = new QPlainTextEdit(this);
            m_notes->setObjectName(QStringLiteral("tool_field_") + field.key);
            m_notes->setFrameShape(QFrame::NoFrame);
            // Tab moves on to the next field instead of typing a tab character, so keyboard users
            // can leave the notes.
            m_notes->setTabChangesFocus(true);
            m_notes->setPlaceholderText(field.hint);
            m_notes->setAccessibleName(label);
            m_notes->setPlainText(text);
            m_notes->viewport()->setAutoFillBackground(false);
            title->setBuddy(m_notes);
            auto* shell = new GlassFieldShell(m_notes, this);
            shell->setObjectName(QStringLiteral("tool_notes_shell"));
            m_notesShell = shell;
            // The shell shows the focus as the other glass fields do: the focused border.
            m_notes->installEventFilter(this);
            // Kept as a member because it runs at three moments: now, when DesignContext changes,
            // and when setScale has stored a new m_scale. It reads theme and scale afresh each
            // time. The captured widgets are children of this one, so they live as long as the
            // callable is used.
            m_restyleNotes = [this, title, notes = m_notes, shell] {
                const AppTheme& theme = design::theme();
                const GlassInputDecoration decoration = glassInputDecoration(theme.scheme, m_scale);
                decoration.applyText(title, decoration.labelStyle);
                // The text style is applied while no style sheet is set, and the sheet with the
                // transparent background goes on afterwards. Keep this order when changing either.
                notes->setStyleSheet(QString());
                decoration.applyText(notes, GlassFormStyle::textStyle(theme.scheme, m_scale));
                notes->setStyleSheet(
                    QStringLiteral("QPlainTextEdit { background: transparent; border: none; padding: 0; }"));
                const QMarginsF insets = decoration.insets();
                title->setContentsMargins(static_cast<int>(std::lround(insets.left())), 0,
                                          static_cast<int>(std::lround(insets.right())), 0);
                // The side margins are 4 px smaller than the title's because a QTextDocument has a
                // 4 px margin of its own by default. With insets of 16 the shell leaves 12, and
                // the text still starts at 16, in line with the title.
                shell->layout()->setContentsMargins(static_cast<int>(std::lround(insets.left())) - 4, 6,
                                                    static_cast<int>(std::lround(insets.right())) - 4, 6);
                title->setAlignment(text_direction::startEdge(DesignContext::instance().layoutDirection()) |
                                    Qt::AlignVCenter);
                // The focused border takes its colour from the theme, so it is set again here;
                // otherwise a focused field would keep the old theme's colour.
                showNotesFocus();
                // The height follows the new line height at once (it is fitted on the viewport's resizes).
                QResizeEvent fit(notes->viewport()->size(), notes->viewport()->size());
                // sendEvent delivers before it returns, so the event can live on the stack. Old
                // and new size are equal because nothing is resized; the event just makes the
                // resize handling run.
                QCoreApplication::sendEvent(notes->viewport(), &fit);
            };
            m_restyleNotes();
            connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { m_restyleNotes(); });
            editor_form::growWithText(m_notes, 4, 8);
            connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
                // m_settingText is true while setText runs, so the callback hears the user's edits
                // and not the program's own.
                if (!m_settingText && m_changed) {
                    m_changed(m_notes->toPlainText());
                }
            });
            layout->setSpacing(8);
            layout->addWidget(title);
            layout->addWidget(shell);
            break;
        }
        case ToolFieldType::number:
        case ToolFieldType::text: {
            m_line = new GlassTextField(label, field.hint, 1.0, this);
            m_line->setText(text);
            m_line->lineEdit()->setAccessibleName(label);
            // The name is built from the field's key, so a key of "price" gives tool_field_price.
            // Multiline fields use the same pattern.
            m_line->lineEdit()->setObjectName(QStringLiteral("tool_field_") + field.key);
            if (field.type == ToolFieldType::number) {
                // Digits and the decimal point only: no letters, minus signs or commas.
                m_line->lineEdit()->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[0-9.]*")), m_line->lineEdit()));
                m_line->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            }
            connect(m_line->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& value) {
                if (!m_settingText && m_changed) {
                    m_changed(value);
                }
            });
            // QLineEdit emits this only when its validator accepts the text. The number pattern
            // also accepts an empty string, so Enter submits from an empty number field too.
            // m_submit is looked up at the key press, so setOnSubmit may be called after
            // construction.
            connect(m_line->lineEdit(), &QLineEdit::returnPressed, this, [this] {
                if (m_submit) {
                    m_submit();
                }
            });
            layout->addWidget(m_line);
            break;
        }
    }
}

QString SheetInput::text() const {
    if (m_line != nullptr) {
        return m_line->text();
    }
    if (m_notes != nullptr) {
        return m_notes->toPlainText();
    }
    // Neither text editor exists, so this is a select field. A dropdown without a value gives an
    // empty string.
    const auto value = m_select->value();
    return value ? value->toString() : QString();
}

// Changes the shown text without calling `changed`, so a caller that sets the field from its own
// state gets no echo back.
void SheetInput::setText(const QString& text) {
    // A flag is used rather than blocked signals, so other listeners on the editor still hear the
    // change, such as those that follow the text's height.
    m_settingText = true;
    if (m_line != nullptr) {
        m_line->setText(text);
    } else if (m_notes != nullptr) {
        m_notes->setPlainText(text);
    } else {
        const int index = static_cast<int>(m_field.options.indexOf(text));
        // indexOf gives -1 for an unknown text, which selects the first option, the same fallback
        // as in the constructor.
        m_select->comboBox()->setCurrentIndex(index < 0 ? 0 : index);
    }
    m_settingText = false;
}

// Replaces any earlier callback. It is used by the single-line fields; in a multiline field Enter
// starts a new line.
void SheetInput::setOnSubmit(std::function<void()> submit) {
    m_submit = std::move(submit);
}

// A select field has no branch here, so the call leaves the focus where it is.
void SheetInput::takeFocus() {
    if (m_line != nullptr) {
        m_line->lineEdit()->setFocus(Qt::TabFocusReason);
    } else if (m_notes != nullptr) {
        m_notes->setFocus(Qt::TabFocusReason);
    }
}

// Watches the notes editor and passes each event on; nothing is consumed, so the editor handles
// its focus as usual.
bool SheetInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_notes && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // After the event, so that hasFocus already tells the new state.
        const bool result = QWidget::eventFilter(watched, event);
        // A queued call is dropped if this widget is destroyed before it runs.
        QMetaObject::invokeMethod(this, &SheetInput::showNotesFocus, Qt::QueuedConnection);
        return result;
    }
    return QWidget::eventFilter(watched, event);
}

void SheetInput::showNotesFocus() {
    if (m_notesShell == nullptr || m_notes == nullptr) {
        return;
    }
    m_notesShell->setAccentBorder(
        m_notes->hasFocus() ? std::optional<QColor>(GlassFormStyle::borderFocused(design::theme().scheme))
                            : std::nullopt);
}

// Shared by the constructor and setScale. Each option serves as both the item's value and its
// label, so the value handed to `changed` is the option's text.
void SheetInput::makeSelect(const QString& shown) {
    QList<GlassDropdownField::Item> items;
    for (const QString& option : m_field.options) {
        items.append({option, option});
    }
    m_select = new GlassDropdownField(m_field.label, items, QVariant(shown), m_scale, this);
    m_select->setOnChanged([this](const QVariant& value) {
        if (!m_settingText && m_changed) {
            m_changed(value.toString());
        }
    });
    layout()->addWidget(m_select);
}

// Called for every input on each resize of the page, so an unchanged scale must cost nothing;
// without the early return each resize step would rebuild the dropdowns.
void SheetInput::setScale(double scale) {
    if (std::abs(scale - m_scale) < 1e-6) {
        return;
    }
    m_scale = scale;
    if (m_line != nullptr) {
        m_line->setScale(scale);
    } else if (m_notes != nullptr) {
        m_restyleNotes();
    } else if (m_select != nullptr) {
        // The dropdown takes its scale when made: made again around the same choice.
        const QString shown = text();
        const bool focused = m_select->hasFocus();
        // The choice and the focus are read before this because both come from the dropdown being
        // deleted. It is the layout's only item, so adding the new one at the end puts it in the
        // same place.
        delete m_select;
        makeSelect(shown);
        if (focused) {
            m_select->setFocus();
        }
    }
}

// Stacks header and body in a scrolling column inside the glass scaffold and lays the bottom bar
// over it. `body` and the bar items are placed in the page's layouts and so become its children.
// `barStretch` pairs with `barItems` by index.
ToolPageScaffold::ToolPageScaffold(const QString& title, const QString& subtitle, const QString& icon,
                                   QWidget* body, const QList<QWidget*>& barItems,
                                   const QList<int>& barStretch, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("tool_page"));
    const DesignContext& context = DesignContext::instance();
    // Child widgets inherit this direction, and NavActionButton reads it to place its glyph and
    // label.
    setLayoutDirection(context.layoutDirection());
    setAccessibleName(context.copy(title));

    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setSpacing(14);
    column->addWidget(tool_views::pageHeader(title, subtitle, icon, content));
    column->addWidget(body);
    column->addStretch(1);

    m_scroll = tool_views::transparentScroll(content, QStringLiteral("tool_page_scroll"));
    // The bar covers the bottom of the page instead of taking space from it, so the bottom margin
    // is what lets the last widget scroll clear of it.
    column->setContentsMargins(16, 8, 16, kBottomInset);

    GlobalGlassScaffold::Options options;
    options.title = context.copy(title);
    options.icon = icon;
    options.showBack = true;
    // The scaffold keeps this callback, so the page is held through a QPointer and a call after
    // the page is gone does nothing.
    options.onBack = [self = QPointer<QWidget>(this)] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    };
    options.body = m_scroll;
    options.maxWidth = 900;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new GlobalGlassScaffold(options, this));
    // Made after the page so that its buttons come last in the keyboard's order.
    m_bar = new ToolBottomBar(barItems, barStretch, this);
    // The bar is in no layout: it has to be raised above the scaffold here and positioned by
    // placeBar.
    m_bar->raise();
    placeBar();
}

void ToolPageScaffold::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBar();
    applyUiScale();
}

// Before the page is shown it may not yet sit in its final window, so the scale is worked out
// again here, even if no resize follows.
void ToolPageScaffold::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applyUiScale();
}

void ToolPageScaffold::applyUiScale() {
    // The window's UI scale, the one the glass app bar takes.
    const QWidget* win = window();
    const QSizeF windowSize = win != nullptr && win != this ? QSizeF(win->size()) : QSizeF(size());
    const double scale = page_metrics::uiScale(windowSize);
    // The search goes through all descendants, so inputs nested anywhere in the body are found.
    // Rescaling may replace the dropdown inside an input, but not the input itself, so the list
    // stays valid during the loop.
    for (SheetInput* input : findChildren<SheetInput*>()) {
        input->setScale(scale);
    }
}

void ToolPageScaffold::placeBar() {
    if (m_bar == nullptr) {
        return;
    }
    // The height comes from the bar's layout: with 54 px buttons it is kShadow + 12 + 54 + 12,
    // that is kShadow + 78. The shadow strip is part of it and overlaps the page's content.
    const int height = m_bar->sizeHint().height();
    m_bar->setGeometry(0, this->height() - height, width(), height);
    m_bar->raise();
}

// A press that no child has taken arrives here, so a click on an empty part of the page takes the
// focus out of the field being edited.
void ToolPageScaffold::mousePressEvent(QMouseEvent* event) {
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

ToolResultArea::ToolResultArea(QWidget* parent) : QWidget(parent) {
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

// Swaps in `view`, which becomes a child of this area, and disposes of the one shown before. Pass
// a new, non-null widget each time, and keep no pointer to the old one, as it is deleted after the
// swap.
void ToolResultArea::show(QWidget* view) {
    QWidget* old = m_current;
    m_current = view;
    view->setParent(this);
    m_layout->addWidget(view);
    view->show();
    // A view still fading out from an earlier call is dropped early, so quick successive results
    // do not pile up on each other.
    if (m_leaving) {
        m_leaving->deleteLater();
    }
    const bool still = DesignContext::instance().animationsDisabled();
    if (old != nullptr) {
        // Out of the layout, the old view keeps its geometry while the new one takes over the
        // space.
        m_layout->removeWidget(old);
        if (still) {
            old->hide();
            old->deleteLater();
        } else {
            // The old view stays where it was, over the new one, and fades out while the new one fades in.
            old->raise();
            m_leaving = old;
            auto* out = new QGraphicsOpacityEffect(old);
            // setGraphicsEffect takes ownership and deletes the effect already there, so a view
            // replaced in the middle of its fade-in starts its fade-out from full opacity.
            old->setGraphicsEffect(out);
            auto* fadeOut = new QPropertyAnimation(out, "opacity", old);
            fadeOut->setDuration(220);
            fadeOut->setStartValue(1.0);
            fadeOut->setEndValue(0.0);
            connect(fadeOut, &QPropertyAnimation::finished, old, [old] {
                old->hide();
                old->deleteLater();
            });
            fadeOut->start(QAbstractAnimation::DeleteWhenStopped);
        }
    }
    // With animations off the new view gets no effect at all and is fully visible at once.
    if (still) {
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(view);
    // Transparent before the first paint, so the view does not flash at full strength before the
    // fade starts. The very first view, which replaces nothing, fades in as well.
    effect->setOpacity(0);
    view->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", view);
    fade->setDuration(220);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // Clearing the effect deletes it, and the view is painted directly again instead of through an
    // off-screen image.
    connect(fade, &QPropertyAnimation::finished, view, [view] { view->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

// ---- NavActionButton and ToolBottomBar --------------------------------------------------------------

NavActionButton::NavActionButton(const QString& label, const QString& icon, bool secondary, QWidget* parent)
    : TapControl(parent), m_label(label), m_icon(icon), m_secondary(secondary) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(label);
    setFixedHeight(54);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Matches the corner radius of 18 used in paintContent, so the focus ring follows the button's
    // shape; change both together.
    setFocusRingRadius(18);
}

// The size hint does not depend on the label, so a repaint is enough and no new layout is needed.
void NavActionButton::setLabel(const QString& label) {
    if (label == m_label) {
        return;
    }
    m_label = label;
    setAccessibleName(label);
    update();
}

// The secondary button is almost transparent over the bar, so its label is plain white. The
// primary one starts from the bar's colour and has it adjusted to read on the accent fill.
QColor NavActionButton::labelColour() const {
    if (m_secondary) {
        return QColor(Qt::white);
    }
    return page_text::readable(QColor(tool_views::kBottomBarColour).toRgb(), QColor(tool_views::kAccent),
                               4.5);
}

QSize NavActionButton::sizeHint() const {
    return {120, 54};
}

void NavActionButton::paintContent(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_secondary) {
        QColor fill(Qt::white);
        fill.setAlphaF(0.08F);
        QColor border(Qt::white);
        border.setAlphaF(0.16F);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(tool_views::kAccent));
    }
    painter.drawRoundedRect(box, 18, 18);
    const QColor ink = labelColour();
    const QFont font = design::font(design::theme().text.labelLarge.withWeight(700));
    painter.setFont(font);
    painter.setPen(ink);
    const QFontMetrics metrics(font);
    constexpr int kGlyph = 20;
    constexpr int kGap = 8;
    // The text gets what is left after 32 px of side room, the glyph and the gap: a 120 px button
    // leaves 120 - 32 - 20 - 8 = 60, and a longer label is elided. The max keeps the width from
    // going negative on a very narrow button.
    const int available = std::max(0, width() - 32 - kGlyph - kGap);
    const QString shown = metrics.elidedText(m_label, Qt::ElideRight, available);
    const int textWidth = metrics.horizontalAdvance(shown);
    // Glyph, gap and text are centred as one group. At width 200 with 80 px of text the group is
    // 108 wide and starts at 46, so the text starts at 74. Right to left, the text starts at 46
    // and the glyph at 200 - 46 - 20 = 134, again 8 px apart.
    const int left = (width() - (kGlyph + kGap + textWidth)) / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int glyphX = rtl ? width() - left - kGlyph : left;
    const QRect text =
        rtl ? QRect(left, 0, textWidth, height()) : QRect(left + kGlyph + kGap, 0, textWidth, height());
    // The forward arrow points along the reading direction.
    app_icons::paintMirrored(painter, QRectF(glyphX, (height() - kGlyph) / 2.0, kGlyph, kGlyph), m_icon, ink,
                             rtl && m_icon == QLatin1String("arrow_forward"));
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, shown);
}

ToolBottomBar::ToolBottomBar(const QList<QWidget*>& items, const QList<int>& stretch, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("tool_bottom_bar"));
    auto* row = new QHBoxLayout(this);
    // The top margin includes the shadow strip, so the buttons sit 12 px below the painted bar's
    // edge, as they do above its bottom.
    row->setContentsMargins(16, kShadow + 12, 16, 12);
    row->setSpacing(10);
    for (qsizetype i = 0; i < items.size(); ++i) {
        // An item without a stretch entry gets 1: two items with the list {2} share the width 2 to
        // 1, and an empty list makes the shares equal.
        row->addWidget(items[i], stretch.value(i, 1));
    }
}

void ToolBottomBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The shadow cast upwards, fading out above the bar.
    QLinearGradient shadow(0, kShadow, 0, 0);
    // The gradient runs upwards from y = kShadow to y = 0, so stop 0 is the dark end touching the
    // bar, with an alpha of 46 out of 255, about 18 %.
    shadow.setColorAt(0, QColor(0, 0, 0, 46));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(QRect(0, 0, width(), kShadow), shadow);
    // fromRgba keeps the alpha stored in the constant, which QColor's constructor from a QRgb
    // would ignore. The fill starts below the shadow strip, where the page still shows through.
    painter.fillRect(QRect(0, kShadow, width(), height() - kShadow),
                     QColor::fromRgba(tool_views::kBottomBarColour));
    QColor edge(Qt::white);
    edge.setAlphaF(0.12F);
    painter.fillRect(QRect(0, kShadow, width(), 1), edge);
}
