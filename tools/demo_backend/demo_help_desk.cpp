// The demo back end's help desk: 60 support tickets of the signed-in account in every status, with
// English and Arabic threads and screenshots; the list by status (25 a page), a ticket's thread, replies
// with attachments (multipart), closing, and new support tickets from users and guests.
#include "demo_backend.h"

#include "demo_png.h"
#include "http_stub/backend_json.h"

#include <QDateTime>
#include <QImage>

#include <boost/json.hpp>

#include <array>
#include <functional>
#include <map>
#include <optional>

namespace {

// Gives three pages of the full list: 25, 25 and 10.
constexpr int kHelpDeskTickets = 60;
// Used for the pages of the ticket list and for those of a thread.
constexpr int kHelpDeskPage = 25;
// The one portrait for all senders, support included. Its bytes are stored under this path by
// installHelpDesk.
constexpr char kAgentImage[] = "/media/help-desk/agent.png";

// A file as the media route sends it out: the raw bytes and the content type to send with them.
struct StoredImage {
    QByteArray bytes;
    QByteArray contentType;
};

// One store for the whole process, created on first use and keyed by the request path under which
// a file is served. Seeding and uploads write to it, the media route reads it.
std::map<std::string, StoredImage>& helpDeskFiles() {
    static std::map<std::string, StoredImage> files;
    return files;
}

// A stand-in screenshot: a window with a title band and a few bars, in the ticket's colour.
QByteArray screenshotPng(QRgb accent, int bars) {
    QImage image(480, 320, QImage::Format_RGB32);
    image.fill(qRgb(244, 246, 250));
    // The title band is the top 48 rows, drawn over the light background.
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, accent);
        }
    }
    for (int bar = 0; bar < bars; ++bar) {
        // Bars start at 80 and repeat every 44 pixels, so a sixth starts at 300 and ends exactly
        // at the bottom edge, 320. The height test in the loop below keeps a larger count from
        // drawing outside the image.
        const int top = 80 + bar * 44;
        for (int y = top; y < top + 20 && y < image.height(); ++y) {
            // The widths repeat in threes: 416, 326 and 236 pixels.
            for (int x = 32; x < 448 - (bar % 3) * 90; ++x) {
                image.setPixel(x, y, qRgb(120, 130, 150));
            }
        }
    }
    return demoPng(image);
}

// Takes an object, not any JSON value, so a help desk answer is an object at the top level.
ScriptedResponse helpDeskReply(int status, const boost::json::object& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// Same body for each refusal: status false and a message. The callers choose 401, 404 or 422.
ScriptedResponse helpDeskRefused(int status, std::string_view message) {
    return helpDeskReply(status, boost::json::object{{"status", false}, {"message", message}});
}

// The text of a multipart form field. A missing field, blank text and a part that carries a file
// name all give empty text, so callers need only one test for a required field.
std::string partText(const RecordedRequest& request, const char* name) {
    const RecordedPart* part = request.part(QString::fromLatin1(name));
    return part != nullptr && part->fileName.isEmpty() ? QString::fromUtf8(part->body).trimmed().toStdString()
                                                       : std::string();
}

// UTC with the fraction written as fixed zeros, for example 2025-10-30T09:30:00.000000Z. Times
// passed in another zone are converted first.
std::string stamp(const QDateTime& when) {
    return when.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z")).toStdString();
}

// The subjects and first messages of the seeded tickets, in English and in Arabic.
struct SeedTicket {
    const char* subject;
    const char* description;
    // Support's answer; it enters the thread only when the ticket's status is not "open".
    const char* reply;
};
// Six texts run against four statuses, so the pairs repeat after 12 tickets. The first text meets
// "open" and "resolved", the second "pending" and "closed".
const std::array<SeedTicket, 6> kSeedTickets{{
    {"Login issue", "I cannot log in to my ZELTO account. Please help me restore access.",
     "We have reset your session. Please sign in again and tell us if it works."},
    {"Lead replacement request",
     "I am requesting a lead replacement for one or more invalid leads in ZELTO (for example: wrong/disconnected "
     "number, duplicate, fake or spam, out of my area, or not a genuine enquiry).",
     "Thank you for the screenshots. The replacement lead has been credited to your account."},
    {"Not receiving leads", "I am not receiving leads in ZELTO. Please help me check my account and my lead settings.",
     "Your lead settings were missing a community. We have added Dubai Marina."},
    {"مشكلة في عرض العمولة", "لا تظهر العمولة الصحيحة في صفقة مارينا فيستا. أرفقت لقطة شاشة.",
     "شكراً لك، تم تصحيح نسبة العمولة في الصفقة."},
    {"Paid but service not received",
     "I paid for a ZELTO service but the service I expected was not delivered. Please investigate.",
     "The media package is now active on your account."},
    {"طلب تعديل بيانات الحساب", "أرجو تحديث رقم الهاتف المسجل في حسابي.", "تم تحديث رقم الهاتف بنجاح."},
}};
// A new activity of `user` on ticket `id`, numbered from the store's counter.
boost::json::object activityBy(boost::json::object& store, std::int64_t id, const demo_seed::Account& user,
                               const char* type, const std::string& now) {
    // The counter is read and raised in one place for both kinds of entry. It starts at 900000,
    // far above the ids of the seeded entries, which end at 70002.
    const std::int64_t activityId = store.at("next_activity").as_int64();
    store["next_activity"] = activityId + 1;
    // The fields a reply and a closing share. The reply handler adds text and attachments
    // afterwards; a closing entry stays without them.
    return boost::json::object{
        {"id", activityId},
        {"helpdesk_id", id},
        {"sender_id", user.user.at("id")},
        {"sender_name", user.user.contains("display_name") ? user.user.at("display_name") : boost::json::value("")},
        {"sender_image", kAgentImage},
        {"activity_type", type},
        {"created_at", now},
        {"updated_at", now}};
}

// The result of looking up a request's account and ticket. Either `refusal` is set, or both
// pointers are. They point at data owned elsewhere and are meant for the current request only.
struct TicketTarget {
    const demo_seed::Account* user = nullptr;
    boost::json::object* ticket = nullptr;
    std::optional<ScriptedResponse> refusal;
};

// Tickets take these in turn by index, so each status falls on 15 of the 60.
const std::array<const char*, 4> kStatuses{{"open", "pending", "resolved", "closed"}};
// As many colours as statuses, both picked by the same index, so seeded tickets of one status
// share one colour. A change in one list's length ends that match.
const std::array<QRgb, 4> kAccents{{qRgb(9, 104, 184), qRgb(18, 107, 76), qRgb(176, 72, 20), qRgb(96, 64, 160)}};

}  // namespace

// Builds the whole help desk under "help_desk" in the seed records, replacing what stood there,
// and then adds the routes. Replies, closings and new tickets change that same store, so they show
// up in later answers.
void DemoBackend::installHelpDesk(StubServer& server) {
    // Looked up again by every handler: adding other keys to the records may move this one.
    boost::json::object& store = m_seed.records["help_desk"].emplace_object();
    // The seeded tickets belong to the first account; without accounts the id 1001 stands in.
    // as_int64 throws if the id is stored in another form.
    const std::int64_t ownerId = m_seed.accounts.empty() ? 1001 : m_seed.accounts.front().user.at("id").as_int64();
    // Zero bars give just the background and the title band.
    helpDeskFiles()[kAgentImage] = StoredImage{screenshotPng(qRgb(9, 104, 184), 0), "image/png"};
    // A ticket's picture follows its place among the four accents: four pictures, shared by the tickets.
    std::array<QByteArray, kAccents.size()> screenshots;
    // The number of bars grows with the colour, from 3 to 6, so the four pictures also differ in
    // content.
    for (std::size_t accent = 0; accent < kAccents.size(); ++accent) {
        screenshots[accent] = screenshotPng(kAccents[accent], 3 + static_cast<int>(accent));
    }
    boost::json::array tickets;
    boost::json::object threads;
    // A fixed date, so the seeded tickets have the same times on each start.
    const QDateTime start(QDate(2025, 10, 30), QTime(9, 30), Qt::UTC);
    for (int index = 0; index < kHelpDeskTickets; ++index) {
        const SeedTicket& seed = kSeedTickets[static_cast<std::size_t>(index) % kSeedTickets.size()];
        const std::string status = kStatuses[static_cast<std::size_t>(index) % kStatuses.size()];
        // Ids run down from 7000 to 6941 as the tickets get older, which leaves the list newest
        // first without sorting.
        const std::int64_t id = 7000 - index;
        // Each ticket is one day and 40 minutes older than the one before: index 3 opens on 27
        // October at 07:30.
        const QDateTime opened = start.addDays(-index).addSecs(-index * 2400);
        const std::string image = "/media/help-desk/" + std::to_string(id) + ".png";
        // Stored for each ticket, including those that do not list the picture as an attachment.
        helpDeskFiles()[image] = StoredImage{screenshots[static_cast<std::size_t>(index) % kAccents.size()], "image/png"};
        // Two tickets in three have a screenshot; index 2, 5, 8 and so on have none.
        const bool withImage = index % 3 != 2;
        boost::json::array ticketFiles;
        if (withImage) {
            ticketFiles.push_back(boost::json::string(image));
        }
        // The row the list sends. updated_at lies 90 minutes after opening, the same moment as the
        // closing entry of a closed ticket.
        boost::json::object ticket{{"id", id},
                                   {"subject", seed.subject},
                                   {"employee_id", ownerId},
                                   {"description", seed.description},
                                   {"created_at", stamp(opened)},
                                   {"updated_at", stamp(opened.addSecs(5400))},
                                   {"employee_name", "Layla Haddad"},
                                   {"status", status},
                                   {"attachments", ticketFiles}};
        tickets.push_back(ticket);
        boost::json::array thread;
        // Thread ids are built from the ticket id: 7000 gives 70000 for the opening message, 70001
        // for the reply and 70002 for the closing. The ticket's own files go under
        // "helpdesk_attachments"; "attachments" is for files sent with a reply.
        thread.push_back(boost::json::object{{"id", id * 10},
                                             {"helpdesk_id", id},
                                             {"sender_id", ownerId},
                                             {"sender_name", "Layla Haddad"},
                                             {"sender_image", kAgentImage},
                                             {"receiver_id", 1},
                                             {"recevier_name", "ZELTO Support"},
                                             {"messages", seed.description},
                                             {"activity_type", "add_helpdesk"},
                                             {"created_at", stamp(opened)},
                                             {"updated_at", stamp(opened)},
                                             {"attachments", boost::json::array{}},
                                             {"helpdesk_attachments", ticketFiles}});
        // Each ticket past "open" gets support's answer one hour after opening, with sender and
        // receiver swapped.
        if (status != "open") {
            thread.push_back(boost::json::object{{"id", id * 10 + 1},
                                                 {"helpdesk_id", id},
                                                 {"sender_id", 1},
                                                 {"sender_name", "ZELTO Support"},
                                                 {"sender_image", kAgentImage},
                                                 {"receiver_id", ownerId},
                                                 {"recevier_name", "Layla Haddad"},
                                                 {"messages", seed.reply},
                                                 {"activity_type", "replied_helpdesk"},
                                                 {"created_at", stamp(opened.addSecs(3600))},
                                                 {"updated_at", stamp(opened.addSecs(3600))},
                                                 {"attachments", boost::json::array{}}});
        }
        // A closing entry has no text and no attachment lists, so code reading a thread must cope
        // with those keys missing.
        if (status == "closed") {
            thread.push_back(boost::json::object{{"id", id * 10 + 2},
                                                 {"helpdesk_id", id},
                                                 {"sender_id", ownerId},
                                                 {"sender_name", "Layla Haddad"},
                                                 {"sender_image", kAgentImage},
                                                 {"activity_type", "closed_helpdesk"},
                                                 {"created_at", stamp(opened.addSecs(5400))},
                                                 {"updated_at", stamp(opened.addSecs(5400))}});
        }
        // JSON keys are text, so threads are found by the id written as text, "7000" for example.
        // The handlers build the same key.
        threads[std::to_string(id)] = std::move(thread);
    }
    store["tickets"] = std::move(tickets);
    store["threads"] = std::move(threads);
    // One above the highest seeded id, so new tickets do not collide with seeded ones.
    store["next_ticket"] = 7001;
    store["next_activity"] = 900000;

    // Stored addresses are relative; an answer makes them whole for the asking client.
    const auto absolute = [](const RecordedRequest& request, boost::json::value& row, const char* key) {
        // Works on a copy of the stored row. Changing the stored one would fix the first client's
        // host into it for all later answers. A missing key or a value that is not a list is left
        // alone.
        boost::json::value* list = row.is_object() ? row.get_object().if_contains(key) : nullptr;
        if (list == nullptr || !list->is_array()) {
            return;
        }
        for (boost::json::value& entry : list->get_array()) {
            // Only entries that start with a slash are extended, so a second call on the same row
            // changes nothing.
            if (entry.is_string() && entry.get_string().starts_with("/")) {
                entry = "http://" + request.header("host").toStdString() + std::string(entry.get_string());
            }
        }
    };

    server.on("GET", QStringLiteral("/api/helpdesk-list"), [this, absolute](const RecordedRequest& request) {
        // The inner function is called on the spot, so each of its early returns passes through
        // finish exactly once.
        return finish([&] {
            boost::json::object& store = m_seed.records.at("help_desk").as_object();
            if (signedIn(request) == nullptr) {
                return helpDeskRefused(401, "Unauthenticated.");
            }
            const std::string status = request.queryItem(u"status").trimmed().toLower().toStdString();
            bool pageOk = false;
            // A missing or unreadable page reads as 0 and becomes page 1.
            const int page = std::max(1, request.queryItem(u"page").toInt(&pageOk));
            std::vector<boost::json::value> matching;
            for (const boost::json::value& ticket : store.at("tickets").as_array()) {
                const std::string own(ticket.at("status").as_string());
                // The filter knows two groups: "closed" also takes resolved tickets and "open"
                // also takes pending ones, 30 seeded tickets each. Empty or "all" takes
                // everything; another word, even "pending", matches nothing.
                const bool closedLike = own == "closed" || own == "resolved";
                if (status.empty() || status == "all" || (status == "closed" && closedLike) ||
                    (status == "open" && !closedLike)) {
                    matching.push_back(ticket);
                }
            }
            boost::json::array data;
            // The cast comes before the multiplication, so the product is computed in the wider
            // type. Page 3 starts at index 50.
            const std::size_t first = static_cast<std::size_t>(page - 1) * kHelpDeskPage;
            for (std::size_t index = first; index < matching.size() && index < first + kHelpDeskPage; ++index) {
                // A copy, so the addresses are completed in the answer and not in the store.
                boost::json::value row = matching[index];
                absolute(request, row, "attachments");
                data.push_back(std::move(row));
            }
            const auto total = static_cast<std::int64_t>(matching.size());
            // Division rounded up: 60 tickets give 84 / 25 = 3 pages, 30 give 54 / 25 = 2, and
            // none give 0.
            const std::int64_t pages = (total + kHelpDeskPage - 1) / kHelpDeskPage;
            // "from" and "to" count from 1: page 3 of 60 tickets reports 51 to 60. An empty result
            // reports 0 for both on page 1.
            boost::json::object pagination{{"total_items", total},
                                           {"per_page", kHelpDeskPage},
                                           {"currentPage", page},
                                           {"totalPages", pages},
                                           {"from", total == 0 ? 0 : static_cast<std::int64_t>(first) + 1},
                                           {"to", static_cast<std::int64_t>(first + data.size())},
                                           {"next_page", nullptr},
                                           {"previous_page", nullptr}};
            return helpDeskReply(200, boost::json::object{{"data", std::move(data)}, {"pagination", pagination}});
        }());
    });

    // Returns a pointer to the stored ticket itself, so a handler can change it in place. It holds
    // only until a ticket is added, since an insert may move the rows.
    const auto findTicket = [](boost::json::object& store, std::int64_t id) -> boost::json::object* {
        for (boost::json::value& ticket : store.at("tickets").as_array()) {
            if (ticket.at("id").as_int64() == id) {
                return &ticket.get_object();
            }
        }
        return nullptr;
    };

    // The signed-in account and the ticket the path ends with, or the refusal to answer.
    const auto targetOf = [this, findTicket](boost::json::object& store, const RecordedRequest& request) {
        TicketTarget target;
        // The session is checked before the ticket, so a caller who is not signed in gets 401
        // whether the ticket exists or not.
        target.user = signedIn(request);
        if (target.user == nullptr) {
            target.refusal = helpDeskRefused(401, "Unauthenticated.");
            return target;
        }
        bool ok = false;
        // Takes the text after the last slash: a path ending in "helpdesk-closed/6990" gives 6990.
        // Text that is not a number leaves `ok` false and ends in the 404 below.
        const std::int64_t id = request.path.section(QLatin1Char('/'), -1).toLongLong(&ok);
        target.ticket = ok ? findTicket(store, id) : nullptr;
        if (target.ticket == nullptr) {
            target.refusal = helpDeskRefused(404, "Ticket not found.");
        }
        return target;
    };

    // A POST on one ticket: `act` answers once the account and the ticket are found.
    using TicketAction = std::function<ScriptedResponse(const RecordedRequest&, boost::json::object& store,
                                                        const demo_seed::Account* user, boost::json::object* ticket)>;
    // Turns an action into a complete handler. The action is copied into it, so it outlives this
    // call.
    const auto onTicket = [this, targetOf](TicketAction act) {
        return [this, targetOf, act](const RecordedRequest& request) {
            boost::json::object& store = m_seed.records.at("help_desk").as_object();
            const TicketTarget target = targetOf(store, request);
            // The action runs only without a refusal, so it may use both pointers without testing
            // them.
            return finish(target.refusal ? *target.refusal : act(request, store, target.user, target.ticket));
        };
    };

    server.on("GET", QStringLiteral("/api/helpdesk-detail"), [this, findTicket, absolute](const RecordedRequest& request) {
        return finish([&] {
            boost::json::object& store = m_seed.records.at("help_desk").as_object();
            if (signedIn(request) == nullptr) {
                return helpDeskRefused(401, "Unauthenticated.");
            }
            bool ok = false;
            // Here the id comes from the query and not from the path, so targetOf does not fit and
            // the same two checks are made by hand.
            const std::int64_t id = request.queryItem(u"id").toLongLong(&ok);
            const boost::json::object* ticket = ok ? findTicket(store, id) : nullptr;
            if (ticket == nullptr) {
                return helpDeskRefused(404, "Ticket not found.");
            }
            const int page = std::max(1, request.queryItem(u"page").toInt());
            // at() throws if the ticket has no thread, so whatever adds a ticket must add its
            // thread as well.
            const boost::json::array& thread = store.at("threads").at(std::to_string(id)).as_array();
            boost::json::array activity;
            const std::size_t first = static_cast<std::size_t>(page - 1) * kHelpDeskPage;
            // Entries stay in stored order, oldest first, so page 1 begins with the opening
            // message.
            for (std::size_t index = first; index < thread.size() && index < first + kHelpDeskPage; ++index) {
                boost::json::value row = thread[index];
                // Both lists are completed where they exist; a closing entry has neither and
                // passes unchanged.
                absolute(request, row, "attachments");
                absolute(request, row, "helpdesk_attachments");
                // The portrait is a single text and not a list, so `absolute` does not cover it.
                if (auto* image = row.get_object().if_contains("sender_image"); image != nullptr && image->is_string()) {
                    *image = "http://" + request.header("host").toStdString() + std::string(image->get_string());
                }
                activity.push_back(std::move(row));
            }
            // The ticket's status goes along with the thread, and the page details carry no
            // totals, unlike those of the list.
            return helpDeskReply(200, boost::json::object{{"activity", std::move(activity)},
                                                          {"pagination", boost::json::object{{"per_page", kHelpDeskPage},
                                                                                             {"currentPage", page}}},
                                                          {"status", ticket->at("status")}});
        }());
    });

    server.onPrefix("POST", QStringLiteral("/api/helpdesk-activity-save/"), onTicket([](const RecordedRequest& request,
                                                                                           boost::json::object& store,
                                                                                           const demo_seed::Account* user,
                                                                                           boost::json::object* ticket) {
        const std::int64_t id = ticket->at("id").as_int64();
        const std::string text = partText(request, "description");
        // A reply needs text even when it brings files. This is tested before the ticket's status,
        // so an empty reply to a closed ticket gets the message about the description.
        if (text.empty()) {
            return helpDeskRefused(422, "The description field is required.");
        }
        const std::string own(ticket->at("status").as_string());
        // The same pair of statuses that the list counts as closed.
        if (own == "closed" || own == "resolved") {
            return helpDeskRefused(422, "This ticket is closed.");
        }
        boost::json::array files;
        for (const RecordedPart& part : request.parts) {
            // The field name needs only to begin with this text, so one reply can carry several
            // files. Parts without a file name are skipped.
            if (part.name.startsWith(QLatin1String("helpdesk_activity_attachment_")) && !part.fileName.isEmpty()) {
                // Each file takes a number from the activity counter, which keeps the paths
                // unique. On a fresh store a reply with two files uses 900000 and 900001 for them
                // and 900002 for itself.
                const std::int64_t activityId = store.at("next_activity").as_int64();
                store["next_activity"] = activityId + 1;
                const std::string path = "/media/help-desk/upload-" + std::to_string(activityId) + ".png";
                // The type sent with the upload is kept and given out again later; PNG is assumed
                // only when there is none.
                helpDeskFiles()[path] = StoredImage{part.body, part.contentType.isEmpty() ? QByteArray("image/png")
                                                                                           : part.contentType};
                files.push_back(boost::json::string(path));
            }
        }
        const std::string now = stamp(QDateTime::currentDateTimeUtc());
        // One time for the entry and for the ticket's updated_at, so the two agree.
        boost::json::object reply = activityBy(store, id, *user, "replied_helpdesk", now);
        reply["messages"] = text;
        reply["attachments"] = std::move(files);
        // Appended at the end to keep the thread oldest first. The ticket then becomes "pending",
        // which the list still counts as open.
        store.at("threads").as_object()[std::to_string(id)].as_array().push_back(std::move(reply));
        (*ticket)["status"] = "pending";
        (*ticket)["updated_at"] = now;
        return helpDeskReply(200, boost::json::object{{"status", true}, {"message", "Reply sent successfully."}});
    }));

    server.onPrefix("POST", QStringLiteral("/api/helpdesk-closed/"), onTicket([](const RecordedRequest&,
                                                                                  boost::json::object& store,
                                                                                  const demo_seed::Account* user,
                                                                                  boost::json::object* ticket) {
        const std::int64_t id = ticket->at("id").as_int64();
        // Read once and used for both the ticket and its closing entry. From here on the reply
        // route refuses this ticket.
        const std::string now = stamp(QDateTime::currentDateTimeUtc());
        (*ticket)["status"] = "closed";
        (*ticket)["updated_at"] = now;
        // activityBy raises a counter that already exists in the store. No key is added, so the
        // thread being extended stays where it is.
        store.at("threads").as_object()[std::to_string(id)].as_array().push_back(
            activityBy(store, id, *user, "closed_helpdesk", now));
        return helpDeskReply(200, boost::json::object{{"status", true}, {"message", "Ticket closed successfully."}});
    }));

    // New support tickets: a signed-in user's (with the session) or a guest's (e-mail or phone needed).
    const auto supportTicket = [this, ownerId](const RecordedRequest& request, bool guest) {
        return finish([&] {
            boost::json::object& store = m_seed.records.at("help_desk").as_object();
            const demo_seed::Account* user = signedIn(request);
            // Only the user route insists on a session; a guest goes on without one.
            if (!guest && user == nullptr) {
                return helpDeskRefused(401, "Unauthenticated.");
            }
            const std::string title = partText(request, "title");
            const std::string message = partText(request, "message");
            // Blank fields count as missing, because partText trims them. The topic is required
            // but not kept with the ticket.
            if (title.empty() || message.empty() || partText(request, "topic_key").empty()) {
                return helpDeskRefused(422, "The title, message and topic fields are required.");
            }
            // One of the two contacts is enough for a guest.
            if (guest && partText(request, "email").empty() && partText(request, "phone").empty()) {
                return helpDeskRefused(422, "An email or phone number is required.");
            }
            // The number is taken after the checks, so a refused request does not use one up.
            const std::int64_t id = store.at("next_ticket").as_int64();
            store["next_ticket"] = id + 1;
            boost::json::array files;
            for (const RecordedPart& part : request.parts) {
                if (part.name.startsWith(QLatin1String("helpdesk_attachment_")) && !part.fileName.isEmpty()) {
                    // Files are numbered by those accepted so far: ticket 7001 gets "7001-0.png",
                    // then "7001-1.png".
                    const std::string path = "/media/help-desk/" + std::to_string(id) + "-" +
                                             std::to_string(files.size()) + ".png";
                    helpDeskFiles()[path] = StoredImage{part.body, part.contentType.isEmpty() ? QByteArray("image/png")
                                                                                               : part.contentType};
                    files.push_back(boost::json::string(path));
                }
            }
            // A guest's request gets a number and its files are stored, but no ticket or thread is
            // added, so it does not appear in the list.
            if (!guest) {
                const std::string now = stamp(QDateTime::currentDateTimeUtc());
                boost::json::object ticket{{"id", id},
                                           {"subject", title},
                                           {"employee_id", user != nullptr ? user->user.at("id") : boost::json::value(ownerId)},
                                           {"description", message},
                                           {"created_at", now},
                                           {"updated_at", now},
                                           {"employee_name", "Layla Haddad"},
                                           {"status", "open"},
                                           {"attachments", files}};
                // Inserted at the front, since the list is sent in stored order and the newest
                // ticket comes first.
                store.at("tickets").as_array().insert(store.at("tickets").as_array().begin(), ticket);
                // The thread starts with the opening message, numbered like the seeded ones:
                // ticket 7001 gives entry 70010. Without it the detail route would throw for this
                // ticket.
                store.at("threads").as_object()[std::to_string(id)] = boost::json::array{boost::json::object{
                    {"id", id * 10},      {"helpdesk_id", id},          {"sender_id", ticket.at("employee_id")},
                    {"sender_name", "Layla Haddad"}, {"sender_image", kAgentImage}, {"messages", message},
                    {"activity_type", "add_helpdesk"}, {"created_at", now}, {"updated_at", now},
                    {"attachments", boost::json::array{}}, {"helpdesk_attachments", files}}};
            }
            // Users and guests get the same answer, with the new number as the ticket id.
            return helpDeskReply(200, boost::json::object{{"status", true},
                                                          {"message", "Support ticket created successfully."},
                                                          {"data", boost::json::object{{"id", id}}}});
        }());
    };
    // The two routes share one function and differ only in the guest flag.
    server.on("POST", QStringLiteral("/api/support-tickets"),
              [supportTicket](const RecordedRequest& request) { return supportTicket(request, false); });
    server.on("POST", QStringLiteral("/api/support-tickets/guest"),
              [supportTicket](const RecordedRequest& request) { return supportTicket(request, true); });

    // Serves seeded pictures and uploads alike, without asking for a session. The whole request
    // path is the key, so it must equal the stored path exactly.
    server.onPrefix("GET", QStringLiteral("/media/help-desk/"), [](const RecordedRequest& request) {
        const auto found = helpDeskFiles().find(request.path.toStdString());
        if (found == helpDeskFiles().end()) {
            return ScriptedResponse::text(404, "Not found.");
        }
        // The bytes go out unchanged with the stored content type, which is what makes them an
        // image for the client.
        return ScriptedResponse::text(200, found->second.bytes, found->second.contentType);
    });
}
