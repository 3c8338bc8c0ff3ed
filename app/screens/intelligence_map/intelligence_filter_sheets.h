// The filter sheets of the intelligence workspace and its group list: the general sheet (an area and
// "Only buildings on the map") for every layer but projects, the project filters sheet (area, developer,
// completion, price range, type, handover year, payment terms, availability, published locations),
// and the list of the records behind one map marker. Their rules live in the filter forms
// (V3GeneralFilterForm, V3ProjectFilterForm, v3ClusterListRows); the sheets draw and forward.
#pragma once

#include "models/intelligence/intelligence_v3_models.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class GlassDropdownField;
class GlassTextField;
class IntelligenceV3Controller;
class KivoSwitchRow;
class QLabel;
class V3ProjectFilterForm;
class ZeltoBottomSheet;

// The project filters sheet's content (the module frame's body): tests drive it without a sheet.
class V3ProjectFilters final : public QWidget {
    Q_OBJECT
public:
    V3ProjectFilters(IntelligenceV3Controller& controller, std::function<bool()> canRead, std::function<void()> close,
                     QWidget* parent = nullptr);
    ~V3ProjectFilters() override;

    // "Apply filters": the checks, then the filters, then the sheet closes; a failed check keeps it open.
    void apply();
    // "Reset filters".
    void reset();

    [[nodiscard]] V3ProjectFilterForm& form() const { return *m_form; }
    [[nodiscard]] GlassTextField* minimumField() const { return m_minimum; }
    [[nodiscard]] GlassTextField* maximumField() const { return m_maximum; }
    [[nodiscard]] GlassTextField* yearField() const { return m_year; }
    [[nodiscard]] GlassDropdownField* developerField() const { return m_developer; }
    // The message under the form ("Minimum price exceeds maximum"), empty when none.
    [[nodiscard]] QString message() const;

private:
    IntelligenceV3Controller& m_controller;
    std::function<bool()> m_canRead;
    std::function<void()> m_close;
    std::unique_ptr<V3ProjectFilterForm> m_form;
    GlassDropdownField* m_developer = nullptr;
    GlassTextField* m_minimum = nullptr;
    GlassTextField* m_maximum = nullptr;
    GlassTextField* m_year = nullptr;
    QLabel* m_message = nullptr;
};

namespace v3_filter_sheets {

// The general filter sheet is at most this share of the window's height (it scrolls beyond).
inline constexpr double kGeneralHeightShare = 0.82;


// The general sheet's content: tests drive it without a sheet.
[[nodiscard]] QWidget* generalFilters(IntelligenceV3Controller& controller, std::function<bool()> canRead,
                                      std::function<void()> close, QWidget* parent);

// The filter sheet of the current layer (projects: at most 680 wide; else at most 640), guarded.
ZeltoBottomSheet* openFilters(QWidget* context, IntelligenceV3Controller& controller, std::function<bool()> canRead);

// The list of the visible records among `keys` ("Records at this location"), at most 700 wide, 72 % of
// the window high; a row closes the sheet and opens its record.
ZeltoBottomSheet* openClusterList(QWidget* context, IntelligenceV3Controller& controller, std::function<bool()> canRead,
                                  const QStringList& keys, std::function<void(const IntelligenceV3EntityPtr&)> open);
// The list's content: tests drive it without a sheet.
[[nodiscard]] QWidget* clusterList(IntelligenceV3Controller& controller, std::function<bool()> canRead,
                                   const QStringList& keys, std::function<void(const IntelligenceV3EntityPtr&)> open,
                                   std::function<void()> close, QWidget* parent);

}  // namespace v3_filter_sheets
