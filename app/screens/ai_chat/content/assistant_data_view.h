// Decoded answer data drawn for the user: a map as labelled fields, a list as record cards (ten at a
// time with "Show more"), a table as a table on wide screens and as cards on narrow ones, a scalar
// as selectable text. Private fields and machine keys are never drawn.
#pragma once

#include "models/ai_content/assistant_content.h"
#include "screens/ai_chat/content/assistant_content_view.h"

#include <QWidget>

class QVBoxLayout;

namespace assistant_data {
// The view of one decoded value at `depth` (0 at the top; above 8 the notice).
[[nodiscard]] QWidget* view(const AssistantValue& value, int depth, const AssistantViewContext& context,
                            QWidget* parent);
}  // namespace assistant_data

// Records one below another, ten more a press of "Show more (n)".
class AssistantRecordsView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPage = 10;

    AssistantRecordsView(boost::json::array records, int depth, const AssistantViewContext& context,
                         QWidget* parent = nullptr);
    [[nodiscard]] int visibleCount() const { return m_visible; }
    void showMore();

private:
    void addRecords(int from, int to);
    void refreshButton();

    boost::json::array m_records;
    int m_depth;
    AssistantViewContext m_context;
    int m_visible = 0;
    QVBoxLayout* m_layout;
    QWidget* m_more = nullptr;
};
