// The home page's sections with their ids, and the one rule that spaces them in the page's column.
#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QVBoxLayout;

// A section view that may stand offstage. Offstage it takes neither room nor a gap: the home page
// keeps such a placeholder for a card that is hidden.
class HomeOffstage final : public QWidget {
    Q_OBJECT
public:
    explicit HomeOffstage(bool offstage = true, QWidget* child = nullptr, QWidget* parent = nullptr);
    [[nodiscard]] bool isOffstage() const { return m_offstage; }
    void setOffstage(bool offstage);
    [[nodiscard]] QWidget* child() const { return m_child; }

private:
    bool m_offstage;
    QWidget* m_child;
};

// The placeholder of a hidden section.
[[nodiscard]] HomeOffstage* hiddenHomeSection(QWidget* parent = nullptr);

struct HomeSection {
    QString id;
    QWidget* child = nullptr;
};

// One entry of a spaced column: an empty box `gap` pixels high, or a section under its key.
struct HomeSpacedEntry {
    enum class Kind { gap, section };
    Kind kind = Kind::section;
    // "home-section-" + the section's id; empty for a gap.
    QString key;
    int gap = 0;
    QWidget* view = nullptr;
};

// Drops the sections without a view and those whose view is an offstage placeholder, then puts a gap
// before every remaining section but the first. The mobile home passes 8 for its main column and 12
// for its "more" page.
[[nodiscard]] QList<HomeSpacedEntry> spacedHomeSections(const QList<HomeSection>& sections, int gap);

// The column that shows spaced sections. It takes ownership of every section view it is given and
// keeps each one under its key, so a section keeps its state (scroll offsets, open cards) while others
// appear or vanish; a view that is no longer listed, or that a new view replaces under its key, is
// deleted. The section views carry their key as object name.
class HomeSectionColumn final : public QWidget {
    Q_OBJECT
public:
    explicit HomeSectionColumn(QWidget* parent = nullptr);
    void setSections(const QList<HomeSection>& sections, int gap);
    // The view shown under "home-section-" + `id`, or null.
    [[nodiscard]] QWidget* section(const QString& id) const;
    // The keys shown, top to bottom.
    [[nodiscard]] QStringList keys() const;

private:
    QVBoxLayout* m_layout;
    QHash<QString, QPointer<QWidget>> m_views;
    QList<QPointer<QWidget>> m_owned;
    QList<QWidget*> m_gaps;
};
