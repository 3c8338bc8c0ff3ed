// The read-only views of what the module API returns: a published project record, a building's or
// area's source record (its name over its published metrics), one Customer Twin match and a labelled
// amount, and the tall frame that holds a tool or project panel. The records are described as blocks
// (sheets/v3_blocks.h) by pure functions.
#pragma once

#include "screens/intelligence_map/sheets/v3_blocks.h"

#include <QLocale>
#include <QPointer>
#include <QWidget>

#include <boost/json/object.hpp>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace v3_records {
// The label over the number in the shared financial format, or "—".
[[nodiscard]] V3Block numericFact(const QLocale& locale, const QString& label, std::optional<double> value);
// A published project: only "Project unavailable" when restricted or removed; documents on the public
// hosts as buttons "open:<address>".
[[nodiscard]] V3Blocks projectContent(const QLocale& locale, const boost::json::object& project);
// Whether a match has its evidence (a readable observation date and a starting-unit count of at least 1).
[[nodiscard]] bool twinMatchShown(const boost::json::object& match);
[[nodiscard]] V3Blocks twinMatch(const QLocale& locale, const boost::json::object& match);
// "identity"."name", else "identity"."officialName".
[[nodiscard]] QString recordName(const boost::json::object& data);
// Opens an "open:<https address>" action outside; false when it cannot (the caller says so).
bool openAction(const QString& id);
}  // namespace v3_records

// A source record: a project's content, or the record's name over the publication view of its metrics.
class V3SourceRecord final : public QWidget {
    Q_OBJECT
public:
    V3SourceRecord(const boost::json::object& data, const QString& scope, const QString& id, QWidget* parent = nullptr);
};

// The tall frame of a module sheet: the title, the actions, a close button, a divider and the body.
class V3ModuleFrame final : public QWidget {
    Q_OBJECT
public:
    V3ModuleFrame(const QString& title, std::function<void()> close, QWidget* parent = nullptr);
    void setTitle(const QString& title);
    // Replaces the actions before the close button.
    void setActions(const QList<QWidget*>& actions);
    // Replaces the body (the old one is deleted).
    void setBody(QWidget* body);
    [[nodiscard]] QWidget* body() const { return m_body; }
    [[nodiscard]] QString title() const;

protected:
    // The frame stands 92 % of its window's height, following the window's resizes.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followWindow();
    class QLabel* m_title;
    QPointer<QWidget> m_window;
    QWidget* m_actions;
    QVBoxLayout* m_column;
    QWidget* m_body = nullptr;
};

// Shows blocks in a scrolling column with margins of 20; its buttons report their ids.
[[nodiscard]] QWidget* v3ScrollingBlocks(const V3Blocks& blocks, const std::function<void(const QString&)>& action,
                                         QWidget* parent = nullptr);
