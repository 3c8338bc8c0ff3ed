// The listing screens' shared controls: the step header, checklist and info rows, the action bar, the
// image grid, the section panel, the busy overlay, the status and payment pills, and the window-width
// tests. They hold no state: each draws what it is given and reports taps.
#pragma once

#include "kivo/pages/status_pill.h"
#include "models/listings/listing_records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class ClampedText;
class QBoxLayout;
class QLabel;
class QVBoxLayout;
class ZeltoSurface;

namespace listing_controls {
// The window's width (logical pixels) of `widget`; 0 without a window.
[[nodiscard]] int windowWidth(const QWidget* widget);
[[nodiscard]] bool isDesktop(const QWidget* widget);
[[nodiscard]] bool isWideDesktop(const QWidget* widget);
[[nodiscard]] std::optional<int> maxContentWidth(const QWidget* widget);
// The UI scale of `widget`'s window (1 while it sits in no window of its own size).
[[nodiscard]] double uiScale(const QWidget* widget);
// `length` times `scale`, to the nearest whole pixel.
[[nodiscard]] int scaled(double length, double scale);
// Calls `apply` with the control's UI scale now and again whenever the control is shown in a window of
// another scale (a control is often built before it has a window).
void followScale(QWidget* control, std::function<void(double scale)> apply);
// The theme's tone of a status (by its key) and of a payment status.
[[nodiscard]] PillTone statusTone(const QString& status);
[[nodiscard]] PillTone paymentTone(const QString& paymentStatus);
// The status badge's text: the key with "_" as spaces, "Draft" (through the copy) when empty.
[[nodiscard]] QString statusBadgeText(const QString& status);
// The payment badge's text: the key with "_" as spaces, "not paid" (through the copy) when empty.
[[nodiscard]] QString paymentBadgeText(const QString& paymentStatus);
// "Step {value1}/{value2}" filled, and the completion as a whole percentage ("86%").
[[nodiscard]] QString stepText(int stepIndex, int stepCount);
[[nodiscard]] QString percentText(double completion);
}  // namespace listing_controls

// A ring filled to the score (clamped to 0..100) in the success green, the score as given in its centre,
// and "Quality" beside it; the large form's ring is 44 across instead of 32. Colours are read when painting.
class ZeltoListingQualityBadge final : public QWidget {
    Q_OBJECT
public:
    ZeltoListingQualityBadge(int score, bool large, QWidget* parent = nullptr);
    [[nodiscard]] int score() const { return m_score; }
    // The share of the ring filled: the score clamped to 0..100, over 100.
    [[nodiscard]] double filled() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] QString label() const;
    int m_score;
    int m_ring;
};

// A glass panel: the "Step n/m" pill, "COMPLETED" when the step is complete, the completion in percent;
// the step title; a progress bar of the completion (clamped to 0..1).
class ZeltoListingStepHeader final : public QWidget {
    Q_OBJECT
public:
    ZeltoListingStepHeader(int stepIndex, int stepCount, const QString& title, double completion, bool complete,
                           QWidget* parent = nullptr);
};

// A check (success) or warning mark, the label and the detail; the detail under the label below 420 wide.
class ZeltoListingChecklistRow final : public QWidget {
    Q_OBJECT
public:
    ZeltoListingChecklistRow(const QString& label, bool ok, const QString& detail, QWidget* parent = nullptr);
    [[nodiscard]] bool detailUnderLabel() const { return m_stacked; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QBoxLayout* m_row;
    bool m_stacked = false;
};

// A rounded box: the icon, the label (small, muted) over the value (bold, through
// ZeltoListingFormatting::label: "-" when blank).
class ZeltoListingInfoRow final : public QWidget {
    Q_OBJECT
public:
    ZeltoListingInfoRow(const QString& label, const QString& value, const QString& icon = {}, QWidget* parent = nullptr);
    [[nodiscard]] QLabel* valueLabel() const { return m_value; }

private:
    QLabel* m_value;
};

// A glass bar: the leading text and the actions at the end, wrapped; below 520 wide the text (at most
// two lines, cut with an ellipsis) above the actions. Its spacing and the actions' widths follow the
// UI scale.
class ZeltoListingActionBar final : public QWidget {
    Q_OBJECT
public:
    ZeltoListingActionBar(const QList<QWidget*>& actions, const QString& leadingText = {}, QWidget* parent = nullptr);
    [[nodiscard]] bool isStacked() const { return m_stacked; }
    // The lines the actions wrap into in the wide form (-1 in the narrow form).
    [[nodiscard]] int actionLines() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    QList<QWidget*> m_actions;
    QLabel* m_leading = nullptr;
    ClampedText* m_leadingClamped = nullptr;
    QWidget* m_panelBody = nullptr;
    double m_scale = 1.0;
    bool m_stacked = false;
    int m_arrangedWidth = -1;
    int m_actionLines = 0;
};

// Square tiles 92 wide, 10 apart (both times the UI scale): one per stored image whose URL is not blank, one per local file (with a remove
// mark when a remove action is given), and an add tile when adding is allowed. Stored images are shown
// as tiles with their file name (pictures load only from the back end's own origin or over https, by
// the screen that owns the grid).
class ZeltoListingImageGrid final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QList<ZeltoListingMediaItem> stored;
        QStringList localFiles;
        std::function<void()> onAdd;
        std::function<void(int position)> onRemove;
        bool addingAllowed = false;
    };
    static constexpr int kTile = 92;
    static constexpr int kGap = 10;

    explicit ZeltoListingImageGrid(Inputs inputs, QWidget* parent = nullptr);
    [[nodiscard]] int tileCount() const { return m_tiles; }
    [[nodiscard]] int removeMarks() const { return m_removeMarks; }
    // Tiles a row at `width` and the UI scale: as many as fit, at least one.
    [[nodiscard]] static int tilesPerRow(int width, double scale = 1.0);
    // The tile's side and the gap at the current UI scale.
    [[nodiscard]] int tileSide() const;
    [[nodiscard]] int tileGap() const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void place();

    QList<QWidget*> m_tileWidgets;
    double m_scale = 1.0;
    int m_tiles = 0;
    int m_removeMarks = 0;
};

// A glass panel: the title (bold, through the copy) with the trailing control at the end, then the
// children 10 below.
class ZeltoListingSection final : public QWidget {
    Q_OBJECT
public:
    explicit ZeltoListingSection(const QString& title, QWidget* trailing = nullptr, QWidget* parent = nullptr);
    void addWidget(QWidget* child);
    [[nodiscard]] QVBoxLayout* body() const { return m_body; }

private:
    QVBoxLayout* m_body;
};

// Covers its parent while busy: a black tint at 32 % and a white loader in the middle; blocks input.
class ZeltoListingBusyOverlay final : public QWidget {
    Q_OBJECT
public:
    explicit ZeltoListingBusyOverlay(QWidget* parent);
    void setBusy(bool busy);
    [[nodiscard]] bool isBusy() const { return isVisible(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
