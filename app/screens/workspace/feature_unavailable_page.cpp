// The honest "not available in this version yet" page.
#include "screens/workspace/feature_unavailable_page.h"

#include "kivo/pages/page_controls.h"
#include "ui/presentation/design_context.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

// Delegates to the private constructor with a foot margin of 24, the same as the other three
// sides.
FeatureUnavailablePage::FeatureUnavailablePage(const QString& featureName, QWidget* parent)
    : FeatureUnavailablePage(featureName, messageFor(featureName), 24, parent) {}

// Passes an empty feature name, which is why featureName() is empty on such a page. The caller
// owns the result when no parent is given; otherwise Qt deletes it with the parent.
FeatureUnavailablePage* FeatureUnavailablePage::withMessage(const QString& message, int bottomInset,
                                                            QWidget* parent) {
    return new FeatureUnavailablePage(QString(), message, bottomInset, parent);
}

FeatureUnavailablePage::FeatureUnavailablePage(const QString& featureName, const QString& message,
                                               int bottomInset, QWidget* parent)
    : QWidget(parent), m_name(featureName) {
    setObjectName(QStringLiteral("feature_unavailable_page"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, bottomInset);
    column->setSpacing(12);
    // The spare height is split 1 to 2 between this stretch and the one at the end: of 300 spare
    // pixels, 100 go above the glyph and 200 below the text, so the notice sits above the middle.
    column->addStretch(1);
    auto* glyph = new GlyphView(
        QStringLiteral("hourglass_empty"), 48, [] { return design::theme().scheme.onSurfaceVariant; }, this);
    column->addWidget(glyph, 0, Qt::AlignHCenter);
    m_message = new QLabel(message, this);
    // Without this, QLabel guesses the format, and a name holding markup would be rendered rather
    // than shown as typed.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setObjectName(QStringLiteral("feature_unavailable_message"));
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    QFont font = design::font(design::theme().text.titleMedium);
    m_message->setFont(font);
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, design::theme().scheme.onSurface);
    m_message->setPalette(palette);
    m_message->setAccessibleName(m_message->text());
    column->addWidget(m_message);
    column->addStretch(2);
}

QString FeatureUnavailablePage::message() const { return m_message->text(); }

QString FeatureUnavailablePage::messageFor(const QString& featureName) {
    // The sentence is looked up with its placeholder still in it, so a single copy entry serves
    // any feature name. The name itself goes in exactly as the caller passed it.
    const QString pattern = design::context().copy(QStringLiteral("{name} is not available in this version yet"));
    QString text = pattern;
    text.replace(QStringLiteral("{name}"), featureName);
    return text;
}
