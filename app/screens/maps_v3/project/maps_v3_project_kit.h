// What every tab of the project page is built from: the context a tab gets (the page's state, its load's
// answer, the client, the selection, the cancel token, the message strip, the retry of its load), the
// per-tab loading view that follows one load, the unavailable panel, the fact grid, the tab page (a
// scrolling column with its margin), chips that wrap, an icon and a card.
#pragma once

#include "screens/maps_v3/project/maps_v3_project_sheet_state.h"

#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QVBoxLayout;
class SectionCard;
class ZeltoLiquidButton;

// What a tab is built with.
struct MapsV3TabContext {
    MapsV3ProjectSheetState* state = nullptr;
    // The tab's load ("" for a tab without one) and its answer (null without one).
    QString loadKey;
    const boost::json::object* answer = nullptr;

    [[nodiscard]] const MapsV3Project& project() const { return state->project(); }
    [[nodiscard]] MapsV3Api& api() const { return state->api(); }
    [[nodiscard]] MapsV3SelectionStore* selection() const { return state->selection(); }
    [[nodiscard]] const std::shared_ptr<MapsV3CancelToken>& cancelToken() const { return state->cancelToken(); }
    void message(const QString& text, std::optional<MapsV3MessageAction> action = std::nullopt) const {
        state->message(text, std::move(action));
    }
    // Starts the tab's load again (the tab waits again); nothing for a tab without a load.
    void retry() const {
        if (!loadKey.isEmpty()) {
            state->retry(loadKey);
        }
    }
};

// Builds a tab's content from its context; the view owns what it returns.
using MapsV3TabBuilder = std::function<QWidget*(const MapsV3TabContext& context, QWidget* parent)>;

// A centred, scrollable block: an information icon (42), the message, and an outlined "Retry" with a
// refresh icon when a retry is given.
class MapsV3Unavailable final : public QScrollArea {
    Q_OBJECT
public:
    MapsV3Unavailable(const QString& message, std::function<void()> retry = {}, QWidget* parent = nullptr);
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }
    // Null without a retry.
    [[nodiscard]] ZeltoLiquidButton* retryButton() const { return m_retry; }

private:
    QLabel* m_message;
    ZeltoLiquidButton* m_retry = nullptr;
};

// The per-tab loading view of one load: a centred activity indicator while it runs, the unavailable
// panel with Retry when it failed, else the builder's tab. The content is built again when the load
// arrives again (after a retry), never on a tab switch.
class MapsV3LoadView final : public QWidget {
    Q_OBJECT
public:
    MapsV3LoadView(MapsV3ProjectSheetState& state, QString key, MapsV3TabBuilder builder, QWidget* parent = nullptr);
    // The builder's view while the load is ready, else null.
    [[nodiscard]] QWidget* content() const { return m_content; }
    [[nodiscard]] const QString& key() const { return m_key; }
    // Builds the content again from the current answer (the record in use changed).
    void rebuild();

private:
    void show(QWidget* child);

    MapsV3ProjectSheetState& m_state;
    QString m_key;
    MapsV3TabBuilder m_builder;
    QVBoxLayout* m_layout;
    QWidget* m_shown = nullptr;
    QWidget* m_content = nullptr;
};

// Cells in rows of a column count that follows the width, `gap` apart both ways, mirrored right to left.
class MapsV3Grid : public QWidget {
    Q_OBJECT
public:
    MapsV3Grid(std::function<int(int width)> columnsFor, int gap, QWidget* parent = nullptr);
    void addCell(QWidget* cell);
    [[nodiscard]] int count() const { return static_cast<int>(m_cells.size()); }
    [[nodiscard]] int columns() const { return m_columnsFor(width()); }
    [[nodiscard]] const std::vector<QWidget*>& cells() const { return m_cells; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Lays the cells out for `width`; returns the height used.
    int place(int width, bool move) const;
    std::function<int(int width)> m_columnsFor;
    int m_gap;
    std::vector<QWidget*> m_cells;
};

// A grid of labelled facts; only those whose value is display text, in order. 3 columns from 600 px;
// from 300 px 2 (1 at text scale 1.6 or more); else 1; 16 px between facts both ways.
class MapsV3Facts final : public MapsV3Grid {
    Q_OBJECT
public:
    // Labels in English (shown through the copy), values as they are.
    using Fact = std::pair<QString, std::optional<QString>>;
    explicit MapsV3Facts(const std::vector<Fact>& facts, QWidget* parent = nullptr);
};

// Children laid out in rows that wrap, `spacing` apart both ways.
class MapsV3ChipFlow final : public QWidget {
    Q_OBJECT
public:
    explicit MapsV3ChipFlow(int spacing, QWidget* parent = nullptr);
    void addChip(QWidget* chip);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int place(int width, bool move) const;
    std::vector<QWidget*> m_chips;
    int m_spacing;
};

// A line icon of the app's set, painted in `role`'s colour (the primary colour when none).
class MapsV3Icon final : public QWidget {
    Q_OBJECT
public:
    MapsV3Icon(QString name, int size, QWidget* parent = nullptr, QColor color = {});

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    QColor m_color;
};

namespace maps_v3_project_kit {
// A tab's scrolling page: a transparent, frameless scroll area over a column with `margin` on every
// side, at most 1120 wide and centred. The column is returned through `column`.
[[nodiscard]] QScrollArea* tabPage(QWidget* parent, int margin, QVBoxLayout** column);
// A card of the page (the kit's panel) with `inset` on every side and its children `spacing` apart.
[[nodiscard]] SectionCard* card(QWidget* parent, int inset, int spacing = 0);
// A row: the icon (22) beside the title (strong) over the subtitle (secondary, wrapping; none when empty).
[[nodiscard]] QWidget* iconRow(const QString& icon, const QString& title, const QString& subtitle, QWidget* parent);
// A plain chip: the text on a pill, an icon before it when given.
[[nodiscard]] QWidget* chip(const QString& text, const QString& icon, QWidget* parent);
}  // namespace maps_v3_project_kit
