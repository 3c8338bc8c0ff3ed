// The programs screen's and the enrolment sheet's rules.
#include "screens/academy/programs_state.h"

#include "screens/academy/academy_texts.h"

#include <QRegularExpression>

#include <algorithm>

namespace academy_programs {

namespace {

// Parsed once, on first use; the returned reference stays valid because the static outlives each
// call.
const dart::DartDateTime& programsLastDay() {
    static const dart::DartDateTime last = dart::DartDateTime::parse(QStringLiteral("2100-01-01"));
    return last;
}

// The literal text "null" counts as blank too, so check() refuses it as a name.
bool blankField(const QString& value) { return value.isEmpty() || value == u"null"; }

}  // namespace

void sortPrograms(std::vector<HadroProgram>& programs) {
    // The sort is stable, so programs that start at the same moment, and those without a start
    // date, keep the order the loader gave them.
    std::stable_sort(programs.begin(), programs.end(), [](const HadroProgram& a, const HadroProgram& b) {
        return a.startDate.value_or(programsLastDay()).isBefore(b.startDate.value_or(programsLastDay()));
    });
}

QString dateLabel(const std::optional<dart::DartDateTime>& date) {
    if (!date) {
        return QStringLiteral("To be announced");
    }
    return QStringLiteral("%1-%2-%3")
        .arg(date->year(), 4, 10, QLatin1Char('0'))
        .arg(date->month(), 2, 10, QLatin1Char('0'))
        .arg(date->day(), 2, 10, QLatin1Char('0'));
}

QString datesLabel(const HadroProgram& program) {
    return dateLabel(program.startDate) + QStringLiteral(" to ") + dateLabel(program.endDate);
}

QString statusLabel(const HadroProgram& program, const dart::DartDateTime& now) {
    // Seats are tested before registration, so a program that is both full and closed reads
    // "Full".
    if (program.availableSeats < 1) {
        return QStringLiteral("Full");
    }
    return program.isRegistrationClosed(now) ? QStringLiteral("Registration closed") : QStringLiteral("Open");
}

QString actionLabel(const HadroProgram& program, const dart::DartDateTime& now) {
    // canEnroll() alone decides whether enrolment is offered; the line after it only picks the
    // reason for a refusal, again with seats first.
    if (program.canEnroll(now)) {
        return QStringLiteral("Enroll Now");
    }
    return program.availableSeats < 1 ? QStringLiteral("Program full") : QStringLiteral("Registration closed");
}

QString seatsLabel(const HadroProgram& program) {
    return program.availableSeats < 1 ? QStringLiteral("Full")
                                      : QString::number(program.availableSeats) + QStringLiteral(" available");
}

int contentMaxWidth(int available) { return available >= 900 ? 1180 : 880; }

// This threshold is separate from the one in contentMaxWidth(): at 800 there are two columns while
// the content is still capped at 880.
int programColumns(int available) { return available >= 760 ? 2 : 1; }

bool examOffered(const HadroCourse& course, const HadroProgram& program) { return program.hasExam || course.hasExam; }

// With a price of 500 and an exam price of 120 this gives 620 with the exam and 500 without; a
// promo code plays no part here.
double total(const HadroProgram& program, bool withExam) {
    return program.price.toDouble() + (withExam ? program.examPrice.toDouble() : 0.0);
}

bool validEmail(const QString& email) {
    static const QRegularExpression pattern(
        QStringLiteral("^[a-zA-Z0-9!#$%&'*+,\\-./=?^_`{|}~]+@[a-zA-Z0-9]+\\.[a-zA-Z]+"));
    return pattern.match(email).hasMatch();
}

// Each field is tested on its own, so one call reports all refused fields together. An empty
// message means the field passed, which is what SheetErrors::any() relies on.
SheetErrors check(const SheetFields& fields) {
    SheetErrors errors;
    if (blankField(fields.firstName)) {
        errors.firstName = QStringLiteral("Enter first name");
    }
    if (blankField(fields.lastName)) {
        errors.lastName = QStringLiteral("Enter last name");
    }
    if (blankField(fields.email) || !validEmail(fields.email)) {
        errors.email = QStringLiteral("Enter a valid email");
    }
    if (blankField(fields.mobile) || fields.mobile.size() < 6) {
        errors.mobile = QStringLiteral("Enter a valid mobile number");
    }
    return errors;
}

AcademyCheckoutInput checkout(const HadroCourse& course, const HadroProgram& program, const SheetFields& fields,
                              bool withExam) {
    AcademyCheckoutInput input;
    input.course = course;
    input.program = program;
    input.firstName = fields.firstName.trimmed();
    input.lastName = fields.lastName.trimmed();
    input.email = fields.email.trimmed();
    input.mobile = fields.mobile.trimmed();
    input.withExam = withExam;
    if (const QString promo = fields.promoCode.trimmed(); !promo.isEmpty()) {
        input.promoCode = promo;
    }
    input.programPrice = program.price.toDouble();
    // Filled in even when the exam was not chosen, so a reader must look at withExam before adding
    // it.
    input.examPrice = program.examPrice.toDouble();
    return input;
}

}  // namespace academy_programs

void ProgramsState::changed() const {
    if (onChanged) {
        onChanged();
    }
}

QCoro::Task<void> ProgramsState::load() {
    // Held in the coroutine's own frame, so it can still be asked after the wait, when this object
    // may be gone.
    const std::weak_ptr<int> alive = m_alive;
    m_loading = true;
    m_error.reset();
    // Listeners run here before the loader is called, and see loading set, no error and the
    // programs of the previous load.
    changed();
    std::optional<std::vector<HadroProgram>> answer;
    QString failure;
    try {
        // Called inside the try so that an exception thrown while the task is being created is
        // handled like one thrown during the wait.
        QCoro::Task<std::vector<HadroProgram>> loading = m_loader();
        answer = co_await std::move(loading);
    } catch (const std::exception& error) {
        failure = academy_texts::withoutException(dynamic_cast<const HadroApiException*>(&error) != nullptr
                                                      ? static_cast<const HadroApiException&>(error).toString()
                                                      : QString::fromUtf8(error.what()));
    }
    // m_alive is the only owner of its counter, so expiry means the state was destroyed during the
    // wait. No member may be touched before this test, which is why the outcome sits in locals
    // until here.
    if (alive.expired()) {
        co_return;
    }
    // Loads are not refused while one runs: each answer is stored as it arrives, the last one standing.
    if (answer) {
        academy_programs::sortPrograms(*answer);
        m_programs = std::move(*answer);
    } else {
        // m_programs is left alone, so a failed reload keeps the earlier list beside the error.
        m_error = failure;
    }
    m_loading = false;
    changed();
}
