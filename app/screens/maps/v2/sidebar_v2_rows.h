// The sidebar's project rows, each exactly 84 high and built only as it scrolls into view: a 56 × 56
// thumbnail with 10-px corners (faded in over 120 ms once it arrives; an apartment building on a muted
// tile while it loads, when it fails and without one), the name in bold, the developer and district
// dimmed, then a 7-px dot in the status colour, the status and, at the far end, the compact price in bold
// primary. The selected project's row is tinted with the primary colour at 10 %, eased over 200 ms; a
// hovered one at 6 %; the tint has rounded corners. A click or Enter picks a row; arrows walk them.
#pragma once

#include <QColor>
#include <QHash>
#include <QListView>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class FrameAnimation;
class SidebarV2RowModel;

struct SidebarV2Row {
    QString key;
    QString name;
    QString meta;
    QString status;
    QColor statusColour;
    QString price;      // empty: no minimum price
    QString thumbnail;  // a web address, or empty
    bool operator==(const SidebarV2Row&) const = default;
};

class SidebarV2Rows final : public QListView {
public:
    static constexpr int kRowHeight = 84;
    static constexpr int kThumbnail = 56;
    static constexpr double kSelectedShare = 0.10;
    static constexpr double kHoverShare = 0.06;
    static constexpr std::chrono::milliseconds kTintEase{200};
    static constexpr std::chrono::milliseconds kThumbnailFade{120};

    explicit SidebarV2Rows(QWidget* parent = nullptr);
    ~SidebarV2Rows() override;

    void setRows(std::vector<SidebarV2Row> rows);
    [[nodiscard]] int rowCount() const;
    [[nodiscard]] const SidebarV2Row* row(int index) const;
    // The selected project's row key (empty: none); the tint follows it.
    void setSelectedKey(const QString& key);
    [[nodiscard]] const QString& selectedKey() const { return m_selected; }
    // The share of the primary colour in the row's selection tint now (0 … 0.10).
    [[nodiscard]] double selectionShare(const QString& key) const;
    // The thumbnail's opacity now (0 until it is in, 1 once faded in).
    [[nodiscard]] double thumbnailOpacity(const QString& address) const;
    void setOnPick(std::function<void(const QString& key)> onPick) { m_onPick = std::move(onPick); }
    // Shown when there are no rows.
    void setPlaceholder(const QString& text) { m_placeholder = text; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class SidebarV2RowDelegate;
    void thumbnailArrived(const QString& address);

    SidebarV2RowModel* m_model;
    QString m_selected;
    QString m_previous;
    FrameAnimation* m_ease;
    FrameAnimation* m_fade;
    // Thumbnails asked for, and when each arrived (the fade runs from then).
    QHash<QString, bool> m_asked;
    QHash<QString, std::chrono::milliseconds> m_arrived;
    std::function<void(const QString&)> m_onPick;
    QString m_placeholder;
};
