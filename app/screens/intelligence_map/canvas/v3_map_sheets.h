// The contents of the map's two sheets: the basemap choice (street, dark, satellite as radio rows) and
// the map key (four sample pins with what they mean, and "Close"). The workspace shows them in its
// guarded bottom sheets; they hold no rule.
#pragma once

#include "screens/intelligence_map/canvas/v3_map_canvas.h"

#include <QWidget>

#include <vector>

class V3RadioRow;

class V3BasemapChoices final : public QWidget {
    Q_OBJECT
public:
    explicit V3BasemapChoices(V3Basemap current, QWidget* parent = nullptr);
    [[nodiscard]] static QString label(V3Basemap style);
    [[nodiscard]] const std::vector<V3RadioRow*>& rows() const { return m_rows; }

Q_SIGNALS:
    void chosen(V3Basemap style);

private:
    std::vector<V3RadioRow*> m_rows;
};

class V3MapKeyPanel final : public QWidget {
    Q_OBJECT
public:
    explicit V3MapKeyPanel(QWidget* parent = nullptr);

Q_SIGNALS:
    void closeRequested();
};
