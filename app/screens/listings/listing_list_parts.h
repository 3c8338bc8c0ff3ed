// The list screens' display parts: the filter chips, the sort button, the empty and error panel and the
// skeleton. They show what they are given and report choices.
#pragma once

#include "services/listings/listing_status.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class GlobalGlassAppBar;
class QScrollArea;
class QStackedLayout;
class SelectChip;
class ZeltoLiquidButton;

// One chip per filter in their order; the chosen one selected. Wider than 620 the chips wrap onto
// lines, otherwise they stay on one line that scrolls sideways.
class ZeltoListingFilterBar final : public QWidget {
    Q_OBJECT
public:
    ZeltoListingFilterBar(ZeltoListingFilter chosen, std::function<void(ZeltoListingFilter)> onChoose,
                          QWidget* parent = nullptr);
    void setChosen(ZeltoListingFilter chosen);
    [[nodiscard]] bool wraps() const { return m_wraps; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    std::vector<SelectChip*> m_chips;
    QScrollArea* m_strip;
    QWidget* m_holder;
    bool m_wraps = false;
    int m_height = 40;
};

// The chosen sort's label with a sort icon; opens a menu of the five sorts.
class ZeltoListingSortButton final : public QWidget {
    Q_OBJECT
public:
    ZeltoListingSortButton(ZeltoListingSort chosen, std::function<void(ZeltoListingSort)> onChoose,
                           QWidget* parent = nullptr);
    void setChosen(ZeltoListingSort chosen);

private:
    ZeltoLiquidButton* m_button;
    ZeltoListingSort m_chosen;
    std::function<void(ZeltoListingSort)> m_onChoose;
};

// A glass panel in the middle: the icon, the title, the message and a filled button (always shown).
class ZeltoListingEmptyState final : public QWidget {
    Q_OBJECT
public:
    ZeltoListingEmptyState(const QString& icon, const QString& title, const QString& message, const QString& buttonLabel,
                           std::function<void()> onButton, QWidget* parent = nullptr);
};

// Four faint placeholder panels (150, 110, 210 and 210 high, 12 apart); it does not animate.
class ZeltoListingSkeleton final : public QWidget {
    Q_OBJECT
public:
    explicit ZeltoListingSkeleton(QWidget* parent = nullptr);
};

// A listing page's bar: the title and icon, a back button that closes `page` (none at a section root),
// "Reload" running `reload`, and the guide of `guideKey` when given.
[[nodiscard]] GlobalGlassAppBar* listingPageBar(QWidget* page, QWidget* parent, const QString& title, const QString& icon,
                                                bool sectionRoot, std::function<void()> reload,
                                                std::optional<QString> guideKey = std::nullopt);

// A listing page's body: the skeleton, the error panel ("Could not load listings", the failure's text and
// "RETRY"), or the page's content.
class ZeltoListingBody final : public QWidget {
    Q_OBJECT
public:
    explicit ZeltoListingBody(QWidget* parent = nullptr);
    // Adds a content page (shown with showContent).
    void addContent(QWidget* content);
    void showSkeleton();
    void showError(const QString& message, std::function<void()> retry);
    void showContent(QWidget* content);
    [[nodiscard]] bool showsSkeleton() const;

private:
    QStackedLayout* m_pages;
    QWidget* m_skeleton;
    QWidget* m_errorHolder;
    QString m_shownError;
};
