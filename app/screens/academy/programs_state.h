// The programs screen's and the enrolment sheet's rules and state without a window: the program order,
// each card's status and action, the sheet's checks and total, and the loads of a course's programs,
// each answer stored as it arrives (the one that arrives last stands).
#pragma once

#include "networks/academy/hadro_academy_api.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What the enrolment sheet hands to the payment screen.
struct AcademyCheckoutInput {
    HadroCourse course;
    HadroProgram program;
    QString firstName;
    QString lastName;
    QString email;
    QString mobile;
    bool withExam = false;
    std::optional<QString> promoCode;
    double programPrice = 0;
    double examPrice = 0;
};

namespace academy_programs {

// By start date, earliest first; a program without one counts as 1 January 2100 (last).
void sortPrograms(std::vector<HadroProgram>& programs);
// "2025-03-01", or "To be announced".
[[nodiscard]] QString dateLabel(const std::optional<dart::DartDateTime>& date);
// The program's dates: "2025-03-01 to 2025-03-03", each one's label (dateLabel).
[[nodiscard]] QString datesLabel(const HadroProgram& program);
// "Full", "Registration closed" or "Open".
[[nodiscard]] QString statusLabel(const HadroProgram& program, const dart::DartDateTime& now);
// "Enroll Now", "Program full" or "Registration closed".
[[nodiscard]] QString actionLabel(const HadroProgram& program, const dart::DartDateTime& now);
// "Full", or the number and " available".
[[nodiscard]] QString seatsLabel(const HadroProgram& program);

// The screen's content is at most 1180 wide from 900 of available width, else at most 880.
[[nodiscard]] int contentMaxWidth(int available);
// Program cards two a row from 760 of the screen's available width, else one.
[[nodiscard]] int programColumns(int available);

// The sheet: the exam is offered when the program or the course has one.
[[nodiscard]] bool examOffered(const HadroCourse& course, const HadroProgram& program);
[[nodiscard]] double total(const HadroProgram& program, bool withExam);

struct SheetFields {
    QString firstName;
    QString lastName;
    QString email;
    QString mobile;
    QString promoCode;
};
struct SheetErrors {
    QString firstName;
    QString lastName;
    QString email;
    QString mobile;
    [[nodiscard]] bool any() const {
        return !firstName.isEmpty() || !lastName.isEmpty() || !email.isEmpty() || !mobile.isEmpty();
    }
};
[[nodiscard]] bool validEmail(const QString& email);
[[nodiscard]] SheetErrors check(const SheetFields& fields);
// The checkout of valid fields (trimmed; a blank promo code is none).
[[nodiscard]] AcademyCheckoutInput checkout(const HadroCourse& course, const HadroProgram& program,
                                            const SheetFields& fields, bool withExam);

}  // namespace academy_programs

class ProgramsState {
public:
    using Loader = std::function<QCoro::Task<std::vector<HadroProgram>>()>;

    explicit ProgramsState(Loader loader) : m_loader(std::move(loader)) {}
    ProgramsState(const ProgramsState&) = delete;
    ProgramsState& operator=(const ProgramsState&) = delete;

    QCoro::Task<void> load();
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] const std::vector<HadroProgram>& programs() const { return m_programs; }

    std::function<void()> onChanged;

private:
    void changed() const;
    Loader m_loader;
    bool m_loading = true;
    std::optional<QString> m_error;
    std::vector<HadroProgram> m_programs;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
