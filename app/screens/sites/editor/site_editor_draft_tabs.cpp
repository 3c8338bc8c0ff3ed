// The website editor's "Design" and "SEO" tabs: forms over the editor's drafts, built once and refreshed
// in place (a field's text is set only when it differs, so typing keeps the cursor), and the AI theme
// sheet.
#include "screens/sites/editor/site_editor_dialogs.h"
#include "screens/sites/editor/site_editor_page.h"
#include "screens/sites/editor/site_editor_state.h"
#include "screens/sites/editor/site_editor_tabs.h"
#include "screens/sites/editor/site_image_upload.h"
#include "screens/sites/zelto_sites_widgets.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/section_card.h"
#include "models/sites/zelto_sites_utils.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/frame_animation.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QCoro/QCoroSignal>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>


namespace {


// Builds the two draft forms of the editor and keeps them in step with the screen state. Input
// takes one path: a control's callback passes a small lambda to m_state.editDesign or editSeo,
// which changes the drafts, and refresh() copies the drafts back into the controls. Because
// refresh() writes to the same controls the user edits, text boxes and font lists are compared
// first and changed without reporting an edit. The AI theme runs beside this as a chain of
// coroutines that checks after each wait whether the screen still exists. The two factory
// functions at the end are the way in, since the rest has internal linkage.
QColor hexColor(const QString& text) {
    return QColor::fromRgba(zelto_sites_utils::zeltoSiteHexColor(text));
}

// The value goes into the draft and the label is what the user reads. ChipRow copies both into
// QStrings in its constructor, so the pointers need to last only for that call.
struct Choice {
    const char* value;
    const char* label;
};

// A round colour button as wide as its box (less `inset` on each side); the chosen one has an
// outline and a check mark.
class ColorSwatch final : public TapControl {
public:
    // The inset leaves room for the outline, whose pen is centred on the circle's edge. At 38
    // pixels with 1.25 on each side the circle is 35.5 across, and the 2.5 pen of a chosen swatch
    // reaches 1.25 further out, exactly to the widget's edge.
    ColorSwatch(const QString& hex, QWidget* parent, double inset = 1.25)
        : TapControl(parent), m_hex(hex), m_inset(inset) {
        setFixedSize(38, 38);
        setAccessibleName(hex);
    }
    void setChosen(bool chosen) {
        // refresh() calls this for each brand swatch, so an unchanged state must cost nothing;
        // otherwise a new effect would be built on each pass.
        if (chosen != m_chosen) {
            m_chosen = chosen;
            accessibility::setChecked(this, true, chosen);
            // The chosen swatch glows in its own colour at half strength (blur 12).
            if (chosen) {
                auto* glow = new QGraphicsDropShadowEffect(this);
                QColor colour = hexColor(m_hex);
                colour.setAlphaF(0.5F);
                glow->setColor(colour);
                glow->setBlurRadius(12);
                glow->setOffset(0, 0);
                // The widget takes ownership of the effect. Installing another one, or nullptr as
                // below, deletes the one before it.
                setGraphicsEffect(glow);
            } else {
                setGraphicsEffect(nullptr);
            }
            update();
        }
    }
    [[nodiscard]] bool chosen() const { return m_chosen; }
    [[nodiscard]] const QString& hex() const { return m_hex; }

protected:
    void paintContent(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor fill = hexColor(m_hex);
        const QRectF box = QRectF(rect()).adjusted(m_inset, m_inset, -m_inset, -m_inset);
        painter.setPen(m_chosen ? QPen(design::palette().textPrimary, 2.5)
                                : QPen(design::palette().hairline, 1));
        painter.setBrush(fill);
        painter.drawEllipse(box);
        if (m_chosen) {
            // The check mark contrasts with the fill by its HSL lightness, the mean of the largest
            // and smallest channel. #FF5200 gives (1 + 0) / 2 = 0.5 and so a white mark, while
            // #FFFFFF gives 1 and a black one.
            painter.setPen(
                QPen(fill.lightnessF() > 0.6 ? Qt::black : Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
            QPainterPath check;
            // The points are fractions of the box, so the mark scales with the swatch. In the
            // 35.5-pixel box it starts about 9.9 pixels from the left edge, at mid-height.
            check.moveTo(box.left() + box.width() * 0.28, box.center().y());
            check.lineTo(box.left() + box.width() * 0.44, box.top() + box.height() * 0.66);
            check.lineTo(box.left() + box.width() * 0.72, box.top() + box.height() * 0.34);
            // Without this the fill brush would still be active, and drawPath would fill the open
            // path as a triangle.
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(check);
        }
    }

private:
    QString m_hex;
    double m_inset;
    bool m_chosen = false;
};

// A row of chips of which one is selected.
class ChipRow final : public QWidget {
public:
    // `withDots`: each chip leads with a 16-pixel dot of the colour its value names.
    ChipRow(const QString& name, std::initializer_list<Choice> choices,
            std::function<void(const QString&)> onChoose, QWidget* parent, bool withDots = false)
        : QWidget(parent) {
        setObjectName(name);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        for (const Choice& choice : choices) {
            auto* chip = new SelectChip(QString::fromUtf8(choice.label), false, this);
            const QString value = QString::fromUtf8(choice.value);
            // The name joins row and value, as in "header_style_glass"; for colours the value
            // keeps its number sign.
            chip->setObjectName(name + u'_' + value);
            if (withDots) {
                chip->setDot([value] { return hexColor(value); }, 16);
            }
            // A tap only reports the value. The row marks nothing itself here; the mark follows
            // when refresh() calls select() with the new draft.
            connect(chip, &TapControl::tapped, this, [onChoose, value] { onChoose(value); });
            m_chips.append({value, chip});
            row->addWidget(chip);
        }
        // The stretch takes the spare width, so the chips stay together at the leading edge.
        row->addStretch();
    }
    // Sets each chip, so a value that matches none leaves the whole row unselected, for instance a
    // background colour outside the offered ones. Ignoring case lets "#0b0a1a" in a draft match
    // the chip "#0B0A1A".
    void select(const QString& value, bool ignoreCase = false) {
        for (const auto& [chipValue, chip] : m_chips) {
            chip->setSelected(
                chipValue.compare(value, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0);
        }
    }

private:
    QList<std::pair<QString, SelectChip*>> m_chips;
};

// An edit comes back here through the draft. Typing "b" into "ac" makes the draft "abc", which
// equals what the field already shows, so the field is left alone.
void setIfDifferent(GlassTextField* field, const QString& text) {
    if (field->text() != text) {
        field->setText(text);
    }
}

void setIfDifferent(QPlainTextEdit* edit, const QString& text) {
    if (edit->toPlainText() != text) {
        // setPlainText emits textChanged, which boundNotes connects to the draft. Blocking it
        // keeps a refresh from being reported as a user's edit.
        const QSignalBlocker blocker(edit);
        edit->setPlainText(text);
    }
}

// Makes a text field that reports edits to onEdit. It listens to textEdited, which QLineEdit emits
// for the user's changes but not for setText, so filling the field from a draft does not come back
// as an edit.
GlassTextField* boundField(const QString& label, const QString& name, QWidget* parent,
                           std::function<void(const QString&)> onEdit, bool rightToLeft = false) {
    auto* field = new GlassTextField(label, {}, 1.0, parent);
    field->setObjectName(name);
    field->lineEdit()->setAccessibleName(label);
    if (rightToLeft) {
        field->setLayoutDirection(Qt::RightToLeft);
    }
    QObject::connect(field->lineEdit(), &QLineEdit::textEdited, field,
                     [onEdit](const QString& text) { onEdit(text); });
    return field;
}

// The multi-line counterpart of boundField. QPlainTextEdit has no signal for user edits alone, so
// this one also hears programmatic changes; after construction, set its text through
// setIfDifferent, which blocks the signal.
QPlainTextEdit* boundNotes(const QString& label, const QString& name, QWidget* parent,
                           std::function<void(const QString&)> onEdit, bool rightToLeft = false) {
    QPlainTextEdit* edit = editor_form::notesEdit(label, {}, 3, parent);
    edit->setObjectName(name);
    if (rightToLeft) {
        edit->setLayoutDirection(Qt::RightToLeft);
    }
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit,
                     [edit, onEdit] { onEdit(edit->toPlainText()); });
    return edit;
}

// The AI theme sheet's content: the title row with its sparkle, the line under it, the design style,
// the chosen style's box, the direction and brand notes, and the filled "Generate AI Theme". The button
// closes the sheet with the request (its fields read then), unless the custom direction is blank.
QWidget* aiThemeSheetContent(ZeltoBottomSheet* sheet, const QList<ZeltoSiteAiDesignPrompt>& prompts,
                             const std::shared_ptr<std::optional<AiThemeRequest>>& answer) {
    // Marks the custom entry in the list where the others carry a prompt key, so no prompt may use
    // this text as its key. Being static, it can be used in the lambdas below without a capture.
    static const QString kCustom = QStringLiteral("__custom__");
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("site_editor_ai_theme"));
    content->setAccessibleName(QStringLiteral("Generate AI Theme"));
    // At most 92 % of the window's height; the form scrolls inside it.
    if (sheet->parentWidget() != nullptr) {
        // Multiplying before dividing keeps the integer arithmetic exact enough: a height of 1000
        // gives 920, whereas 92 / 100 on its own would be 0.
        content->setMaximumHeight(sheet->parentWidget()->height() * 92 / 100);
    }
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(20, 24, 20, 20);
    outer->setSpacing(14);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    titleRow->addWidget(GlyphView::inRole(QStringLiteral("auto_awesome"), page_text::Role::accent, 22, content), 0,
                        Qt::AlignVCenter);
    titleRow->addWidget(page_text::label(QStringLiteral("Generate AI Theme"), page_text::Role::title, content), 1);
    outer->addLayout(titleRow);

    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(page_text::label(
        QStringLiteral("Pick a design style and ZELTO restyles your colors, fonts, buttons and spacing. Your "
                       "pages and content stay exactly as they are."),
        page_text::Role::secondary, form, true));
    QList<GlassDropdownField::Item> items;
    for (const ZeltoSiteAiDesignPrompt& prompt : prompts) {
        items.append({prompt.title, prompt.key});
    }
    items.append({DesignContext::instance().copy(QStringLiteral("Custom — my own direction")), kCustom});
    // With no prompts to offer, the custom entry is the initial choice, so the sheet remains
    // usable and the direction notes are then required.
    const QString first = prompts.isEmpty() ? kCustom : prompts.first().key;
    auto* style = new GlassDropdownField(QStringLiteral("Design style"), items, QVariant(first), 1.0, form);
    style->setObjectName(QStringLiteral("ai_theme_style"));
    column->addWidget(style);
    // The chosen style's box: its subtitle in bold over what it is best for.
    SectionCard* about = SectionCard::panel(form, 6, 14);
    about->setObjectName(QStringLiteral("ai_theme_style_box"));
    QLabel* subtitle = page_text::label({}, page_text::Role::strong, about, true);
    subtitle->setObjectName(QStringLiteral("ai_theme_style_subtitle"));
    QLabel* bestFor = page_text::label({}, page_text::Role::secondary, about, true);
    bestFor->setObjectName(QStringLiteral("ai_theme_style_best_for"));
    about->addWidget(subtitle);
    about->addWidget(bestFor);
    column->addWidget(about);
    QPlainTextEdit* direction =
        editor_form::notesEdit(QStringLiteral("Custom design notes (optional)"), {}, 3, form);
    direction->setObjectName(QStringLiteral("ai_theme_direction"));
    direction->setPlaceholderText(
        QStringLiteral("e.g. Feel like a luxury Dubai brokerage — dark, premium, gold accents"));
    // This label stands apart from its field because its text changes with the style; the brand
    // notes below have a fixed label and use the form kit's helper.
    QLabel* directionLabel = page_text::label({}, page_text::Role::label, form);
    directionLabel->setObjectName(QStringLiteral("ai_theme_direction_label"));
    column->addWidget(directionLabel);
    column->addWidget(direction);
    QPlainTextEdit* brand =
        editor_form::notesEdit(QStringLiteral("About your brand (optional)"), {}, 2, form);
    brand->setObjectName(QStringLiteral("ai_theme_brand"));
    brand->setPlaceholderText(QStringLiteral("Brand colors, mood, audience, anything to avoid"));
    column->addWidget(editor_form::labelled(QStringLiteral("About your brand (optional)"), brand, form));
    // The stretch of 1 gives the form the spare height. The button is added to the outer column
    // afterwards, so it stays in view while the form scrolls.
    outer->addWidget(new ZeltoSheetScroll(sheet, form, content), 1);

    // The chosen key is shared by the display lambda, the dropdown's callback and the button's
    // action. They run after this function has returned, so a local variable would not do.
    auto styleKey = std::make_shared<QString>(first);
    // Brings the form in line with the chosen style. For the custom entry no prompt matches, so
    // the box keeps its former texts but is hidden, and the notes label changes to the required
    // form with an asterisk.
    const auto show = [styleKey, prompts, about, subtitle, bestFor, direction, directionLabel] {
        const bool custom = *styleKey == kCustom;
        for (const ZeltoSiteAiDesignPrompt& prompt : prompts) {
            if (prompt.key == *styleKey) {
                page_text::setText(subtitle, prompt.subtitle);
                page_text::setText(bestFor, QStringLiteral("Best for: ") + prompt.bestFor);
            }
        }
        about->setVisible(!custom);
        const QString label = custom ? QStringLiteral("Your design direction *")
                                     : QStringLiteral("Custom design notes (optional)");
        page_text::setText(directionLabel, label);
        direction->setAccessibleName(label);
    };
    // The dropdown's callback is not connected yet, so the first state is filled in by hand.
    show();
    style->setOnChanged([styleKey, show](const QVariant& value) {
        // An empty value is ignored, so the last real choice stays in force and the key is never
        // blank.
        if (!value.toString().isEmpty()) {
            *styleKey = value.toString();
            show();
        }
    });
    ZeltoLiquidButton* generate = page_buttons::primary(
        DesignContext::instance().copy(QStringLiteral("Generate AI Theme")),
        QStringLiteral("site_editor_ai_theme_confirm"), content, 48);
    generate->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    outer->addWidget(generate);
    QPointer<ZeltoBottomSheet> owner(sheet);
    QPointer<QPlainTextEdit> directionField = direction;
    QPointer<QPlainTextEdit> brandField = brand;
    // Runs when the button is pressed. The sheet and the two note fields are tested first because
    // the lambda holds them only weakly.
    generate->setSyncAction([owner, styleKey, prompts, directionField, brandField, answer] {
        if (!owner || !directionField || !brandField) {
            return;
        }
        const QString notes = directionField->toPlainText().trimmed();
        // The notes are trimmed already, so spaces alone count as blank. Returning here leaves the
        // sheet open with what was entered.
        if (*styleKey == kCustom && notes.isEmpty()) {
            page_toast::show(
                DesignContext::instance().copy(QStringLiteral("Describe your design direction or pick a style.")));
            return;
        }
        AiThemeRequest request;
        // A listed style sends both its key and its prompt text. For the custom entry these two
        // members keep their defaults and the user's direction travels in customNotes alone.
        if (*styleKey != kCustom) {
            request.designPromptKey = *styleKey;
            for (const ZeltoSiteAiDesignPrompt& prompt : prompts) {
                if (prompt.key == *styleKey) {
                    request.designDirection = prompt.prompt;
                }
            }
        }
        request.customNotes = notes;
        request.brandNotes = brandField->toPlainText().trimmed();
        *answer = std::move(request);
        // The answer is stored before closing because the waiting coroutine reads it once the
        // sheet has closed. The value true tells this from a dismissal.
        owner->close(true);
    });
    return content;
}

// The AI theme sheet: a bottom sheet with its drag handle; the request, or none when dismissed.
QCoro::Task<std::optional<AiThemeRequest>> askAiTheme(QPointer<QWidget> from,
                                                      QList<ZeltoSiteAiDesignPrompt> prompts) {
    if (!from) {
        co_return std::nullopt;
    }
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.showDragHandle = true;
    options.maxWidth = 640;
    // Both the button's action and this coroutine hold the answer, so it lives as long as either
    // needs it. It stays empty until a request is accepted.
    auto answer = std::make_shared<std::optional<AiThemeRequest>>();
    const auto build = [prompts, answer](ZeltoBottomSheet* sheet) -> QWidget* {
        sheet->setObjectName(QStringLiteral("site_editor_ai_theme_sheet"));
        sheet->setAccessibleName(QStringLiteral("Generate AI Theme"));
        return aiThemeSheetContent(sheet, prompts, answer);
    };
    QFuture<QVariant> closed = showZeltoLiquidBottomSheet(from.data(), build, options);
    const QVariant value = co_await std::move(closed);
    // The page may have been closed while the sheet was up, so the guard is tested again; a
    // dismissed sheet does not deliver true.
    if (!from || !value.toBool()) {
        co_return std::nullopt;
    }
    co_return *answer;
}

// Runs the AI theme from the button to the result: the sheet, then the question about unsaved
// drafts, then the generation. The screen is held weakly and checked after both questions, since
// it may be closed at either. A busy state ends the run before anything is shown.
QCoro::Task<void> runAiTheme(QPointer<ZeltoSitesEditorScreen> screen) {
    if (!screen || screen->state().busy()) {
        co_return;
    }
    auto askAiThemeTask = askAiTheme(QPointer<QWidget>(screen.data()), screen->state().designPrompts());
    const std::optional<AiThemeRequest> request = co_await std::move(askAiThemeTask);
    if (!request || !screen) {
        co_return;
    }
    // The drafts are examined only after a request exists, so dismissing the sheet never leads to
    // the discard question. The check also reflects the drafts as they are at this moment.
    auto confirmDiscardTask = site_editor_dialogs::confirmDiscard(screen, screen->state().hasUnsavedDrafts());
    const bool discard = co_await std::move(confirmDiscardTask);
    if (!discard || !screen) {
        co_return;
    }
    // Reached only when the user agreed to lose the unsaved drafts or there were none.
    auto stateTask = screen->state().createThemeWithAi(*request);
    co_await std::move(stateTask);
}

// A panel of the form: its title in bold over its content, on the glass panel (corner radius 28, the
// panel rule's for an overview panel larger than 72), padding 16, 12 above the next.
SectionCard* panel(const QString& title, QVBoxLayout* into, QWidget* parent) {
    // Callers pass an empty title when the panel brings its own first line, as the themes and
    // search preview panels do.
    auto* card = new SectionCard(title, {}, parent);
    card->setRadius(28);
    card->setSpacing(10);
    card->setPadding(QMargins(16, 16, 16, 16));
    into->addWidget(card);
    return card;
}

// Fills the tab with a scroll area and hands its column back through the second argument. The
// column is installed on the body widget, so callers get the body from column->parentWidget() and
// use it as the parent of their panels.
QScrollArea* scrollingColumn(QWidget* tab, QVBoxLayout** column) {
    auto* outer = new QVBoxLayout(tab);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(tab);
    // Lets the body follow the viewport's width; otherwise it would keep its own size and the
    // panels would not stretch.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(scroll);
    *column = new QVBoxLayout(body);
    (*column)->setContentsMargins(0, 0, 8, 16);
    (*column)->setSpacing(12);
    scroll->setWidget(body);
    body->setAutoFillBackground(false);  // setWidget turns it on: the page shows through
    outer->addWidget(scroll);
    return scroll;
}

// One preset: its four colours, name, description, fonts, what it suits and "Apply theme" / "Applied".
class ThemePresetCard final : public SectionCard {
public:
    ThemePresetCard(const ZeltoSiteThemePreset& preset, std::function<void()> apply, QWidget* parent)
        : SectionCard({}, {}, parent) {
        setObjectName(QStringLiteral("theme_preset_") + preset.key);
        setSpacing(8);
        // The dots prefer the preset's preview colours and fall back to the theme's own when the
        // preview is empty. The choice is made for the whole object, not colour by colour.
        const boost::json::object& colours = preset.preview.empty() ? preset.theme : preset.preview;
        auto* dots = new QHBoxLayout;
        for (const char* key : {"background", "surface", "primary", "text"}) {
            // A key that is absent or not a string gives a white dot, so the row has four dots
            // whatever the data holds.
            const auto it = colours.find(key);
            const QString hex = it != colours.end() && it->value().is_string()
                                    ? QString::fromUtf8(it->value().get_string().c_str())
                                    : QStringLiteral("#FFFFFF");
            // A dot 27 across, its hairline rim inside it.
            auto* dot = new ColorSwatch(hex, this, 0.5);
            dot->setFixedSize(27, 27);
            // The swatch class is a tap control, but here it is only an illustration, so it is
            // disabled.
            dot->setEnabled(false);
            dots->addWidget(dot);
        }
        dots->addStretch();
        // The round badge at the row's end: a check on the active preset, a palette on the others.
        m_badge = KivoIconButton::decoration(QStringLiteral("palette"), 28, 16, this);
        m_badge->setObjectName(objectName() + QStringLiteral("_badge"));
        m_badge->setTonal(true);
        dots->addWidget(m_badge);
        body()->addLayout(dots);
        addWidget(page_text::label(preset.name, page_text::Role::strong, this));
        addWidget(page_text::clamped(preset.description, page_text::Role::secondary, 2, this));
        // Reads a font name from the theme, with a fallback for an absent or non-string value. It
        // holds the preset by reference and is used only inside this constructor. An empty theme
        // gives "Playfair Display · Inter".
        const auto font = [&preset](const char* key, const char* fallback) {
            const auto it = preset.theme.find(key);
            return it != preset.theme.end() && it->value().is_string()
                       ? QString::fromUtf8(it->value().get_string().c_str())
                       : QString::fromLatin1(fallback);
        };
        addWidget(page_text::label(
            font("font_heading", "Playfair Display") + QStringLiteral(" · ") + font("font_body", "Inter"),
            page_text::Role::caption, this));
        auto* tags = new QHBoxLayout;
        // At most the first three tags are shown; mid() returns a shorter list as it is.
        for (const QString& tag : preset.bestFor.mid(0, 3)) {
            // The back end's words, shown as written in both languages.
            auto* pill = new StatusPill(tag, PillTone::neutral, {}, this);
            pill->setAsWritten(true);
            tags->addWidget(pill);
        }
        tags->addStretch();
        body()->addLayout(tags);
        m_button = page_buttons::primary(QStringLiteral("Apply theme"),
                                         objectName() + QStringLiteral("_apply"), this, 38);
        // The button gets its copy here, before the function is moved into m_apply below. In the
        // reverse order the button would receive an empty function.
        m_button->setSyncAction(apply);
        addWidget(m_button);
        // The whole card applies its preset too.
        m_apply = std::move(apply);
        setAccessibleName(preset.name);
        accessibility::setRole(this, QAccessible::Button);
        setCursor(Qt::PointingHandCursor);
        // The change between the plain and the active look: 220 ms.
        m_motion = new FrameAnimation(std::chrono::milliseconds(220), this);
        // A finished animation: with the value at 1 activeLevel() returns its target, so a new
        // card shows the plain look at once and does not fade in.
        m_motion->setValue(1.0);
        // Each animation step repaints the card, and paintEvent reads the level anew.
        connect(m_motion, &FrameAnimation::valueChanged, this, [this] { update(); });
    }
    // Label, badge and accessible state are set on each call, but the fade starts only on a real
    // change. refresh() calls this for each card, and without the early return the fade would
    // restart every time.
    void setActive(bool active) {
        m_button->setLabel(active ? QStringLiteral("Applied") : QStringLiteral("Apply theme"));
        m_badge->setIcon(active ? QStringLiteral("check") : QStringLiteral("palette"));
        accessibility::setChecked(this, true, active);
        if (active == m_active) {
            return;
        }
        // Must come before m_active changes, because activeLevel() depends on it. For a fully
        // active card being switched off this stores 1, and the fade runs from 1 to 0; after the
        // assignment it would read 0 and the fade would be lost.
        m_from = activeLevel();
        m_active = active;
        m_motion->setValue(0.0);
        m_motion->forward();
    }
    [[nodiscard]] bool active() const { return m_active; }
    // 0 for the plain look, 1 for the active one (between the two while the change runs).
    [[nodiscard]] double activeLevel() const {
        const double to = m_active ? 1.0 : 0.0;
        // Interpolates from the level where the change began. If a card is switched off when it is
        // halfway in, m_from is 0.5 and the target 0, so at half the motion the level is 0.25 and
        // there is no jump.
        return m_from + (to - m_from) * m_motion->value();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // The base card is drawn first, so the translucent tint lies over its surface and the
        // child widgets are drawn on top.
        SectionCard::paintEvent(event);
        const double level = activeLevel();
        if (level <= 0.0) {
            return;
        }
        // The active card: an accent tint and a 1.5-pixel accent border.
        const QColor accent =
            page_text::readable(colors::argb(0xFFFF5A1F), design::palette().surfaceCard, 3.0);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor tint = accent;
        // Tint and border fade together: the tint reaches a tenth of full opacity and the border
        // becomes solid.
        tint.setAlphaF(static_cast<float>(0.10 * level));
        QColor border = accent;
        border.setAlphaF(static_cast<float>(level));
        painter.setPen(QPen(border, 1.5));
        painter.setBrush(tint);
        // Half of the 1.5-pixel pen falls outside the rectangle, so an inset of 0.75 keeps the
        // whole border inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        painter.drawRoundedRect(box, 24, 24);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        // Acts on release and only inside the card, so dragging off the card before letting go
        // cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_apply) {
            m_apply();
        }
        SectionCard::mouseReleaseEvent(event);
    }

private:
    ZeltoLiquidButton* m_button;
    KivoIconButton* m_badge;
    // The same action as the button's, for clicks on the rest of the card.
    std::function<void()> m_apply;
    FrameAnimation* m_motion;
    bool m_active = false;
    // The level at which the current fade began; it is not always 0 or 1, since a fade can be
    // reversed midway.
    double m_from = 0.0;
};

// The preset cards, laid out by the width they get: a grid from 620 pixels, else one row that scrolls
// sideways (starting at the reading side).
class PresetShelf final : public QScrollArea {
public:
    explicit PresetShelf(QWidget* parent) : QScrollArea(parent), m_inner(new QWidget(this)) {
        setObjectName(QStringLiteral("theme_preset_shelf"));
        setFrameShape(QFrame::NoFrame);
        viewport()->setAutoFillBackground(false);
        // relayout() makes the shelf as tall as its content, so there is nothing to scroll
        // vertically.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Any width is fine: the cards follow it (a grid would otherwise hold the window wide).
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setWidget(m_inner);
        m_inner->setAutoFillBackground(false);  // the panel shows through between the cards
        // Until cards arrive the shelf takes no height, which leaves the place to the loading
        // indicator.
        setFixedHeight(0);
    }
    // Takes over a new list of cards and places them. The previous cards are only forgotten here;
    // hiding and deleting them is up to the caller, as rebuildPresets() does.
    void setCards(QList<QWidget*> cards) {
        m_cards = std::move(cards);
        for (QWidget* card : m_cards) {
            card->setParent(m_inner);
            // setParent hides a widget, so each card has to be shown again after the move.
            card->show();
        }
        relayout();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        // relayout() sets the shelf's height and so can cause another resize event. This settles
        // because the layout is calculated from the width, which that height change leaves alone.
        relayout();
    }
    void changeEvent(QEvent* event) override {
        QScrollArea::changeEvent(event);
        if (event->type() == QEvent::LayoutDirectionChange) {
            // The cards are placed by hand, without a layout that would mirror them, so a change
            // of reading direction has to move them.
            relayout();
        }
    }

private:
    // Places the cards for the current width and then sizes the inner widget and the shelf around
    // them. It is run after a change of cards, size or reading direction, and starts from scratch
    // each time.
    void relayout() {
        using site_editor_rules::kPresetCardHeight;
        using site_editor_rules::kPresetCardSpacing;
        const site_editor_rules::PresetShelfLayout shelf = site_editor_rules::presetShelfLayout(width());
        const int count = static_cast<int>(m_cards.size());
        const int step = shelf.cardWidth + kPresetCardSpacing;
        // Rounds up to whole rows: 7 cards in 3 columns give (7 + 2) / 3 = 3 rows. With no cards
        // both branches give 0.
        const int rows = shelf.row ? (count > 0 ? 1 : 0) : (count + shelf.columns - 1) / shelf.columns;
        // Each step includes the gap after its card, so the last gap is taken off again. Without
        // cards that would be negative, hence the lower bound of 0; the height below works the
        // same way.
        const int innerWidth = shelf.row ? std::max(0, count * step - kPresetCardSpacing) : width();
        const int innerHeight =
            std::max(0, rows * (kPresetCardHeight + kPresetCardSpacing) - kPresetCardSpacing);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (int index = 0; index < count; ++index) {
            // In a grid the cards fill row by row: with 3 columns, index 4 lands in column 1 of
            // row 1, both counted from 0.
            const int column = shelf.row ? index : index % shelf.columns;
            const int rowIndex = shelf.row ? 0 : index / shelf.columns;
            const int x = column * step;
            m_cards[index]->setFixedSize(shelf.cardWidth, kPresetCardHeight);
            // For right-to-left reading the position is measured from the right edge, so the first
            // card, with x = 0, touches the right side of the inner widget.
            m_cards[index]->move(rtl ? innerWidth - x - shelf.cardWidth : x,
                                 rowIndex * (kPresetCardHeight + kPresetCardSpacing));
        }
        // The scroll area does not resize its widget on its own, so the inner size is set here. It
        // also decides how far the row can scroll.
        m_inner->setFixedSize(innerWidth, innerHeight);
        const bool scrolls = shelf.row && innerWidth > width();
        setHorizontalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        // When the row is wider than the shelf, the bar's height is added so that the bar sits
        // below the cards and does not cut into them.
        setFixedHeight(innerHeight + (scrolls ? horizontalScrollBar()->sizeHint().height() : 0));
    }

    QWidget* m_inner;
    // Kept in display order, since a card's index decides its place. Once reparented, the cards
    // belong to m_inner.
    QList<QWidget*> m_cards;
};

// The form over the design half of the drafts. The constructor builds the panels without reading
// the drafts, so the values shown are provisional until refresh() runs.
class DesignTab final : public SiteEditorTab {
public:
    DesignTab(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent)
        : SiteEditorTab(screen, state, parent) {
        setObjectName(QStringLiteral("site_editor_design_tab"));
        QVBoxLayout* column = nullptr;
        scrollingColumn(this, &column);
        QWidget* body = column->parentWidget();

        SectionCard* themes = panel({}, column, body);
        // A small line in the accent colour.
        QLabel* eyebrow = page_text::label(QStringLiteral("NEXT-GEN DESIGN"), page_text::Role::accent, themes);
        eyebrow->setObjectName(QStringLiteral("design_next_gen_eyebrow"));
        // The accent role supplies the colour and the small role the font, so the font is replaced
        // after the label is made.
        eyebrow->setFont(page_text::font(page_text::Role::small));
        themes->addWidget(eyebrow);
        themes->addWidget(
            page_text::label(QStringLiteral("Next-gen themes"), page_text::Role::heading, themes));
        themes->addWidget(page_text::label(
            QStringLiteral("Start with an art-directed system, then fine-tune every detail below."),
            page_text::Role::secondary, themes, true));
        m_presetsLoading = new ZeltoActivityIndicator(std::nullopt, themes);
        themes->body()->addWidget(m_presetsLoading, 0, Qt::AlignHCenter);
        m_presetShelf = new PresetShelf(themes);
        themes->addWidget(m_presetShelf);
        m_aiTheme = page_buttons::secondary(QStringLiteral("Generate AI Theme"),
                                            QStringLiteral("site_editor_ai_theme_action"), themes);
        m_aiTheme->setOutlineLook(true);
        m_aiTheme->setIcon(QStringLiteral("auto_awesome"));
        // The returned task is dropped on purpose: a QCoro task starts at once and goes on without
        // its handle. The screen goes in as a QPointer because it may be closed before the task
        // ends.
        m_aiTheme->setSyncAction([this] { (void)runAiTheme(QPointer<ZeltoSitesEditorScreen>(m_screen)); });
        themes->addWidget(m_aiTheme);

        SectionCard* brand = panel(QStringLiteral("Brand color"), column, body);
        auto* swatches = new QHBoxLayout;
        for (const char* hex :
             {"#FF5200", "#C79A3B", "#0F9D74", "#2563EB", "#1E3A5F", "#C0392B", "#7C3AED", "#0E7490"}) {
            auto* swatch = new ColorSwatch(QString::fromLatin1(hex), brand);
            // Adding 1 skips the number sign, so the name reads "brand_color_FF5200".
            swatch->setObjectName(QStringLiteral("brand_color_") + QString::fromLatin1(hex + 1));
            // The colour is copied into the slot. The inner lambda refers to that copy, so it has
            // to run before editDesign returns; the other edit lambdas that capture by reference
            // rely on the same.
            connect(swatch, &TapControl::tapped, this, [this, value = swatch->hex()] {
                m_state.editDesign([&value](SiteEditorDrafts& d) { d.primary = value; });
            });
            m_swatches.append(swatch);
            swatches->addWidget(swatch);
        }
        swatches->addStretch();
        brand->body()->addLayout(swatches);

        SectionCard* background = panel(QStringLiteral("Background style"), column, body);
        // The chip values are background colours, which serve as dot colour, object name and key
        // into the table in chooseBackground(). A new chip therefore needs a row there with the
        // same spelling.
        m_background = new ChipRow(
            QStringLiteral("background_style"),
            {{"#0B0A1A", "Dark glass"},
             {"#FFFFFF", "Clean light"},
             {"#14110B", "Luxury gold"},
             {"#FAFAF8", "Minimal"},
             {"#101418", "Bold night"}},
            [this](const QString& value) { chooseBackground(value); }, background, true);
        background->addWidget(m_background);

        SectionCard* typography = panel(QStringLiteral("Typography"), column, body);
        m_heading = fontChoice(QStringLiteral("Heading font"),
                               {QStringLiteral("Playfair Display"), QStringLiteral("Manrope"),
                                QStringLiteral("DM Serif Display"), QStringLiteral("Cormorant Garamond"),
                                QStringLiteral("Inter")},
                               true, typography);
        m_body = fontChoice(QStringLiteral("Body font"), {QStringLiteral("Inter"), QStringLiteral("Manrope")},
                            false, typography);

        SectionCard* buttons = panel(QStringLiteral("Buttons & corners"), column, body);
        m_buttonStyle = new ZsFilterChips(
            {QStringLiteral("solid"), QStringLiteral("outline"), QStringLiteral("pill")}, {},
            [this](const QString& v) {
                m_state.editDesign([&v](SiteEditorDrafts& d) { d.buttonStyle = v; });
            },
            {{QStringLiteral("solid"), QStringLiteral("Solid")},
             {QStringLiteral("outline"), QStringLiteral("Outline")},
             {QStringLiteral("pill"), QStringLiteral("Pill")}},
            buttons);
        m_buttonStyle->setObjectName(QStringLiteral("button_style"));
        // Must follow setObjectName, because nameChips() reads the row's name to decide which
        // values it holds.
        nameChips(m_buttonStyle);
        buttons->addWidget(m_buttonStyle);
        m_radius = new KivoSliderRow(
            QStringLiteral("Corner radius"), 0, 40, 20,
            [](double value) { return QStringLiteral("Corner radius · %1px").arg(qRound(value)); }, buttons);
        m_radius->setObjectName(QStringLiteral("corner_radius"));
        // Moving the slider sets the radius (each step), and so does letting it go.
        for (auto signal : {&KivoSliderRow::dragged, &KivoSliderRow::released}) {
            connect(m_radius, signal, this, [this](double value) {
                // The draft holds whole pixels while the slider reports fractions. A move from
                // 12.4 to 12.3 rounds to 12 both times and makes no edit, nor does a release at
                // the value of the last drag.
                if (m_state.drafts().radius != qRound(value)) {
                    m_state.editDesign([value](SiteEditorDrafts& d) { d.radius = qRound(value); });
                }
            });
        }
        buttons->addWidget(m_radius);

        SectionCard* spacing = panel(QStringLiteral("Section spacing"), column, body);
        m_density = new ZsFilterChips(
            {QStringLiteral("compact"), QStringLiteral("comfortable"), QStringLiteral("spacious")}, {},
            [this](const QString& v) { m_state.editDesign([&v](SiteEditorDrafts& d) { d.density = v; }); },
            {{QStringLiteral("compact"), QStringLiteral("Compact")},
             {QStringLiteral("comfortable"), QStringLiteral("Comfortable")},
             {QStringLiteral("spacious"), QStringLiteral("Spacious")}},
            spacing);
        m_density->setObjectName(QStringLiteral("density"));
        nameChips(m_density);
        spacing->addWidget(m_density);

        SectionCard* header = panel(QStringLiteral("Header & menu"), column, body);
        m_showHeader = navSwitch(QStringLiteral("Show header"), &SiteEditorDrafts::showHeader, header);
        // Holds the settings that matter only when there is a header, so refresh() can hide them
        // with one call.
        m_headerDetails = new QWidget(header);
        // The layout has to exist before the switches below are made, because navSwitch() adds its
        // row to the parent's layout.
        auto* details = new QVBoxLayout(m_headerDetails);
        details->setContentsMargins(0, 0, 0, 0);
        details->setSpacing(8);
        header->addWidget(m_headerDetails);
        m_showMenu =
            navSwitch(QStringLiteral("Show menu links"), &SiteEditorDrafts::showMenu, m_headerDetails);
        m_sticky = navSwitch(QStringLiteral("Sticky header"), &SiteEditorDrafts::sticky, m_headerDetails);
        m_showLogo =
            navSwitch(QStringLiteral("Show logo / brand name"), &SiteEditorDrafts::showLogo, m_headerDetails);
        m_switcher = navSwitch(QStringLiteral("Show language switcher"),
                               &SiteEditorDrafts::showLanguageSwitcher, m_headerDetails);
        details->addWidget(
            page_text::label(QStringLiteral("Header style"), page_text::Role::label, m_headerDetails));
        m_style = new ChipRow(
            QStringLiteral("header_style"),
            {{"glass", "Glass"},
             {"solid", "Solid"},
             {"transparent", "Transparent"},
             {"minimal", "Minimal"},
             {"hidden", "Hidden"}},
            [this](const QString& v) { m_state.editDesign([&v](SiteEditorDrafts& d) { d.style = v; }); },
            m_headerDetails);
        details->addWidget(m_style);
        details->addWidget(
            page_text::label(QStringLiteral("Menu alignment"), page_text::Role::label, m_headerDetails));
        m_alignment = new ChipRow(
            QStringLiteral("menu_alignment"), {{"left", "Left"}, {"center", "Center"}, {"right", "Right"}},
            [this](const QString& v) { m_state.editDesign([&v](SiteEditorDrafts& d) { d.alignment = v; }); },
            m_headerDetails);
        details->addWidget(m_alignment);
        m_showCta = navSwitch(QStringLiteral("Show CTA button"), &SiteEditorDrafts::showCta, m_headerDetails);
        m_ctaLabel = boundField(
            QStringLiteral("CTA label"), QStringLiteral("cta_label"), m_headerDetails,
            [this](const QString& t) { m_state.editDesign([&t](SiteEditorDrafts& d) { d.ctaLabel = t; }); });
        m_ctaLabel->lineEdit()->setMaxLength(80);
        m_ctaLabel->lineEdit()->setPlaceholderText(QStringLiteral("Book a viewing"));
        details->addWidget(m_ctaLabel);
        m_ctaUrl = boundField(
            QStringLiteral("CTA link"), QStringLiteral("cta_url"), m_headerDetails,
            [this](const QString& t) { m_state.editDesign([&t](SiteEditorDrafts& d) { d.ctaUrl = t; }); });
        m_ctaUrl->lineEdit()->setPlaceholderText(QStringLiteral("https://wa.me/971501234567 or #contact"));
        // A hint for on-screen keyboards only; it does not stop other text. What the state has to
        // say about the link arrives through ctaLinkMessage() in refresh().
        m_ctaUrl->lineEdit()->setInputMethodHints(Qt::ImhUrlCharactersOnly);
        details->addWidget(m_ctaUrl);

        m_save = page_buttons::primary(DesignContext::instance().copy(QStringLiteral("Save design")),
                                       QStringLiteral("site_editor_save_design"), body);
        m_save->setIcon(QStringLiteral("palette"));
        // Saving is asynchronous and its task is not awaited here. Its progress shows through the
        // state, which refresh() reads for the button.
        m_save->setSyncAction([this] { (void)m_state.saveDesign(); });
        column->addWidget(m_save);
        column->addStretch();
    }

    // Copies the drafts and the state's flags into the controls. It may run after any keystroke,
    // so it reuses the widgets and leaves text that already matches alone.
    void refresh() override {
        const SiteEditorDrafts& d = m_state.drafts();
        // Comes first, so that the loop below marks the cards of the current preset list.
        rebuildPresets();
        const std::optional<QString> active = m_state.activeThemePresetKey();
        for (auto it = m_presetCards.cbegin(); it != m_presetCards.cend(); ++it) {
            // Without an active key no card is marked; with one, only the card stored under that
            // key.
            it.value()->setActive(active && *active == it.key());
        }
        m_presetsLoading->setVisible(m_state.themePresets().isEmpty());
        m_aiTheme->setButtonEnabled(!m_state.busy());
        m_aiTheme->setBusyShown(m_state.busy());
        m_aiTheme->setLabel(m_state.busy() ? QStringLiteral("Generating your theme...")
                                           : QStringLiteral("Generate AI Theme"));
        for (ColorSwatch* swatch : m_swatches) {
            // The comparison ignores case, so a draft holding "#ff5200" still marks its swatch. A
            // colour outside the eight marks none.
            swatch->setChosen(swatch->hex().compare(d.primary, Qt::CaseInsensitive) == 0);
        }
        m_background->select(d.background, true);
        showFont(m_heading, d.fontHeading, QStringLiteral("Playfair Display"));
        showFont(m_body, d.fontBody, QStringLiteral("Inter"));
        m_buttonStyle->setSelected(d.buttonStyle);
        m_radius->setShownValue(d.radius);
        m_density->setSelected(d.density);
        m_showHeader->setValue(d.showHeader);
        // Hiding the details leaves their drafts untouched, so switching the header on again
        // brings the earlier choices back.
        m_headerDetails->setVisible(d.showHeader);
        m_showMenu->setValue(d.showMenu);
        m_sticky->setValue(d.sticky);
        m_showLogo->setValue(d.showLogo);
        m_switcher->setValue(d.showLanguageSwitcher);
        // The switcher row needs a loaded site with two languages. The site is tested first
        // because it may not be there yet.
        m_switcher->setVisible(m_state.site() && m_state.site()->isBilingual());
        m_style->select(d.style);
        m_alignment->select(d.alignment);
        m_showCta->setValue(d.showCta);
        m_ctaLabel->setVisible(d.showCta);
        m_ctaUrl->setVisible(d.showCta);
        setIfDifferent(m_ctaLabel, d.ctaLabel);
        setIfDifferent(m_ctaUrl, d.ctaUrl);
        // An empty message clears the error under the field; anything else is shown in the current
        // language.
        m_ctaUrl->setError(m_state.ctaLinkMessage().isEmpty() ? QString() : DesignContext::instance().copy(m_state.ctaLinkMessage()));
        // Saving needs a difference from the saved design and no other work in progress, which
        // also blocks a second press during a save.
        m_save->setButtonEnabled(!m_state.busy() && m_state.designChanged());
    }

private:
    // Turns one tapped colour into four draft values, so that mode, background, surface and text
    // change together. "#14110B" sets dark mode with surface "#221C12" and text "#F5EFE3". A value
    // without a row changes nothing.
    void chooseBackground(const QString& background) {
        struct Row {
            const char* mode;
            const char* background;
            const char* surface;
            const char* text;
        };
        static const Row rows[] = {{"dark", "#0B0A1A", "#16152B", "#F4F4F8"},
                                   {"light", "#FFFFFF", "#F4F4F5", "#111827"},
                                   {"dark", "#14110B", "#221C12", "#F5EFE3"},
                                   {"light", "#FAFAF8", "#FFFFFF", "#1A1A1A"},
                                   {"dark", "#101418", "#1A2129", "#EDF2F7"}};
        for (const Row& row : rows) {
            // An exact comparison is enough, because the value comes from the chips, which use the
            // same spelling.
            if (background == QLatin1String(row.background)) {
                // One edit covers all four values, so the state does not see a half-changed
                // palette between them.
                m_state.editDesign([&row](SiteEditorDrafts& d) {
                    d.mode = QString::fromLatin1(row.mode);
                    d.background = QString::fromLatin1(row.background);
                    d.surface = QString::fromLatin1(row.surface);
                    d.text = QString::fromLatin1(row.text);
                });
            }
        }
    }

    // Builds a dropdown whose entries use the font's name as both text and value, so the draft
    // stores the name itself. The first font is the provisional choice until refresh() and the
    // list must not be empty.
    GlassDropdownField* fontChoice(const QString& label, const QStringList& fonts, bool heading,
                                   SectionCard* into) {
        QList<GlassDropdownField::Item> items;
        for (const QString& font : fonts) {
            items.append({font, font});
        }
        auto* field = new GlassDropdownField(label, items, QVariant(fonts.first()), 1.0, into);
        field->setObjectName(heading ? QStringLiteral("heading_font") : QStringLiteral("body_font"));
        field->setOnChanged([this, heading](const QVariant& value) {
            const QString font = value.toString();
            // An empty value means no real choice, so the draft keeps its font.
            if (font.isEmpty()) {
                return;
            }
            // The conditional yields a reference to one of the two members, so a single assignment
            // serves both dropdowns.
            m_state.editDesign(
                [heading, &font](SiteEditorDrafts& d) { (heading ? d.fontHeading : d.fontBody) = font; });
        });
        into->addWidget(field);
        return field;
    }

    // The chips named as the row names its own ("density_compact"), for scripts and tests.
    static void nameChips(ZsFilterChips* chips) {
        // The names are matched to the chips by position, so each list must keep the order given
        // to the constructor. Any row not called "density" is treated as the button styles.
        const QStringList values = chips->objectName() == QLatin1String("density")
                                       ? QStringList{QStringLiteral("compact"), QStringLiteral("comfortable"),
                                                     QStringLiteral("spacious")}
                                       : QStringList{QStringLiteral("solid"), QStringLiteral("outline"),
                                                     QStringLiteral("pill")};
        const QList<SelectChip*> shown = chips->chips();
        // Both lengths are checked, so a mismatch leaves some chips unnamed and does not read past
        // the end.
        for (int i = 0; i < shown.size() && i < values.size(); ++i) {
            shown[i]->setObjectName(chips->objectName() + u'_' + values[i]);
        }
    }

    // Shows a draft's font in its dropdown. A font missing from the list shows the fallback entry,
    // but only on screen: the draft keeps its value until the user picks something.
    static void showFont(GlassDropdownField* field, const QString& font, const QString& fallback) {
        QComboBox* combo = field->comboBox();
        int index = combo->findData(font);
        if (index < 0) {
            index = combo->findData(fallback);
        }
        if (combo->currentIndex() != index) {
            // With signals blocked, moving the index is not mistaken for a user's choice, which
            // would write the fallback into the draft.
            const QSignalBlocker blocker(combo);
            combo->setCurrentIndex(index);
        }
    }

    // Makes a switch tied to one boolean of the drafts. The member pointer says which one, so a
    // single slot body serves all the switches.
    KivoSwitchRow* navSwitch(const QString& label, bool SiteEditorDrafts::*draft, QWidget* parent) {
        // A section card takes rows in its body layout and a plain widget in its own layout. The
        // cast gives both branches the same type. A plain parent must already have a layout.
        auto* into = qobject_cast<SectionCard*>(parent) != nullptr
                         ? static_cast<QLayout*>(qobject_cast<SectionCard*>(parent)->body())
                         : parent->layout();
        auto* row = new KivoSwitchRow(label, {}, {}, parent);
        row->setObjectName(QStringLiteral("nav_switch_") + label);
        connect(row, &KivoSwitchRow::toggled, this, [this, draft](bool value) {
            m_state.editDesign([draft, value](SiteEditorDrafts& d) { d.*draft = value; });
        });
        into->addWidget(row);
        return row;
    }

    // Recreates the cards only when the preset keys or their order changed. Only the keys are
    // compared, so an ordinary refresh keeps the cards along with their running fades and scroll
    // position.
    void rebuildPresets() {
        QStringList keys;
        for (const ZeltoSiteThemePreset& preset : m_state.themePresets()) {
            keys.append(preset.key);
        }
        if (keys == m_presetKeys) {
            return;
        }
        m_presetKeys = keys;
        for (ThemePresetCard* card : std::as_const(m_presetCards)) {
            // Deletion waits for the event loop, so the old card is hidden now and does not show
            // among the new ones.
            card->hide();
            // Deferred because a card may still be inside its own click handler when applying a
            // preset leads back here.
            card->deleteLater();
        }
        m_presetCards.clear();
        QList<QWidget*> cards;
        for (const ZeltoSiteThemePreset& preset : m_state.themePresets()) {
            // The action holds its own copy of the preset, so it does not depend on the state's
            // list staying as it is. The shelf is only the first parent; setCards() moves the card
            // inside.
            auto* card = new ThemePresetCard(
                preset, [this, preset] { m_state.applyThemePreset(preset); }, m_presetShelf);
            m_presetCards.insert(preset.key, card);
            cards.append(card);
        }
        m_presetShelf->setCards(cards);
    }

    ZeltoActivityIndicator* m_presetsLoading;
    PresetShelf* m_presetShelf;
    // The keys the present cards were built from, in order; rebuildPresets() compares against
    // them.
    QStringList m_presetKeys;
    // Finds a card by its preset's key for marking the active one. The display order is kept in
    // the shelf, since a hash has none.
    QHash<QString, ThemePresetCard*> m_presetCards;
    ZeltoLiquidButton* m_aiTheme;
    QList<ColorSwatch*> m_swatches;
    ChipRow* m_background;
    GlassDropdownField* m_heading;
    GlassDropdownField* m_body;
    ZsFilterChips* m_buttonStyle;
    KivoSliderRow* m_radius;
    ZsFilterChips* m_density;
    KivoSwitchRow* m_showHeader;
    QWidget* m_headerDetails;
    KivoSwitchRow* m_showMenu;
    KivoSwitchRow* m_sticky;
    KivoSwitchRow* m_showLogo;
    KivoSwitchRow* m_switcher;
    ChipRow* m_style;
    ChipRow* m_alignment;
    KivoSwitchRow* m_showCta;
    GlassTextField* m_ctaLabel;
    GlassTextField* m_ctaUrl;
    ZeltoLiquidButton* m_save;
};

// The blue of a search result's title, readable on the card in either theme.
QColor searchBlue() {
    const KivoPalette& palette = design::palette();
    // The card's lightness decides, not a theme flag: above one half it is taken as light and gets
    // the deep blue, otherwise the pale one. The result is then adjusted against that same card
    // colour.
    const QColor blue = palette.surfaceCard.lightnessF() > 0.5 ? QColor(0x1A, 0x0D, 0xAB) : QColor(0x8A, 0xB4, 0xF8);
    return page_text::readable(blue, palette.surfaceCard, 4.5);
}

// The form over the SEO half of the drafts, with a preview that follows the English title and
// description as they are edited. The Arabic fields are always built, and refresh() shows them
// only for a site in two languages.
class SeoTab final : public SiteEditorTab {
public:
    SeoTab(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent)
        : SiteEditorTab(screen, state, parent) {
        setObjectName(QStringLiteral("site_editor_seo_tab"));
        QVBoxLayout* column = nullptr;
        scrollingColumn(this, &column);
        QWidget* body = column->parentWidget();

        SectionCard* preview = panel({}, column, body);
        preview->setObjectName(QStringLiteral("seo_preview"));
        preview->addWidget(
            page_text::label(QStringLiteral("SEARCH PREVIEW"), page_text::Role::small, preview));
        // Styled like a search result: a blue title and a green address.
        m_previewTitle = page_text::label({}, page_text::Role::strong, preview);
        m_previewTitle->setObjectName(QStringLiteral("seo_preview_title"));
        // An ignored width hint keeps a long title from forcing the panel, and with it the window,
        // to grow.
        m_previewTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // A live theme switch takes the title to the new theme's blue.
        connect(&DesignContext::instance(), &DesignContext::changed, m_previewTitle,
                [title = m_previewTitle] { page_text::setColor(title, searchBlue()); });
        preview->addWidget(m_previewTitle);
        m_previewPath = page_text::label({}, page_text::Role::success, preview);
        preview->addWidget(m_previewPath);
        m_previewDescription = page_text::clamped({}, page_text::Role::secondary, 2, preview);
        m_previewDescription->setObjectName(QStringLiteral("seo_preview_description"));
        preview->addWidget(m_previewDescription);

        SectionCard* fields = panel({}, column, body);
        m_titleEn = boundField(
            QStringLiteral("SEO title"), QStringLiteral("seo_title_en"), fields,
            [this](const QString& t) { m_state.editSeo([&t](SiteEditorDrafts& d) { d.seoTitleEn = t; }); });
        fields->addWidget(m_titleEn);
        m_titleCount = page_text::label({}, page_text::Role::small, fields);
        fields->addWidget(m_titleCount);
        m_titleAr = boundField(
            QStringLiteral("SEO title (Arabic)"), QStringLiteral("seo_title_ar"), fields,
            [this](const QString& t) { m_state.editSeo([&t](SiteEditorDrafts& d) { d.seoTitleAr = t; }); },
            true);
        fields->addWidget(m_titleAr);
        // This label is made empty because its wording depends on the site's languages, which
        // refresh() knows.
        m_descriptionEnLabel = page_text::label({}, page_text::Role::label, fields);
        fields->addWidget(m_descriptionEnLabel);
        m_descriptionEn =
            boundNotes(QStringLiteral("Meta description"), QStringLiteral("seo_description_en"), fields,
                       [this](const QString& t) {
                           m_state.editSeo([&t](SiteEditorDrafts& d) { d.seoDescriptionEn = t; });
                       });
        fields->addWidget(m_descriptionEn);
        m_descriptionCount = page_text::label({}, page_text::Role::small, fields);
        fields->addWidget(m_descriptionCount);
        m_descriptionArLabel =
            page_text::label(QStringLiteral("Meta description (Arabic)"), page_text::Role::label, fields);
        fields->addWidget(m_descriptionArLabel);
        m_descriptionAr = boundNotes(
            QStringLiteral("Meta description (Arabic)"), QStringLiteral("seo_description_ar"), fields,
            [this](const QString& t) {
                m_state.editSeo([&t](SiteEditorDrafts& d) { d.seoDescriptionAr = t; });
            },
            true);
        fields->addWidget(m_descriptionAr);
        m_keywords = boundField(
            QStringLiteral("Keywords"), QStringLiteral("seo_keywords"), fields,
            [this](const QString& t) { m_state.editSeo([&t](SiteEditorDrafts& d) { d.keywords = t; }); });
        fields->addWidget(m_keywords);
        fields->addWidget(
            page_text::label(QStringLiteral("Comma-separated, up to 20"), page_text::Role::small, fields));

        SectionCard* share = panel(QStringLiteral("Social share image (OpenGraph)"), column, body);
        auto* pictureHolder = new QWidget(share);
        auto* pictureColumn = new QVBoxLayout(pictureHolder);
        pictureColumn->setContentsMargins(0, 0, 0, 0);
        // The preview works inside the layout it is given, so that layout is set up on its holder
        // first.
        m_preview = std::make_unique<site_image_upload::ImagePreview>(pictureColumn, 120);
        share->addWidget(pictureHolder);
        auto* row = new QHBoxLayout;
        m_image = boundField(
            QStringLiteral("Image URL"), QStringLiteral("seo_og_image"), share,
            [this](const QString& t) { m_state.editSeo([&t](SiteEditorDrafts& d) { d.ogImage = t; }); });
        m_image->lineEdit()->setPlaceholderText(QStringLiteral("https://…"));
        row->addWidget(m_image, 1);
        m_upload =
            new KivoIconButton(QStringLiteral("upload"), QStringLiteral("Upload image"), 40, 22, share);
        m_upload->setObjectName(QStringLiteral("seo_upload_image"));
        // The small loader in place of the icon while the share image uploads.
        m_uploadLoader = new KivoLoader(16, m_upload);
        // Centres the 16-pixel loader in the 40-pixel button: (40 - 16) / 2 = 12.
        m_uploadLoader->move(12, 12);
        m_uploadLoader->hide();
        // The upload runs on its own after the tap. Its progress and any message come back through
        // the state in refresh().
        connect(m_upload, &TapControl::tapped, this, [this] { (void)m_state.uploadOgImage(); });
        row->addWidget(m_upload);
        share->body()->addLayout(row);

        m_save = page_buttons::primary(DesignContext::instance().copy(QStringLiteral("Save SEO")),
                                       QStringLiteral("site_editor_save_seo"), body);
        m_save->setIcon(QStringLiteral("search"));
        m_save->setSyncAction([this] { (void)m_state.saveSeo(); });
        column->addWidget(m_save);
        column->addWidget(page_text::label(
            QStringLiteral("Tip: per-page SEO titles live in the Pages tab — edit any page to set them."),
            page_text::Role::caption, body, true));
        column->addStretch();
    }

    void refresh() override {
        const std::optional<ZeltoSiteDetail>& site = m_state.site();
        // The preview's name and the language choice come from the site, so nothing is filled in
        // until it has loaded.
        if (!site) {
            return;
        }
        const SiteEditorDrafts& d = m_state.drafts();
        const bool both = site->isBilingual();
        // Trimming serves the preview alone: a title of only spaces falls back to the site's name,
        // while the draft and its field keep the spaces.
        const QString title = d.seoTitleEn.trimmed();
        const QString description = d.seoDescriptionEn.trimmed();
        page_text::setText(m_previewTitle, title.isEmpty() ? site->name : title);
        page_text::setColor(m_previewTitle, searchBlue());
        page_text::setText(m_previewPath, m_state.sitePath());
        m_previewDescription->setText(
            description.isEmpty()
                ? QStringLiteral("Add a meta description to control how your site appears in search results.")
                : description);
        // The language is named only when there is a second one to tell it from.
        setLabel(m_titleEn, both ? QStringLiteral("SEO title (English)") : QStringLiteral("SEO title"));
        page_text::setText(m_descriptionEnLabel, both ? QStringLiteral("Meta description (English)")
                                                      : QStringLiteral("Meta description"));
        // Taken from the label after its text was set above, so the spoken name matches the
        // visible one.
        m_descriptionEn->setAccessibleName(m_descriptionEnLabel->text());
        // Hidden fields are still filled from the drafts below, so they are current as soon as
        // they are shown.
        m_titleAr->setVisible(both);
        m_descriptionArLabel->setVisible(both);
        m_descriptionAr->setVisible(both);
        setIfDifferent(m_titleEn, d.seoTitleEn);
        setIfDifferent(m_titleAr, d.seoTitleAr);
        setIfDifferent(m_descriptionEn, d.seoDescriptionEn);
        setIfDifferent(m_descriptionAr, d.seoDescriptionAr);
        setIfDifferent(m_keywords, d.keywords);
        setIfDifferent(m_image, d.ogImage);
        // Counts the untrimmed draft in UTF-16 units, so spaces count and most emoji count as two.
        // The figure is advice: nothing here cuts or refuses a longer title.
        page_text::setText(m_titleCount, QStringLiteral("%1/60 recommended").arg(d.seoTitleEn.size()));
        page_text::setText(m_descriptionCount,
                           QStringLiteral("%1/160 recommended").arg(d.seoDescriptionEn.size()));
        m_image->setError(m_state.shareImageMessage().isEmpty() ? QString()
                                                                : DesignContext::instance().copy(m_state.shareImageMessage()));
        // The picture follows the address as it is typed, loaded or uploaded.
        m_preview->show(d.ogImage);
        // A disabled button keeps a second upload from being started while one is running.
        m_upload->setEnabled(!m_state.shareImageUploading());
        // The icon is cleared during the upload because the loader lies over the same spot.
        m_upload->setIcon(m_state.shareImageUploading() ? QString() : QStringLiteral("upload"));
        m_uploadLoader->setVisible(m_state.shareImageUploading());
        m_save->setButtonEnabled(!m_state.busy() && m_state.seoChanged());
    }

private:
    // Changes the wording of a text field after it was built. It looks up the first QLabel inside
    // the field and takes that for the visible label; if there is none, only the accessible name
    // changes.
    static void setLabel(GlassTextField* field, const QString& label) {
        field->lineEdit()->setAccessibleName(label);
        if (auto* shown = field->findChild<QLabel*>(); shown != nullptr && shown->text() != label) {
            page_text::setText(shown, label);
        }
    }

    QLabel* m_previewTitle;
    QLabel* m_previewPath;
    ClampedText* m_previewDescription;
    GlassTextField* m_titleEn;
    QLabel* m_titleCount;
    GlassTextField* m_titleAr;
    QLabel* m_descriptionEnLabel;
    QPlainTextEdit* m_descriptionEn;
    QLabel* m_descriptionCount;
    QLabel* m_descriptionArLabel;
    QPlainTextEdit* m_descriptionAr;
    GlassTextField* m_keywords;
    GlassTextField* m_image;
    KivoLoader* m_uploadLoader = nullptr;
    KivoIconButton* m_upload;
    // Held by a smart pointer, so it is destroyed with the tab, while the raw pointers around it
    // refer to widgets owned by their Qt parents.
    std::unique_ptr<site_image_upload::ImagePreview> m_preview;
    ZeltoLiquidButton* m_save;
};

}  // namespace

namespace site_editor_tabs {

// The parent widget owns the returned tab, as Qt does for any child. The caller sees only the
// SiteEditorTab interface and fills the controls through refresh(). The same holds for seo()
// below.
SiteEditorTab* design(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent) {
    return new DesignTab(screen, state, parent);
}

SiteEditorTab* seo(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent) {
    return new SeoTab(screen, state, parent);
}

}  // namespace site_editor_tabs
