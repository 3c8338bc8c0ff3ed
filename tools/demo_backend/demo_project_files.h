// The demo back end's project files on its own origin (brochures and price lists as small real PDFs, a
// spreadsheet, images, an HTML error page) and the developer network: "qova-brochures", "qova-contacts",
// "qova-documents" behind the key header, and the outside project-data route "/v1/projects/{id}".
#pragma once

#include <boost/json/array.hpp>

#include <QByteArray>

#include <string>

namespace demo_project_files {

// A one-page PDF with a line of text, its cross-reference offsets computed.
[[nodiscard]] QByteArray demoPdf(const QByteArray& line);

// The documents a project's details list, as links on `origin` ("http://127.0.0.1:PORT"): the brochure
// (filename* form), the price list (quoted form), the payment plan spreadsheet and a broken link.
[[nodiscard]] boost::json::array documentsFor(const std::string& origin, const std::string& projectKey);
// Three image links on `origin`.
[[nodiscard]] boost::json::array imagesFor(const std::string& origin, const std::string& projectKey);

}  // namespace demo_project_files
