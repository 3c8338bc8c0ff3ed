// The yardstick of the drag measured from outside: the bare pan (bare_pan.h) as a top-level window of its
// own process, titled "Bare pan", at the size and place given (default 1440 × 900 at 0, 0):
//   zelto_bare_pan [--size 1440x900] [--at 1460,0]
#include "bare_pan.h"

#include <QApplication>
#include <QStringList>

namespace {

// "<a><separator><b>" as two numbers, else the fallback.
QPoint pair(const QStringList& arguments, const QString& option, QChar separator, QPoint fallback) {
    const qsizetype at = arguments.indexOf(option);
    if (at < 0 || at + 1 >= arguments.size()) {
        return fallback;
    }
    const QStringList parts = arguments[at + 1].split(separator);
    bool xOk = false;
    bool yOk = false;
    const QPoint value(parts.value(0).toInt(&xOk), parts.value(1).toInt(&yOk));
    return xOk && yOk ? value : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const QPoint size = pair(arguments, QStringLiteral("--size"), u'x', {1440, 900});
    const QPoint at = pair(arguments, QStringLiteral("--at"), u',', {0, 0});
    bench_ui::BarePan window(QSize(size.x(), size.y()));
    window.setWindowTitle(QStringLiteral("Bare pan"));
    // It takes no keyboard focus: a press on it leaves the program beside it the active window, as it
    // stays while the user works in it.
    window.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    window.move(at);
    window.show();
    return QApplication::exec();
}
