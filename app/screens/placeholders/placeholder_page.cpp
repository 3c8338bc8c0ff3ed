// The stand-in page for routes without their screen yet.
#include "screens/placeholders/placeholder_page.h"

#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString& key, const QString& title, QWidget* parent)
    : QWidget(parent), m_title(title) {
    setObjectName(QStringLiteral("placeholder_") + key);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new ZeltoAppCanvas(this);
    layout->addWidget(canvas);
    auto* column = new QVBoxLayout(canvas);
    column->setAlignment(Qt::AlignCenter);
    auto* heading = new QLabel(title, canvas);
    heading->setTextFormat(Qt::PlainText);
    heading->setObjectName(QStringLiteral("placeholder_title"));
    heading->setAlignment(Qt::AlignCenter);
    // The app's fonts are sized in pixels, so the heading takes its size from the type scale.
    heading->setFont(design::font(design::theme().text.headlineSmall));
    auto* note = new QLabel(design::context().pick(QStringLiteral("This screen is on its way."),
                                                   QStringLiteral("هذه الشاشة قيد الإعداد.")),
                            canvas);
    note->setTextFormat(Qt::PlainText);
    note->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    column->addWidget(note);
    setAccessibleName(title);
}
