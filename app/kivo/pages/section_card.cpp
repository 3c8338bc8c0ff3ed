// The section card.
#include "kivo/pages/section_card.h"

#include "kivo/pages/page_text.h"

#include <QLabel>
#include <QVBoxLayout>

// Nests two layouts: the outer one holds the padding and the 12 between titles and body, the inner
// one the children. setPadding() therefore acts on the outer layout and setSpacing() on the inner
// one only.
SectionCard::SectionCard(const QString& heading, const QString& caption, QWidget* parent)
    : ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, parent) {
    setRadius(24);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(16, 16, 16, 16);
    m_layout->setSpacing(12);
    // A label is made only for a text that is given; the pointer to the other stays null, and so
    // does what its getter returns.
    if (!heading.isEmpty() || !caption.isEmpty()) {
        auto* titles = new QVBoxLayout();
        titles->setContentsMargins(0, 0, 0, 0);
        titles->setSpacing(2);
        if (!heading.isEmpty()) {
            m_heading = page_text::label(heading, page_text::Role::heading, this, true);
            titles->addWidget(m_heading);
        }
        if (!caption.isEmpty()) {
            m_caption = page_text::label(caption, page_text::Role::caption, this, true);
            titles->addWidget(m_caption);
        }
        m_layout->addLayout(titles);
    }
    m_body = new QVBoxLayout();
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(10);
    m_layout->addLayout(m_body);
}

// Empty texts leave out the titles, then the constructor's radius of 24, padding of 16 and spacing
// of 10 are replaced.
SectionCard* SectionCard::panel(QWidget* parent, int spacing, double radius) {
    auto* card = new SectionCard({}, {}, parent);
    card->setRadius(radius);
    card->setPadding(QMargins(16, 14, 16, 14));
    card->setSpacing(spacing);
    return card;
}

void SectionCard::setPadding(const QMargins& padding) {
    m_layout->setContentsMargins(padding);
}

void SectionCard::setSpacing(int spacing) {
    m_body->setSpacing(spacing);
}

void SectionCard::addWidget(QWidget* child, int stretch) {
    m_body->addWidget(child, stretch);
}

// Only the value's label is kept, since the caption does not change after construction. The colour
// is passed here once, and setValue() hands over text alone.
FigureTile::FigureTile(const QString& caption, const QString& value, const QColor& colour, QWidget* parent)
    : ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::inset, parent) {
    setRadius(16);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(2);
    layout->addWidget(page_text::label(caption, page_text::Role::caption, this));
    m_value = page_text::label(value, page_text::Role::heading, this, false, colour);
    layout->addWidget(m_value);
}

void FigureTile::setValue(const QString& value) {
    page_text::setText(m_value, value);
}
