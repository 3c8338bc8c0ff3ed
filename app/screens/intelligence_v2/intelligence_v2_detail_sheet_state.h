// The state behind the second-generation detail sheet: one record's detail load (one request counts at a
// time; a retry, a close or a loss of access cancels it and its answer is ignored), the save toggle
// through the controller's saved records, and what each of the four tabs says, as plain data the widget
// draws. Tested without a window.
#pragma once

#include "models/intelligence/intelligence_v2_detail.h"
#include "screens/intelligence_v2/intelligence_v2_detail_sheet.h"
#include "store/reactive.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <vector>

class MapsV3CancelToken;
struct VirtualCard;

// A labelled value of a tab; an empty value reads "Unavailable".
struct V2SheetField {
    QString label;
    QString value;
};

// A titled group of a tab: its field rows, then its notes. A movement line (the Insights tab) comes
// first with its icon and colour.
struct V2SheetSection {
    QString key;
    QString title;
    QString lineIcon;
    QColor lineColour;
    QString line;
    std::vector<V2SheetField> fields;
    QStringList notes;
    // The fields flow side by side as the width allows.
    bool flowing = false;
};

// One tab's page: an optional heading and subheading, the sections, then the notes.
struct V2SheetTab {
    QString heading;
    QString subheading;
    std::vector<V2SheetSection> sections;
    QStringList notes;

    // Every text, in order (tests read what a tab says).
    [[nodiscard]] QStringList texts() const;
    [[nodiscard]] const V2SheetSection* section(const QString& key) const;
};

namespace v2_detail_sheet {
enum Tab { overview = 0, history = 1, insights = 2, source = 3 };
}  // namespace v2_detail_sheet

class IntelligenceV2DetailSheetState final : public QObject {
    Q_OBJECT
public:
    explicit IntelligenceV2DetailSheetState(IntelligenceV2DetailSheetInputs inputs, QObject* parent = nullptr);
    ~IntelligenceV2DetailSheetState() override;

    // Listens to the controller and to the account state the read check reads, and starts the first load.
    void start();
    // Stops listening and cancels the request ("closed"); nothing changes after it.
    void dispose();
    // `_load`: nothing without the read right; else cancels the running request ("retry") and reads anew.
    QCoro::Task<void> load(bool refresh = false);
    // Retry: a reload with refresh, not while one runs.
    void retry();
    void toggleSaved();

    [[nodiscard]] const IntelligenceV2DetailSheetInputs& inputs() const { return m_inputs; }
    [[nodiscard]] const IntelligenceV2Entity& entity() const { return *m_inputs.entity; }
    [[nodiscard]] bool allowed() const;
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] bool disposed() const { return m_disposed; }
    [[nodiscard]] const std::optional<IntelligenceV2Detail>& detail() const { return m_detail; }
    // Moves on whenever the held detail is replaced or dropped (the pages compare it).
    [[nodiscard]] quint64 detailRevision() const { return m_revision; }
    [[nodiscard]] bool saved() const;
    // The record's properties with the held detail merged over them.
    [[nodiscard]] const boost::json::object& fields() const;
    // The record read again from `fields` (the figures of the merged detail).
    [[nodiscard]] const IntelligenceV2Entity& figures() const;
    // The areas and market layers speak of an area, the others of a building.
    [[nodiscard]] bool areaLike() const;

    // Header: the title (or "Access changed"), the location line, the unavailable notice.
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString locationLine() const;
    [[nodiscard]] bool showsNotice() const;
    [[nodiscard]] QStringList tabLabels() const;

    [[nodiscard]] V2SheetTab overviewTab() const;
    [[nodiscard]] V2SheetTab historyTab() const;
    [[nodiscard]] V2SheetTab insightsTab() const;
    [[nodiscard]] V2SheetTab sourceTab() const;
    // One card per event, newest first (the history list).
    [[nodiscard]] std::vector<VirtualCard> historyCards() const;

Q_SIGNALS:
    void changed();

private:
    void controllerChanged();
    IntelligenceV2DetailSheetInputs m_inputs;
    // Re-asks the read check whenever the account state it reads changes (the host's controller may not
    // tell of it).
    reactive::Disposer m_accessWatch;
    CurrentIntelligenceV2Source* m_source = nullptr;
    std::shared_ptr<MapsV3CancelToken> m_token;
    std::optional<IntelligenceV2Detail> m_detail;
    // `figures` of the held detail (the record itself without one).
    std::shared_ptr<const IntelligenceV2Entity> m_figures;
    quint64 m_revision = 0;
    bool m_loading = true;
    bool m_failed = false;
    bool m_disposed = false;
    bool m_accessLost = false;
};
