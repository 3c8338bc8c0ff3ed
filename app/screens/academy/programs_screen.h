// The programs (cohorts) of one course with their seats and dates, the enrolment sheet, and the course
// details screen that leads to them.
#pragma once

#include "networks/academy/hadro_academy_api.h"
#include "screens/academy/programs_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class AcademyShell;
class GlassTextField;
class KivoSwitchRow;
class QLabel;
class ZeltoBottomSheet;

// The sheet's content: the student's details, the exam switch, the promo code and the total. "Continue
// to Payment" checks the fields (errors show only after that press) and hands over the checkout.
class EnrolmentSheet final : public QWidget {
    Q_OBJECT
public:
    EnrolmentSheet(HadroCourse course, HadroProgram program, std::function<void(AcademyCheckoutInput)> done,
                   std::function<void()> closed, QWidget* parent = nullptr);
    [[nodiscard]] bool withExam() const { return m_withExam; }
    void setWithExam(bool on);
    [[nodiscard]] QString totalText() const;
    // The press of "Continue to Payment": false when a field was refused.
    bool submit();
    [[nodiscard]] GlassTextField* field(int index) const { return m_fields[static_cast<std::size_t>(index)]; }

private:
    void refresh();
    HadroCourse m_course;
    HadroProgram m_program;
    std::function<void(AcademyCheckoutInput)> m_done;
    std::array<GlassTextField*, 5> m_fields{};
    bool m_withExam = false;
    KivoSwitchRow* m_exam = nullptr;
    QLabel* m_examFee = nullptr;
    QWidget* m_examFeeRow = nullptr;
    QLabel* m_total = nullptr;
};

class HadroProgramsScreen final : public QWidget {
    Q_OBJECT
public:
    struct Links {
        // The course's programs (default: the catalogue at the configuration's base).
        ProgramsState::Loader loader;
        // Opens the sheet, then the payment screen; true after a completed checkout.
        std::function<QCoro::Task<bool>(QWidget* over, HadroCourse, HadroProgram)> enrol;
    };
    HadroProgramsScreen(HadroCourse course, HadroAcademyConfig config, QWidget* parent = nullptr);
    HadroProgramsScreen(HadroCourse course, HadroAcademyConfig config, Links links, QWidget* parent = nullptr);
    ~HadroProgramsScreen() override;

    void reload();
    [[nodiscard]] const ProgramsState& state() const { return m_state; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* programCard(const HadroProgram& program);
    static QCoro::Task<void> runEnrol(QPointer<HadroProgramsScreen> self, HadroProgram program);

    HadroCourse m_course;
    HadroAcademyConfig m_config;
    Links m_links;
    ProgramsState m_state;
    AcademyShell* m_shell;
    QWidget* m_area;
};

class HadroCourseDetailsScreen final : public QWidget {
    Q_OBJECT
public:
    HadroCourseDetailsScreen(HadroCourse course, HadroAcademyConfig config, QWidget* parent = nullptr);

private:
    QCoro::Task<void> openPrograms();
    HadroCourse m_course;
    HadroAcademyConfig m_config;
};

namespace academy_screens {
// Pushes the programs screen of `course` over `context` and waits until it closes.
QCoro::Task<void> openPrograms(QWidget* context, HadroCourse course, HadroAcademyConfig config);
// Pushes the course details screen and waits until it closes.
QCoro::Task<void> openCourseDetails(QWidget* context, HadroCourse course, HadroAcademyConfig config);
// The sheet, then the payment screen: true after a completed checkout.
QCoro::Task<bool> enrol(QWidget* over, HadroCourse course, HadroProgram program);
}  // namespace academy_screens
