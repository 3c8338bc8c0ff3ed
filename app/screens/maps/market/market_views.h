// The pieces the market screens are drawn with: the dossier view (a report's rows on a panel, then its
// sections: cards, tags or a nested report), the label-value row, the empty and error block, the
// placeholder column, and the figure (a bold value over its label).
#pragma once

#include "models/maps/dossier.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace maps {

// One line: the label muted at the start (4 parts of the width), the value at the end (5 parts); both wrap.
class InfoRow final : public QWidget {
    Q_OBJECT
public:
    InfoRow(const QString& label, const QString& value, QWidget* parent = nullptr);
};

// Centred: an icon, the title, the message and, only with both a label and an action, a tonal button.
class IntelEmptyState final : public QWidget {
    Q_OBJECT
public:
    IntelEmptyState(const QString& icon, const QString& title, const QString& message, const QString& actionLabel = {},
                    std::function<void()> onAction = {}, QWidget* parent = nullptr);
};

// A report drawn as widgets: its rows on one panel, then a titled section per structured entry.
class DossierView final : public QWidget {
    Q_OBJECT
public:
    explicit DossierView(const DossierReport& report, QWidget* parent = nullptr);

private:
    void section(const DossierSection& section, QVBoxLayout* into);
};

namespace market_views {
// Placeholder blocks of the given heights, `gap` apart, in a column.
[[nodiscard]] QWidget* placeholders(const QList<int>& heights, int gap, QWidget* parent);
// A bold value above a small muted label.
[[nodiscard]] QWidget* figure(const QString& label, const QString& value, QWidget* parent);
// A wrapping row of small tags.
[[nodiscard]] QWidget* tags(const QStringList& texts, QWidget* parent);
}  // namespace market_views

}  // namespace maps
