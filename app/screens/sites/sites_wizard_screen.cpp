// The site creation wizard page.
#include "screens/sites/sites_wizard_screen.h"

#include "kivo/forms/editor_form_kit.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/page_navigation.h"
#include "screens/sites/sites_screen_kit.h"
#include "screens/sites/sites_wizard_controls.h"
#include "screens/sites/zelto_sites_widgets.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/fitting_label.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>

namespace sites_wizard_view {

using Field = SitesWizardState::Field;

// A glyph of the application's set in the screen's accent, 22 across.
class AccentGlyph final : public QWidget {
public:
    AccentGlyph(const QString& name, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
};

// Builds one panel of the "Where your site will live" card and returns its address label empty.
// The panel goes into `into`, and Qt's parent chain owns the label, so the caller keeps the
// pointer only to set the text. render() does that once there is a slug to show.
QLabel* addressRow(const QString& badge, const QString& note, QWidget* parent, QVBoxLayout* into) {
    auto* row = SectionCard::panel(parent, 4, 14);
    auto* line = new QHBoxLayout();
    line->setSpacing(8);
    // The badge in the screen's accent, its fixed English label in capitals.
    auto* pill = new StatusPill(badge.toUpper(), PillTone::primary, {}, row);
    pill->setColour(sites_kit::accentBase());
    pill->setAsWritten(true);
    line->addWidget(pill);
    auto* address = page_text::label(QString(), page_text::Role::strong, row);
    // Held left to right because a right-to-left interface would otherwise reorder the neutral
    // signs: the leading slash of "/sites/aman" could end up on the wrong side.
    address->setLayoutDirection(Qt::LeftToRight);
    line->addWidget(address, 1);
    row->body()->addLayout(line);
    row->addWidget(page_text::label(note, page_text::Role::caption, row, true));
    into->addWidget(row);
    return address;
}

AccentGlyph::AccentGlyph(const QString& name, QWidget* parent) : QWidget(parent), m_name(name) {
    // A fixed square keeps the row's layout from stretching the widget, and paintEvent() fills the
    // whole of rect() with the glyph.
    setFixedSize(22, 22);
}

void AccentGlyph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    app_icons::paint(painter, QRectF(rect()), m_name, sites_kit::accent());
}

}  // namespace sites_wizard_view

using sites_wizard_view::Field;

// Builds the widgets first, connects them to m_state next, and renders and loads last. render()
// uses the steps, chips and labels without testing them for null, so a widget it touches has to
// exist before the first change can arrive.
SitesWizardScreen::SitesWizardScreen(sites_openers::Done done, QWidget* parent) : QWidget(parent), m_done(std::move(done)) {
    setObjectName(QStringLiteral("sites_wizard"));
    setAccessibleName(QStringLiteral("Create website"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 8, 16, 8);
    m_column->setSpacing(10);
    // There is no earlier bar at this point, so buildHeader() inserts one at index 0 of the
    // column. On later calls it swaps the bar in place, and the faces stay below it.
    buildHeader();

    m_faces = new QStackedWidget(this);
    m_loadingFace = new ZsLoadingList(m_faces);
    m_errorFace = new QWidget(m_faces);
    m_errorColumn = new QVBoxLayout(m_errorFace);
    m_errorColumn->setContentsMargins(0, 0, 0, 0);
    m_content = new QWidget(m_faces);
    auto* content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(10);
    m_steps = new StepIndicator(m_state.stepLabels(), 0, m_content);
    content->addWidget(m_steps);
    // The three steps are built together; only the current one shows, so every entry survives.
    m_stepPages = new QStackedWidget(m_content);
    // The order of these three calls is the step numbering: render() passes m_state.step()
    // straight to setCurrentIndex(), so start must be page 0, basics page 1 and brief page 2.
    m_stepPages->addWidget(buildStart(m_stepPages));
    m_stepPages->addWidget(buildBasics(m_stepPages));
    m_stepPages->addWidget(buildBrief(m_stepPages));
    content->addWidget(m_stepPages, 1);
    // The callbacks below hold this guarded pointer instead of `this`. It turns null when the
    // screen is destroyed, so a callback that runs late does nothing.
    QPointer<SitesWizardScreen> self(this);
    m_left = page_buttons::secondary(QStringLiteral("Cancel"), QStringLiteral("sites_wizard_left"), m_content, 0);
    m_left->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_left->setSyncAction([self] {
        if (self) {
            self->leftPressed();
        }
    });
    // "Next" with its forward arrow (turned in right to left); the finish buttons with the sparkle.
    m_right = page_buttons::primary(QStringLiteral("Next"), QStringLiteral("sites_wizard_right"), m_content, 0);
    m_right->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_right->setIcon(QStringLiteral("arrow_forward"), true);
    m_right->setIconTrailing(true);
    m_right->setSyncAction([self] {
        if (self) {
            self->rightPressed();
        }
    });
    // The bar stands beside the step pages and not inside them, so one pair of buttons serves all
    // three steps. render() changes their labels, icons and enabled state, while leftPressed() and
    // rightPressed() choose the action by the same step.
    content->addWidget(new ZsPremiumBottomActionBar({m_left, m_right}, m_content));
    m_faces->addWidget(m_loadingFace);
    m_faces->addWidget(m_errorFace);
    m_faces->addWidget(m_content);
    m_column->addWidget(m_faces, 1);

    // Where the wizard goes once there is a site: to the generator when a generation request comes
    // with it, otherwise to the editor for that site's id. If the screen is already gone, it
    // returns a task that ends at once, so the awaiting side still gets a valid one.
    m_state.setHandOver([self](ZeltoSiteDetail site, std::optional<sites_openers::GeneratorRequest> generation) -> QCoro::Task<void> {
        if (!self) {
            return []() -> QCoro::Task<void> { co_return; }();
        }
        if (generation) {
            // The inner coroutine takes its data as parameters and captures nothing. Parameters
            // are moved into the coroutine's frame, whereas captures would live in the temporary
            // lambda and be gone once this return statement ends, before the task has finished.
            // The wrapper also drops the generator's bool, since the hand-over must be a
            // Task<void>.
            return [](QPointer<SitesWizardScreen> from, sites_openers::GeneratorRequest request) -> QCoro::Task<void> {
                QCoro::Task<bool> shown = sites_openers::openGenerator(from, std::move(request));
                (void)co_await std::move(shown);
            }(self, std::move(*generation));
        }
        return sites_openers::openEditor(self, site.id);
    });
    // Reports success to the opener with a true value. goBack() and leftPressed() leave through
    // safePop() and do not call m_done themselves.
    m_state.setOnFinished([self] {
        if (self && self->m_done) {
            self->m_done(QVariant(true));
        }
    });
    m_changes = m_state.onChanged([self] {
        if (self) {
            self->render();
        }
    });
    // The first render puts the state's present values on screen before anything is loaded. load()
    // follows the subscription above, so the changes it reports lead back to render().
    render();
    m_state.load();
}

SitesWizardScreen::~SitesWizardScreen() = default;

QWidget* SitesWizardScreen::buildStart(QWidget* parent) {
    // One scrolling page: the AI-first card, the text, the categories and the templates' grid.
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page takes the viewport's width, and with the horizontal bar off it is the height that
    // scrolls. TemplateGrid works out its columns from the width it gets here.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* page = new QWidget(scroll);
    page->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 4, 16);
    column->setSpacing(10);
    QPointer<SitesWizardScreen> self(this);
    auto* aiCard = SectionCard::panel(page, 6, 20);
    aiCard->setObjectName(QStringLiteral("sites_wizard_ai_first"));
    auto* overline = page_text::label(QStringLiteral("AI DESIGNER"), page_text::Role::accent, aiCard);
    // The helper hands back a plain QLabel pointer, and only a FittingLabel can follow a colour.
    // It is given a function and not a fixed colour, so the accent can be asked for again later;
    // another kind of label would keep its role's colour.
    if (auto* fitting = dynamic_cast<FittingLabel*>(overline)) {
        fitting->followColour([] { return sites_kit::accent(); });
    }
    aiCard->addWidget(overline);
    auto* aiRow = new ListRow(QStringLiteral("Generate Full Website with AI"),
                              QStringLiteral("No template needed. Pick a design style, describe your business and ZELTO designs the whole "
                                             "site — structure, content, colors and fonts. You can fine-tune everything afterwards."),
                              QStringLiteral("auto_awesome"),
                              [self] {
                                  if (self) {
                                      self->m_state.chooseAiFirst();
                                  }
                              },
                              aiCard);
    aiRow->setSubtitleLines(4);
    // The sparkle in the screen's accent, read when painting.
    aiRow->setLeadingWidget(new sites_wizard_view::AccentGlyph(QStringLiteral("auto_awesome"), aiRow));
    aiCard->addWidget(aiRow);
    column->addWidget(aiCard);
    column->addWidget(page_text::label(QStringLiteral("Or start from a template — every one is fully built, mobile-ready, and can be "
                                                      "rewritten around your brand with AI."),
                                       page_text::Role::secondary, page, true));
    // An empty holder that keeps the chips' place between the text and the grid. render() clears
    // and refills only this column when the categories change, so the rest of the page is left
    // alone.
    m_categoriesHolder = new QWidget(page);
    m_categoriesColumn = new QVBoxLayout(m_categoriesHolder);
    m_categoriesColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_categoriesHolder);
    m_templates = new TemplateGrid(page);
    column->addWidget(m_templates);
    // Takes up the spare height on a tall window, so the cards and texts stay together at the top.
    column->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}

QWidget* SitesWizardScreen::buildBasics(QWidget* parent) {
    auto* frame = new PageFrame(PageFrame::Options{760, QMargins(4, 4, 4, 16), 12, false}, parent);
    auto* basics = SectionCard::panel(frame, 10, 20);
    auto* name = new GlassTextField(QStringLiteral("Website name"), QStringLiteral("e.g. Aman Properties"), 1.0, basics);
    bind(name, Field::websiteName);
    basics->addWidget(name);
    auto* slugRow = new QHBoxLayout();
    auto* slug = new GlassTextField(QStringLiteral("Public slug"), QStringLiteral("your-name"), 1.0, basics);
    // A slug is part of a web address, so it is typed and read left to right in an Arabic
    // interface too.
    slug->lineEdit()->setLayoutDirection(Qt::LeftToRight);
    bind(slug, Field::slug);
    slugRow->addWidget(slug, 1);
    // The mark and the message under the field start without content; render() fills both from the
    // state's slug check.
    m_slugMark = new SlugMark(basics);
    slugRow->addWidget(m_slugMark, 0, Qt::AlignVCenter);
    basics->body()->addLayout(slugRow);
    m_slugMessage = page_text::label(QString(), page_text::Role::danger, basics, true);
    m_slugMessage->setObjectName(QStringLiteral("sites_wizard_slug_message"));
    basics->addWidget(m_slugMessage);
    basics->addWidget(page_text::label(QStringLiteral("Language"), page_text::Role::label, basics));
    auto* languages = new QHBoxLayout();
    languages->setSpacing(8);
    QPointer<SitesWizardScreen> self(this);
    // Each pair is the text shown and the code the state stores, so "English + Arabic" is kept as
    // "both". The code also goes on the chip as its "language" property, which render() compares
    // with m_state.language() to mark the right chip.
    const std::pair<const char*, const char*> choices[] = {{"English", "en"}, {"Arabic", "ar"}, {"English + Arabic", "both"}};
    for (const auto& [label, value] : choices) {
        auto* chip = new SelectChip(QString::fromLatin1(label), m_state.language() == QLatin1String(value), basics);
        const QString code = QString::fromLatin1(value);
        chip->setProperty("language", code);
        // The tap only tells the state. Which chip is marked is settled in render(), for all the
        // chips together, so the choice stays single.
        connect(chip, &TapControl::tapped, this, [self, code] {
            if (self) {
                self->m_state.setLanguage(code);
            }
        });
        languages->addWidget(chip);
        m_languageChips.push_back(chip);
    }
    languages->addStretch();
    basics->body()->addLayout(languages);
    frame->addWidget(basics);

    auto* live = new SectionCard(QStringLiteral("Where your site will live"), {}, frame);
    m_includedAddress = sites_wizard_view::addressRow(QStringLiteral("Included now"),
                                                      QStringLiteral("Your site is instantly live on the ZELTO domain when you publish."),
                                                      live, live->body());
    m_laterAddress = sites_wizard_view::addressRow(QStringLiteral("Optional later"),
                                                   QStringLiteral("Connect your own domain from Domain settings after publishing."), live,
                                                   live->body());
    frame->addWidget(live);
    return frame;
}

QWidget* SitesWizardScreen::buildBrief(QWidget* parent) {
    auto* frame = new PageFrame(PageFrame::Options{760, QMargins(4, 4, 4, 16), 12, false}, parent);
    QPointer<SitesWizardScreen> self(this);
    auto* style = new SectionCard(QStringLiteral("Design style"), {}, frame);
    style->setObjectName(QStringLiteral("sites_wizard_design_style"));
    // Holds nothing but the style list, which renderStyles() clears and builds again. The notes
    // edit below stands outside it, so a rebuild does not destroy what the user has typed.
    auto* styleHolder = new QWidget(style);
    m_styleHolder = new QVBoxLayout(styleHolder);
    m_styleHolder->setContentsMargins(0, 0, 0, 0);
    style->addWidget(styleHolder);
    m_styleDetail = page_text::label(QString(), page_text::Role::secondary, style, true);
    style->addWidget(m_styleDetail);
    m_notesLabel = page_text::label(QString(), page_text::Role::label, style);
    style->addWidget(m_notesLabel);
    auto* notes = editor_form::notesEdit(QStringLiteral("e.g. Dark and premium with gold accents, big bold headlines"), QString(), 3, style);
    notes->setAccessibleName(QStringLiteral("Custom design notes"));
    bind(notes, Field::designNotes);
    style->addWidget(notes);
    // Kept so that render() can hide the whole panel when the user started from a template. The
    // notes stay bound to the state while hidden.
    m_stylePanel = style;
    frame->addWidget(style);

    frame->addWidget(page_text::label(QStringLiteral("Tell ZELTO about your business. The more specific you are, the better the copy — or "
                                                     "start from a preset."),
                                      page_text::Role::secondary, frame, true));
    auto* presets = new sites_kit::WrapRow(frame);
    // The chip's index is the preset's index, captured by value for applyPreset(). These chips are
    // created unselected and not kept, so they act as plain buttons and not as a lasting choice.
    for (int i = 0; i < SitesWizardState::presets().size(); ++i) {
        auto* chip = new SelectChip(SitesWizardState::presets()[i].chip, false);
        connect(chip, &TapControl::tapped, this, [self, i] {
            if (self) {
                self->m_state.applyPreset(i);
                // applyPreset() changes texts in the state only, so they are copied into the
                // fields right away.
                self->syncFields();
            }
        });
        presets->add(chip);
    }
    frame->addWidget(presets);

    auto* brief = SectionCard::panel(frame, 10, 20);
    // The last column decides the control: 1 gives a single-line text field, and a larger number a
    // notes edit of that many lines. "Services / offers" with 2 therefore becomes a two-line edit,
    // while "Location / market" with 1 becomes a plain field.
    const struct {
        Field field;
        const char* label;
        const char* hint;
        int lines;
    } fields[] = {
        {Field::business, "Business / brand name *", "e.g. Aman Properties", 1},
        {Field::location, "Location / market", "e.g. Dubai Marina & JBR", 1},
        {Field::services, "Services / offers", "e.g. Off-plan sales, buyer representation", 2},
        {Field::audience, "Target audience", "e.g. Overseas investors", 1},
        {Field::goal, "Main conversion goal", "e.g. WhatsApp enquiries", 1},
        {Field::tone, "Tone of voice", "Premium, direct, warm...", 1},
        {Field::keywords, "SEO keywords", "Comma-separated", 1},
        {Field::featured, "Featured areas / properties", "e.g. Palm Jumeirah villas, Emaar Beachfront", 2},
    };
    for (const auto& entry : fields) {
        if (entry.lines == 1) {
            auto* field = new GlassTextField(QString::fromUtf8(entry.label), QString::fromUtf8(entry.hint), 1.0, brief);
            bind(field, entry.field);
            brief->addWidget(field);
        } else {
            auto* edit = editor_form::notesEdit(QString::fromUtf8(entry.hint), QString(), entry.lines, brief);
            // The edit is created with a hint but no label. The visible label is added around it
            // by labelled(), so the same text is set here as the name a screen reader announces.
            edit->setAccessibleName(QString::fromUtf8(entry.label));
            bind(edit, entry.field);
            brief->addWidget(editor_form::labelled(QString::fromUtf8(entry.label), edit, brief));
        }
    }
    frame->addWidget(brief);

    auto* contact = new SectionCard(QStringLiteral("Contact details (used on your site)"), {}, frame);
    const struct {
        Field field;
        const char* label;
        const char* hint;
        Qt::InputMethodHints hints;
    } contacts[] = {
        {Field::phone, "Phone", "+971...", Qt::ImhDialableCharactersOnly},
        {Field::whatsapp, "WhatsApp", "+971...", Qt::ImhDialableCharactersOnly},
        {Field::email, "Email", "name@yourbrand.ae", Qt::ImhEmailCharactersOnly},
    };
    for (const auto& entry : contacts) {
        auto* field = new GlassTextField(QString::fromLatin1(entry.label), QString::fromLatin1(entry.hint), 1.0, contact);
        // The hints steer an on-screen keyboard towards dialling or email characters. They do not
        // check the text: a QLineEdit still takes pasted text or other keys.
        field->lineEdit()->setInputMethodHints(entry.hints);
        // Keeps the plus sign in front of a number such as "+971..." when the interface runs right
        // to left.
        field->lineEdit()->setLayoutDirection(Qt::LeftToRight);
        bind(field, entry.field);
        contact->addWidget(field);
    }
    frame->addWidget(contact);
    return frame;
}

// Joins a field to one text of the state. Edits go to the state through the signal, and texts the
// state changed come back through syncFields(), which finds the widget in m_fields. The map holds
// one widget per key, so each Field should be bound once.
void SitesWizardScreen::bind(GlassTextField* field, SitesWizardState::Field which) {
    m_fields[which] = field;
    QPointer<SitesWizardScreen> self(this);
    connect(field->lineEdit(), &QLineEdit::textChanged, this, [self, which](const QString& text) {
        if (self) {
            self->m_state.setText(which, text);
        }
    });
}

void SitesWizardScreen::bind(QPlainTextEdit* field, SitesWizardState::Field which) {
    m_fields[which] = field;
    QPointer<SitesWizardScreen> self(this);
    QPointer<QPlainTextEdit> edit(field);
    // Unlike QLineEdit's signal, this one carries no text, so the handler reads the edit itself
    // and needs a guarded pointer to it as well.
    connect(field, &QPlainTextEdit::textChanged, this, [self, edit, which] {
        if (self && edit) {
            self->m_state.setText(which, edit->toPlainText());
        }
    });
}

void SitesWizardScreen::syncFields() {
    // Texts the state rewrote (the slug from the name, a preset's four fields).
    for (const auto& [which, widget] : m_fields) {
        const QString& text = m_state.text(which);
        if (auto* field = qobject_cast<GlassTextField*>(widget)) {
            // The comparison matters: setText() moves the cursor to the end and emits textChanged,
            // which writes to the state again. When the user types a name, that field already
            // equals the state and keeps its cursor, while a slug rewritten from it differs and is
            // updated. The next pass finds both equal, and the exchange stops.
            if (field->text() != text) {
                field->setText(text);
            }
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
            // Compared for the same reason; setPlainText() would also throw away the undo history.
            if (edit->toPlainText() != text) {
                edit->setPlainText(text);
            }
        }
    }
}

// The bar takes its title and back button when it is constructed, so a change in either means a
// new bar. The title and back flag used are remembered at the end for render() to compare.
void SitesWizardScreen::buildHeader() {
    QPointer<SitesWizardScreen> self(this);
    GlobalGlassAppBar::Options bar;
    bar.title = m_state.title();
    bar.icon = QStringLiteral("public");
    // Hidden while the site is being created.
    const bool back = !m_state.submitting();
    bar.canGoBack = back;
    bar.showBack = back;
    if (back) {
        bar.onBack = [self] {
            if (self) {
                self->goBack();
            }
        };
    }
    auto* header = new GlobalGlassAppBar(bar, this);
    header->setObjectName(QStringLiteral("sites_wizard_header"));
    if (m_header != nullptr) {
        m_column->replaceWidget(m_header, header);
        // The old bar is still a child of this widget after the swap, so it is hidden at once. It
        // is deleted later and not here because this can run inside its own back button's
        // callback: goBack() changes the step, and the resulting render() may need another title.
        m_header->hide();
        m_header->deleteLater();
    } else {
        m_column->insertWidget(0, header);
    }
    m_header = header;
    m_headerTitle = bar.title;
    m_headerBack = back;
}

// The header's back button: one step back, or out of the wizard when back() returns false because
// there is no step to return to. While the site is being created it does nothing.
void SitesWizardScreen::goBack() {
    if (m_state.submitting()) {
        return;
    }
    if (!m_state.back()) {
        page_navigation::safePop(this);
    }
}

// The left button's three meanings, matching the labels render() gives it: "Cancel" leaves on step
// 0, "Template only" finishes without generation on step 2 of the template path, and "Back" covers
// step 1 and step 2 of the AI-first path. Change the conditions and the labels together.
void SitesWizardScreen::leftPressed() {
    if (m_state.step() == 0) {
        page_navigation::safePop(this);
    } else if (m_state.step() == 2 && !m_state.aiFirst()) {
        m_state.finish(false);
    } else {
        (void)m_state.back();
    }
}

// Steps 0 and 1 move on, and step 2 finishes with generation. On the first two steps render()
// keeps the button disabled while canGoNext() is false.
void SitesWizardScreen::rightPressed() {
    if (m_state.step() < 2) {
        m_state.next();
    } else {
        m_state.finish(true);
    }
}

void SitesWizardScreen::renderStyles() {
    // The choice list "How should your website feel?": one entry a design style, then the custom direction.
    const int count = static_cast<int>(m_state.designPrompts().size());
    // Building only when the number of styles has changed keeps the same combo box through the
    // renders that the user's own pick sets off. With three styles the list has four entries, and
    // with none it has just the custom one.
    if (m_stylesBuilt != count) {
        m_stylesBuilt = count;
        editor_form::clearRows(m_styleHolder);
        QList<GlassDropdownField::Item> items;
        for (const ZeltoSiteAiDesignPrompt& style : m_state.designPrompts()) {
            items.append({style.title, style.key});
        }
        // The custom direction has a key of its own, stored in the same designKey() as a style's,
        // so one value describes the choice in either case.
        items.append({QStringLiteral("Custom — my own direction"), QString::fromLatin1(SitesWizardState::kCustomDesign)});
        m_styleField = new GlassDropdownField(QStringLiteral("How should your website feel?"), items, QVariant(m_state.designKey()), 1.0,
                                              m_styleHolder->parentWidget());
        m_styleField->setObjectName(QStringLiteral("sites_wizard_design_choice"));
        QPointer<SitesWizardScreen> self(this);
        m_styleField->setOnChanged([self](const QVariant& value) {
            if (self) {
                self->m_state.setDesignKey(value.toString());
            }
        });
        m_styleHolder->addWidget(m_styleField);
    }
    if (m_styleField != nullptr) {
        GlassComboBox* combo = m_styleField->comboBox();
        // Selects the entry whose stored key is the state's, so a key set elsewhere shows too. A
        // key that is not in the list gives -1, which leaves the combo without a selection.
        const int index = combo->findData(QVariant(m_state.designKey()));
        if (combo->currentIndex() != index) {
            combo->setCurrentIndex(index);
        }
    }
    // A null result means no listed style is chosen; the detail line is then emptied and hidden.
    // Otherwise it shows the subtitle with "Best for: " on a second line.
    const ZeltoSiteAiDesignPrompt* chosen = m_state.chosenStyle();
    page_text::setText(m_styleDetail, chosen ? chosen->subtitle + QStringLiteral("\nBest for: ") + chosen->bestFor : QString());
    m_styleDetail->setVisible(chosen != nullptr);
    // One notes edit serves both cases, and only its label changes: with the custom direction the
    // text is the design brief itself and is marked with a star, while beside a listed style it is
    // optional.
    const bool custom = m_state.designKey() == QLatin1String(SitesWizardState::kCustomDesign);
    page_text::setText(m_notesLabel, custom ? QStringLiteral("Your design direction *") : QStringLiteral("Custom design notes (optional)"));
}

// Copies the whole state into the widgets and runs on each change the state reports. It must stay
// cheap and repeatable, so the costly parts are rebuilt only when their data differs. While
// loading or after a failed load it returns early, and the step pages keep their earlier content
// behind the other face.
void SitesWizardScreen::render() {
    // m_headerBack is the opposite of submitting at the time the bar was built, so the two being
    // equal means the bar is out of date. With a back button shown (true) and submitting now true,
    // the bar is built again without it.
    if (m_state.title() != m_headerTitle || m_state.submitting() == m_headerBack) {
        buildHeader();
    }
    // Loading is tested before the error, so a retry shows the loading list even if the last error
    // is still set.
    if (m_state.loading()) {
        m_faces->setCurrentWidget(m_loadingFace);
        return;
    }
    if (m_state.loadError()) {
        // The error view takes its message when constructed, so the previous one is removed and a
        // new one built for the present error.
        editor_form::clearRows(m_errorColumn);
        QPointer<SitesWizardScreen> self(this);
        m_errorColumn->addWidget(new ZsErrorState(*m_state.loadError(), [self] {
            if (self) {
                self->m_state.load();
            }
        }, m_errorFace));
        m_faces->setCurrentWidget(m_errorFace);
        return;
    }
    m_faces->setCurrentWidget(m_content);
    const int step = m_state.step();
    m_steps->setLabels(m_state.stepLabels());
    m_steps->setCurrent(step);
    m_stepPages->setCurrentIndex(step);

    // Step 0: the category chips (built again only when the categories change) and the templates.
    const QStringList categories = m_state.categories();
    if (categories != m_categoriesShown) {
        m_categoriesShown = categories;
        editor_form::clearRows(m_categoriesColumn);
        // The chips work with the category's own value and use this map only for the text shown,
        // so setCategory() gets the value and not the label.
        QHash<QString, QString> labels;
        for (const QString& category : categories) {
            labels.insert(category, SitesWizardState::categoryLabel(category));
        }
        QPointer<SitesWizardScreen> self(this);
        m_categories = new ZsFilterChips(categories, m_state.category(), [self](const QString& category) {
            if (self) {
                self->m_state.setCategory(category);
            }
        }, labels, m_categoriesHolder);
        m_categoriesColumn->addWidget(m_categories);
    }
    // Needed even when the chips were not rebuilt, because the chosen category can change while
    // the list stays the same.
    m_categories->setSelected(m_state.category());
    m_templates->setTemplates(m_state.visibleTemplates(), m_state.selectedTemplate(), [self = QPointer<SitesWizardScreen>(this)](const QString& key) {
        if (self) {
            self->m_state.selectTemplate(key);
        }
    });

    // Step 1.
    syncFields();
    m_slugMark->setState(m_state.checkingSlug(), m_state.slugAvailable());
    page_text::setText(m_slugMessage, m_state.slugMessage());
    // Hidden when empty, so the layout keeps no blank line under the slug.
    m_slugMessage->setVisible(!m_state.slugMessage().isEmpty());
    for (SelectChip* chip : m_languageChips) {
        chip->setSelected(chip->property("language").toString() == m_state.language());
    }
    // With the slug "aman" the two rows read "/sites/aman" and "aman.com".
    page_text::setText(m_includedAddress, QStringLiteral("/sites/") + m_state.shownSlug());
    page_text::setText(m_laterAddress, m_state.shownSlug() + QStringLiteral(".com"));

    // Step 2.
    m_stylePanel->setVisible(m_state.aiFirst());
    renderStyles();

    // The bottom bar.
    const bool submitting = m_state.submitting();
    if (step == 0) {
        m_left->setLabel(QStringLiteral("Cancel"));
        m_right->setLabel(QStringLiteral("Next"));
        m_right->setButtonEnabled(m_state.canGoNext());
    } else if (step == 1) {
        m_left->setLabel(QStringLiteral("Back"));
        m_right->setLabel(QStringLiteral("Next"));
        m_right->setButtonEnabled(m_state.canGoNext());
    } else {
        m_left->setLabel(m_state.aiFirst() ? QStringLiteral("Back") : QStringLiteral("Template only"));
        m_right->setLabel(m_state.aiFirst() ? QStringLiteral("Generate Full Website with AI") : QStringLiteral("Generate with AI"));
        // The last step does not ask canGoNext(); the button is off only while the site is being
        // created, which keeps a second press from starting another.
        m_right->setButtonEnabled(!submitting);
    }
    if (step < 2) {
        m_right->setIcon(QStringLiteral("arrow_forward"), true);
        m_right->setIconTrailing(true);
    } else {
        // The arrow is set with a second argument that turns it in right to left; the sparkle has
        // no direction, so it goes without and stands before the label.
        m_right->setIcon(QStringLiteral("auto_awesome"));
        m_right->setIconTrailing(false);
    }
    // A spinner in the sparkle's place while the site is being created.
    m_right->setBusyShown(step == 2 && submitting);
    // Off during creation on any step, so neither "Back" nor "Template only" can act while
    // finish() is still at work.
    m_left->setButtonEnabled(!submitting);
}
