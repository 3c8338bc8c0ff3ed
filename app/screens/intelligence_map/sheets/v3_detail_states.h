// The states behind a building's or area's detail sheet: the sheet's detail load, one category panel
// (first page, next pages guarded against another generation or a page pointing back, a rebuild at the
// publication's access expiry) and the building research panel (shown until it expires, its outside
// links). Each listens to the workspace controller and drops what it read once reading is refused; a
// late or cancelled answer changes nothing. Plain objects, tested without a window.
#pragma once

#include "services/intelligence/intelligence_v3_sheet_source.h"
#include "utils/clock.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "services/intelligence/intelligence_v3_controller.h"

// What every sheet of an entity is given; the host's own read check included.
struct IntelligenceV3SheetInputs {
    IntelligenceV3EntityPtr entity;
    std::shared_ptr<IntelligenceV3SheetSource> source;
    // Watched: the host may end the controller before a sheet it opened is gone.
    QPointer<IntelligenceV3Controller> controller;
    std::function<bool()> canRead;
};

// What every sheet state of one entity shares: its inputs, the read check, and listening to the
// controller (a loss of access drops what was read; every notice is passed on while not disposed).
class V3EntitySheetState : public QObject {
    Q_OBJECT
public:
    explicit V3EntitySheetState(IntelligenceV3SheetInputs inputs, QObject* parent = nullptr);
    [[nodiscard]] bool allowed() const;
    [[nodiscard]] const IntelligenceV3SheetInputs& inputs() const { return m_inputs; }

Q_SIGNALS:
    void changed();

protected:
    void listen();
    // Marks the state disposed and stops listening; false when it was disposed already.
    bool stop();
    // Reading was refused: cancel the running request and drop what was read.
    virtual void accessLost() = 0;
    IntelligenceV3SheetInputs m_inputs;
    bool m_disposed = false;

private:
    void controllerChanged();
};

class IntelligenceV3DetailSheetState final : public V3EntitySheetState {
    Q_OBJECT
public:
    explicit IntelligenceV3DetailSheetState(IntelligenceV3SheetInputs inputs, QObject* parent = nullptr);
    ~IntelligenceV3DetailSheetState() override;

    void start();
    void dispose();
    QCoro::Task<void> load(bool refresh = false);

    [[nodiscard]] bool building() const;
    [[nodiscard]] int tabCount() const { return building() ? 8 : 7; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] const std::optional<IntelligenceV3Detail>& detail() const { return m_detail; }
    // The introduction block shows for an area, and for a building without a location.
    [[nodiscard]] bool showsIntroduction() const;
    // The performance panel's publication (when the detail holds a "metrics" map).
    [[nodiscard]] std::optional<IntelligenceV3Publication> metrics() const;
    // The id of "Building reference": the server id of an area, the canonical id otherwise.
    [[nodiscard]] QString reference() const;
    [[nodiscard]] bool linkedProfile() const;
    // The controller's answer; false shows the refusal message.
    bool toggleComparison();
    void toggleFavorite();

private:
    void accessLost() override;
    std::shared_ptr<MapsV3CancelToken> m_cancel;
    std::optional<IntelligenceV3Detail> m_detail;
    bool m_loading = true;
    bool m_failed = false;
};

class IntelligenceV3CategoryPanelState final : public V3EntitySheetState {
    Q_OBJECT
public:
    IntelligenceV3CategoryPanelState(IntelligenceV3SheetInputs inputs, IntelligenceV3Category category,
                                     QObject* parent = nullptr);
    ~IntelligenceV3CategoryPanelState() override;

    void start();
    void dispose();
    QCoro::Task<void> load(bool more = false, bool refresh = false);

    [[nodiscard]] IntelligenceV3Category category() const { return m_category; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] const std::optional<IntelligenceV3Publication>& publication() const { return m_publication; }
    [[nodiscard]] const std::vector<boost::json::object>& records() const { return m_records; }
    // "Load more records": not failed, a validated publication with a next page and a generation.
    [[nodiscard]] bool offersMore() const;
    [[nodiscard]] bool expiryPending() const { return m_expiry.isPending(); }

private:
    void accessLost() override;
    IntelligenceV3Category m_category;
    std::shared_ptr<MapsV3CancelToken> m_cancel;
    TimerHandle m_expiry;
    std::optional<IntelligenceV3Publication> m_publication;
    std::vector<boost::json::object> m_records;
    std::set<std::int64_t> m_pages;
    bool m_loading = false;
    bool m_failed = false;
};

class IntelligenceV3ResearchState final : public V3EntitySheetState {
    Q_OBJECT
public:
    explicit IntelligenceV3ResearchState(IntelligenceV3SheetInputs inputs, QObject* parent = nullptr);
    ~IntelligenceV3ResearchState() override;

    void start();
    void dispose();
    QCoro::Task<void> load(bool refresh = false);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] const std::optional<IntelligenceV3BuildingResearch>& research() const { return m_research; }
    // The title, ", ", the area and ", Dubai".
    [[nodiscard]] QString address() const;
    // The map search and web search of the address; invalid when the setting was refused.
    [[nodiscard]] QUrl mapsLink() const;
    [[nodiscard]] QUrl webLink() const;
    // The 1-based position of each cited source of a claim, in the claim's order.
    [[nodiscard]] std::vector<int> citations(const boost::json::object& claim) const;
    [[nodiscard]] QString sourceUrl(int position) const;

private:
    void accessLost() override;
    std::shared_ptr<MapsV3CancelToken> m_cancel;
    TimerHandle m_expiry;
    std::optional<IntelligenceV3BuildingResearch> m_research;
    bool m_loading = false;
    bool m_failed = false;
};

namespace v3_links {
// Opens an https link outside the application through the platform's launcher; false when it cannot.
bool openOutside(const QUrl& url);
// The claim text with the mis-decoded non-breaking hyphen (U+00E2 U+20AC U+2018) mended to U+2011.
[[nodiscard]] QString mendHyphen(QString text);
}  // namespace v3_links
