#include "screens/zelto_media/v2/yevo_v2_brief_page.h"
#include "screens/zelto_media/v2/yevo_v2_kit_rules.h"
#include "screens/zelto_media/v2/yevo_v2_ui.h"

#include "components/media/yevo_chip_input.h"
#include "components/media/yevo_color_picker.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "models/social/yevo_v2_models.h"
#include "screens/zelto_media/media_hub_kit.h"
#include "shell/module_gates/module_gate_views.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <memory>

namespace {

// A field of `lines` lines bound to one answer text, at most `maxLength` characters.
YevoV2Field* briefField(QString* target, const QString& hint, int lines, int maxLength, QWidget* parent) {
    return new YevoV2Field(hint, *target, lines, maxLength, [target](const QString& text) { *target = text; }, parent);
}

}  // namespace

YevoV2BriefPage::YevoV2BriefPage(const YevoBrandProfile& profile, std::function<void(QVariant)> done, QWidget* parent,
                                 std::optional<YevoV2BriefSources> sources)
    : QWidget(parent),
      m_state(new YevoV2BriefState(profile, sources ? std::move(*sources) : YevoV2BriefSources::live(), this)),
      m_done(std::move(done)),
      m_content(new QWidget(this)),
      m_column(new QVBoxLayout(m_content)) {
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(12);
    auto* scaffold = new YevoV2Scaffold(QStringLiteral("Agent Brief"), QStringLiteral("campaign"), {m_content});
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
    connect(m_state, &YevoV2BriefState::finished, this, [this] {
        if (m_done) {
            m_done(QVariant(true));
        }
    });
    connect(m_state, &YevoV2BriefState::changed, this, &YevoV2BriefPage::rebuild);
    rebuild();
}

void YevoV2BriefPage::rebuild() {
    // Typing never rebuilds: only a new step, a new account type, a save or an upload do.
    while (QLayoutItem* item = m_column->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->deleteLater();
        }
        delete item;
    }
    m_shownStep = m_state->currentStep();
    m_shownAccountType = m_state->answers().accountType;
    const yevo_v2_brief::Step& step = yevo_v2_brief::steps().at(m_shownStep);

    auto* progress = new SectionCard(DesignContext::instance().copy(QStringLiteral("Question {current} of {total}"))
                                         .replace(QStringLiteral("{current}"), QString::number(m_shownStep + 1))
                                         .replace(QStringLiteral("{total}"), QString::number(yevo_v2_brief::kStepCount)),
                                     DesignContext::instance().copy(QStringLiteral("Everything you answer here goes into every caption, carousel "
                                                              "slide and image ZELTO makes for you.")),
                                     m_content);
    progress->addWidget(new YevoV2Pill(DesignContext::instance().copy(QStringLiteral("{percent}% complete"))
                                           .replace(QStringLiteral("{percent}"), QString::number(m_state->completenessPercent())),
                                       QColor::fromRgba(m_state->completenessGreen() ? yevo_v2_kit::kGreen : yevo_v2_kit::kAccent), {}, progress));
    m_column->addWidget(progress);

    auto* question = new SectionCard(step.question, step.hint, m_content);
    buildAnswers(question->body());
    m_column->addWidget(question);

    auto* row = new QHBoxLayout();
    if (m_shownStep > 0) {
        ZeltoLiquidButton* back = page_buttons::secondary(DesignContext::instance().copy(QStringLiteral("Back")), QStringLiteral("yevo-brief-back"), m_content);
        back->setSyncAction([state = QPointer<YevoV2BriefState>(m_state)] {
            if (state) {
                state->back();
            }
        });
        row->addWidget(back, 1);
    }
    const bool last = m_state->isLastStep();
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
    auto* rowHolder = new QWidget(m_content);
    rowHolder->setLayout(row);
    m_column->addWidget(rowHolder);

    ZeltoLiquidButton* later = page_buttons::secondary(DesignContext::instance().copy(QStringLiteral("Save and finish later")),
                                                       QStringLiteral("yevo-brief-later"), m_content);
    later->setButtonEnabled(!m_state->saving());
    later->setSyncAction([state = QPointer<YevoV2BriefState>(m_state)] {
        if (state) {
            (void)state->save(false);
        }
    });
    m_column->addWidget(later);
    m_column->addStretch(1);
}

void YevoV2BriefPage::buildAnswers(QVBoxLayout* panel) {
    YevoBrandProfile& a = m_state->answers();
    QWidget* parent = panel->parentWidget();
    const auto chips = [&](QStringList* target, const char* hint, QStringList suggestions) {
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
    QPointer<YevoV2BriefState> state(m_state);
    switch (m_shownStep) {
        case 0: {
            auto* pair = new QHBoxLayout();
            pair->addWidget(choice(QStringLiteral("Individual agent"), a.accountType != QLatin1String("company"), [state] {
                if (state) {
                    state->answers().accountType = QStringLiteral("agent");
                    Q_EMIT state->changed();
                }
            }));
            pair->addWidget(choice(QStringLiteral("Company"), a.accountType == QLatin1String("company"), [state] {
                if (state) {
                    state->answers().accountType = QStringLiteral("company");
                    Q_EMIT state->changed();
                }
            }));
            pair->addStretch(1);
            panel->addLayout(pair);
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
            const bool has = !a.logoUrl.trimmed().isEmpty();
            QLabel* shown = page_text::label(has ? a.logoUrl : DesignContext::instance().copy(QStringLiteral("No logo yet")), page_text::Role::secondary, parent);
            shown->setTextFormat(Qt::PlainText);
            panel->addWidget(shown);
            ZeltoLiquidButton* upload = page_buttons::secondary(
                DesignContext::instance().copy(m_state->uploadingLogo() ? QStringLiteral("Uploading…")
                                                   : (has ? QStringLiteral("Replace logo") : QStringLiteral("Upload logo"))),
                QStringLiteral("yevo-brief-logo"), parent);
            upload->setButtonEnabled(!m_state->uploadingLogo());
            upload->setSyncAction([state] {
                if (state) {
                    (void)state->pickLogo();
                }
            });
            panel->addWidget(upload);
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
            for (const char* key : {"instagram", "facebook"}) {
                const QString platform = QString::fromLatin1(key);
                pair->addWidget(choice(yevo_v2_models::platformLabel(platform), a.defaultPlatform == platform, [state, platform] {
                    if (state) {
                        state->answers().defaultPlatform = platform;
                        Q_EMIT state->changed();
                    }
                }));
            }
            pair->addStretch(1);
            panel->addLayout(pair);
            break;
        }
        case 12:
            chips(&a.topicsToAvoid, "Add something to avoid",
                  {QStringLiteral("Politics"), QStringLiteral("Religion"), QStringLiteral("Competitor names"),
                   QStringLiteral("Price predictions"), QStringLiteral("Guaranteed returns")});
            break;
        default:
            chips(&a.languages, "Add a language",
                  {QStringLiteral("English"), QStringLiteral("Arabic"), QStringLiteral("Hindi"), QStringLiteral("Urdu"),
                   QStringLiteral("Russian"), QStringLiteral("French")});
            break;
    }
}
