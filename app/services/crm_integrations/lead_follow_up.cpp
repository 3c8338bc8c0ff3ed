// The AI follow-up questions of a lead: prompt, chat request, answer parsing and the section's state.
#include "services/crm_integrations/lead_follow_up.h"

#include "locale/launchers.h"
#include "networks/ai_chat/zelto_chat_wire.h"
#include "services/ai/zelto_chat_repository.h"
#include "services/crm/crm_state.h"
#include "utils/clock.h"
#include "utils/dotenv.h"
#include "utils/json_read.h"
#include "utils/toast_rules.h"

#include <QRegularExpression>
#include <QStringList>

#include <boost/json.hpp>

namespace lead_follow_up {
namespace {

// Format 'f' with 0 decimals keeps a large budget out of exponent form and adds no group
// separators: 1500000.0 becomes "1500000". It serves the budget line of buildPrompt.
QString wholeNumber(double value) {
    return QString::number(value, 'f', 0);
}

}  // namespace

// The list is a function-local static, built on the first call, so the returned reference stays
// valid for callers that keep it. A new enumerator has to be added here by hand, as nothing
// derives the list from the enum.
const QList<FollowUpGoal>& goals() {
    static const QList<FollowUpGoal> all{
        FollowUpGoal::automatic,      FollowUpGoal::qualify,        FollowUpGoal::rapport,
        FollowUpGoal::scheduleViewing, FollowUpGoal::presentOptions, FollowUpGoal::gatherFeedback,
        FollowUpGoal::handleObjection, FollowUpGoal::negotiate,      FollowUpGoal::reEngage,
        FollowUpGoal::closeReferral};
    return all;
}

// The label is also written into the lead's notes by notesWithQuestions, so a changed wording
// shows up in notes saved from then on, while older notes keep the old one.
QString goalLabel(FollowUpGoal goal) {
    switch (goal) {
        case FollowUpGoal::automatic: return QStringLiteral("Auto (by status)");
        case FollowUpGoal::qualify: return QStringLiteral("Qualify needs");
        case FollowUpGoal::rapport: return QStringLiteral("Build rapport");
        case FollowUpGoal::scheduleViewing: return QStringLiteral("Schedule viewing");
        case FollowUpGoal::presentOptions: return QStringLiteral("Present options");
        case FollowUpGoal::gatherFeedback: return QStringLiteral("Viewing feedback");
        case FollowUpGoal::handleObjection: return QStringLiteral("Handle objection");
        case FollowUpGoal::negotiate: return QStringLiteral("Negotiate");
        case FollowUpGoal::reEngage: return QStringLiteral("Re-engage");
        case FollowUpGoal::closeReferral: return QStringLiteral("Close / referral");
    }
    // The switch has no default, which lets a compiler warn when a new goal lacks a case. This
    // return covers a value outside the enumerators and gives an empty string.
    return {};
}

// The results are icon names, not texts to show. A new goal needs a case here as well as in
// goalLabel and goalText, otherwise it gets an empty name.
QString goalIcon(FollowUpGoal goal) {
    switch (goal) {
        case FollowUpGoal::automatic: return QStringLiteral("auto_awesome");
        case FollowUpGoal::qualify: return QStringLiteral("fact_check");
        case FollowUpGoal::rapport: return QStringLiteral("handshake");
        case FollowUpGoal::scheduleViewing: return QStringLiteral("event_available");
        case FollowUpGoal::presentOptions: return QStringLiteral("apartment");
        case FollowUpGoal::gatherFeedback: return QStringLiteral("reviews");
        case FollowUpGoal::handleObjection: return QStringLiteral("shield");
        case FollowUpGoal::negotiate: return QStringLiteral("balance");
        case FollowUpGoal::reEngage: return QStringLiteral("autorenew");
        case FollowUpGoal::closeReferral: return QStringLiteral("emoji_events");
    }
    return {};
}

// The status matters for `automatic` alone; the other goals return the same sentence whatever the
// status is. So automatic with LeadStatus::viewing asks for feedback on what was seen, while
// negotiate with that status still speaks of the offer.
QString goalText(FollowUpGoal goal, LeadStatus status) {
    switch (goal) {
        case FollowUpGoal::automatic:
            switch (status) {
                case LeadStatus::newLead:
                    return QStringLiteral(
                        "This is a brand-new lead. Open the conversation, confirm intent and gather the basics "
                        "(what they are looking for and their budget).");
                case LeadStatus::contacted:
                    return QStringLiteral(
                        "The lead has been contacted once. Qualify them properly: budget, timeline, financing "
                        "and exact requirements.");
                case LeadStatus::qualified:
                    return QStringLiteral(
                        "The lead is qualified. Move them toward a viewing and confirm which shortlisted "
                        "properties and times work.");
                case LeadStatus::viewing:
                    return QStringLiteral(
                        "The lead is at the viewing stage. Collect feedback on what they saw and gauge how "
                        "close they are to making an offer.");
                case LeadStatus::negotiating:
                    return QStringLiteral(
                        "The lead is negotiating. Clarify their offer, flexibility on price/terms and what is "
                        "needed to close.");
                case LeadStatus::won:
                    return QStringLiteral(
                        "The deal is won. Confirm post-sale next steps and ask for referrals and a testimonial.");
                case LeadStatus::lost:
                    return QStringLiteral(
                        "The lead was lost. Re-engage respectfully, understand the reason and check whether "
                        "timing or needs have changed.");
            }
            // Ends the automatic case for a status outside the enumerators. Without it control
            // would fall through into the qualify text below.
            return {};
        case FollowUpGoal::qualify:
            return QStringLiteral(
                "Qualify the lead: uncover budget, timeline, financing (cash vs mortgage), purpose (end-user vs "
                "investment) and decision-makers.");
        case FollowUpGoal::rapport:
            return QStringLiteral(
                "Build rapport and trust with light, professional questions that keep the conversation going "
                "without being pushy.");
        case FollowUpGoal::scheduleViewing:
            return QStringLiteral(
                "Move the lead toward booking a viewing: confirm availability, preferred days/times and "
                "shortlist of properties to see.");
        case FollowUpGoal::presentOptions:
            return QStringLiteral(
                "Help narrow down and present matching options: confirm must-have features, location "
                "preferences and any deal-breakers.");
        case FollowUpGoal::gatherFeedback:
            return QStringLiteral(
                "Collect honest feedback after a viewing: what they liked, concerns, and how it compares to "
                "their expectations.");
        case FollowUpGoal::handleObjection:
            return QStringLiteral(
                "Surface and address objections (price, location, timing, financing) with empathetic, "
                "solution-focused questions.");
        case FollowUpGoal::negotiate:
            return QStringLiteral(
                "Advance the negotiation: clarify their offer, flexibility on price/terms, and what would make "
                "them commit.");
        case FollowUpGoal::reEngage:
            return QStringLiteral(
                "Re-engage a cold or lost lead respectfully: reopen the conversation, learn what changed and "
                "whether timing is better now.");
        case FollowUpGoal::closeReferral:
            return QStringLiteral(
                "Confirm next steps after a win and open the door to referrals and future business.");
    }
    return {};
}

// One character of the block U+0600 to U+06FF in the name, notes, preferred area or tags is
// enough, so a lead with an English name and a single Arabic word in the notes gets Arabic
// questions. buildPrompt picks the language sentence by this result.
bool looksArabic(const Lead& lead) {
    const QString text = QStringList{lead.name, lead.notes, lead.preferredArea, lead.tags}.join(u' ');
    for (const QChar c : text) {
        if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF) {
            return true;
        }
    }
    return false;
}

// Type, status and priority are always written; the other lead fields get a line only when they
// hold something, so the model isn't shown empty entries. The lead's name and phone are not put
// into the prompt. The output format asked for at the end is the one parseLines reads, so the two
// have to change together.
QString buildPrompt(const QString& goal, const Lead& lead) {
    QStringList lines;
    lines << QStringLiteral("You are a senior UAE real estate sales coach helping an agent follow up with a CRM lead.")
          << QString() << QStringLiteral("LEAD CONTEXT:")
          << QStringLiteral("- Type: ") + crm_home::enumLabel(lead.type) +
                 QStringLiteral(" (buyer = looking to buy/rent, seller = listing a property)")
          << QStringLiteral("- Status: ") + crm_home::enumLabel(lead.status)
          << QStringLiteral("- Priority: ") + crm_home::enumLabel(lead.priority);
    if (!lead.preferredArea.trimmed().isEmpty()) {
        lines << QStringLiteral("- Preferred area: ") + lead.preferredArea.trimmed();
    }
    // Zero bedrooms counts as not given and leaves the line out.
    if (lead.bedrooms > 0) {
        lines << QStringLiteral("- Bedrooms: ") + QString::number(lead.bedrooms);
    }
    // One known bound is enough to write both. A minimum of 0 with a maximum of 2000000 reads "0 -
    // 2000000", so a 0 in this line can stand for a bound that was not filled in.
    if (lead.budgetMin > 0 || lead.budgetMax > 0) {
        lines << QStringLiteral("- Budget (AED): ") + wholeNumber(lead.budgetMin) + QStringLiteral(" - ") +
                     wholeNumber(lead.budgetMax);
    }
    if (!lead.source.trimmed().isEmpty()) {
        lines << QStringLiteral("- Source: ") + lead.source.trimmed();
    }
    if (!lead.tags.trimmed().isEmpty()) {
        lines << QStringLiteral("- Tags: ") + lead.tags.trimmed();
    }
    if (!lead.notes.trimmed().isEmpty()) {
        lines << QStringLiteral("- Agent notes so far: ") + lead.notes.trimmed();
    }
    // The language is asked for explicitly because the rest of the prompt is English even for a
    // lead with Arabic notes.
    const QString language = looksArabic(lead) ? QStringLiteral("Write the questions in Arabic.")
                                               : QStringLiteral("Write the questions in clear, professional English.");
    // The number asked for comes from the same constant that CrmAiFollowupService::generate cuts
    // the result to, so the request and the limit can't drift apart.
    lines << QString() << QStringLiteral("GOAL FOR THIS FOLLOW-UP:") << goal << QString() << QStringLiteral("TASK:")
          << QStringLiteral("Write exactly ") + QString::number(kQuestionCount) +
                 QStringLiteral(" short, specific follow-up questions the agent can ask this lead (by call, "
                                "WhatsApp or email) to move the deal forward toward the goal above. ") +
                 language
          << QStringLiteral("- Make them tailored to this lead's context, not generic.")
          << QStringLiteral("- One clear question per item. Keep each under 25 words.")
          << QStringLiteral("- Avoid yes/no dead-ends where an open question works better.") << QString()
          << QStringLiteral("OUTPUT FORMAT (very important):")
          << QStringLiteral("Reply as a plain numbered list and nothing else — no introduction, no closing line, "
                            "no headings, no JSON, no code fences.")
          << QStringLiteral("Put each question on its own line in exactly this shape:")
          << QStringLiteral("1. <question> || <one short reason it helps>")
          << QStringLiteral("2. <question> || <one short reason it helps>") << QString()
          << QStringLiteral("Example of the style (do not reuse the wording):")
          << QStringLiteral("1. What is your ideal move-in timeline? || Reveals urgency and which listings to "
                            "prioritise.");
    return lines.join(u'\n') + u'\n';
}

boost::json::object chatBody(const QString& prompt) {
    return zelto_chat_wire::aiBody(prompt, ChatMode::chat, ChatSendOptions{});
}

// Any answer of another shape gives an empty string instead of an error. parseQuestions turns that
// into an empty list, and the section then shows its "no questions" text rather than the
// connection error.
QString joinText(const boost::json::value& answer) {
    if (!answer.is_object()) {
        return {};
    }
    const boost::json::object* body = &answer.get_object();
    // The blocks may sit at the top level or one level down, as in {"data": {"blocks": [...]}}. A
    // top-level "blocks" wins, and "data" is then not looked at.
    if (!body->contains("blocks")) {
        if (const auto* data = body->if_contains("data"); data != nullptr && data->is_object()) {
            body = &data->get_object();
        }
    }
    const auto* blocks = body->if_contains("blocks");
    if (blocks == nullptr || !blocks->is_array()) {
        return {};
    }
    QString joined;
    for (const boost::json::value& block : blocks->get_array()) {
        if (!block.is_object()) {
            continue;
        }
        const boost::json::object& entry = block.get_object();
        // A block whose type can't be read compares as an empty string and is skipped like the
        // other non-text blocks.
        if (json_read::tolerantText(entry, "type").value_or(QString()) != u"text") {
            continue;
        }
        const QString text = json_read::tolerantText(entry, "text").value_or(QString()).trimmed();
        if (!text.isEmpty()) {
            // The line break keeps the last line of one block apart from the first line of the
            // next, which matters because parseLines works line by line.
            joined += text + u'\n';
        }
    }
    return joined.trimmed();
}

// Takes "2) **What is your budget?** || Sets the range" apart in steps: the marker "2) " goes, the
// text splits at "||", and the asterisks around the question are removed. That leaves the question
// "What is your budget?" and the reason "Sets the range". Text before or after the list drops out
// because it has neither a marker nor a separator.
QList<LeadFollowUpQuestion> parseLines(const QString& text) {
    // The marker has to be followed by white space, so "1.5 million" and "**Bold**" are not taken
    // for list items, while "1. ", "1) ", "- ", "* " and "• " are.
    static const QRegularExpression bullet(QStringLiteral("^\\s*(\\d+[\\).]|[-*•])\\s+"));
    static const QRegularExpression stars(QStringLiteral("^\\*+|\\*+$"));
    QList<LeadFollowUpQuestion> found;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) {
            continue;
        }
        const bool bulleted = bullet.match(line).hasMatch();
        // A line without a marker still counts when it holds "||", which covers a model that keeps
        // the separator but forgets the numbers.
        if (!bulleted && !line.contains(QStringLiteral("||"))) {
            continue;
        }
        // Lines that open like JSON are left alone even when they contain "||", so that a JSON
        // answer can reach the fallback in parseQuestions.
        if (line.startsWith(u'{') || line.startsWith(u'}') || line.startsWith(u'[')) {
            continue;
        }
        const QRegularExpressionMatch marker = bullet.match(line);
        const QString rest = (marker.hasMatch() ? line.mid(marker.capturedEnd(0)) : line).trimmed();
        LeadFollowUpQuestion question;
        // The split is at the first "||"; a later one stays in the reason. Without a separator the
        // whole rest is the question and the reason stays empty, which taskFor handles with a text
        // of its own.
        const qsizetype split = rest.indexOf(QStringLiteral("||"));
        if (split >= 0) {
            question.question = rest.left(split).trimmed();
            question.reason = rest.mid(split + 2).trimmed();
        } else {
            question.question = rest;
        }
        // Bold marks are removed after the split because they often close right before the
        // separator, where they are not yet at the end of the line.
        question.question = question.question.remove(stars).trimmed();
        // Fewer than 5 characters is treated as a leftover and not as a question: "Why?" has 4 and
        // is dropped.
        if (question.question.size() < 5) {
            continue;
        }
        found.append(question);
        // Reading stops at 8 accepted questions. This is a bound on the parser; the lower limit of
        // kQuestionCount is applied later by generate.
        if (found.size() >= 8) {
            break;
        }
    }
    return found;
}

// The slice runs from the first opening sign to the last closing sign of the same kind, without
// matching pairs in between. From 'Sure: {"questions": []} Done' it takes '{"questions": []}'.
// Whether the slice is valid JSON is left to the parser.
std::optional<QString> firstJsonSlice(const QString& text) {
    const qsizetype brace = text.indexOf(u'{');
    const qsizetype bracket = text.indexOf(u'[');
    if (brace < 0 && bracket < 0) {
        return std::nullopt;
    }
    qsizetype start = 0;
    qsizetype end = 0;
    // Whichever sign comes first decides the kind. In '[{"q": "..."}]' the bracket is at 0 and the
    // brace at 1, so the whole array is taken and not just its inner object.
    if (brace >= 0 && (bracket < 0 || brace < bracket)) {
        start = brace;
        end = text.lastIndexOf(u'}');
    } else {
        start = bracket;
        end = text.lastIndexOf(u']');
    }
    // Also covers a missing closing sign, for which lastIndexOf gives -1.
    if (end <= start) {
        return std::nullopt;
    }
    return text.mid(start, end - start + 1);
}

// Accepts an object with a "questions" array or a bare array, and items that are plain strings or
// objects. The pointer `items` refers into `decoded`, but the result holds texts of its own and
// doesn't depend on `decoded` afterwards.
QList<LeadFollowUpQuestion> questionsFromDecoded(const boost::json::value& decoded) {
    const boost::json::array* items = nullptr;
    if (decoded.is_object()) {
        if (const auto* list = decoded.get_object().if_contains("questions"); list != nullptr && list->is_array()) {
            items = &list->get_array();
        }
    } else if (decoded.is_array()) {
        items = &decoded.get_array();
    }
    QList<LeadFollowUpQuestion> found;
    if (items == nullptr) {
        return found;
    }
    // The first key that is present decides, even when its value is null, which reads as empty
    // text. The order of the keys is therefore their priority: with both "q" and "question" in an
    // item, "q" is used.
    const auto firstOf = [](const boost::json::object& item, std::initializer_list<const char*> keys) {
        for (const char* key : keys) {
            if (const auto* value = item.if_contains(key); value != nullptr) {
                return (value->is_null() ? QString() : json_read::textForm(*value)).trimmed();
            }
        }
        return QString();
    };
    for (const boost::json::value& item : *items) {
        if (item.is_string()) {
            const QString question = json_read::textForm(item).trimmed();
            if (!question.isEmpty()) {
                found.append({question, {}});
            }
        } else if (item.is_object()) {
            const QString question = firstOf(item.get_object(), {"q", "question", "text"});
            // An item without question text is dropped, while a missing reason is accepted and
            // stays empty.
            if (!question.isEmpty()) {
                found.append({question, firstOf(item.get_object(), {"why", "reason"})});
            }
        }
    }
    return found;
}

// The order matters: the fence has to go first, then lines are tried, and JSON is read only when
// not a single line was accepted. An empty result means nothing usable was found; it is not
// reported as a failure.
QList<LeadFollowUpQuestion> parseQuestions(const QString& answer) {
    QString text = answer.trimmed();
    if (text.isEmpty()) {
        return {};
    }
    // Handles an answer wrapped as a whole, such as "```json" on the first line and "```" on the
    // last. The opening pattern takes the language word along with the marks.
    if (text.startsWith(QStringLiteral("```"))) {
        static const QRegularExpression opening(QStringLiteral("^```[A-Za-z]*\\s*"));
        static const QRegularExpression closing(QStringLiteral("\\s*```$"));
        text = text.remove(opening).remove(closing).trimmed();
    }
    QList<LeadFollowUpQuestion> lines = parseLines(text);
    if (!lines.isEmpty()) {
        return lines;
    }
    const std::optional<QString> slice = firstJsonSlice(text);
    if (!slice) {
        return {};
    }
    // A slice that doesn't parse counts as no questions, so malformed JSON leads to the "no
    // questions" text and not to the connection error in LeadFollowUpState::run.
    try {
        return questionsFromDecoded(json_read::parse(slice->toUtf8()));
    } catch (const std::exception&) {
        return {};
    }
}

// Prints the date and time fields as they are, without a time zone conversion; saveToNotes
// converts to local time before it calls down to here.
QString shortStamp(const QDateTime& local) {
    const QDate date = local.date();
    const QTime time = local.time();
    // Pads to two places in base 10 with zeros, so 7 becomes "07".
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return QString::number(date.year()) + u'-' + two(date.month()) + u'-' + two(date.day()) + u' ' +
           two(time.hour()) + u':' + two(time.minute());
}

// The existing notes are kept apart from white space at their ends, and the new block follows
// after one blank line. Empty notes get the block alone, with no blank lines before it. An empty
// question list would still give the header line, which is why saveToNotes returns early for one.
QString notesWithQuestions(const QString& notes, const QList<LeadFollowUpQuestion>& questions, FollowUpGoal goal,
                           const QDateTime& localNow) {
    QStringList block{QStringLiteral("— AI follow-up questions (") + shortStamp(localNow) + QStringLiteral(" • ") +
                      goalLabel(goal) + QStringLiteral(") —")};
    for (const LeadFollowUpQuestion& question : questions) {
        block << QStringLiteral("• ") + question.question;
    }
    const QString joined = block.join(u'\n');
    const QString existing = notes.trimmed();
    return existing.isEmpty() ? joined : existing + QStringLiteral("\n\n") + joined;
}

// The question becomes the title and the reason the notes. The task points back to the lead
// through relatedType and relatedId and takes over its priority.
FollowUpTask taskFor(const LeadFollowUpQuestion& question, const Lead& lead, const crm_home::DateTime& now) {
    FollowUpTask task;
    task.title = question.question;
    task.relatedType = QStringLiteral("lead");
    task.relatedId = lead.id;
    // The span is 86,400 seconds times 1,000,000, that is 86,400,000,000 microseconds. This
    // exceeds 32 bits, so the first factor is made 64 bits wide before multiplying.
    task.dueAt = now.addMicroseconds(std::int64_t{86'400} * 1'000'000);
    task.priority = lead.priority;
    task.notes = question.reason.trimmed().isEmpty()
                     ? QStringLiteral("AI follow-up for ") + lead.name + QStringLiteral(".")
                     : question.reason;
    task.done = false;
    return task;
}

// Compares with '0' to '9' directly, so spaces, dashes, brackets and "+" fall away. The local form
// "050-12" becomes "05012" and then "9715012"; "+971 50 12" gives the same digits without the
// replacement.
QString whatsAppNumber(const QString& phone) {
    QString digits;
    for (const QChar c : phone) {
        if (c >= u'0' && c <= u'9') {
            digits.append(c);
        }
    }
    if (digits.startsWith(u'0')) {
        digits = QStringLiteral("971") + digits.mid(1);
    }
    return digits;
}

// The result is empty for two different reasons, no digits or an unfit host.
// LeadFollowUpState::whatsapp checks the number beforehand so that it can show a separate message
// for it.
std::optional<QUrl> whatsAppUrl(const QString& phone, const QString& text, const QString& host) {
    // Labels of letters, digits and inner hyphens, joined by dots. A setting that carries a
    // scheme, a port, a path or a user part does not match, so it can't change the other parts of
    // the link.
    static const QRegularExpression hostName(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
    const QString digits = whatsAppNumber(phone);
    if (digits.isEmpty() || !hostName.match(host).hasMatch()) {
        return std::nullopt;
    }
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    url.setPath(u'/' + digits);
    // The question is encoded before it enters the query: "Budget & date?" becomes
    // "Budget%20%26%20date%3F". An unencoded "&" would end the text parameter early. StrictMode
    // takes the string as already encoded.
    url.setQuery(QStringLiteral("text=") + QString::fromLatin1(QUrl::toPercentEncoding(text)), QUrl::StrictMode);
    return url;
}

// The setting is trimmed before the test, so a blank value falls back to the default just like a
// missing one. The shape of the host is checked later, in whatsAppUrl.
QString chatHost() {
    const QString configured = appEnv().valueOr(QString::fromLatin1(kChatHostSetting), QString()).trimmed();
    return configured.isEmpty() ? QStringLiteral("wa.me") : configured;
}

}  // namespace lead_follow_up

namespace {

// Through the AI client (60 s a request): the prompt of the body, the answer's blocks back as JSON.
QCoro::Task<boost::json::value> postChat(boost::json::object body) {
    // The repository is a local of the coroutine and so stays alive in its frame until the awaited
    // send has finished.
    ZeltoChatRepository repository;
    // Of the body only "message" is used; the mode is passed again as an argument. A body without
    // "message" makes at() throw, which reaches the awaiting caller as a failure.
    auto sending = repository.send(json_read::textForm(body.at("message")), ChatMode::chat);
    const ChatSendResult result = co_await std::move(sending);
    // Wraps the blocks in the shape joinText expects, so a replaced Chat and this one are read by
    // the same code.
    co_return boost::json::object{{"blocks", chat_blocks::toJson(result.blocks)}};
}

}  // namespace

CrmAiFollowupService::CrmAiFollowupService() : m_chat(&postChat) {}

// An empty function falls back to postChat. LeadFollowUpState relies on this, as its `chat`
// parameter defaults to an empty one.
CrmAiFollowupService::CrmAiFollowupService(Chat chat) : m_chat(chat ? std::move(chat) : Chat(&postChat)) {}

// Goal sentence, prompt, body, request, joined text, parsed questions: the whole path of one
// generation. Both parameters are taken by value because they have to outlive the suspension.
// After the await no member is touched, so the rest can still run when the owning state is gone;
// keep it that way.
QCoro::Task<QList<LeadFollowUpQuestion>> CrmAiFollowupService::generate(FollowUpGoal goal, Lead lead) {
    const QString prompt = lead_follow_up::buildPrompt(lead_follow_up::goalText(goal, lead.status), lead);
    auto asking = m_chat(lead_follow_up::chatBody(prompt));
    const boost::json::value answer = co_await std::move(asking);
    QList<LeadFollowUpQuestion> questions = lead_follow_up::parseQuestions(lead_follow_up::joinText(answer));
    // parseLines can return up to 8 questions and the JSON path has no limit of its own, so the
    // cut is made here for both. A shorter list stays as it is.
    if (questions.size() > lead_follow_up::kQuestionCount) {
        questions.resize(lead_follow_up::kQuestionCount);
    }
    co_return questions;
}

// ---- LeadFollowUpState ----------------------------------------------------------------------------

// The section's texts are fixed English texts, the same in both languages.

LeadFollowUpState::LeadFollowUpState(AppState& state, Lead lead, CrmAiFollowupService::Chat chat, QObject* parent)
    : QObject(parent), m_state(&state), m_lead(std::move(lead)), m_service(std::move(chat)) {}

// While a generation runs the call is ignored completely, so the selected goal stays the one being
// generated. The goal is set before generate(), which passes m_goal on.
void LeadFollowUpState::chooseGoal(FollowUpGoal goal) {
    if (m_busy) {
        return;
    }
    m_goal = goal;
    generate();
}

// The previous questions stay in place while the new ones are fetched; only the old error is
// cleared.
void LeadFollowUpState::generate() {
    if (m_busy) {
        return;
    }
    // Set before the signal, so a slot that calls generate() again returns at the check above
    // instead of starting a second request.
    m_busy = true;
    m_generatedOnce = true;
    m_error.clear();
    Q_EMIT changed();
    // run gets copies of the goal and the lead, so later changes don't affect the request under
    // way. The empty callback is enough because run stores the result and emits changed() itself.
    QCoro::connect(run(this, m_goal, currentLead()), this, [] {});
}

// Static and given a QPointer, because the section can be closed while the request is under way.
// The pointer turns null then, whereas a plain `this` would dangle.
QCoro::Task<void> LeadFollowUpState::run(QPointer<LeadFollowUpState> self, FollowUpGoal goal, Lead lead) {
    QList<LeadFollowUpQuestion> questions;
    bool failed = false;
    try {
        auto asking = self->m_service.generate(goal, std::move(lead));
        questions = co_await std::move(asking);
    } catch (...) {
        failed = true;
    }
    // Has to come before the first access to a member after the await.
    if (!self) {
        co_return;
    }
    // Cleared for success and failure alike and before changed(), so that a retry is possible from
    // a slot of that signal.
    self->m_busy = false;
    if (failed) {
        self->m_error = kUnreachableText;
    } else {
        // A failed request keeps the earlier questions, but a successful one replaces them even
        // with an empty list, which then also sets the error text.
        self->m_questions = questions;
        if (questions.isEmpty()) {
            self->m_error = kNoQuestionsText;
        }
    }
    Q_EMIT self->changed();
}

// Looks the lead up by id on each call, because the record may have been edited since this section
// was opened. The copy held here serves when the lead is no longer in the list. Returning by value
// keeps the result usable across an await.
Lead LeadFollowUpState::currentLead() const {
    if (const std::optional<int> index = m_state->leadIndex(m_lead.id)) {
        return m_state->leads()[static_cast<std::size_t>(*index)];
    }
    return m_lead;
}

// Copies the question alone; the reason is meant for the agent, not for the lead.
void LeadFollowUpState::copy(const LeadFollowUpQuestion& question) {
    common::copyToClipboard(question.question, QStringLiteral("Question copied"));
}

void LeadFollowUpState::whatsapp(const LeadFollowUpQuestion& question) {
    const Lead lead = currentLead();
    if (lead_follow_up::whatsAppNumber(lead.phone).isEmpty()) {
        common::showAppToast(QStringLiteral("No WhatsApp number saved."));
        return;
    }
    // With the number already checked, an empty result here means that the configured host was
    // refused. It ends in the same toast as a failed launch.
    const std::optional<QUrl> url = lead_follow_up::whatsAppUrl(lead.phone, question.question, lead_follow_up::chatHost());
    bool opened = false;
    try {
        // FullyEncoded keeps the percent escapes made in whatsAppUrl. The default string form
        // decodes some of them, such as spaces.
        opened = url.has_value() && common::commonLaunchUrl(url->toString(QUrl::FullyEncoded));
    } catch (const std::exception&) {
        opened = false;
    }
    if (!opened) {
        common::showAppToast(QStringLiteral("Could not open WhatsApp."));
    }
}

// The list is taken by value so that it belongs to the coroutine and not to the caller, who may be
// gone after the first suspension.
QCoro::Task<void> LeadFollowUpState::saveToNotes(QList<LeadFollowUpQuestion> questions) {
    if (questions.isEmpty()) {
        co_return;
    }
    const QPointer<LeadFollowUpState> self(this);
    // Starts from the current record, so the block is appended to the newest notes and other
    // edited fields aren't overwritten with the older copy in m_lead.
    Lead lead = currentLead();
    lead.notes = lead_follow_up::notesWithQuestions(lead.notes, questions, m_goal, appClock().now().toLocalTime());
    std::optional<QString> failure;
    try {
        auto saving = m_state->saveLead(lead, false);
        co_await std::move(saving);
    } catch (const CrmSaveWarning& warning) {
        // A CrmSaveWarning brings its own text for the user. For other exceptions it is unknown
        // whether the save went through, hence the advice to refresh before trying again; a blind
        // repeat could append the block twice.
        failure = warning.message();
    } catch (...) {
        failure = QStringLiteral("Could not confirm the change. Refresh your records before trying again.");
    }
    // Nothing is shown or stored once the section is gone. The save itself was started before and
    // does not depend on this check.
    if (!self) {
        co_return;
    }
    if (failure) {
        common::showAppToast(*failure);
        co_return;
    }
    // The local copy follows only after a confirmed save, so after a failure lead() still gives
    // the earlier record.
    self->m_lead = lead;
    common::showAppToast(QStringLiteral("Saved to lead notes"));
}

// Works like saveToNotes: the data is gathered before the await, the outcome is kept in `failure`,
// and the object is checked before a toast appears. The due time counts from the moment of this
// call, not from when the questions were generated.
QCoro::Task<void> LeadFollowUpState::createTask(LeadFollowUpQuestion question) {
    const QPointer<LeadFollowUpState> self(this);
    const FollowUpTask task = lead_follow_up::taskFor(question, currentLead(), crm_home::DateTime::now());
    std::optional<QString> failure;
    try {
        auto saving = m_state->saveTask(task);
        co_await std::move(saving);
    } catch (const CrmSaveWarning& warning) {
        failure = warning.message();
    } catch (...) {
        failure = QStringLiteral("Could not confirm the change. Refresh your records before trying again.");
    }
    if (!self) {
        co_return;
    }
    // Without a failure the optional is empty and the success text is shown, so one call covers
    // both outcomes.
    common::showAppToast(failure.value_or(QStringLiteral("Follow-up task created")));
}
