// What the investment requests of MapsV3Api check in an answer: the analysis paragraphs and whether an
// analysis answer has anything to show; and where the investment service lives.
#pragma once

#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

namespace maps_v3_api {

// The texts with a non-blank character of a list, in order; empty for anything but a list.
[[nodiscard]] QStringList mapsV3AnalysisParagraphs(const boost::json::value* value);
// A non-blank "investmentBriefText", a non-empty "brief" object, a section with a paragraph, or an
// assessment with a plan that has a paragraph.
[[nodiscard]] bool mapsV3HasInvestmentAnalysisContent(const boost::json::object& answer);
// The analysis "status" is "pending" or "refreshing".
[[nodiscard]] bool mapsV3AnalysisPending(const boost::json::object& answer);
// "…/api" of the public maps service: the client's public base without its "/maps/v2".
[[nodiscard]] QString investmentBase(const QString& publicBase);

}  // namespace maps_v3_api
