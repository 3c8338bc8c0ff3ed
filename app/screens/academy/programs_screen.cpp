// The programs screen, the enrolment sheet and the course details screen.
#include "screens/academy/programs_screen.h"

#include "kivo/content/content_blocks.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/status_pill.h"
#include "screens/academy/academy_texts.h"
#include "screens/academy/academy_widgets.h"
#include "screens/academy/payment_screen.h"
#include "screens/navigation/pushed_pages.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPromise>

#include <exception>
#include <memory>

namespace {

using academy_texts::copy;
using academy_texts::format;
using academy_texts::money;

// A free coroutine that takes the repository by value: its frame then holds a share of the pointer
// until the programs arrive, even if the screen that asked for them is closed meanwhile. The
// screen's default loader is a plain lambda that calls this, so no coroutine depends on the
// captures of a lambda that may already be destroyed.
QCoro::Task<std::vector<HadroProgram>> programsFromCatalogue(std::shared_ptr<const HadroAcademyRepository> repository,
                                                              std::int64_t courseId) {
    co_return co_await repository->programs(courseId);
}

// The name with a fallback, for places that need some text in any case: the hero's title and the
// sheet's second line. The programs screen's own title falls back to "Programs" instead and does
// not use this.
QString programsCourseName(const HadroCourse& course) {
    const QString name = course.displayName();
    return name.isEmpty() ? QStringLiteral("Zelto Academy course") : name;
}

// A one-pixel line in the theme's divider colour, read when painting.
class SheetDivider final : public QWidget {
public:
    // The widget is 9 high and the line is filled at y = 4, which leaves 4 pixels above it and 4
    // below: the divider carries its own spacing.
    explicit SheetDivider(QWidget* parent) : QWidget(parent) { setFixedHeight(9); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The palette is looked up on each paint rather than kept in a field, so a repaint after a
        // theme change picks up the new colour.
        painter.fillRect(QRectF(0, 4, width(), 1), design::palette().divider);
    }
};

// The course's picture, pills, name and description.
QWidget* courseHero(const HadroCourse& course, QWidget* parent) {
    // Both the details screen and the programs screen start with this card. The blocks below are
    // added in the order they are read, and those without data are left out rather than shown
    // empty.
    auto* card = new SectionCard({}, {}, parent);
    card->setObjectName(QStringLiteral("courseHero"));
    // The picture at 2 to 1 over a school tile while it is blank, loading or not loaded.
    auto* picture = new AcademyPicture(course.imageUrl, 2.0, 18, card);
    picture->setObjectName(QStringLiteral("courseHeroPicture"));
    card->addWidget(picture);
    // There is at least one pill: a course without a category gets "Academy". The pills after it
    // depend on the course's data.
    QStringList pills{course.displayCategory().isEmpty() ? QStringLiteral("Academy") : copy(course.displayCategory())};
    if (course.hasExam) {
        pills.append(copy(QStringLiteral("Exam available")));
    }
    // The hours are turned into a number only for this test, so zero hours add no pill; the text
    // shown comes from toString().
    if (course.creditHours.toDouble() > 0) {
        pills.append(format(QStringLiteral("{value1} credit hours"), {{QStringLiteral("value1"), course.creditHours.toString()}}));
    }
    // The cast gives the QVariant a 64-bit integer whatever the field's own integer type is; the
    // other counts and ids passed to format() are cast the same way.
    if (course.upcomingPrograms > 0) {
        pills.append(format(QStringLiteral("{value1} upcoming programs"),
                            {{QStringLiteral("value1"), static_cast<qint64>(course.upcomingPrograms)}}));
    }
    card->addWidget(academy_widgets::pillRow(pills, card));
    card->addWidget(page_text::label(programsCourseName(course), page_text::Role::title, card, true));
    if (!course.description().isEmpty()) {
        card->addWidget(page_text::label(course.description(), page_text::Role::secondary, card, true));
    }
    return card;
}

// A future that finishes when `task` does: a liquid button stays busy for as long.
QCoro::Task<void> settleInto(std::shared_ptr<QPromise<void>> promise, QCoro::Task<void> task) {
    // The exception is caught here because nobody awaits this coroutine: untilDone drops its task,
    // so the future is the only way for a failure to reach the caller.
    try {
        co_await std::move(task);
    } catch (...) {
        // The exception has to be stored before finish(), since a finished promise takes no more
        // results or exceptions.
        promise->setException(std::current_exception());
    }
    // Reached on success and after an exception alike. Without it the future would never finish,
    // and the button waiting on it would stay busy.
    promise->finish();
}

// Bridges a QCoro task to the QFuture that a button's action returns. The promise is shared
// between this function and the coroutine, because the function returns at the coroutine's first
// suspension while the promise is still needed. A task that completes at once yields a future that
// is already finished.
QFuture<void> untilDone(QCoro::Task<void> task) {
    auto promise = std::make_shared<QPromise<void>>();
    // The promise is started before the coroutine runs, because the task may complete without
    // suspending and finish the promise before this function returns.
    promise->start();
    QFuture<void> future = promise->future();
    // Dropping the QCoro task on return does not cancel the coroutine: it runs on by itself and
    // owns the promise and the inner task through its parameters. The variable only holds the
    // returned task until the end of the function.
    [[maybe_unused]] auto runner = settleInto(promise, std::move(task));
    return future;
}

// Two cards side by side in the ratio of their stretches, 16 apart and aligned at the top, when the
// content is 700 wide or more; else the first above the second.
class SideBySide final : public QWidget {
public:
    // Both widgets are placed in this widget's layout, which reparents them, so a card may be
    // created without a parent and passed in. The box starts as a row, and the first resize event
    // corrects that if the width is too small.
    SideBySide(QWidget* first, int firstStretch, QWidget* second, int secondStretch, QWidget* parent)
        : QWidget(parent), m_box(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
        setObjectName(QStringLiteral("academySideBySide"));
        m_box->setContentsMargins(0, 0, 0, 0);
        m_box->setSpacing(16);
        m_box->addWidget(first, firstStretch, Qt::AlignTop);
        m_box->addWidget(second, secondStretch, Qt::AlignTop);
        // With the Ignored policy the size hints no longer affect the widths, so the stretches
        // alone share out the row. With stretches 12 and 8 at a width of 1016, the 16 of spacing
        // leaves 1000, split into 600 and 400. With the cards' own hints, a long line in one of
        // them could shift that ratio.
        first->setSizePolicy(QSizePolicy::Ignored, first->sizePolicy().verticalPolicy());
        second->setSizePolicy(QSizePolicy::Ignored, second->sizePolicy().verticalPolicy());
    }
    [[nodiscard]] bool isRow() const { return m_box->direction() == QBoxLayout::LeftToRight; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The test uses this widget's own width, not the window's, so page margins and the frame's
        // maximum width count. At 699 the cards are stacked; at 700 they share a row.
        const auto direction = width() >= 700 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // The direction is set only when it changes, so a resize that stays on one side of the
        // limit does not invalidate the layout again.
        if (m_box->direction() != direction) {
            m_box->setDirection(direction);
        }
    }

private:
    QBoxLayout* m_box;
};

QWidget* sideBySide(QWidget* first, int firstStretch, QWidget* second, int secondStretch, QWidget* parent) {
    return new SideBySide(first, firstStretch, second, secondStretch, parent);
}

}  // namespace

// ---- Enrolment sheet ---------------------------------------------------------------------------

EnrolmentSheet::EnrolmentSheet(HadroCourse course, HadroProgram program, std::function<void(AcademyCheckoutInput)> done,
                               std::function<void()> closed, QWidget* parent)
    : QWidget(parent), m_course(std::move(course)), m_program(std::move(program)), m_done(std::move(done)) {
    // The sheet does not close itself. Both ways out are callbacks: `closed` goes to the Close
    // button, and `done` is kept in m_done for submit(). Whoever opens the sheet decides what they
    // do to the window around it.
    setObjectName(QStringLiteral("enrolmentSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(8);
    auto* top = new QHBoxLayout();
    top->addWidget(page_text::label(copy(QStringLiteral("Enroll Now")), page_text::Role::title, this), 1);
    auto* close = page_buttons::secondary(copy(QStringLiteral("Close")), QStringLiteral("closeEnrolment"), this);
    // The callback is moved into the button's action, as nothing else here needs it. An empty one
    // leaves the button without effect.
    close->setSyncAction([closed = std::move(closed)] {
        if (closed) {
            closed();
        }
    });
    top->addWidget(close);
    column->addLayout(top);
    column->addWidget(page_text::label(
        format(QStringLiteral("{value1} - Program #{value2}"),
               {{QStringLiteral("value1"), programsCourseName(m_course)}, {QStringLiteral("value2"), static_cast<qint64>(m_program.id)}}),
        page_text::Role::secondary, this, true));
    // The steps scroll between the heading and the button when the window is too low for them all.
    auto* body = new QWidget;
    // The steps get a widget and layout of their own so that only they scroll; the heading above
    // and the payment button below stay in the outer column.
    auto* steps = new QVBoxLayout(body);
    steps->setContentsMargins(0, 0, 0, 0);
    steps->setSpacing(8);
    steps->addWidget(
        page_text::label(copy(QStringLiteral("Step 1 - Student details")), page_text::Role::heading, body));
    // The order is a contract with submit(), which reads m_fields by index: 0 first name, 1 last
    // name, 2 email, 3 mobile, 4 promo code. Moving a label here means changing the indexes there,
    // the input hints below and the place where Step 2 begins.
    const std::array<const char*, 5> labels{{"First name", "Last name", "Email", "Mobile", "Promo code (optional)"}};
    for (std::size_t index = 0; index < labels.size(); ++index) {
        // Step 2 is inserted just before the promo code, so indexes 0 to 3 fall under the
        // student's details, and the exam choice and the promo code under the options.
        if (index == 4) {
            steps->addWidget(
                page_text::label(copy(QStringLiteral("Step 2 - Options")), page_text::Role::heading, body));
            // The switch exists only when the exam can be added. Otherwise a sentence takes its
            // place, and refresh() skips the switch by testing m_exam.
            if (academy_programs::examOffered(m_course, m_program)) {
                m_exam = new KivoSwitchRow(copy(QStringLiteral("Add exam")), QString(),
                                           QStringLiteral("school"), body);
                // The exam starts switched on. The value is set before the signal is connected, so
                // this first change cannot call refresh() while m_examFeeRow and m_total are still
                // to be created further down.
                m_exam->setValue(true);
                m_withExam = true;
                connect(m_exam, &KivoSwitchRow::toggled, this, [this](bool on) { setWithExam(on); });
                steps->addWidget(m_exam);
            } else {
                steps->addWidget(
                    page_text::label(copy(QStringLiteral("This program does not offer an exam add-on.")),
                                     page_text::Role::secondary, body, true));
            }
        }
        auto* field = new GlassTextField(copy(QString::fromLatin1(labels[index])), QString(), 1.0, body);
        // The accessible name is set on the inner line edit because that is the widget that takes
        // the keyboard focus, so a screen reader announces the label there.
        field->lineEdit()->setAccessibleName(copy(QString::fromLatin1(labels[index])));
        m_fields[index] = field;
        steps->addWidget(field);
    }
    // These hints only steer input methods such as an on-screen keyboard. They do not validate
    // what is typed; that happens in submit().
    m_fields[2]->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_fields[3]->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    steps->addWidget(
        page_text::label(copy(QStringLiteral("Step 3 - Payment summary")), page_text::Role::heading, body));
    steps->addWidget(academy_widgets::metaRow(copy(QStringLiteral("Program fee")),
                                              money(m_program.price.toDouble()), body));
    // The row is built for every program and kept in a field, so that refresh() can show or hide
    // it as the switch changes without rebuilding the summary.
    m_examFeeRow = academy_widgets::metaRow(copy(QStringLiteral("Exam fee")),
                                            money(m_program.examPrice.toDouble()), body);
    steps->addWidget(m_examFeeRow);
    auto* divider = new SheetDivider(body);
    divider->setObjectName(QStringLiteral("enrolmentDivider"));
    steps->addWidget(divider);
    auto* totalRow = new QHBoxLayout();
    totalRow->addWidget(page_text::label(copy(QStringLiteral("Total (AED)")), page_text::Role::strong, body),
                        1);
    // Created empty: the amount depends on the exam choice, and the refresh() at the end of the
    // constructor fills it in.
    m_total = page_text::label(QString(), page_text::Role::heading, body);
    m_total->setObjectName(QStringLiteral("enrolmentTotal"));
    totalRow->addWidget(m_total);
    steps->addLayout(totalRow);
    steps->addWidget(
        page_text::label(copy(QStringLiteral("Final amount is confirmed by ZELTO before Stripe opens.")),
                         page_text::Role::caption, body, true));
    // The cast gives null when the parent is not a bottom sheet, so the scroll area is then
    // created without one. The stretch of 1 gives the steps the height that the heading and the
    // button leave over.
    column->addWidget(new ZeltoSheetScroll(qobject_cast<ZeltoBottomSheet*>(parent), body), 1);
    auto* next = page_buttons::primary(copy(QStringLiteral("Continue to Payment")), QStringLiteral("continueToPayment"), this);
    next->setFill(academy_widgets::brandOrange());
    // The result is not needed here: a failed check shows on the fields, and a passed one goes on
    // through m_done.
    next->setSyncAction([this] { (void)submit(); });
    column->addWidget(next);
    // Must stay last, because it uses the exam fee row and the total label created above.
    refresh();
}

// Changes to the exam choice go through here, so the switch, the fee row and the total stay in
// step with m_withExam.
void EnrolmentSheet::setWithExam(bool on) {
    m_withExam = on;
    refresh();
}

// Worked out from the program's data, not the course's, on each call, so the total cannot lag
// behind the exam choice.
QString EnrolmentSheet::totalText() const { return money(academy_programs::total(m_program, m_withExam)); }

// Derives all that depends on the exam choice from m_withExam. The switch is written as well as
// read, so that a direct call to setWithExam() shows on it too.
void EnrolmentSheet::refresh() {
    if (m_exam) {
        m_exam->setValue(m_withExam);
        m_exam->setSubtitle(m_withExam ? format(QStringLiteral("Exam fee {value1}"),
                                                {{QStringLiteral("value1"), money(m_program.examPrice.toDouble())}})
                                       : copy(QStringLiteral("Exam not included")));
    }
    m_examFeeRow->setVisible(m_withExam);
    page_text::setText(m_total, totalText());
}

// Checks the fields, shows what is wrong and, if nothing is, passes the checkout input to m_done.
// Returns false when the check failed and true otherwise, even if no m_done was given.
bool EnrolmentSheet::submit() {
    academy_programs::SheetFields fields{m_fields[0]->text(), m_fields[1]->text(), m_fields[2]->text(), m_fields[3]->text(),
                                         m_fields[4]->text()};
    const academy_programs::SheetErrors errors = academy_programs::check(fields);
    // The pointers follow the order of the first four fields, so one index pairs a message with
    // its field. The promo code has no entry and gets no message here.
    const std::array<const QString*, 4> shown{{&errors.firstName, &errors.lastName, &errors.email, &errors.mobile}};
    for (std::size_t index = 0; index < shown.size(); ++index) {
        // The call is made for fields without a message too: an empty text removes the error that
        // an earlier attempt left on a field since corrected. With only the email wrong, field 2
        // gets its message and fields 0, 1 and 3 are cleared.
        m_fields[index]->setError(shown[index]->isEmpty() ? QString() : copy(*shown[index]));
    }
    if (errors.any()) {
        return false;
    }
    if (m_done) {
        // The callback may close the sheet that holds this widget, so nothing after this line
        // touches a member.
        m_done(academy_programs::checkout(m_course, m_program, fields, m_withExam));
    }
    return true;
}

// ---- Programs screen ---------------------------------------------------------------------------

HadroProgramsScreen::HadroProgramsScreen(HadroCourse course, HadroAcademyConfig config, QWidget* parent)
    : HadroProgramsScreen(std::move(course), std::move(config), Links{}, parent) {}

// The parameters are moved into the members first, so the loader must be built from m_links,
// m_config and m_course, never from the emptied parameters. This relies on those three being
// declared before m_state in the class, because members are initialised in declaration order. The
// default loader captures the repository and the course id by value, and so does not refer back to
// the screen.
HadroProgramsScreen::HadroProgramsScreen(HadroCourse course, HadroAcademyConfig config, Links links, QWidget* parent)
    : QWidget(parent),
      m_course(std::move(course)),
      m_config(std::move(config)),
      m_links(std::move(links)),
      m_state(m_links.loader ? m_links.loader
                             : ProgramsState::Loader([repository = std::make_shared<const HadroAcademyRepository>(
                                                          HadroAcademyApi(m_config)),
                                                      id = m_course.id] { return programsFromCatalogue(repository, id); })) {
    // Links replaces the outside steps one by one: an empty entry gets the real one. m_links.enrol
    // is therefore always callable by the time runEnrol() uses it.
    if (!m_links.enrol) {
        m_links.enrol = &academy_screens::enrol;
    }
    setObjectName(QStringLiteral("hadroPrograms"));
    const QString title = m_course.displayName().isEmpty() ? copy(QStringLiteral("Programs")) : m_course.displayName();
    m_shell = new AcademyShell(title, QStringLiteral("school"), 1180, this);
    academy_widgets::column(this)->addWidget(m_shell);
    PageFrame* frame = m_shell->frame();

    auto* pricing = new SectionCard(copy(QStringLiteral("Pricing")));
    pricing->setObjectName(QStringLiteral("pricingCard"));
    pricing->addWidget(page_text::label(money(m_course.price.toDouble()), page_text::Role::value, pricing));
    // The saving is the earlier price less the present one: 1200 before and 900 now shows a saving
    // of 300. The struck price and the pill appear together or not at all.
    if (m_course.hasDiscount()) {
        pricing->addWidget(academy_widgets::struckLabel(money(m_course.oldPrice.toDouble()), pricing));
        pricing->addWidget(new StatusPill(format(QStringLiteral("You save {value1}"),
                                                 {{QStringLiteral("value1"), money(m_course.oldPrice.toDouble() - m_course.price.toDouble())}}),
                                          PillTone::success, {}, pricing));
    }
    pricing->addWidget(academy_widgets::metaRow(copy(QStringLiteral("Course price")), money(m_course.price.toDouble()), pricing));
    if (m_course.hasExam) {
        pricing->addWidget(academy_widgets::metaRow(copy(QStringLiteral("Exam price")), money(m_course.examPrice.toDouble()), pricing));
    }
    if (m_course.creditHours.toDouble() > 0) {
        pricing->addWidget(academy_widgets::metaRow(copy(QStringLiteral("Credit hours")), m_course.creditHours.toString(), pricing));
    }
    pricing->addWidget(academy_widgets::metaRow(copy(QStringLiteral("Upcoming programs")),
                                                QString::number(m_course.upcomingPrograms), pricing));
    pricing->addWidget(page_text::label(
        copy(QStringLiteral("The final checkout amount is confirmed by ZELTO before Stripe opens. Pick a program below to continue.")),
        page_text::Role::caption, pricing, true));
    // The stretches 12 and 8 give the course three fifths of the row and the pricing card two
    // fifths. The pricing card was created without a parent and gets one here.
    frame->addWidget(sideBySide(courseHero(m_course, frame), 12, pricing, 8, frame));

    auto* heading = new QWidget(frame);
    auto* headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(0, 0, 0, 0);
    auto* headingTexts = new QVBoxLayout();
    headingTexts->addWidget(page_text::label(copy(QStringLiteral("Available Programs")), page_text::Role::heading, heading));
    headingTexts->addWidget(page_text::label(
        copy(QStringLiteral("Choose an open cohort and tap Enroll Now to continue to secure ZELTO checkout.")),
        page_text::Role::secondary, heading, true));
    headingRow->addLayout(headingTexts, 1);
    auto* refresh = page_buttons::secondary(copy(QStringLiteral("Refresh")), QStringLiteral("refreshPrograms"), heading);
    refresh->setSyncAction([this] { reload(); });
    headingRow->addWidget(refresh, 0, Qt::AlignTop);
    frame->addWidget(heading);
    // An empty holder at a fixed place in the page. rebuild() swaps only what is inside it, so the
    // hero, the pricing and the heading with its Refresh button stay as they are through a reload.
    m_area = new QWidget(frame);
    academy_widgets::column(m_area);
    frame->addWidget(m_area);

    // The handler holds a guarded pointer rather than `this`, so a call after the screen is gone
    // does nothing.
    QPointer<HadroProgramsScreen> self(this);
    m_state.onChanged = [self] {
        if (self) {
            self->rebuild();
        }
    };
    // Comes after m_area and the handler are in place, since the load reports through onChanged
    // and rebuild() fills m_area.
    reload();
}

// A QPointer still points to the screen while its members are being destroyed, as it is cleared
// only later, in the base classes. Removing the handler first keeps a late change of m_state from
// calling rebuild() on a half-destroyed screen.
HadroProgramsScreen::~HadroProgramsScreen() { m_state.onChanged = {}; }

void HadroProgramsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The content is at most 1180 wide from 900 of available width, else at most 880.
    m_shell->frame()->setMaxWidth(academy_programs::contentMaxWidth(width()));
}

// The first load, the Refresh button, the retry button and a completed enrolment all come through
// here. The result is dropped because the outcome is read from m_state in rebuild().
void HadroProgramsScreen::reload() { (void)m_state.load(); }

// Builds the whole content afresh from m_state and puts it in place in one step at the end, so no
// widget has to be updated from one state to the next.
void HadroProgramsScreen::rebuild() {
    auto* body = new QWidget();
    auto* column = academy_widgets::column(body, 14);
    // The error stands apart from the chain below: its card goes on top, and what the chain picks
    // for loading, no programs or a list follows under it.
    if (m_state.error()) {
        auto* card = new SectionCard({}, {}, body);
        card->setObjectName(QStringLiteral("programsError"));
        card->addWidget(page_text::label(copy(QStringLiteral("Unable to load programs")), page_text::Role::danger, card));
        card->addWidget(page_text::label(copy(*m_state.error()), page_text::Role::body, card, true));
        // The screen's own Arabic: the copy table's "Try again" is worded otherwise for other screens.
        auto* retry = page_buttons::primary(academy_texts::arabic() ? QStringLiteral("إعادة المحاولة") : QStringLiteral("Try again"),
                                            QStringLiteral("retryPrograms"), card);
        retry->setSyncAction([this] { reload(); });
        card->addWidget(retry);
        column->addWidget(card);
    }
    // Loading is tested before the list, so an empty list that is still being fetched shows
    // placeholders and not the text that no programs are open.
    if (m_state.loading()) {
        // Three placeholder cards 180 high.
        auto* placeholders = new QWidget(body);
        placeholders->setObjectName(QStringLiteral("programPlaceholders"));
        placeholders->setAccessibleName(design::context().copy(QStringLiteral("Loading…")));
        auto* blocks = academy_widgets::column(placeholders, 14);
        for (int index = 0; index < 3; ++index) {
            blocks->addWidget(new LoadingBlock(180, placeholders));
        }
        column->addWidget(placeholders);
    } else if (m_state.programs().empty()) {
        auto* empty = new QWidget(body);
        empty->setObjectName(QStringLiteral("programsEmpty"));
        auto* lines = academy_widgets::column(empty, 6);
        lines->addWidget(new ErrorStateWidget(empty));
        for (const auto& [text, role] : {std::pair{QStringLiteral("No programs are currently open for enrollment."), page_text::Role::heading},
                                         std::pair{QStringLiteral("Pull to refresh or check again later for the next available cohort."),
                                                   page_text::Role::secondary}}) {
            QLabel* line = page_text::label(copy(text), role, empty, true);
            line->setAlignment(Qt::AlignHCenter);
            lines->addWidget(line);
        }
        column->addWidget(empty);
    } else {
        // The columns are chosen from the width of the whole screen, not of the grid, which the
        // frame's maximum width and margins make narrower. The grid's own width serves only if the
        // screen is already gone.
        QPointer<HadroProgramsScreen> screen(this);
        auto* grid = new AcademyGrid(
            [screen](int width) { return academy_programs::programColumns(screen ? screen->width() : width); }, 14, body);
        grid->setObjectName(QStringLiteral("programCards"));
        for (const HadroProgram& program : m_state.programs()) {
            grid->addWidget(programCard(program));
        }
        column->addWidget(grid);
    }
    academy_widgets::replaceContent(m_area, body);
}

QWidget* HadroProgramsScreen::programCard(const HadroProgram& program) {
    // The time is read once for the whole card. If registration closed between two readings, the
    // pill could still say "Open" above a button that says it is closed.
    const dart::DartDateTime now = dart::DartDateTime::now();
    auto* card = new SectionCard();
    card->setObjectName(QStringLiteral("program-") + QString::number(program.id));
    // The text also serves as the state: it is compared with "Open" below to pick the tone and the
    // colour. If statusLabel() worded or translated it differently, open programs would be painted
    // as closed.
    const QString status = academy_programs::statusLabel(program, now);
    auto* pills = new QWidget(card);
    auto* pillLine = new QHBoxLayout(pills);
    pillLine->setContentsMargins(0, 0, 0, 0);
    // Green when open, the brand orange when full or closed.
    auto* statusPill = new StatusPill(status, status == u"Open" ? PillTone::success : PillTone::warning, {}, pills);
    statusPill->setObjectName(QStringLiteral("programStatus"));
    statusPill->setAsWritten(true);  // "Open", "Full" and "Registration closed" read the same in both languages
    if (status != u"Open") {
        statusPill->setColour(academy_widgets::brandOrange());
    }
    pillLine->addWidget(statusPill);
    pillLine->addWidget(new StatusPill(format(QStringLiteral("Program #{value1}"), {{QStringLiteral("value1"), static_cast<qint64>(program.id)}}),
                                       PillTone::neutral, {}, pills));
    pillLine->addStretch(1);
    card->addWidget(pills);
    // The type is the heading when there is one; otherwise the English title is used, whatever the
    // language of the page.
    card->addWidget(page_text::label(program.displayType().isEmpty() ? program.titleEn() : program.displayType(),
                                     page_text::Role::heading, card, true));
    // Covers the four facts taken straight from the program, which may be blank. Dates and seats
    // come from functions that build their own label and do not go through it.
    const auto orConfirm = [](const QString& text) { return text.isEmpty() ? QStringLiteral("To be confirmed") : text; };
    const std::array<std::array<QString, 3>, 6> facts{{
        {QStringLiteral("Dates"), academy_programs::datesLabel(program), QStringLiteral("calendar_month")},
        {QStringLiteral("Timing"), orConfirm(program.displayTiming()), QStringLiteral("schedule")},
        {QStringLiteral("Language"), orConfirm(program.displayLanguage()), QStringLiteral("translate")},
        {QStringLiteral("Location"), orConfirm(program.displayLocation()), QStringLiteral("location_on")},
        {QStringLiteral("Instructor"), orConfirm(program.displayInstructor()), QStringLiteral("person")},
        {QStringLiteral("Seats"), academy_programs::seatsLabel(program), QStringLiteral("groups")},
    }};
    for (const auto& [label, value, icon] : facts) {
        card->addWidget(academy_widgets::metaRow(copy(label), value, card, icon));
    }
    // The price, and the exam's beside it: two texts on a row that mirrors, so that each reads in its
    // own direction in Arabic.
    auto* prices = new QWidget(card);
    prices->setObjectName(QStringLiteral("programPrices"));
    auto* priceRow = new QHBoxLayout(prices);
    priceRow->setContentsMargins(0, 0, 0, 0);
    priceRow->setSpacing(16);
    priceRow->addWidget(page_text::label(money(program.price.toDouble()), page_text::Role::strong, prices));
    if (program.hasExam) {
        priceRow->addWidget(page_text::label(
            format(QStringLiteral("Exam {value1}"), {{QStringLiteral("value1"), money(program.examPrice.toDouble())}}),
            page_text::Role::strong, prices));
    }
    priceRow->addStretch(1);
    card->addWidget(prices);
    const bool open = program.canEnroll(now);
    // "Enroll Now", "Program full" and "Registration closed" read the same in both languages here.
    auto* action = page_buttons::primary(academy_programs::actionLabel(program, now),
                                         QStringLiteral("enrol-") + QString::number(program.id), card);
    // Several cards can carry buttons with the same words, so the program's title is added for
    // screen readers, which would otherwise read out a row of identical names.
    action->setAccessibleName(academy_programs::actionLabel(program, now) + QStringLiteral(" ") + program.titleEn());
    if (open) {
        action->setFill(academy_widgets::brandOrange());
        // The program is captured by value: the parameter refers to an element of m_state's list,
        // which a reload can replace while the card's button still exists.
        action->setSyncAction([this, program] { (void)runEnrol(QPointer<HadroProgramsScreen>(this), program); });
    }
    // A program that cannot be joined keeps its button, with the reason as its label, but disabled
    // and without an action.
    action->setButtonEnabled(open);
    card->addWidget(action);
    return card;
}

// Takes the screen as a guarded pointer because the enrolment sheet and the checkout can stay open
// for long, and the screen may be destroyed meanwhile. The caller passes a live screen, so `self`
// is used unchecked up to the first suspension and must be tested after it.
QCoro::Task<void> HadroProgramsScreen::runEnrol(QPointer<HadroProgramsScreen> self, HadroProgram program) {
    QCoro::Task<bool> enrolling = self->m_links.enrol(self.data(), self->m_course, std::move(program));
    const bool paid = co_await std::move(enrolling);
    // Ends quietly when the user gave up or the screen is gone. The order matters: `self` is known
    // to be valid for the lines below only because of this test.
    if (!self || !paid) {
        co_return;
    }
    page_toast::show(QStringLiteral("Academy order updated successfully."), AppToastType::success);
    // The programs are fetched again so that the cards reflect the catalogue after the order, such
    // as the seats left.
    self->reload();
}

// ---- Course details ----------------------------------------------------------------------------

HadroCourseDetailsScreen::HadroCourseDetailsScreen(HadroCourse course, HadroAcademyConfig config, QWidget* parent)
    : QWidget(parent), m_course(std::move(course)), m_config(std::move(config)) {
    // Everything on this page comes from the course handed in: nothing is loaded here, so it has
    // no loading or error state. The programs are fetched only by the screen that its two buttons
    // open.
    setObjectName(QStringLiteral("hadroCourseDetails"));
    auto* shell = new AcademyShell(copy(QStringLiteral("Course Details")), QStringLiteral("school"), 1180, this);
    academy_widgets::column(this)->addWidget(shell);
    PageFrame* frame = shell->frame();
    frame->addWidget(courseHero(m_course, frame));

    auto* overview = new SectionCard(copy(QStringLiteral("Course Overview")));
    // The price in large type with the earlier price, smaller and struck through, beside it.
    auto* priceRow = new QHBoxLayout();
    priceRow->setSpacing(10);
    priceRow->addWidget(page_text::label(money(m_course.price.toDouble()), page_text::Role::value, overview));
    if (m_course.hasDiscount()) {
        priceRow->addWidget(academy_widgets::struckLabel(money(m_course.oldPrice.toDouble()), overview), 0, Qt::AlignBottom);
    }
    priceRow->addStretch(1);
    // The price row is a layout and not a widget, so it goes into the card's body layout directly
    // instead of through addWidget().
    overview->body()->addLayout(priceRow);
    overview->addWidget(academy_widgets::metaRow(copy(QStringLiteral("Course price")), money(m_course.price.toDouble()), overview));
    if (m_course.hasExam) {
        overview->addWidget(academy_widgets::metaRow(copy(QStringLiteral("Exam price")), money(m_course.examPrice.toDouble()), overview));
    }
    // This row is always present and says "None" without a discount, while the pricing card on the
    // programs screen leaves its saving out in that case.
    overview->addWidget(academy_widgets::metaRow(
        copy(QStringLiteral("Discount")),
        m_course.hasDiscount() ? money(m_course.oldPrice.toDouble() - m_course.price.toDouble()) : QStringLiteral("None"), overview));
    if (m_course.creditHours.toDouble() > 0) {
        overview->addWidget(academy_widgets::metaRow(copy(QStringLiteral("Credit hours")), m_course.creditHours.toString(), overview));
    }
    overview->addWidget(academy_widgets::metaRow(copy(QStringLiteral("Upcoming programs")),
                                                 QString::number(m_course.upcomingPrograms), overview));
    auto* summary = new SectionCard(copy(QStringLiteral("Enrollment Notes")));
    summary->addWidget(page_text::label(
        copy(QStringLiteral("The final checkout amount is confirmed by ZELTO before Stripe opens. If Stripe succeeds but the Academy "
                            "provider still needs confirmation, your order stays visible in My Orders as paid and pending provider "
                            "confirmation.")),
        page_text::Role::body, summary, true));
    // The keys line on an inset box with a shield.
    auto* keys = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::inset, summary);
    keys->setObjectName(QStringLiteral("courseKeysNote"));
    keys->setRadius(16);
    auto* keysRow = new QHBoxLayout(keys);
    keysRow->setContentsMargins(12, 10, 12, 10);
    keysRow->setSpacing(10);
    keysRow->addWidget(GlyphView::inRole(QStringLiteral("shield"), page_text::Role::accent, 20, keys), 0,
                       Qt::AlignTop);
    keysRow->addWidget(page_text::label(
        copy(QStringLiteral("Stripe secrets and Academy provider keys stay on the backend. The app only receives the publishable "
                            "Stripe key and payment client secret when checkout is prepared.")),
        page_text::Role::secondary, keys, true), 1);
    summary->addWidget(keys);
    // The stretches 11 and 9 give the overview 55 percent of the row and the notes 45, after the
    // spacing.
    frame->addWidget(sideBySide(overview, 11, summary, 9, frame));

    auto* cta = SectionCard::panel(nullptr, 10, 20);
    cta->setObjectName(QStringLiteral("courseProgramsCta"));
    // A calendar icon and "Ready to enroll?".
    auto* ctaHead = new QHBoxLayout();
    ctaHead->setSpacing(10);
    ctaHead->addWidget(GlyphView::inRole(QStringLiteral("calendar_month"), page_text::Role::accent, 22, cta));
    ctaHead->addWidget(page_text::label(copy(QStringLiteral("Ready to enroll?")), page_text::Role::heading, cta, true), 1);
    cta->body()->addLayout(ctaHead);
    // Read once for the panel and the bar at the bottom, so both choose their text by the same
    // count. Below 1 each switches to a sentence without a number, so neither reads "0 upcoming
    // programs".
    const std::int64_t upcoming = m_course.upcomingPrograms;
    cta->addWidget(page_text::label(
        upcoming < 1 ? copy(QStringLiteral("See the available cohorts for this course and continue to secure ZELTO checkout."))
                     : format(QStringLiteral("View the {value1} upcoming program{value2} for this course, then pick the cohort that fits you best."),
                              {{QStringLiteral("value1"), static_cast<qint64>(upcoming)},
                               {QStringLiteral("value2"), academy_texts::pluralSuffix(upcoming, academy_texts::arabic())}}),
        page_text::Role::body, cta, true));
    auto* view = page_buttons::primary(copy(QStringLiteral("View Available Programs")), QStringLiteral("viewAvailablePrograms"), cta);
    // Busy while the programs screen it opened is shown.
    view->setAction([this] { return untilDone(openPrograms()); });
    cta->addWidget(view);
    frame->addWidget(cta);

    // The bar repeats the price and the way to the programs; it is handed to the shell as its
    // bottom bar instead of being added to the frame with the cards.
    auto* bar = new QWidget(this);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 0, 0);
    auto* barTexts = new QVBoxLayout();
    barTexts->addWidget(page_text::label(money(m_course.price.toDouble()), page_text::style(page_text::Role::heading).withWeight(800), bar));
    barTexts->addWidget(page_text::label(
        upcoming < 1 ? copy(QStringLiteral("Browse the latest cohorts"))
                     : format(QStringLiteral("{value1} upcoming programs"), {{QStringLiteral("value1"), static_cast<qint64>(upcoming)}}),
        page_text::Role::caption, bar));
    barRow->addLayout(barTexts, 1);
    auto* programs = page_buttons::primary(copy(QStringLiteral("View Programs")), QStringLiteral("viewPrograms"), bar);
    // The button keeps a fixed width, and the texts, which have the stretch, take the rest of the
    // bar.
    programs->setFixedWidth(190);
    // Opens the same screen as the button in the panel above, but each press makes its own task
    // and future, so only the button that was pressed waits on it.
    programs->setAction([this] { return untilDone(openPrograms()); });
    barRow->addWidget(programs);
    shell->setBottomBar(bar);
}

// Not a coroutine itself: it passes the opener's task on. The course and the configuration are
// copied into the opener's parameters, so the pushed page does not refer to this screen's members.
QCoro::Task<void> HadroCourseDetailsScreen::openPrograms() {
    return academy_screens::openPrograms(this, m_course, m_config);
}

// ---- Openers -----------------------------------------------------------------------------------

namespace academy_screens {

QCoro::Task<void> openPrograms(QWidget* context, HadroCourse course, HadroAcademyConfig config) {
    return desktop_navigation::pushAndWait(
        context,
        [course = std::move(course), config = std::move(config)](QWidget* parent) {
            // The captures are const inside this lambda, so the screen gets copies and the builder
            // keeps its own values, ready for another call.
            return new HadroProgramsScreen(course, config, parent);
        },
        QStringLiteral("/academy-programs"));
}

QCoro::Task<void> openCourseDetails(QWidget* context, HadroCourse course, HadroAcademyConfig config) {
    // Works as openPrograms() does, with another page and route: the builder owns the course and
    // the configuration, and the task comes from the navigation.
    return desktop_navigation::pushAndWait(
        context,
        [course = std::move(course), config = std::move(config)](QWidget* parent) {
            return new HadroCourseDetailsScreen(course, config, parent);
        },
        QStringLiteral("/academy-course-details"));
}

// The default enrolment: shows the sheet, waits until it closes, then opens the checkout and
// returns its result. It gives false when the sheet is left without a valid choice or when the
// page under it has gone.
QCoro::Task<bool> enrol(QWidget* over, HadroCourse course, HadroProgram program) {
    // `over` is used directly only before the first wait. After it the page may have been
    // destroyed, which only the guarded pointer can tell.
    QPointer<QWidget> guard(over);
    // Carries the checkout input from the sheet's callback to this coroutine. It is shared because
    // the callback keeps a copy of the pointer, and the optional stays empty until a submission
    // has passed its checks.
    auto chosen = std::make_shared<std::optional<AcademyCheckoutInput>>();
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.maxWidth = 560;
    QFuture<QVariant> closing = showZeltoLiquidBottomSheet(
        over,
        [course, program, chosen](ZeltoBottomSheet* sheet) -> QWidget* {
            // Both callbacks hold the sheet by a guarded pointer, so one that runs after the sheet
            // has been destroyed does nothing to it.
            QPointer<ZeltoBottomSheet> sheetGuard(sheet);
            return new EnrolmentSheet(
                course, program,
                [chosen, sheetGuard](AcademyCheckoutInput input) {
                    *chosen = std::move(input);
                    if (sheetGuard) {
                        sheetGuard->close(true);
                    }
                },
                [sheetGuard] {
                    if (sheetGuard) {
                        sheetGuard->dismiss();
                    }
                },
                sheet);
        },
        options);
    const QVariant closed = co_await closing;
    // Three conditions must hold: the page still exists, the sheet closed with a value, as
    // close(true) does, and an input was stored. `chosen` is dereferenced below only because of
    // the last one.
    if (!guard || !closed.isValid() || !chosen->has_value()) {
        co_return false;
    }
    // The checkout is pushed over the page, not over the sheet, which has closed by now. The input
    // is moved out of the shared optional, as nothing reads it afterwards.
    QCoro::Task<bool> paying = openPayment(guard.data(), std::move(**chosen));
    co_return co_await std::move(paying);
}

}  // namespace academy_screens
