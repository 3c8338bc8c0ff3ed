// The academy module's page: the partner catalogue with search, five filters, the featured row and the
// grid, four figures, the standard curriculum's spotlight, the guide, and the ways to programs, My orders
// and the curriculum.
#pragma once

#include "kivo/pages/section_card.h"
#include "screens/academy/academy_page_state.h"
#include "screens/academy/academy_widgets.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class AcademyShell;
class ClampedText;
class GlassTextField;
class QBoxLayout;
class QLabel;
class VirtualList;

// The academy's hero panel: the logo (96) beside its texts from 560 wide, above them (84) when narrower.
class AcademyHeroCard final : public SectionCard {
    Q_OBJECT
public:
    using SectionCard::SectionCard;
    void setLayoutParts(QBoxLayout* row, QWidget* logo);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QBoxLayout* m_row = nullptr;
    QWidget* m_logo = nullptr;
};

// The curriculum spotlight's artwork: the hero image under a dark gradient with the premium badge.
class SpotlightArtwork final : public ShadedCover {
    Q_OBJECT
public:
    explicit SpotlightArtwork(const QString& address, QWidget* parent = nullptr);

protected:
    void paintOver(QPainter& painter) override;
};

// The curriculum spotlight: the artwork beside the text from 680 wide, above it when narrower.
class SpotlightCard final : public SectionCard {
    Q_OBJECT
public:
    using SectionCard::SectionCard;
    void setLayoutParts(QBoxLayout* layout, QWidget* artwork);
    void setDescription(ClampedText* description, const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QBoxLayout* m_layout = nullptr;
    QWidget* m_artwork = nullptr;
    ClampedText* m_description = nullptr;
    QString m_descriptionText;
    bool m_wide = false;
};

class ZeltoAcademyPage final : public QWidget {
    Q_OBJECT
public:
    struct Links {
        AcademyPageState::CoursesLoader courses;
        AcademyPageState::StandardLoader standard;
        AcademyPageState::OrdersLoader orders;
        // Each finishes when the page it opened has closed (the order figures are asked again then).
        std::function<QCoro::Task<void>(QWidget* page, HadroCourse)> openCourse;
        std::function<QCoro::Task<void>(QWidget* page)> openOrders;
        std::function<void(QWidget* page, const ZeltoStandardSeries&)> openStandard;
    };
    // `logoAsset` and `partnerAsset` name image assets ("assets/hadro.jpg"); `baseUrl` is the back end's
    // public base, read by the opener when the page is made.
    ZeltoAcademyPage(QString logoAsset, QString partnerAsset, QString baseUrl, QWidget* parent = nullptr);
    ZeltoAcademyPage(QString logoAsset, QString partnerAsset, QString baseUrl, Links links,
                     QWidget* parent = nullptr);
    ~ZeltoAcademyPage() override;

    [[nodiscard]] AcademyPageState& state() { return m_state; }
    [[nodiscard]] VirtualList* grid() const { return m_grid; }
    void reload();

    // The section a builder adds beside the page (the weekly briefing recordings), made anew for each
    // dashboard load with its generation; none leaves the section out.
    using SectionBuilder = std::function<QWidget*(int generation, QWidget* parent)>;
    static void setBriefingSectionBuilder(SectionBuilder builder);

private:
    void rebuild();
    void refreshSlots();
    QWidget* hero();
    QWidget* spotlight(const ZeltoStandardSeries& series);
    QWidget* featuredCard(const HadroCourse& course);
    void openCourse(const HadroCourse& course);
    // "Browse Courses": "All Courses" brought into view over 420 ms.
    void scrollToCourses();
    void goToOrders();
    static QCoro::Task<void> afterReturn(QPointer<ZeltoAcademyPage> self, QCoro::Task<void> opened);

    QString m_logoAsset;
    QString m_partnerAsset;
    QString m_baseUrl;
    Links m_links;
    AcademyPageState m_state;
    AcademyShell* m_shell;
    QWidget* m_briefings;
    QWidget* m_standardSlot;
    QWidget* m_figures;
    GlassTextField* m_search;
    QWidget* m_chips;
    QWidget* m_error;
    QWidget* m_featured;
    QLabel* m_count;
    QWidget* m_catalogueArea;
    VirtualList* m_grid;
    int m_briefingGeneration = -1;
};
