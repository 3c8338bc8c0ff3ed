// The brand brief page over its state.
#include "screens/zelto_media/brief/yevo_brief_page.h"

#include "components/media/yevo_chip_input.h"
#include "components/media/yevo_color_picker.h"
#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/zelto_media/media_hub_kit.h"
#include "screens/zelto_media/media_hub_state.h"
#include "screens/zelto_media/yevo_widgets.h"
#include "shell/module_gates/module_gate_views.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <memory>

using yevo_brief::Field;

namespace {

// The 60 × 60 logo tile: the logo at its address, an image-unavailable icon when it cannot be loaded,
// a badge icon while there is no address.
class BriefLogoTile final : public QWidget {
public:
    // The fetch starts here and runs detached, so a tile shows one address for its whole life. A
    // new logo address means a new tile, which the page gets by rebuilding the step.
    BriefLogoTile(QString url, const YevoSources& sources, QWidget* parent) : QWidget(parent), m_url(std::move(url)) {
        setFixedSize(60, 60);
        setAccessibleName(DesignContext::instance().copy(QStringLiteral("Brand logo")));
        // An empty std::function throws when called, so a source without fetchBytes is skipped
        // along with a blank address. With an address but no fetcher the tile stays an empty box,
        // because m_failed is not set.
        if (!m_url.trimmed().isEmpty() && sources.fetchBytes) {
            (void)load(QPointer<BriefLogoTile>(this), sources.fetchBytes(m_url.trimmed()));
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const KivoPalette& palette = design::palette();
        // The half-pixel inset centres the 1-pixel outline on whole pixels. The box is then 59
        // wide, from 0.5 to 59.5, so the outline is not cut at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(palette.hairline, 1));
        p.setBrush(palette.surfaceInset);
        p.drawRoundedRect(box, 14, 14);
        if (!m_image.isNull()) {
            // The 6-pixel margin leaves 47 × 47 for the logo. A picture twice as wide as high is
            // drawn 47 × 23.5 and centred, never stretched or cropped.
            const QRectF inner = box.adjusted(6, 6, -6, -6);
            const QSizeF shown = QSizeF(m_image.size()).scaled(inner.size(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(inner.center() - QPointF(shown.width() / 2, shown.height() / 2), shown), m_image);
            return;
        }
        const QColor ink = page_text::color(page_text::Role::secondary);
        // The empty third case is the wait for the fetch: an address is known and nothing has
        // failed yet, so only the box is drawn.
        const QString icon = m_url.trimmed().isEmpty() ? QStringLiteral("workspace_premium")
                             : m_failed               ? QStringLiteral("broken_image")
                                                      : QString();
        if (!icon.isEmpty()) {
            app_icons::paint(p, box.adjusted(16, 16, -16, -16), icon, ink);
        }
    }

private:
    // Static, with its arguments by value, because the tile can be deleted while the fetch is
    // pending: each step rebuild discards the old one. The coroutine keeps its own copies and must
    // check `self` after the await before touching a member.
    static QCoro::Task<void> load(QPointer<BriefLogoTile> self, QCoro::Task<std::optional<QByteArray>> fetching) {
        const std::optional<QByteArray> bytes = co_await std::move(fetching);
        if (!self) {
            co_return;
        }
        QImage image;
        // No bytes and bytes that do not decode both leave `image` null, so both end in the same
        // failed state.
        if (bytes) {
            image.loadFromData(*bytes);
        }
        // Held at the tile's pixel size, never the whole picture.
        if (!image.isNull()) {
            // The target is in device pixels: at ratio 2 the limit is 96 × 96, and a 400 × 200
            // logo is held as 96 × 48. The painter fits it into the box afterwards, so only its
            // proportions and sharpness matter here.
            const qreal ratio = self->devicePixelRatioF();
            self->m_image = image.scaled(QSize(48, 48) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            self->m_image.setDevicePixelRatio(1.0);
        }
        self->m_failed = image.isNull();
        self->update();
    }

    QString m_url;
    QImage m_image;
    bool m_failed = false;
};

}  // namespace

// The frame, buttons and progress bar are built once and live as long as the page; only the step
// inside m_block is replaced. Labels that depend on the state start empty here and are filled by
// refresh().
YevoAgentBriefPage::YevoAgentBriefPage(const YevoBrandProfile& profile, QWidget* parent, std::optional<YevoSources> sources)
    : QWidget(parent) {
    setObjectName(QStringLiteral("yevo_brief"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    // The state must exist before the callbacks below capture it. Without sources from the caller
    // the live ones are used; tests can pass their own.
    m_state = new YevoBriefState(profile, sources ? std::move(*sources) : YevoSources::live(), this);

    auto* progressPanel = SectionCard::panel(nullptr, 10, 24);
    m_question = page_text::named(page_text::label(QString(), page_text::Role::strong, progressPanel),
                                  QStringLiteral("yevo-brief-question"));
    progressPanel->addWidget(m_question);
    m_progress = new YevoProgressBar(progressPanel);
    progressPanel->addWidget(m_progress);
    progressPanel->addWidget(page_text::label(
        DesignContext::instance().copy(QStringLiteral(
            "Answer step by step. You can skip for later and resume from YEVO home at any time.")),
        page_text::Role::secondary, progressPanel, true));

    m_block = SectionCard::panel(nullptr, 12, 24);
    m_block->setPadding(QMargins(18, 18, 18, 18));
    m_block->setObjectName(QStringLiteral("yevo-brief-step"));

    auto* actions = new QWidget();
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_back = new GlassButton(DesignContext::instance().copy(QStringLiteral("Back")), QString(), false, actions);
    m_skip = new GlassButton(QString(), QString(), false, actions);
    m_main = new GlassButton(QString(), QString(), true, actions);
    for (GlassButton* button : {m_back, m_skip, m_main}) {
        // The row's buttons share its width.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row->addWidget(button, 1);
    }
    // The callbacks hold a guarded pointer instead of `this`, so a press that arrives after the
    // state is gone does nothing.
    QPointer<YevoBriefState> state(m_state);
    m_back->setOnPressed([state] {
        if (state) {
            state->previousStep();
        }
    });
    m_skip->setOnPressed([state] {
        if (state) {
            (void)state->save(false);
        }
    });
    m_main->setOnPressed([state] {
        if (!state) {
            return;
        }
        // Asked at the moment of the press, since this one button serves each step: it moves
        // forward until the last step, and there it saves. This is the one place that calls save
        // with true; skipping and exiting pass false.
        if (state->isLastStep()) {
            (void)state->save(true);
        } else {
            state->nextStep();
        }
    });
    // A text button under the row.
    m_saveExit = new KivoTextButton(DesignContext::instance().copy(QStringLiteral("Save progress and exit")));
    m_saveExit->setObjectName(QStringLiteral("yevo-brief-save-exit"));
    // Runs the same save as the skip button. refresh() also disables the control during a save,
    // and the check here stops a second save if a tap still gets through.
    connect(m_saveExit, &TapControl::tapped, this, [state] {
        if (state && !state->saving()) {
            (void)state->save(false);
        }
    });

    auto* scaffold = new YevoInnerScaffold(QStringLiteral("Agent Brief"), QStringLiteral("quiz"),
                                           {progressPanel, m_block, actions, m_saveExit}, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);

    // The state's single change signal drives the whole page. Handlers therefore only write to the
    // state and leave the redraw to refresh().
    connect(m_state, &YevoBriefState::changed, this, &YevoAgentBriefPage::refresh);
    connect(m_state, &YevoBriefState::toastRequested, this, [](const QString& message, bool failure) {
        // The toasts are shown as written; an error's message is already in the user's language.
        page_toast::show(message, failure ? AppToastType::error : AppToastType::success);
    });
    connect(m_state, &YevoBriefState::closeRequested, this, [self = QPointer<YevoAgentBriefPage>(this)] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    });
    // No change has been signalled yet, so this call writes the first labels and builds the first
    // step.
    refresh();
}

// The page is created without a parent and handed to the gate. No sources are given, so a gated
// page works on the live ones.
QWidget* YevoAgentBriefPage::gated(const YevoBrandProfile& profile, QWidget* parent) {
    return new ZeltoModuleScreenGate(QString::fromLatin1(yevo_brief::kBriefKey), new YevoAgentBriefPage(profile),
                                      QStringLiteral("Agent Brief"), parent);
}

// Runs on each state change, including those caused by typing. The labels and buttons are cheap to
// set again, but the step's inputs are kept unless the signature differs; rebuilding them at each
// keystroke would lose the focus and the cursor.
void YevoAgentBriefPage::refresh() {
    const YevoBriefState& s = *m_state;
    QString question = DesignContext::instance().copy(QStringLiteral("Question {value1} of {value2}"));
    // The state counts steps from 0, so step 0 reads as question 1. The numbers go in after
    // translation, which lets a translation place the markers in its own order.
    question.replace(QLatin1String("{value1}"), QString::number(s.step() + 1));
    question.replace(QLatin1String("{value2}"), QString::number(yevo_brief::kStepCount));
    page_text::setText(m_question, question);
    m_progress->setValue(s.progress());
    m_back->setVisible(s.hasBack());
    m_back->setUsable(!s.saving());
    m_skip->setLabel(DesignContext::instance().copy(s.skipLabel()));
    m_skip->setUsable(!s.saving());
    // "Next" and "Finish Brief" are shown as written.
    m_main->setLabel(s.saving() ? DesignContext::instance().copy(s.mainLabel()) : s.mainLabel());
    m_main->setUsable(!s.saving());
    // On the last step the main button already saves, so the separate exit link is hidden.
    m_saveExit->setVisible(!s.isLastStep());
    m_saveExit->setEnabled(!s.saving());
    if (stepSignature() != m_shownSignature) {
        rebuildStep();
    }
}

// Names the values that change which widgets a step shows or how they look: step 0 for an agent
// with no logo and no upload gives "0|agent||0". Texts, chips and colours are left out because
// their inputs show their own edits. A new value that adds, removes or restyles a widget in a step
// has to be added here, or the step stays as it was.
QString YevoAgentBriefPage::stepSignature() const {
    const YevoBriefState& s = *m_state;
    return QStringLiteral("%1|%2|%3|%4").arg(s.step()).arg(s.accountType(), s.logoUrl()).arg(s.uploading() ? 1 : 0);
}

void YevoAgentBriefPage::rebuildStep() {
    // Stored before the widgets are made, so a refresh that arrives during the build finds the
    // signature up to date and does not start a second build.
    m_shownSignature = stepSignature();
    // The rebuild can start inside a tap on one of these very widgets, such as an account tile, so
    // deleting them at once would destroy the sender during its own call. Hiding takes the old
    // step out of view now, and deleteLater frees it once control is back in the event loop.
    if (m_stepContent != nullptr) {
        m_stepContent->hide();
        m_stepContent->deleteLater();
    }
    // The index is not checked here: the state's step has to stay within the table.
    const yevo_brief::StepInfo& info = yevo_brief::steps()[static_cast<std::size_t>(m_state->step())];
    m_stepContent = new QWidget(m_block);
    auto* column = new QVBoxLayout(m_stepContent);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* head = new QHBoxLayout();
    head->setSpacing(10);
    head->addWidget(new InfoPill(info.number, m_stepContent), 0, Qt::AlignVCenter);
    head->addWidget(page_text::named(page_text::label(info.title, page_text::Role::heading, m_stepContent, true),
                                     QStringLiteral("yevo-brief-title")),
                    1);
    column->addLayout(head);
    column->addWidget(page_text::label(DesignContext::instance().copy(info.subtitle),
                                       page_text::Role::secondary, m_stepContent, true));
    column->addWidget(stepBody(m_state->step(), m_stepContent));
    m_block->addWidget(m_stepContent);
}

// Puts a translated caption above an input. The input may come without a parent, as the chip
// inputs and the colour picker do; the box becomes its owner, so it goes away with the step.
QWidget* YevoAgentBriefPage::briefField(const QString& label, QWidget* field, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(page_text::label(DesignContext::instance().copy(label), page_text::Role::strong, box));
    field->setParent(box);
    column->addWidget(field);
    return box;
}

// Each input takes its starting value from the state and writes edits straight back to it. Nothing
// is kept in the widgets, which is why a step can be thrown away and built again without losing
// answers.
QWidget* YevoAgentBriefPage::stepBody(int step, QWidget* parent) {
    auto* body = new QWidget(parent);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    QPointer<YevoBriefState> state(m_state);
    // Captures by reference, as it is used only while this method runs. The inner callback
    // outlives the method, so it takes the state pointer and the field by value.
    const auto text = [&](const char* label, Field field, int lines) {
        column->addWidget(yevo_widgets::field(QString::fromUtf8(label), m_state->text(field), lines,
                                              [state, field](const QString& now) {
                                                  if (state) {
                                                      state->setText(field, now);
                                                  }
                                              },
                                              body));
    };
    switch (step) {
        case 0:
            column->addWidget(briefField(QStringLiteral("Account type"), accountTypeToggle(body), body));
            // Choosing the other account type changes the signature, so the step is rebuilt and
            // this field appears or goes.
            if (m_state->isCompany()) {
                text("Company name", Field::companyName, 1);
            }
            // The temporary UTF-8 bytes live until the end of this statement, and the helper has
            // copied them into a QString by then.
            text(m_state->brandNameLabel().toUtf8().constData(), Field::brandName, 1);
            text("Short bio", Field::bio, 3);
            column->addWidget(briefField(QStringLiteral("Brand logo"), logoSection(body), body));
            break;
        case 1: {
            // Controlled inputs: the state takes each new list and the input is drawn again with it.
            const auto chips = [state](QStringList values, void (YevoBriefState::*set)(const QStringList&), const char* hint,
                                       QStringList suggestions) {
                // The callback is needed to construct the input, yet has to reach that same input.
                // The shared holder is captured empty and filled right after construction; the
                // guarded pointer inside turns null if the input is deleted.
                auto holder = std::make_shared<QPointer<YevoChipInput>>();
                auto* input = new YevoChipInput(
                    std::move(values),
                    [state, holder, set](const QStringList& now) {
                        if (state) {
                            (state.data()->*set)(now);
                        }
                        if (*holder) {
                            (*holder)->setValues(now);
                        }
                    },
                    QString::fromUtf8(hint), std::move(suggestions));
                *holder = input;
                return input;
            };
            column->addWidget(briefField(
                QStringLiteral("Service areas"),
                chips(m_state->serviceAreas(), &YevoBriefState::setServiceAreas, "e.g. Dubai Marina",
                      {QStringLiteral("Dubai Marina"), QStringLiteral("Downtown Dubai"), QStringLiteral("Palm Jumeirah"),
                       QStringLiteral("Business Bay"), QStringLiteral("JVC"), QStringLiteral("Dubai Hills")}),
                body));
            text("Target audience", Field::targetAudience, 2);
            column->addWidget(briefField(
                QStringLiteral("Languages"),
                chips(m_state->languages(), &YevoBriefState::setLanguages, "e.g. English",
                      {QStringLiteral("English"), QStringLiteral("Arabic"), QStringLiteral("Russian"), QStringLiteral("Hindi"),
                       QStringLiteral("French")}),
                body));
            break;
        }
        case 2: {
            text("Tone of voice", Field::toneOfVoice, 1);
            text("Unique selling points", Field::uniqueSellingPoints, 3);
            text("Visual style notes", Field::visualStyle, 2);
            // Same holder arrangement as for the chips: the new list goes to the state and then
            // back into the picker, because a colour change does not rebuild the step.
            auto holder = std::make_shared<QPointer<YevoColorPicker>>();
            auto* picker = new YevoColorPicker(
                m_state->brandColors(),
                [state, holder](const QStringList& now) {
                    if (state) {
                        state->setBrandColors(now);
                    }
                    if (*holder) {
                        (*holder)->setColors(now);
                    }
                },
                5);
            *holder = picker;
            column->addWidget(briefField(QStringLiteral("Brand colors"), picker, body));
            break;
        }
        case 3:
            text("Content pillars", Field::contentPillars, 1);
            text("Posting goals", Field::postingGoals, 1);
            text("Call to action", Field::callToAction, 1);
            text("Topics to avoid", Field::topicsToAvoid, 1);
            break;
        // Takes each step after 3, so a further step needs its own case above this one.
        default:
            text("WhatsApp number", Field::whatsapp, 1);
            text("Website or landing page", Field::website, 1);
            // Each pair is the name shown and the value stored: choosing "Instagram" hands
            // "instagram" to the state.
            column->addWidget(yevo_widgets::dropdown(
                QStringLiteral("Default platform"),
                {{QStringLiteral("Instagram"), QStringLiteral("instagram")}, {QStringLiteral("Facebook"), QStringLiteral("facebook")}},
                m_state->defaultPlatform(),
                [state](const QString& value) {
                    if (state) {
                        state->setDefaultPlatform(value);
                    }
                },
                body));
            break;
    }
    return body;
}

// The selected look is fixed when a tile is built. Tapping the other tile changes the account
// type, and the rebuilt step shows the new choice; the handler itself repaints nothing.
QWidget* YevoAgentBriefPage::accountTypeToggle(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    QPointer<YevoBriefState> state(m_state);
    const struct {
        const char* label;
        const char* value;
        const char* icon;
    } tiles[] = {{"Individual agent", "agent", "person"}, {"Company / brokerage", "company", "business"}};
    for (const auto& tile : tiles) {
        const QString value = QString::fromLatin1(tile.value);
        auto* chip = new YevoChoiceTile(QString::fromLatin1(tile.icon),
                                        DesignContext::instance().copy(QString::fromUtf8(tile.label)), QString(),
                                        m_state->accountType() == value, row);
        chip->setObjectName(QStringLiteral("yevo-brief-account-") + value);
        connect(chip, &TapControl::tapped, this, [state, value] {
            if (state) {
                state->setAccountType(value);
            }
        });
        layout->addWidget(chip, 1);
    }
    return row;
}

QWidget* YevoAgentBriefPage::logoSection(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // A new tile means a new fetch, so the logo is loaded again whenever this step is rebuilt,
    // also when an upload starts or ends.
    layout->addWidget(new BriefLogoTile(m_state->logoUrl(), m_state->sources(), row));
    auto* upload = new GlassButton(DesignContext::instance().copy(m_state->logoButtonLabel()), QStringLiteral("upload"),
                                   false, row);
    upload->setObjectName(QStringLiteral("yevo-brief-logo"));
    // Blocks a second upload while one is running. The upload flag is part of the signature, so
    // the button is rebuilt as usable when the upload ends.
    upload->setUsable(!m_state->uploading());
    if (m_state->uploading()) {
        // While the upload runs a small accent spinner takes the icon's place.
        upload->setIconSpinner(QColor::fromRgba(media_hub::kAccent));
    }
    QPointer<YevoBriefState> state(m_state);
    // Captures the state alone, because the upload's own progress rebuilds the step and replaces
    // this button while the upload is still running.
    upload->setOnPressed([state] {
        if (state) {
            (void)state->uploadLogo();
        }
    });
    layout->addWidget(upload);
    layout->addStretch(1);
    return row;
}
