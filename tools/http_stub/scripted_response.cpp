// Shorthands for building the answers of stub routes.
#include "http_stub/scripted_response.h"

#include <boost/json.hpp>

#include <utility>

// Builds response values for stub routes: static makers start from a default ScriptedResponse and
// set just the fields they need, and the with... methods return a changed copy. They can therefore
// be chained, and a shared base response is never altered. json leaves contentType at its default,
// while text sets it.
ScriptedResponse ScriptedResponse::json(int status, std::string_view jsonText) {
    ScriptedResponse response;
    response.status = status;
    // Copies by length, so the text needs no terminator and may go away afterwards.
    response.body = QByteArray(jsonText.data(), static_cast<qsizetype>(jsonText.size()));
    return response;
}

ScriptedResponse ScriptedResponse::jsonValue(int status, const boost::json::value& value) {
    // Reals get Boost.JSON's own spelling here; for the back end's, pass the result of
    // backend_json::write to json.
    return json(status, boost::json::serialize(value));
}

ScriptedResponse ScriptedResponse::text(int status, QByteArray body, QByteArray contentType) {
    ScriptedResponse response;
    response.status = status;
    response.body = std::move(body);
    response.contentType = std::move(contentType);
    return response;
}

ScriptedResponse ScriptedResponse::dropConnection() {
    ScriptedResponse response;
    response.action = ResponseAction::DropConnection;
    return response;
}

ScriptedResponse ScriptedResponse::closeAfterHeaders(int status, QByteArray promisedBody) {
    ScriptedResponse response;
    response.status = status;
    response.body = std::move(promisedBody);
    response.action = ResponseAction::CloseAfterHeaders;
    return response;
}

ScriptedResponse ScriptedResponse::withHeader(QByteArray name, QByteArray value) const {
    ScriptedResponse copy = *this;
    // Appends without replacing, so repeating a name adds a second header.
    copy.headers.append({std::move(name), std::move(value)});
    return copy;
}

ScriptedResponse ScriptedResponse::withDelay(std::chrono::milliseconds wait) const {
    ScriptedResponse copy = *this;
    copy.delay = wait;
    return copy;
}

ScriptedResponse ScriptedResponse::withHold(std::shared_ptr<const std::atomic<bool>> held) const {
    ScriptedResponse copy = *this;
    // The flag is shared, so the caller can change it through its own pointer after the response
    // is built; this side can only read it.
    copy.heldWhile = std::move(held);
    return copy;
}
