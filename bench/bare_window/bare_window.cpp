// The yardstick of the start-up benchmark: a bare Qt Widgets window of the program's size that quits
// once its first frame is painted (or, with --stay, keeps running idle for a memory reading).
#include <QApplication>
#include <QWidget>

namespace {

class BareWindow final : public QWidget {
public:
    explicit BareWindow(bool stay) : m_stay(stay) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (!m_painted && !m_stay) {
            m_painted = true;
            // Queued: the frame is flushed once this paint returns.
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        }
    }

private:
    bool m_stay;
    bool m_painted = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool stay = QApplication::arguments().contains(QStringLiteral("--stay"));
    BareWindow window(stay);
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setGeometry(10, 10, 1280, 720);
    window.show();
    return QApplication::exec();
}
