// Where the marketplace's pages go: the service editor, the order page and the profile sheet. The wiring
// installs them, so the pages never include one another; each completes when the opened page or sheet
// has closed (the profile sheet with true after a save).
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/object.hpp>

#include <functional>
#include <optional>

class QWidget;

namespace pemqa_openers {

struct Openers {
    // The editor with a service (none: a new one); `generate` opens the AI draft after its first frame.
    std::function<QCoro::Task<void>(QWidget* from, std::optional<boost::json::object> service, bool generate)> editService;
    std::function<QCoro::Task<void>(QWidget* from, QString orderPublicId)> openOrder;
    std::function<QCoro::Task<bool>(QWidget* from, boost::json::object profile)> editProfile;
};

void set(Openers openers);
[[nodiscard]] const Openers& get();

}  // namespace pemqa_openers
