// The intelligence map's transport layer (IntelligenceV3Transit): which kinds of transport are switched
// on, planned routes, and the published network read once per open map through the maps client: the
// lines of "/transport/lines" and the stations of "/transport/stations" by cursor pages of 100 (at most
// 50 pages, 5,000 stations; a repeated cursor or a malformed answer fails the load). A failure keeps an
// earlier network and sets `error` (the panel's "Retry transport data"). Also the drawing rules of the
// overlay: which lines and stations show, and in which colour.
#pragma once

#include "utils/geo/web_mercator.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

#include <boost/json/object.hpp>

#include <memory>
#include <optional>
#include <vector>

class MapsV3Api;
class MapsV3CancelToken;
class QLocale;

namespace v3_transit {

inline constexpr int kPageLimit = 100;
inline constexpr int kMaxPages = 50;
inline constexpr char kAccessChanged[] = "Access changed";
inline constexpr char kMapClosed[] = "Map closed";
inline constexpr quint32 kDefaultLineColor = 0xFF3785E8;
inline constexpr quint32 kStationFill = 0xFF1B252E;

// The transport kinds in the panel's order: "metro", "tram", "bus", "marine".
[[nodiscard]] const std::vector<QString>& modeKeys();
// "Metro" / "المترو", "Tram" / "الترام", "Bus stations" / "محطات الحافلات", "Marine" / "النقل البحري".
[[nodiscard]] QString modeLabel(const QLocale& locale, const QString& mode);

// A drawn line: its points (fewer than 2 readable points: not drawn), colour and dash.
struct Line {
    std::vector<LatLng> points;
    quint32 color = kDefaultLineColor;  // ARGB, fully opaque
    bool planned = false;
};
struct Station {
    LatLng point;
    QString mode;
    QString tooltip;  // "name"
    QString label;    // the name in the user's language
};

// "#" and six hexadecimal digits, fully opaque; the default blue otherwise.
[[nodiscard]] quint32 lineColor(const boost::json::object& line);

}  // namespace v3_transit

class IntelligenceV3Transit : public QObject {
    Q_OBJECT
public:
    // `api`: the maps client (a new default one when null).
    explicit IntelligenceV3Transit(std::shared_ptr<MapsV3Api> api = {}, QObject* parent = nullptr);
    ~IntelligenceV3Transit() override;

    // Loads lines and stations; nothing when disposed or a load runs.
    QCoro::Task<void> load();
    // Switching on while nothing is loaded or loading starts a load.
    void setPlanned(bool on);
    void setMode(const QString& mode, bool on);
    // After a loss of access: back to the fresh state (no notification).
    void revoke();
    void dispose();

    [[nodiscard]] const QSet<QString>& modes() const { return m_modes; }
    [[nodiscard]] bool planned() const { return m_planned; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool disposed() const { return m_disposed; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] const std::vector<boost::json::object>& lines() const { return m_lines; }
    [[nodiscard]] const std::vector<boost::json::object>& stations() const { return m_stations; }

    // The overlay: lines to draw in order (planned ones only while `planned`, others while their mode is
    // on), and the stations of the switched-on modes inside `bounds` (edges included).
    [[nodiscard]] std::vector<v3_transit::Line> drawnLines() const;
    [[nodiscard]] std::vector<v3_transit::Station> drawnStations(const LatLngBounds& bounds,
                                                                 const QLocale& locale) const;
    // Nothing is drawn until loaded, nor with no mode on and planned off.
    [[nodiscard]] bool drawsAnything() const;

Q_SIGNALS:
    void changed();

private:
    void notify();

    std::shared_ptr<MapsV3Api> m_api;
    QSet<QString> m_modes;
    bool m_planned = false;
    bool m_loading = false;
    bool m_loaded = false;
    bool m_disposed = false;
    std::optional<QString> m_error;
    std::vector<boost::json::object> m_lines;
    std::vector<boost::json::object> m_stations;
    std::shared_ptr<MapsV3CancelToken> m_cancelToken;
};
