// What an analysis tool shows of its answer (each tool's own answer shape; missing figures marked
// unavailable, never zero), and the presentation answer's slides with their export to one standalone
// HTML file written through the save dialog.
#pragma once

#include "screens/intelligence_map/sheets/v3_blocks.h"
#include "services/intelligence/intelligence_v3_workspace_rules.h"

#include "models/intelligence/intelligence_v3_publication.h"

#include <QCoro/QCoroTask>
#include <QLocale>
#include <QWidget>

#include <functional>
#include <optional>

// One view of a tool's results: blocks, or a view the blocks cannot describe.
struct V3ResultItem {
    // card: the blocks on a dense-content surface (radius 18, padding 16) with 20 px below it.
    enum class Kind { blocks, projectComparison, sourceRecord, publication, card };
    Kind kind = Kind::blocks;
    V3Blocks blocks;
    boost::json::object data;  // the answer, a source record's data, or nothing
    QString scope;
    QString id;
};

namespace v3_results {
// The rows of the answer's "unavailable" list.
[[nodiscard]] V3Blocks unavailable(const QLocale& locale, const boost::json::object& answer);
// `publication` and `publicationId`: the deal check's benchmark publication and the record it was read for.
[[nodiscard]] std::vector<V3ResultItem> build(const QLocale& locale, V3Tool tool, const boost::json::object& answer,
                                              const std::optional<IntelligenceV3Publication>& publication,
                                              const QString& publicationId);
// Every text of the blocks of the items (tests read what the results say).
[[nodiscard]] QStringList texts(const std::vector<V3ResultItem>& items);
}  // namespace v3_results

namespace v3_presentation {
// The HTML text escape for text of unknown context: & < > " as named references, ' and / as &#39; &#47;.
[[nodiscard]] QString escape(const QString& text);
// The standalone document in the language and direction of the screen.
[[nodiscard]] QString html(const QLocale& locale, bool rightToLeft, const boost::json::object& answer);
}  // namespace v3_presentation

// True when the user chose where to save and the file was written whole; false when the dialog was
// dismissed. A failure of the dialog or of the write is thrown (no partial file is left).
[[nodiscard]] QCoro::Task<bool> v3SavePresentationHtml(QString html);

// The slides of a presentation answer, paged, with the HTML export.
class QLabel;
class V3SlidePager;
class ZeltoOverlayCircleButton;

class V3Presentation final : public QWidget {
    Q_OBJECT
public:
    explicit V3Presentation(boost::json::object answer, QWidget* parent = nullptr);
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] int count() const { return m_count; }
    void show(int index);
    // Builds the document and saves it; "Could not save the presentation" when either fails.
    QCoro::Task<void> save();

    // Where the pager stands, in pages (between two slides while a move animates).
    [[nodiscard]] double pagerPosition() const;

private:
    void redraw();
    void follow();
    boost::json::object m_answer;
    int m_index = 0;
    int m_count = 0;
    QWidget* m_body = nullptr;
    V3SlidePager* m_pager = nullptr;
    ZeltoOverlayCircleButton* m_previous = nullptr;
    ZeltoOverlayCircleButton* m_next = nullptr;
    QLabel* m_position = nullptr;
};
