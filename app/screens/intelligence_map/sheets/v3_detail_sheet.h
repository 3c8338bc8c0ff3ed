// The detail sheet of one building or area of the intelligence map: its header, save and compare, the
// section rail and its tab pages (the overview with the performance panel, one category panel per
// publication category and, for a building, the research panel). The workspace opens it in a sheet;
// the opportunity feed embeds it with its own read check. The widgets draw their states (sheets/
// v3_detail_states.h) and the publication rules (sheets/v3_publication_rules.h).
#pragma once

#include "screens/intelligence_map/sheets/v3_blocks.h"
#include "screens/intelligence_map/sheets/v3_detail_states.h"

#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class V3SectionRail;
class VirtualList;

// The headline market figures of one publication for one property layout.
class IntelligenceV3Performance final : public QWidget {
    Q_OBJECT
public:
    explicit IntelligenceV3Performance(IntelligenceV3Publication publication, QWidget* parent = nullptr);
    void setPublication(IntelligenceV3Publication publication);
    void chooseLayout(const QString& key);
    void choosePeriod(const QString& period);
    [[nodiscard]] const std::optional<QString>& layoutKey() const { return m_layoutKey; }
    [[nodiscard]] const QString& period() const { return m_period; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    IntelligenceV3Publication m_publication;
    std::optional<QString> m_layoutKey;
    QString m_period = QStringLiteral("1y");
    int m_columns = 0;
    QWidget* m_body = nullptr;
};

// One publication's figures per layout, or its published records with their period filter, or why it
// cannot be shown. Records are cards of a virtual list: only those in view are laid out and painted.
class IntelligenceV3PublicationView final : public QWidget {
    Q_OBJECT
public:
    IntelligenceV3PublicationView(IntelligenceV3Publication publication, std::optional<std::vector<boost::json::object>> records,
                                  IntelligenceV3Category category, QWidget* parent = nullptr);
    // A newer page of the same list: the chosen layout and period stay.
    void setPublication(IntelligenceV3Publication publication, std::optional<std::vector<boost::json::object>> records);
    void chooseLayout(const QString& key);
    void chooseYears(int years);
    [[nodiscard]] int years() const { return m_years; }
    [[nodiscard]] VirtualList* recordList() const { return m_list; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    IntelligenceV3Publication m_publication;
    std::optional<std::vector<boost::json::object>> m_records;
    int m_columns = 0;
    IntelligenceV3Category m_category;
    std::optional<QString> m_layout;
    int m_years = 0;
    QWidget* m_body = nullptr;
    VirtualList* m_list = nullptr;
};

class IntelligenceV3CategoryPanel final : public QWidget {
    Q_OBJECT
public:
    IntelligenceV3CategoryPanel(IntelligenceV3SheetInputs inputs, IntelligenceV3Category category,
                                QWidget* parent = nullptr);
    ~IntelligenceV3CategoryPanel() override;
    [[nodiscard]] IntelligenceV3CategoryPanelState& state() const { return *m_state; }
    [[nodiscard]] IntelligenceV3PublicationView* publicationView() const { return m_view; }

private:
    void redraw();
    std::unique_ptr<IntelligenceV3CategoryPanelState> m_state;
    QScrollArea* m_scroll;
    QWidget* m_body = nullptr;
    IntelligenceV3PublicationView* m_view = nullptr;
};

class IntelligenceV3ResearchPanel final : public QWidget {
    Q_OBJECT
public:
    explicit IntelligenceV3ResearchPanel(IntelligenceV3SheetInputs inputs, QWidget* parent = nullptr);
    ~IntelligenceV3ResearchPanel() override;
    [[nodiscard]] IntelligenceV3ResearchState& state() const { return *m_state; }
    // What the page shows now, as blocks (tests read it).
    [[nodiscard]] V3Blocks blocks() const;

private:
    void redraw();
    void act(const QString& id);
    std::unique_ptr<IntelligenceV3ResearchState> m_state;
    QScrollArea* m_scroll;
};

class IntelligenceV3DetailSheet final : public QWidget {
    Q_OBJECT
public:
    // `close` pops the host's route (the workspace's sheet, the feed's page).
    IntelligenceV3DetailSheet(IntelligenceV3SheetInputs inputs, std::function<void()> close, QWidget* parent = nullptr);
    ~IntelligenceV3DetailSheet() override;
    [[nodiscard]] IntelligenceV3DetailSheetState& state() const { return *m_state; }
    [[nodiscard]] QStringList tabLabels() const;
    [[nodiscard]] int currentTab() const { return m_tab; }
    void showTab(int index);
    [[nodiscard]] QWidget* currentPage() const { return m_page; }
    // The overview's blocks (tests read it).
    [[nodiscard]] V3Blocks overviewBlocks() const;

private:
    void redraw();
    void buildPage();
    // The new page slides in from the side of its tab over `ms` (none at 0).
    void slideIn(int ms, bool forward);
    void act(const QString& id);
    std::unique_ptr<IntelligenceV3DetailSheetState> m_state;
    std::function<void()> m_close;
    QVBoxLayout* m_column;
    QWidget* m_header = nullptr;
    QWidget* m_pageHolder = nullptr;
    QWidget* m_page = nullptr;
    V3SectionRail* m_rail = nullptr;
    int m_tab = 0;
    // How long the next page's switch moves (set by the section rail for one switch).
    int m_slideMs = 0;
    bool m_slideForward = true;
    bool m_denied = false;
    QString m_overviewStamp;
    QString m_headerStamp;
};
