/*
 * Shows a questionnaire one step at a time and writes the answers straight into the
 * YevoV2BriefState it creates. The constructor connects that state's signals, and `changed` runs
 * rebuild(), which empties the column and builds the progress panel, question, answer controls and
 * buttons again from the state. Text fields, chips and colours write into the answers without a
 * signal, while the account and platform tiles, the step buttons, a save and an upload lead to
 * one. Choice tiles and the progress bar take their values at construction, so a new choice shows
 * only through a rebuild.
 */
#include "screens/zelto_media/v2/yevo_v2_brief_page.h"

#include "kivo/content/cached_image.h"
#include "screens/zelto_media/v2/yevo_v2_kit_rules.h"
#include "screens/zelto_media/v2/yevo_v2_ui.h"

#include "components/media/yevo_chip_input.h"
#include "components/media/yevo_color_picker.h"
#include "kivo/content/cached_image.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "models/social/yevo_brand_colors.h"
#include "models/social/yevo_v2_models.h"
#include "networks/configs.h"
#include "networks/social/media_image_fetch.h"
#include "screens/zelto_media/media_hub_kit.h"
#include "screens/zelto_media/yevo_widgets.h"
#include "shell/module_gates/module_gate_views.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>

#include <memory>

namespace {

// A field of `lines` lines bound to one answer text, at most `maxLength` characters.
YevoV2Field* briefField(QString* target, const QString& hint, int lines, int maxLength, QWidget* parent) {
    // The field writes through a raw pointer when it reports text, so `target` has to outlive it.
    // The callers below pass members of the state's own answers, which stay in place across
    // rebuilds. No signal follows the write, so the field being typed in is not replaced under the
    // user.
    return new YevoV2Field(hint, *target, lines, maxLength, [target](const QString& text) { *target = text; }, parent);
}

// A choice card: its icon over its label; chosen, tinted and edged in the accent with the label at full
// strength, else a faint fill and edge with the label dimmed. Labels as written.
class BriefChoiceTile final : public TapControl {
public:
    // The selection is fixed here and has no setter. A tap only runs the connected handler; the
    // tile looks chosen once rebuild() has made a new one from the changed answers.
    BriefChoiceTile(const QString& label, const QString& icon, bool selected, QWidget* parent)
        : TapControl(parent, 0.98), m_label(label), m_icon(icon), m_selected(selected) {
        // On screen the choice shows only through colour and edge width, so the role and checked
        // state are what tell a screen reader which tile is chosen.
        accessibility::setRole(this, QAccessible::RadioButton);
        accessibility::setChecked(this, true, selected);
        setAccessibleName(label);
        setFocusRingRadius(16);
        setMinimumHeight(84);
        // A Fixed policy takes the height from sizeHint(), so the 84 there and the minimum of 84
        // above must change together. The expanding width lets two tiles in one row share the
        // space.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override { return {160, 84}; }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& palette = design::palette();
        const QColor accent = QColor::fromRgba(yevo_v2_kit::kAccent);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen is centred on the outline, so the 1.6 edge reaches 0.8 outwards. The 0.7 inset
        // keeps nearly all of it inside the widget; with no inset the outer half would be clipped.
        const QRectF box = QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7);
        // The tint is laid over the card colour first, because the contrast checks below need the
        // colour that is really behind the icon and label, not a translucent one.
        const QColor face = m_selected ? text_contrast::over(colors::withOpacity(accent, 0.14), palette.surfaceCard)
                                       : text_contrast::over(colors::withOpacity(palette.textPrimary, 0.04), palette.surfaceCard);
        painter.setPen(QPen(m_selected ? text_contrast::atLeast(accent, {face}, 3.0) : palette.divider, m_selected ? 1.6 : 1.0));
        painter.setBrush(face);
        painter.drawRoundedRect(box, 16, 16);
        const QColor ink = m_selected ? text_contrast::atLeast(accent, {face}, 3.0)
                                      : text_contrast::atLeast(palette.textSecondary, {face}, 3.0);
        app_icons::paint(painter, QRectF(box.center().x() - 12, box.top() + 14, 24, 24), m_icon, ink);
        QFont font = page_text::font(page_text::Role::strong);
        painter.setFont(font);
        // The label is held to a contrast of 4.5 against the face and the icon to 3.0, the WCAG
        // ratios for normal text and for graphics. A chosen label uses the primary text colour as
        // it is.
        painter.setPen(m_selected ? palette.textPrimary : text_contrast::atLeast(palette.textSecondary, {face}, 4.5));
        // For a 160 × 84 tile the box is 158.6 × 82.6, so this line is 142.6 wide and 28.6 high.
        // The icon ends 38 below the box top (14 + 24) and the text starts at 46, which leaves a
        // gap of 8. A label wider than 142 is cut with an ellipsis, never wrapped.
        const QRectF line(box.left() + 8, box.top() + 46, box.width() - 16, box.height() - 54);
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(m_label, Qt::ElideRight, static_cast<int>(line.width())));
    }

private:
    QString m_label;
    QString m_icon;
    bool m_selected;
};

// How far through the questions: a rounded bar filled in the accent to `value` (0 … 1).
class BriefProgressBar final : public QWidget {
public:
    // The clamp keeps both the fill and the spoken percentage within 0 to 100. On step index 6
    // rebuild() passes 7 / 14 = 0.5, so the accessible name becomes "50%".
    BriefProgressBar(double value, QWidget* parent) : QWidget(parent), m_value(std::clamp(value, 0.0, 1.0)) {
        setFixedHeight(6);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        accessibility::setRole(this, QAccessible::ProgressBar);
        setAccessibleName(QString::number(qRound(m_value * 100)) + QLatin1Char('%'));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF track = QRectF(rect());
        p.setPen(Qt::NoPen);
        p.setBrush(colors::withOpacity(design::palette().textPrimary, 0.10));
        p.drawRoundedRect(track, 3, 3);
        // The fill is the track with its width scaled: 300 wide at 0.5 gives 150. It keeps the
        // track's left edge, so in a right-to-left layout it is moved to end at the right edge and
        // grows from there.
        QRectF filled = track;
        filled.setWidth(track.width() * m_value);
        if (layoutDirection() == Qt::RightToLeft) {
            filled.moveRight(track.right());
        }
        p.setBrush(text_contrast::atLeast(QColor::fromRgba(yevo_v2_kit::kAccent), {design::palette().surfaceCard}, 3.0));
        p.drawRoundedRect(filled, 3, 3);
    }

private:
    double m_value;
};

// The question's avatar: a small square in a left-to-right gradient of the brand palette, with a sparkle.
class BriefAvatar final : public QWidget {
public:
    BriefAvatar(QList<std::uint32_t> palette, QWidget* parent) : QWidget(parent), m_palette(std::move(palette)) {
        setFixedSize(36, 36);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QLinearGradient gradient = yevoV2PaletteGradient(m_palette, box.topLeft(), box.topRight());
        const qsizetype stops = m_palette.size();
        p.setPen(Qt::NoPen);
        p.setBrush(gradient);
        p.drawRoundedRect(box, 10, 10);
        // The sparkle sits in the centre, so its white is checked against the palette's middle
        // colour: index 1 of three, index 2 of four. An empty palette has no middle entry, and
        // indexing it would be out of range, so the inset surface colour stands in.
        const QColor middle = stops > 0 ? QColor::fromRgba(m_palette[stops / 2]) : design::palette().surfaceInset;
        app_icons::paint(p, box.adjusted(9, 9, -9, -9), u"auto_awesome", text_contrast::atLeast(QColor(Qt::white), {middle}, 3.0));
    }

private:
    QList<std::uint32_t> m_palette;
};

// The logo step's 64 × 64 preview: the logo fitted inside, a broken-image icon when it cannot be had, an
// image icon while there is none.
class BriefLogoPreview final : public QWidget {
public:
    // The load starts here and not in paintEvent(), so repainting never asks for the image again.
    // A new address gets a new preview through rebuild().
    BriefLogoPreview(const QString& url, QWidget* parent) : QWidget(parent) {
        setFixedSize(64, 64);
        accessibility::setRole(this, QAccessible::Graphic);
        setAccessibleName(DesignContext::instance().copy(QStringLiteral("Brand logo")));
        const QString address = url.trimmed();
        if (address.isEmpty()) {
            return;
        }
        // Set before the check so that an address isFetchable() turns down leaves with the
        // broken-image icon and no request made. Past the check it is cleared again, and the plain
        // image icon stands in while the load runs.
        m_broken = true;
        if (!media_image_fetch::isFetchable(QUrl(address), QUrl(configs::DOMAIN_URL()))) {
            return;
        }
        m_broken = false;
        // A rebuild can delete this preview while its image is still on the way, so the callback
        // goes through a QPointer and does nothing once the widget is gone. A null image counts as
        // a failed load and brings the broken-image icon back.
        QPointer<BriefLogoPreview> self(this);
        (void)cached_image::loadNetworkImage(address, cached_image::decodeWidth(64, devicePixelRatioF()), this,
                                             [self](const QImage& image) {
                                                 if (self) {
                                                     self->m_logo = image;
                                                     self->m_broken = image.isNull();
                                                     self->update();
                                                 }
                                             });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const KivoPalette& palette = design::palette();
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(palette.divider, 1));
        p.setBrush(palette.surfaceInset);
        p.drawRoundedRect(box, 14, 14);
        if (!m_logo.isNull()) {
            // The box is 63 square, so the logo gets 51 × 51 after the margin of 6 on both sides.
            // With `contain` it keeps its proportions: a 200 × 100 logo is drawn 51 × 25.5.
            const QRectF inner = box.adjusted(6, 6, -6, -6);
            p.drawImage(cached_image::fitRect(QSizeF(m_logo.size()), inner, ImageFit::contain), m_logo);
            return;
        }
        app_icons::paint(p, box.adjusted(20, 20, -20, -20), m_broken ? u"broken_image" : u"image",
                         text_contrast::atLeast(palette.textSecondary, {palette.surfaceInset}, 3.0));
    }

private:
    QImage m_logo;
    bool m_broken = false;
};

}  // namespace

// Without `sources` the state works with the live ones; a caller that passes them replaces saving,
// picking and uploading together. m_content goes into the scaffold once, and rebuild() only
// changes what is in its column, so the scaffold and gate stay the same from step to step.
YevoV2BriefPage::YevoV2BriefPage(const YevoBrandProfile& profile, std::function<void(QVariant)> done, QWidget* parent,
                                 std::optional<YevoV2BriefSources> sources)
    : QWidget(parent),
      m_state(new YevoV2BriefState(profile, sources ? std::move(*sources) : YevoV2BriefSources::live(), this)),
      m_avatarPalette(yevoBrandPalette(&profile)),
      m_done(std::move(done)),
      m_content(new QWidget(this)),
      m_column(new QVBoxLayout(m_content)) {
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(12);
    auto* scaffold = new YevoV2Scaffold(QStringLiteral("Agent Brief"), QStringLiteral("mic"), {m_content});
    auto* gate = new ZeltoModuleScreenGate(QString::fromLatin1(yevo_v2_brief::kModuleKey), scaffold,
                                           QStringLiteral("Agent Brief"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gate);
    connect(m_state, &YevoV2BriefState::toast, this, [](const QString& text) {
        if (!text.isEmpty()) {
            page_toast::show(text);
        }
    });
    // The state emits this only after a save with `finish` true has succeeded, so "Save and finish
    // later" leaves the page open. An empty m_done is allowed and skipped, since calling an empty
    // std::function throws.
    connect(m_state, &YevoV2BriefState::finished, this, [this] {
        if (m_done) {
            m_done(QVariant(true));
        }
    });
    connect(m_state, &YevoV2BriefState::changed, this, &YevoV2BriefPage::rebuild);
    // The first build is made by hand. The state picks its opening step in its own constructor,
    // before the connection above exists, so no `changed` signal reaches the page for it.
    rebuild();
}

// Runs inside the state's `changed` signal, often from a tap on a control it is about to discard.
// The completeness figure is read here too, so text typed now counts in the pill from the next
// rebuild, for instance after "Next".
void YevoV2BriefPage::rebuild() {
    // Typing never rebuilds: only a new step, a new account type, a save or an upload do.
    while (QLayoutItem* item = m_column->takeAt(0)) {
        // deleteLater() and not delete, because the tapped button or tile may still be running its
        // handler further up the stack. takeAt() hands over the layout item, which has to be
        // deleted separately; the closing stretch is an item without a widget.
        if (QWidget* widget = item->widget()) {
            widget->deleteLater();
        }
        delete item;
    }
    // Set before buildAnswers() is called, because that method switches on m_shownStep. The
    // question text and the answer controls therefore come from the same index even though they
    // are built apart.
    m_shownStep = m_state->currentStep();
    m_shownAccountType = m_state->answers().accountType;
    const yevo_v2_brief::Step& step = yevo_v2_brief::steps().at(m_shownStep);

    // The progress panel: "Question n of 14" with the completeness pill, the bar, and the note.
    auto* progress = SectionCard::panel(m_content, 10, 22);
    progress->setObjectName(QStringLiteral("yevo-brief-progress"));
    auto* progressHead = new QHBoxLayout();
    // Steps are counted from 0 but shown from 1, so index 0 reads "Question 1 of 14". The
    // placeholders are filled in after copy() returns, so copy() is given the same constant text
    // on each step.
    progressHead->addWidget(page_text::label(DesignContext::instance().copy(QStringLiteral("Question {current} of {total}"))
                                                 .replace(QStringLiteral("{current}"), QString::number(m_shownStep + 1))
                                                 .replace(QStringLiteral("{total}"), QString::number(yevo_v2_brief::kStepCount)),
                                             page_text::Role::heading, progress),
                            1);
    // The pill counts answered questions while the bar below follows the position, so the two can
    // differ: with 12 of 14 answered the pill says 86% even when the user has gone back to the
    // first question.
    progressHead->addWidget(new YevoV2Pill(DesignContext::instance().copy(QStringLiteral("{percent}% complete"))
                                               .replace(QStringLiteral("{percent}"), QString::number(m_state->completenessPercent())),
                                           QColor::fromRgba(m_state->completenessGreen() ? yevo_v2_kit::kGreen : yevo_v2_kit::kAccent), {}, progress),
                            0, Qt::AlignVCenter);
    progress->body()->addLayout(progressHead);
    progress->addWidget(new BriefProgressBar(static_cast<double>(m_shownStep + 1) / yevo_v2_brief::kStepCount, progress));
    progress->addWidget(page_text::label(DesignContext::instance().copy(QStringLiteral("Everything you answer here goes into every caption, carousel "
                                                                                  "slide and image ZELTO makes for you.")),
                                         page_text::Role::secondary, progress, true));
    m_column->addWidget(progress);

    // The question as a chat message: the avatar beside a bubble with the question in bold and the hint under an info icon.
    auto* message = new QWidget(m_content);
    message->setObjectName(QStringLiteral("yevo-brief-question"));
    auto* messageRow = new QHBoxLayout(message);
    messageRow->setContentsMargins(0, 0, 0, 0);
    messageRow->setSpacing(10);
    // Drawn from m_avatarPalette and not from the current answers, so picking other colours in the
    // colour step does not change the avatar while this page is open.
    messageRow->addWidget(new BriefAvatar(m_avatarPalette, message), 0, Qt::AlignTop);
    auto* bubble = SectionCard::panel(message, 6, 18);
    QLabel* asked = page_text::label(step.question, page_text::Role::strong, bubble, true);
    bubble->addWidget(asked);
    auto* hintRow = new QHBoxLayout();
    hintRow->setSpacing(6);
    hintRow->addWidget(new YevoGlyph(QStringLiteral("info_outline"), 16, bubble), 0, Qt::AlignTop);
    hintRow->addWidget(page_text::label(step.hint, page_text::Role::secondary, bubble, true), 1);
    bubble->body()->addLayout(hintRow);
    messageRow->addWidget(bubble, 1);
    m_column->addWidget(message);

    auto* answers = SectionCard::panel(m_content, 10, 22);
    answers->setObjectName(QStringLiteral("yevo-brief-answers"));
    buildAnswers(answers->body());
    m_column->addWidget(answers);

    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    // The first step has nothing before it, so it gets no back button and the forward button fills
    // the row.
    if (m_shownStep > 0) {
        auto* back = new ZeltoBackButton(52, m_content);
        back->setObjectName(QStringLiteral("yevo-brief-back"));
        back->setToolTip(DesignContext::instance().copy(QStringLiteral("Back")));
        back->setAccessibleName(back->toolTip());
        connect(back, &TapControl::tapped, this, [state = QPointer<YevoV2BriefState>(m_state)] {
            if (state) {
                state->back();
            }
        });
        row->addWidget(back, 0, Qt::AlignVCenter);
    }
    const bool last = m_state->isLastStep();
    // `last` is captured as it was when this row was built, so label, icon and action always
    // agree. saving() is also read only at build time; runSave() emits `changed` after setting the
    // flag and again after clearing it, and those rebuilds bring the button up to date.
    auto* forward = new YevoV2Button(last ? QStringLiteral("Finish brief") : QStringLiteral("Next"),
                                     last ? QStringLiteral("check") : QStringLiteral("arrow_forward"),
                                     [state = QPointer<YevoV2BriefState>(m_state), last] {
                                         if (!state) {
                                             return;
                                         }
                                         if (last) {
                                             (void)state->save(true);
                                         } else {
                                             state->next();
                                         }
                                     },
                                     m_state->saving(), false, m_content);
    forward->setObjectName(QStringLiteral("yevo-brief-next"));
    row->addWidget(forward, 2);
    // The row is wrapped in a widget so that rebuild() can remove it. The clearing loop only
    // deletes items that have a widget; a bare nested layout would be deleted while its two
    // buttons stayed behind in m_content.
    auto* rowHolder = new QWidget(m_content);
    rowHolder->setLayout(row);
    m_column->addWidget(rowHolder);

    auto* later = new KivoTextButton(DesignContext::instance().copy(QStringLiteral("Save and finish later")), m_content);
    later->setObjectName(QStringLiteral("yevo-brief-later"));
    later->setDimsWhenDisabled(true);
    // Follows the same flag as the forward button, so neither way of saving is offered while a
    // save is running.
    later->setEnabled(!m_state->saving());
    connect(later, &TapControl::tapped, this, [state = QPointer<YevoV2BriefState>(m_state)] {
        if (state) {
            (void)state->save(false);
        }
    });
    m_column->addWidget(later, 0, Qt::AlignHCenter);
    m_column->addStretch(1);
}

// The case numbers are positions in yevo_v2_brief::steps(). Controls start from the stored
// answers, so going back shows what was entered before.
void YevoV2BriefPage::buildAnswers(QVBoxLayout* panel) {
    YevoBrandProfile& a = m_state->answers();
    // The widget that owns the panel's layout becomes the parent of the controls, so they are
    // destroyed with the panel when rebuild() discards it.
    QWidget* parent = panel->parentWidget();
    const auto chips = [&](QStringList* target, const char* hint, QStringList suggestions) {
        // The callback needs the input, but it has to be passed to the constructor before the
        // input exists. The shared holder is filled in afterwards, and until then the check below
        // finds it empty. It holds a QPointer, so the callback does not keep the input alive and
        // sees null once a rebuild has deleted it.
        auto shown = std::make_shared<QPointer<YevoChipInput>>();
        auto* input = new YevoChipInput(
            *target,
            [target, shown](const QStringList& values) {
                *target = values;
                if (*shown) {
                    (*shown)->setValues(values);
                }
            },
            QString::fromLatin1(hint), std::move(suggestions), parent);
        *shown = input;
        panel->addWidget(input);
    };
    const auto choice = [&](const QString& label, bool selected, std::function<void()> tap) {
        auto* chip = new SelectChip(label, selected, parent);
        connect(chip, &TapControl::tapped, this, std::move(tap));
        return chip;
    };
    // The object name is set per tile, so the two tiles of a pair can be found separately, for
    // example yevo-brief-choice-agent and yevo-brief-choice-company.
    const auto tile = [&](const QString& label, const QString& icon, bool selected, const QString& name, std::function<void()> tap) {
        auto* card = new BriefChoiceTile(label, icon, selected, parent);
        card->setObjectName(name);
        connect(card, &TapControl::tapped, this, std::move(tap));
        return card;
    };
    QPointer<YevoV2BriefState> state(m_state);
    switch (m_shownStep) {
        case 0: {
            auto* pair = new QHBoxLayout();
            pair->setSpacing(10);
            // Compared with "company" and not with "agent", so one of the two tiles is chosen
            // whatever the stored value is; an unfamiliar account type shows as an individual
            // agent.
            pair->addWidget(tile(QStringLiteral("Individual agent"), QStringLiteral("person"), a.accountType != QLatin1String("company"),
                                 QStringLiteral("yevo-brief-choice-agent"), [state] {
                if (state) {
                    // The answer is written before the signal, because `changed` rebuilds the page
                    // at once and the new tiles and the company field read it.
                    state->answers().accountType = QStringLiteral("agent");
                    Q_EMIT state->changed();
                }
            }));
            pair->addWidget(tile(QStringLiteral("Company"), QStringLiteral("business"), a.accountType == QLatin1String("company"),
                                 QStringLiteral("yevo-brief-choice-company"), [state] {
                if (state) {
                    state->answers().accountType = QStringLiteral("company");
                    Q_EMIT state->changed();
                }
            }));
            panel->addLayout(pair);
            // Only the field depends on the account type. Going back to the agent tile hides it
            // but keeps the typed company name, which reappears if the company tile is chosen
            // again.
            if (a.accountType == QLatin1String("company")) {
                panel->addWidget(briefField(&a.companyName, QStringLiteral("Company / brokerage name"), 1, 150, parent));
            }
            break;
        }
        case 1: panel->addWidget(briefField(&a.brandName, QStringLiteral("e.g. Sara Al Mansoori"), 1, 150, parent)); break;
        case 2:
            panel->addWidget(briefField(&a.bio, QStringLiteral("e.g. I help investors buy off-plan waterfront homes in Dubai Marina..."), 4, 600, parent));
            break;
        case 3:
            chips(&a.serviceAreas, "Add an area",
                  {QStringLiteral("Dubai Marina"), QStringLiteral("Downtown Dubai"), QStringLiteral("Palm Jumeirah"),
                   QStringLiteral("Business Bay"), QStringLiteral("JVC"), QStringLiteral("Dubai Hills"),
                   QStringLiteral("Abu Dhabi"), QStringLiteral("Sharjah")});
            break;
        case 4:
            panel->addWidget(briefField(&a.targetAudience, QStringLiteral("e.g. First-time investors from the UK and India, budget 1–3M AED"), 3, 500, parent));
            break;
        case 5: {
            YevoV2Field* tone = briefField(&a.toneOfVoice, QStringLiteral("e.g. Confident, warm, no hype"), 1, 255, parent);
            panel->addWidget(tone);
            auto* presets = new QHBoxLayout();
            for (const char* preset : {"Confident and premium", "Warm and friendly", "Data-driven and factual", "Bold and punchy",
                                       "Calm and consultative"}) {
                const QString text = QString::fromLatin1(preset);
                // A preset sets both the stored answer and the visible field, and then leaves the
                // text open to editing. It emits no `changed`, so the field is not replaced and
                // the chips stay unselected; the field itself shows which preset was taken.
                presets->addWidget(choice(text, false, [state, tone = QPointer<YevoV2Field>(tone), text] {
                    if (state && tone) {
                        state->answers().toneOfVoice = text;
                        tone->setText(text);
                    }
                }));
            }
            presets->addStretch(1);
            panel->addLayout(presets);
            break;
        }
        case 6:
            panel->addWidget(briefField(&a.uniqueSellingPoints, QStringLiteral("e.g. 11 years in the Marina, I answer within the hour, off-market access"), 3, 800, parent));
            break;
        case 7:
            chips(&a.contentPillars, "Add a topic",
                  {QStringLiteral("New listings"), QStringLiteral("Area guides"), QStringLiteral("Market updates"),
                   QStringLiteral("Investor tips"), QStringLiteral("Off-plan launches"), QStringLiteral("Client wins"),
                   QStringLiteral("Behind the scenes")});
            break;
        case 8:
        {
            // The same arrangement as in `chips`: the picker's callback stores the new list and
            // then hands it back to the picker, which it can reach only through this holder.
            auto shown = std::make_shared<QPointer<YevoColorPicker>>();
            auto* picker = new YevoColorPicker(
                a.brandColors,
                [state, shown](const QStringList& colours) {
                    if (state) {
                        state->answers().brandColors = colours;
                    }
                    if (*shown) {
                        (*shown)->setColors(colours);
                    }
                },
                5, parent);
            *shown = picker;
            panel->addWidget(picker);
        }
            break;
        case 9: {
            // The logo's preview beside the outlined upload button, busy while an upload runs.
            const bool has = !a.logoUrl.trimmed().isEmpty();
            auto* logoRow = new QHBoxLayout();
            logoRow->setSpacing(14);
            logoRow->addWidget(new BriefLogoPreview(a.logoUrl, parent), 0, Qt::AlignVCenter);
            auto* upload = new YevoV2Button(has ? QStringLiteral("Replace logo") : QStringLiteral("Upload logo"), QStringLiteral("upload"),
                                            [state] {
                                                if (state) {
                                                    (void)state->pickLogo();
                                                }
                                            },
                                            m_state->uploadingLogo(), true, parent);
            upload->setObjectName(QStringLiteral("yevo-brief-logo"));
            logoRow->addWidget(upload, 1, Qt::AlignVCenter);
            panel->addLayout(logoRow);
            break;
        }
        case 10:
            panel->addWidget(briefField(&a.contactCta, QStringLiteral("Call to action — e.g. DM me \"MARINA\" for the full list"), 1, 255, parent));
            panel->addWidget(briefField(&a.whatsappNumber, QStringLiteral("WhatsApp number (optional)"), 1, 60, parent));
            panel->addWidget(briefField(&a.websiteUrl, QStringLiteral("Website (optional)"), 1, 255, parent));
            break;
        case 11: {
            panel->addWidget(briefField(&a.signatureStyle, QStringLiteral("e.g. Warm golden-hour photography, lots of negative space"), 3, 500, parent));
            panel->addWidget(page_text::label(DesignContext::instance().copy(QStringLiteral("Default platform")), page_text::Role::label, parent));
            auto* pair = new QHBoxLayout();
            pair->setSpacing(10);
            // The key is what gets stored and compared, while platformLabel() supplies the text on
            // the tile. Keeping them apart means a changed label does not affect saved answers. As
            // with the account type, `changed` is needed for the tiles to show the new choice.
            for (const char* key : {"instagram", "facebook"}) {
                const QString platform = QString::fromLatin1(key);
                pair->addWidget(tile(yevo_v2_models::platformLabel(platform),
                                     platform == QLatin1String("instagram") ? QStringLiteral("photo_camera") : QStringLiteral("facebook"),
                                     a.defaultPlatform == platform, QStringLiteral("yevo-brief-choice-") + platform, [state, platform] {
                    if (state) {
                        state->answers().defaultPlatform = platform;
                        Q_EMIT state->changed();
                    }
                }));
            }
            panel->addLayout(pair);
            break;
        }
        case 12:
            chips(&a.topicsToAvoid, "Add something to avoid",
                  {QStringLiteral("Politics"), QStringLiteral("Religion"), QStringLiteral("Competitor names"),
                   QStringLiteral("Price predictions"), QStringLiteral("Guaranteed returns")});
            break;
        // Reached for index 13, the languages step, since the cases above cover 0 to 12. A
        // question added after it would also land here until it gets its own case.
        default:
            chips(&a.languages, "Add a language",
                  {QStringLiteral("English"), QStringLiteral("Arabic"), QStringLiteral("Hindi"), QStringLiteral("Urdu"),
                   QStringLiteral("Russian"), QStringLiteral("French")});
            break;
    }
}
