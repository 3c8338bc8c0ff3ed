// What's new: the seven-page sheet of the compiled-in release notes, offered once per version by the
// provider home, and the Help Center's "What's New" banner that opens it again at any time.
#pragma once

#include "ui/controls/tap_control.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class ZeltoGuidePager;
class ZeltoLiquidButton;

namespace ZeltoWhatsNewLauncher {
// One automatic attempt at a time: after the next frame, up to 12 checks 500 ms apart until `context`
// is on top and `ready` holds; then the sheet unless this version was seen. Errors are logged.
void maybeShowForCurrentVersion(QWidget* context, std::function<bool()> ready);
// True when the sheet was shown and closed (the version is then stored as seen); false when the view
// is gone, its page is covered or a sheet is already open.
QCoro::Task<bool> show(QPointer<QWidget> context);
}  // namespace ZeltoWhatsNewLauncher

// The sheet's content: title with close, one page an item (media, badge, title, description), the
// "3 / 7" counter, Back and Next (Ok on the last page, which closes).
class ZeltoWhatsNewSheet final : public QWidget {
    Q_OBJECT
public:
    // `screenHeight`: the window's height, which sizes the media (0: the parent's window).
    ZeltoWhatsNewSheet(std::function<void()> onClose, QWidget* parent = nullptr, int screenHeight = 0);
    [[nodiscard]] int currentPage() const { return m_page; }
    [[nodiscard]] ZeltoGuidePager* pager() const { return m_pages; }
    void go(int index);

private:
    void refresh();
    std::function<void()> m_onClose;
    int m_page = 0;
    int m_count = 0;
    ZeltoGuidePager* m_pages;
    QLabel* m_counter;
    ZeltoLiquidButton* m_back;
    ZeltoLiquidButton* m_next;
};

// The Help Center's card: sparkles tile, "What's New" with a "NEW" pill, the subtitle and a chevron.
class ZeltoWhatsNewBanner final : public TapControl {
    Q_OBJECT
public:
    explicit ZeltoWhatsNewBanner(QWidget* parent = nullptr);

protected:
    void paintContent(QPainter& painter) override;
};
