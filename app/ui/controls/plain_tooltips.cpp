// Tooltips shown as written, whatever they contain.
#include "ui/controls/plain_tooltips.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace {

// Answers a widget's tooltip request itself when the tooltip would be read as HTML.
class PlainToolTipFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        const QString tip = widget->toolTip();
        if (tip.isEmpty() || !Qt::mightBeRichText(tip)) {
            return false;
        }
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), plain_tooltips::shown(tip), widget, {}, widget->toolTipDuration());
        return true;
    }
};

}  // namespace

namespace plain_tooltips {

QString shown(const QString& tip) {
    return Qt::mightBeRichText(tip) ? Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal) : tip;
}

void install() {
    static bool installed = false;
    if (installed || QCoreApplication::instance() == nullptr) {
        return;
    }
    installed = true;
    QCoreApplication::instance()->installEventFilter(new PlainToolTipFilter(QCoreApplication::instance()));
}

}  // namespace plain_tooltips
