// The home page's sections and the rule that spaces them.
#include "components/home/home_section_spacing.h"

#include <QVBoxLayout>

namespace {

bool takesRoom(const HomeSection& section) {
    if (section.child == nullptr) {
        return false;
    }
    // An ordinary view casts to null and takes room. A placeholder is asked for its flag rather
    // than its visibility, because a widget under a parent not yet shown reports itself as not
    // visible.
    const auto* holder = qobject_cast<const HomeOffstage*>(section.child);
    return holder == nullptr || !holder->isOffstage();
}

QString keyOf(const QString& id) {
    return QStringLiteral("home-section-") + id;
}

}  // namespace

HomeOffstage::HomeOffstage(bool offstage, QWidget* child, QWidget* parent)
    : QWidget(parent), m_offstage(offstage), m_child(child) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child != nullptr) {
        layout->addWidget(child);
    }
    setVisible(!offstage);
}

// Changes the flag and the visibility only; gaps already laid out in a column stay as they are
// until the next setSections.
void HomeOffstage::setOffstage(bool offstage) {
    m_offstage = offstage;
    setVisible(!offstage);
}

HomeOffstage* hiddenHomeSection(QWidget* parent) {
    return new HomeOffstage(true, nullptr, parent);
}

QList<HomeSpacedEntry> spacedHomeSections(const QList<HomeSection>& sections, int gap) {
    QList<HomeSpacedEntry> entries;
    for (const HomeSection& section : sections) {
        if (!takesRoom(section)) {
            continue;
        }
        // Testing the entries already placed, not the position in the input, avoids a leading or
        // doubled gap. Sections a, b without a view, and c with gap 8 give a, an 8 pixel gap, c.
        if (!entries.isEmpty()) {
            entries.append({HomeSpacedEntry::Kind::gap, QString(), gap, nullptr});
        }
        entries.append({HomeSpacedEntry::Kind::section, keyOf(section.id), 0, section.child});
    }
    return entries;
}

HomeSectionColumn::HomeSectionColumn(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void HomeSectionColumn::setSections(const QList<HomeSection>& sections, int gap) {
    // Everything handed in becomes the column's, shown or not, so nothing is left without an owner.
    for (const HomeSection& section : sections) {
        // The same views usually come back on the next call, so one already held is not listed a
        // second time.
        if (section.child == nullptr || m_owned.contains(section.child)) {
            continue;
        }
        if (section.child->parentWidget() != this) {
            // Qt hides a widget when its parent changes; the show() further down brings back those
            // that take room.
            section.child->setParent(this);
        }
        m_owned.append(section.child);
    }
    while (m_layout->count() > 0) {
        // Deletes the layout item only. The widget it pointed to lives on, which is how a section
        // keeps its state across calls.
        delete m_layout->takeAt(0);
    }
    // The gap boxes hold no state, so they are made anew each time. They go after the layout items
    // that referred to them.
    qDeleteAll(m_gaps);
    m_gaps.clear();

    QHash<QString, QPointer<QWidget>> shown;
    const QList<HomeSpacedEntry> entries = spacedHomeSections(sections, gap);
    for (const HomeSpacedEntry& entry : entries) {
        if (entry.kind == HomeSpacedEntry::Kind::gap) {
            auto* box = new QWidget(this);
            box->setFixedHeight(entry.gap);
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_gaps.append(box);
            m_layout->addWidget(box);
            box->show();
            continue;
        }
        entry.view->setObjectName(entry.key);
        m_layout->addWidget(entry.view);
        // Needed after a change of parent, and for a view that an earlier call had hidden.
        entry.view->show();
        shown.insert(entry.key, entry.view);
    }
    // The stretch takes the spare height, so the sections stay at the top at their own heights.
    m_layout->addStretch(1);

    // Views that are neither shown nor kept as a listed placeholder are gone for good.
    QList<QPointer<QWidget>> kept;
    for (const QPointer<QWidget>& view : m_owned) {
        if (view.isNull()) {
            continue;
        }
        const bool listed =
            std::any_of(sections.begin(), sections.end(),
                        [&view](const HomeSection& section) { return section.child == view.data(); });
        if (listed) {
            // A view that is listed but offstage is hidden and kept, so the caller can go on using
            // its pointer and bring it back later.
            if (!shown.values().contains(view)) {
                view->hide();
            }
            kept.append(view);
        } else {
            view->hide();
            // Deletion waits for the event loop, so a view whose own signal led to this call is
            // not destroyed while its code still runs.
            view->deleteLater();
        }
    }
    m_owned = kept;
    m_views = shown;
}

QWidget* HomeSectionColumn::section(const QString& id) const {
    return m_views.value(keyOf(id)).data();
}

QStringList HomeSectionColumn::keys() const {
    QStringList keys;
    for (int i = 0; i < m_layout->count(); ++i) {
        QWidget* widget = m_layout->itemAt(i)->widget();
        // The closing stretch is a layout item without a widget, so it drops out here along with
        // the gaps.
        if (widget != nullptr && !m_gaps.contains(widget)) {
            keys.append(widget->objectName());
        }
    }
    return keys;
}
