// The stand-in AI service's scripted answers: per mode, with Markdown, tables, code, JSON text, private
// fields, mode suggestions and every block kind; the agent's JSON-in-text answers; the seeded history.
#include "demo_ai_chat.h"
#include "demo_png.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <boost/json.hpp>

#include <algorithm>
#include <cctype>

namespace {

// Plain substring test without word boundaries: "table" is also found inside "profitable", and
// "script" inside "description". The words are compared as they stand, so `lower` has to come from
// aiLowered and new words must be written in lower case. An empty list gives false.
bool aiMentions(const std::string& lower, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&lower](const char* word) { return lower.find(word) != std::string::npos; });
}

// The text is copied into the JSON value, so the view needs to live just for the call. The text
// itself may be Markdown, JSON or a fenced block; the "type" stays "text" in each case.
boost::json::object aiTextBlock(std::string_view text) {
    return {{"type", "text"}, {"text", text}};
}

// The label doubles as the chip's "id", so two chips with one label in the same block would share
// an id. "value" holds the longer question behind the label.
boost::json::object aiChips(std::initializer_list<std::pair<const char*, const char*>> chips) {
    boost::json::array items;
    for (const auto& [text, value] : chips) {
        items.push_back(boost::json::object{{"id", text}, {"text", text}, {"value", value}});
    }
    return {{"type", "chips"}, {"items", std::move(items)}};
}

// Price and area are neighbouring doubles, price first; swapping them at a call still compiles and
// gives wrong cards.
boost::json::object aiProject(std::int64_t id, const char* name, const char* developer, const char* district,
                              double minPrice, double minArea, const char* handover) {
    return {{"id", id},           {"name", name},         {"status", "Available"}, {"developerName", developer},
            {"district", district}, {"minPrice", minPrice}, {"minArea", minArea},   {"handover", handover}};
}

// Written by hand from the same figures as aiProjects: 1850000 there is "AED 1.85M" here. It lists
// projects 101, 103 and 104. A price or handover changed in one place has to be changed in the
// other, and in kTableAnswer too.
constexpr char kLaunchesAnswer[] =
    "- **Marina Vista Tower** (Emaar Properties), Dubai Marina: from AED 1.85M, gross yield 6.4%, handover "
    "Q4 2027\n"
    "- **Binghatti Skyrise** (Binghatti), Business Bay: from AED 980K, gross yield 7.1%, handover Q1 2027\n"
    "- **Sobha One** (Sobha Realty), Ras Al Khor: from AED 1.25M, gross yield 6.2%, handover Q3 2026\n\n"
    "Yields are gross estimates from asking rents. Maps mode shows the live matches on the map.";

// The ids tie the samples together: aiMap's pins point to 101, 102 and 103 through "projectId",
// and aiActions opens 101. Project 104 has no pin.
boost::json::array aiProjects() {
    return {aiProject(101, "Marina Vista Tower", "Emaar Properties", "Dubai Marina", 1850000.0, 720.0, "Q4 2027"),
            aiProject(102, "Creek Horizon", "Emaar Properties", "Dubai Creek Harbour", 1420000.0, 640.0, "Q2 2028"),
            aiProject(103, "Binghatti Skyrise", "Binghatti", "Business Bay", 980000.0, 410.0, "Q1 2027"),
            aiProject(104, "Sobha One", "Sobha Realty", "Ras Al Khor", 1250000.0, 560.0, "Q3 2026")};
}

// The centre lies inside the span of the pins (latitudes 25.08 to 25.20, longitudes 55.14 to
// 55.35), so a move of the pins calls for a new centre. Each pin's "id" is "p_" plus its numeric
// "projectId".
boost::json::object aiMap() {
    return {{"lat", 25.12},
            {"lng", 55.22},
            {"zoom", 10.5},
            {"pins", boost::json::array{
                         boost::json::object{{"id", "p_101"}, {"lat", 25.0805}, {"lng", 55.1403}, {"title", "Marina Vista Tower"},
                                             {"subtitle", "Dubai Marina"}, {"projectId", 101}},
                         boost::json::object{{"id", "p_102"}, {"lat", 25.2048}, {"lng", 55.3478}, {"title", "Creek Horizon"},
                                             {"subtitle", "Dubai Creek Harbour"}, {"projectId", 102}},
                         boost::json::object{{"id", "p_103"}, {"lat", 25.1857}, {"lng", 55.2653}, {"title", "Binghatti Skyrise"},
                                             {"subtitle", "Business Bay"}, {"projectId", 103}}}}};
}

// The loop runs over a braced list, so every tuple must have the same type, here three C strings;
// a number in one row would stop it compiling. "valueA" belongs to the first project named in the
// title and "valueB" to the second.
boost::json::object aiComparison() {
    boost::json::array rows;
    for (const auto& [label, a, b] : {std::tuple{"Starting price", "AED 1.85M", "AED 1.42M"},
                                      std::tuple{"Service charge", "AED 18 / sq ft", "AED 15 / sq ft"},
                                      std::tuple{"Handover", "Q4 2027", "Q2 2028"},
                                      std::tuple{"Payment plan", "60/40", "80/20"},
                                      std::tuple{"Gross yield", "6.4%", "5.9%"}}) {
        rows.push_back(boost::json::object{{"label", label}, {"valueA", a}, {"valueB", b}});
    }
    return {{"type", "comparison_table"}, {"title", "Marina Vista vs Creek Horizon"}, {"comparison", std::move(rows)}};
}

// The figures add up and have to be changed together: 1,420,000 - 1,100,000 - 85,000 - 62,000 =
// 173,000 profit, and 173,000 over the 1,247,000 spent is 13.9 %.
boost::json::object aiFlip() {
    return {{"type", "flip_analysis"},
            {"title", "Flip: 2-bed in JVC"},
            {"flip", boost::json::object{{"purchasePrice", 1100000.0}, {"renovationCost", 85000.0}, {"sellingPrice", 1420000.0},
                                         {"fees", 62000.0}, {"profit", 173000.0}, {"roi", 13.9}}}};
}

// The metrics mix value types on purpose of variety: two are ready-made strings and two are bare
// numbers (6.2 and 1184), so a reader of this block meets both.
boost::json::object aiAnalytics() {
    return {{"type", "analytics"},
            {"title", "Dubai Marina this quarter"},
            {"text", "Prices held steady while rents rose."},
            {"metrics", boost::json::object{{"Average price per sq ft", "AED 2,140"}, {"Gross rental yield", 6.2},
                                            {"Transactions", 1184}, {"Price change", "+3.1%"}}}};
}

// The last item is a bare string while the others are objects with "label" and "value", which
// gives the block both item shapes.
boost::json::object aiSources() {
    return {{"type", "sources"},
            {"items", boost::json::array{
                          boost::json::object{{"label", "Dubai Land Department: Rental Index"}, {"value", "https://dubailand.gov.ae"}},
                          boost::json::object{{"label", "RERA: Law No. 26 of 2007"}, {"value", "https://dubailand.gov.ae/en/about-dubai-land-department/rera/"}},
                          "Zelto market data, December"}}};
}

// The payload's shape depends on "action": a numeric "projectId" for open_project, a "url" for
// open_url, and the question text in "value" for ask.
boost::json::object aiActions() {
    return {{"type", "actions"},
            {"actions", boost::json::array{
                            boost::json::object{{"id", "open-101"}, {"title", "Open Marina Vista"}, {"action", "open_project"},
                                                {"payload", boost::json::object{{"projectId", 101}}}},
                            boost::json::object{{"id", "dld"}, {"title", "DLD website"}, {"action", "open_url"},
                                                {"payload", boost::json::object{{"url", "https://dubailand.gov.ae"}}}},
                            boost::json::object{{"id", "yield"}, {"title", "Compare yields"}, {"action", "ask"},
                                                {"payload", boost::json::object{{"value", "Compare rental yields in Marina and JVC"}}}}}}};
}

// Shared by the fallback answer, the showcase and the seeded short conversations, so an edit shows
// in all three. Its price and yield repeat those of aiAnalytics, which accompanies it in each of
// these places.
constexpr const char* kMarkdownAnswer =
    "## Dubai Marina at a glance\n\n"
    "**Dubai Marina** remains one of the most liquid waterfront communities.\n\n"
    "- Average price: **AED 2,140 / sq ft**\n"
    "- Gross rental yield: **6.2 %**\n"
    "- Typical service charge: AED 16 to 22 / sq ft\n\n"
    "1. Shortlist towers with a marina view.\n"
    "2. Check the service charge history.\n"
    "3. Compare the payment plans of new launches.";

// The empty line before the header row separates the table from the paragraph in Markdown, and
// "---:" aligns the price column to the right. The long seeded conversation repeats this table
// too.
constexpr const char* kTableAnswer =
    "Here is how the four launches compare:\n\n"
    "| Project | Area | From (AED) | Handover |\n"
    "|---|---|---:|---|\n"
    "| Marina Vista Tower | Dubai Marina | 1,850,000 | Q4 2027 |\n"
    "| Creek Horizon | Dubai Creek Harbour | 1,420,000 | Q2 2028 |\n"
    "| Binghatti Skyrise | Business Bay | 980,000 | Q1 2027 |\n"
    "| Sobha One | Ras Al Khor | 1,250,000 | Q3 2026 |";

constexpr const char* kCodeAnswer =
    "A mortgage payment in a few lines:\n\n"
    "```python\n"
    "def monthly_payment(principal, annual_rate, years):\n"
    "    r = annual_rate / 12\n"
    "    n = years * 12\n"
    "    return principal * r / (1 - (1 + r) ** -n)\n"
    "\n"
    "print(round(monthly_payment(1_480_000, 0.0449, 25), 2))\n"
    "```\n\n"
    "For AED 1.48M over 25 years at 4.49 % that is about **AED 8,225** a month.";

// The neighbouring raw strings join into one JSON document, so the comma at the end of the first
// piece is part of it. It travels as the text of a text block, not as a JSON object of its own.
constexpr const char* kJsonAnswer =
    R"({"project":"Marina Vista Tower","developer":"Emaar Properties","status":"available","price_from":1850000,)"
    R"("handover":"2027-12-31","payment_plan":{"during_construction":60,"on_handover":40},"unit_types":["1BR","2BR","3BR"]})";

constexpr const char* kPrivateAnswer =
    R"({"client":"Ahmed Al Mansoori","email":"ahmed@example.ae","phone":"+971501112233","card_number":"4111 1111 1111 1111",)"
    R"("cvc":"123","card_pin":"4321","iban":"AE070331234567890123456","otp":"246810","password":"Marina#2025",)"
    R"("access_key":"AKIA-DEMO-KEY","shipping":"Villa 12, Arabian Ranches","budget_aed":2400000})";

constexpr const char* kLawAnswer =
    "## Service charges in Dubai\n\n"
    "Under **Law No. 27 of 2007** (jointly owned property), owners pay service charges approved by "
    "RERA's index.\n\n"
    "- The developer or owners' association may not charge above the approved budget.\n"
    "- Unpaid charges can be claimed through the Rental Dispute Centre.\n"
    "- Ejari registration is required for every tenancy contract.\n\n"
    "> This is general information, not legal advice.";

// The cast through unsigned char is needed because std::tolower is undefined for negative values,
// which bytes of UTF-8 text can be where char is signed. It works byte by byte, so it does not
// lower letters that take several bytes.
std::string aiLowered(const std::string& text) {
    std::string out = text;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Two decimals from a million up, whole thousands below: 1,850,000 gives "1.85M" and 980,000 gives
// "980K". The currency is added by the caller.
std::string aiShortMoney(double amount) {
    if (amount >= 1000000) {
        return QString::number(amount / 1000000, 'f', 2).toStdString() + "M";
    }
    return QString::number(amount / 1000, 'f', 0).toStdString() + "K";
}

// The reply depends on the request's map context alone; the question's text is not passed in. A
// context or project list that is missing or of the wrong JSON type leads to the same "could not
// find" reply as an empty list, since each step checks the type before get_object or get_array.
demo_ai_answers::AiAnswer mapsAnswer(const boost::json::object& body) {
    demo_ai_answers::AiAnswer answer;
    const boost::json::object* context = nullptr;
    // `context` and `projects` point into `body` and copy nothing, so they hold for as long as the
    // caller's body does.
    if (const auto* value = body.if_contains("map_context"); value != nullptr && value->is_object()) {
        context = &value->get_object();
    }
    const boost::json::array* projects = nullptr;
    if (context != nullptr) {
        if (const auto* list = context->if_contains("projects"); list != nullptr && list->is_array()) {
            projects = &list->get_array();
        }
    }
    // The null test has to come first, because empty() is called through the pointer.
    if (projects == nullptr || projects->empty()) {
        answer.blocks.push_back(aiTextBlock(
            "I could not find live projects for that question on Zelto Maps. Try an area name such as "
            "**Dubai Marina** or **JVC**, or a developer."));
        answer.blocks.push_back(aiChips({{"Dubai Marina", "Projects in Dubai Marina"}, {"JVC", "Projects in JVC"}}));
        return answer;
    }
    // The headline counts the whole array while the loop lists at most three rows: seven projects
    // give "7 live projects" above three bullets.
    std::string text = "I found **" + std::to_string(projects->size()) + " live projects** for your question:\n\n";
    int listed = 0;
    for (const boost::json::value& row : *projects) {
        // A row that is not an object is passed over without using up one of the three places,
        // because `listed` grows at the end of a listed row. Once it reaches 3, the remaining rows
        // are skipped as well.
        if (!row.is_object() || listed == 3) {
            continue;
        }
        const boost::json::object& project = row.get_object();
        const auto* name = project.if_contains("name");
        const auto* price = project.if_contains("minPrice");
        text += "- **" + std::string(name != nullptr && name->is_string() ? name->get_string().c_str() : "Project") + "**";
        // is_number accepts integers and doubles alike, and to_number converts either, so 1850000
        // and 1850000.0 read the same. A row without a numeric price keeps its name and loses the
        // "from" part.
        if (price != nullptr && price->is_number()) {
            text += " from AED " + aiShortMoney(price->to_number<double>());
        }
        text += "\n";
        ++listed;
    }
    text += "\nThe live list, the map and the market snapshot follow.";
    answer.blocks.push_back(aiTextBlock(text));
    answer.blocks.push_back(aiChips({{"Cheapest first", "Which of these is the cheapest?"},
                                     {"Best yield", "Which of these has the best rental yield?"}}));
    return answer;
}

// The drafts of the calculator hub's three writing tools, known by their prompts' fixed openings: a few
// text blocks, one of them blank (the app skips it when it joins them).
std::optional<boost::json::array> writingToolDraft(const std::string& message) {
    // rfind with position 0 can match at the very start and nowhere else, so this is a prefix test
    // that doesn't scan the message. It is case-sensitive and gets the original message, not the
    // lowered one.
    const auto opens = [&message](const char* start) { return message.rfind(start, 0) == 0; };
    const boost::json::object blank{{"type", "text"}, {"text", "   "}};
    if (opens("Write a compelling, portal-ready real estate listing description")) {
        return boost::json::array{
            aiTextBlock("Bright, upgraded home with open views, moments from everything the community offers."),
            blank,
            aiTextBlock("Generous living spaces, a modern kitchen and quality finishes throughout."),
            aiTextBlock("Book your private viewing today."),
        };
    }
    if (opens("Act as a Dubai real estate valuation expert.")) {
        return boost::json::array{
            aiTextBlock("Indicative range: AED 780,000 - 860,000 (about AED 1,040 - 1,150 per sqft)."),
            blank,
            aiTextBlock("- Recent transfers of similar units support the middle of the range.\n- Condition and "
                        "view move the price by 3-5 %.\n- This is an indicative estimate, not an official valuation."),
        };
    }
    // The opening stops after "Write a ", so whatever kind of text the prompt goes on to ask for
    // gets this same draft.
    if (opens("You are a top Dubai real estate agent. Write a ")) {
        return boost::json::array{
            aiTextBlock("Hi! Thanks for your interest."),
            blank,
            aiTextBlock("I have two options that match what you asked for. Would tomorrow at 6 pm suit you for a viewing?"),
        };
    }
    // No value means the message is not one of these prompts, and aiAnswer goes on to its other
    // cases.
    return std::nullopt;
}

}  // namespace

namespace demo_ai_answers {

// The mode is looked at first, then the words of the message, and the first match wins. "maps",
// "image" and "law" have their own answers; "chat" and unknown modes reach the word tests below.
// `imageNumber` matters in image mode alone, and `suggestedMode` stays empty unless a branch sets
// it.
AiAnswer aiAnswer(const std::string& message, const std::string& mode, const boost::json::object& body,
                  const std::string& origin, int imageNumber) {
    const std::string lower = aiLowered(message);
    AiAnswer answer;
    if (mode == "maps") {
        return mapsAnswer(body);
    }
    if (mode == "image") {
        std::string caption = "Draft visual";
        // The type is optional: "image_type" set to "floor plan" gives "Draft visual (floor
        // plan)", while a missing or non-string value leaves the plain caption.
        if (const auto* type = body.if_contains("image_type"); type != nullptr && type->is_string()) {
            caption += " (" + std::string(type->get_string()) + ")";
        }
        answer.blocks.push_back(aiTextBlock("Here is a first draft for: " + message));
        // The number becomes the file name, so imageNumber 3 ends in "/3.png". The address is
        // under "url" here and under "imageUrl" in the showcase, so both keys occur in answers.
        answer.blocks.push_back(boost::json::object{
            {"type", "image"}, {"url", origin + "/demo-media/ai-images/" + std::to_string(imageNumber) + ".png"}, {"text", caption}});
        return answer;
    }
    // This has to precede the word tests: the listing prompt contains "description", in which
    // aiMentions would find "script" and pick the code answer. In another mode the draft is
    // dropped and the message is handled like any other.
    if (auto draft = writingToolDraft(message); draft && mode == "chat") {
        answer.blocks = std::move(*draft);
        return answer;
    }
    if (mode == "law") {
        answer.blocks.push_back(aiTextBlock(kLawAnswer));
        answer.blocks.push_back(aiSources());
        // The law answer is the same for every question; the words decide just whether Maps mode
        // is suggested next to it.
        if (aiMentions(lower, {"project", "launch", "area", "map"})) {
            answer.suggestedMode = "maps";
        }
        return answer;
    }
    // Tested ahead of the single-topic words, so "showcase with a table" still gets the full set
    // of blocks. The map and project_list blocks appear in this answer alone.
    if (aiMentions(lower, {"every block", "all blocks", "showcase"})) {
        answer.blocks = {aiTextBlock(kMarkdownAnswer),
                         boost::json::object{{"type", "divider"}},
                         aiChips({{"Yields", "Show rental yields"}, {"Launches", "Show new launches"}}),
                         aiActions(),
                         boost::json::object{{"type", "project_list"}, {"title", "New launches"}, {"projects", aiProjects()}},
                         boost::json::object{{"type", "map"}, {"map", aiMap()}},
                         aiAnalytics(),
                         boost::json::object{{"type", "image"}, {"imageUrl", origin + "/demo-media/ai-images/1.png"},
                                             {"text", "Marina skyline (drawn)"}},
                         aiSources(),
                         aiComparison(),
                         aiFlip(),
                         boost::json::object{{"type", "callout"}, {"text", "A block kind this app does not know shows as its text."}}};
        return answer;
    }
    // The order of this chain decides messages that fit several branches. "Compare the new
    // launches in a table" holds words of three branches and gets the table, because that test
    // comes first. Moving a branch changes the answers to such questions.
    if (aiMentions(lower, {"table"})) {
        answer.blocks.push_back(aiTextBlock(kTableAnswer));
    } else if (aiMentions(lower, {"code", "formula", "script"})) {
        answer.blocks.push_back(aiTextBlock(kCodeAnswer));
    } else if (aiMentions(lower, {"private", "card", "payment details", "client file"})) {
        answer.blocks.push_back(aiTextBlock("The client record as stored:"));
        answer.blocks.push_back(aiTextBlock(kPrivateAnswer));
    } else if (aiMentions(lower, {"json", "record", "data"})) {
        answer.blocks.push_back(aiTextBlock(kJsonAnswer));
    } else if (aiMentions(lower, {"compare", " vs "})) {
        // The spaces in " vs " belong to the search, so it needs a blank on both sides: "A vs B"
        // matches and "A vs. B" does not.
        answer.blocks.push_back(aiTextBlock("Side by side:"));
        answer.blocks.push_back(aiComparison());
    } else if (aiMentions(lower, {"flip", "renovat"})) {
        // "renovat" is a stem that catches both "renovate" and "renovation".
        answer.blocks.push_back(aiTextBlock("A quick flip estimate, before financing:"));
        answer.blocks.push_back(aiFlip());
    } else if (aiMentions(lower, {"launch", "project", "off-plan", "off plan"})) {
        // Chat mode shows no project cards or maps of the service (the page draws those from its own
        // Maps context only), so the launches come as text, and Maps mode is suggested for the rest.
        answer.blocks.push_back(aiTextBlock("These launches fit what you asked:"));
        answer.blocks.push_back(aiTextBlock(kLaunchesAnswer));
        answer.suggestedMode = "maps";
    } else if (aiMentions(lower, {"law", "legal", "contract", "rera", "ejari", "tenant", "landlord"})) {
        // Reached after the launch words have failed: "Is this off-plan contract legal?" gets the
        // launches and the Maps suggestion instead of this one.
        answer.blocks.push_back(aiTextBlock("In short: tenancy contracts must be registered with Ejari, and rent "
                                            "increases follow RERA's rental index. Law mode gives a fuller answer."));
        answer.suggestedMode = "law";
    } else if (aiMentions(lower, {"map", "area", "near", "where"})) {
        answer.blocks.push_back(aiTextBlock("I can look this up on live project data: Maps mode matches your "
                                            "question against the projects on Zelto Maps."));
        answer.suggestedMode = "maps";
    } else {
        // The fallback for messages without a known word, an empty one included. Two of its chips
        // lead back into the chain above: the table question to kTableAnswer and the flip question
        // to aiFlip.
        answer.blocks.push_back(aiTextBlock(kMarkdownAnswer));
        answer.blocks.push_back(aiAnalytics());
        answer.blocks.push_back(aiChips({{"Show a table", "Compare the new launches in a table"},
                                         {"Flip estimate", "Estimate a flip of a 2-bed in JVC"},
                                         {"Ask the law", "What are the rules on service charges?"}}));
    }
    return answer;
}

// Each branch wraps its blocks differently: an unfinished object, a fenced object, an object
// encoded again as a JSON string, and a bare array. `actionId` is used in the deal and task branch
// alone, the one that sets `proposed`.
boost::json::array agentAnswer(const std::string& message, const std::string& actionId, bool& proposed) {
    const std::string lower = aiLowered(message);
    // Cleared before the first return, so a value left in the caller's variable can't pass for a
    // proposal.
    proposed = false;
    // Goes before the deal words, so "create a report" gets the unfinished answer and proposes
    // nothing.
    if (aiMentions(lower, {"report", "everything", "full summary"})) {
        // The model ran out of room in the middle of its second block.
        return {aiTextBlock(
            R"({"blocks":[{"type":"text","text":"**Pipeline review**\n\n12 open deals, 3 of them waiting for KYC."},)"
            R"({"type":"analytics","title":"Pipeline","metrics":{"Open deals":12,"Waiting for KYC":3,"Closing this month":)")};
    }
    if (aiMentions(lower, {"deal", "task", "follow up", "follow-up", "create"})) {
        proposed = true;
        // The text block holds JSON inside a Markdown fence, whereas the buttons are a real block
        // beside it and don't depend on that text being parsed. Both buttons carry the same id:
        // "a7" gives "approve-a7" and "reject-a7", each with "a7" in its payload.
        return {aiTextBlock(
                    "```json\n"
                    R"({"blocks":[{"type":"text","text":"I prepared a follow-up task for **Ahmed Al Mansoori** tomorrow at 10:00. )"
                    R"(Review it and approve to save it."}]})"
                    "\n```"),
                boost::json::object{
                    {"type", "actions"},
                    {"actions", boost::json::array{
                                    boost::json::object{{"id", "approve-" + actionId}, {"title", "Approve"}, {"action", "approve_agent_action"},
                                                        {"payload", boost::json::object{{"actionId", actionId}}}},
                                    boost::json::object{{"id", "reject-" + actionId}, {"title", "Reject"}, {"action", "reject_agent_action"},
                                                        {"payload", boost::json::object{{"actionId", actionId}}}}}}}};
    }
    if (aiMentions(lower, {"lead", "pipeline", "today"})) {
        // The text is a JSON string that itself contains JSON: a first parse yields a string, and
        // a second one the object with "blocks". The backslashes are therefore part of the data.
        // The chips here are bare strings.
        return {aiTextBlock(
            R"("{\"blocks\":[{\"type\":\"text\",\"text\":\"You have **4 follow-ups** due today.\"},)"
            R"({\"type\":\"chips\",\"items\":[\"Show overdue leads\",\"Draft a WhatsApp message\"]}]}")")};
    }
    // A bare array without the "blocks" object around it, and chips with "label" and "prompt"
    // where aiChips writes "text" and "value". The two prompts lead to the lead branch and the
    // task branch above.
    return {aiTextBlock(
        R"([{"type":"text","text":"Hello! I can review your pipeline, draft follow-ups and prepare deals. Changes need your approval."},)"
        R"({"type":"sources","items":[{"label":"Your CRM"},{"label":"Zelto market data"}]},)"
        R"({"type":"chips","items":[{"label":"Today's follow-ups","prompt":"What are my leads today?"},)"
        R"({"label":"Create a task","prompt":"Create a follow-up task for Ahmed"}]}])")};
}

// Nothing is random: the same number draws the same picture, so repeated requests for one address
// agree.
QByteArray aiImagePng(int number) {
    QImage image(768, 512, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 512);
    // The remainder keeps the hue within fromHsv's 0 to 359. Number 1 gives 237 at the top, and
    // number 5 gives 385, which wraps to 25. The fill below covers the whole image, which matters
    // because a new QImage starts with undefined pixels.
    sky.setColorAt(0, QColor::fromHsv((200 + number * 37) % 360, 90, 240));
    sky.setColorAt(1, QColor::fromHsv((20 + number * 37) % 360, 120, 250));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    // Nine towers stand 78 pixels apart and are at most 72 wide, so they don't touch, and the last
    // one ends at 724 of 768. Heights stay between 140 and 369, so the tops remain inside the
    // picture. `number` shifts the heights, not the widths.
    for (int i = 0; i < 9; ++i) {
        const int width = 46 + (i * 13) % 30;
        const int height = 140 + ((i + number) * 53) % 230;
        painter.setBrush(QColor::fromHsv(210, 30, 60 + i * 12));
        painter.drawRect(40 + i * 78, 512 - 60 - height, width, height);
    }
    painter.setBrush(QColor(30, 80, 120));
    // The strip begins at 452, exactly where the towers end (512 - 60), and fills the picture down
    // to its lower edge.
    painter.drawRect(0, 452, 768, 60);
    // Painting must be finished before the image is read for encoding; the painter would otherwise
    // stay active on it until the function returns.
    painter.end();
    return demoPng(image);
}

// Appends to `chat` without clearing it, so a second call would repeat the same conversation ids.
// All times are counted back from the one `now`, which keeps them consistent with each other.
void seed(DemoAiChat& chat, const QDateTime& now) {
    // Converted to UTC first, so the text ends in "Z" and strings from different rows compare in
    // time order.
    const auto iso = [](const QDateTime& instant) { return instant.toUTC().toString(Qt::ISODate).toStdString(); };
    const struct {
        const char* id;
        const char* scope;
        const char* mode;
        const char* title;
        int hoursAgo;
    } rows[] = {
        {"ai-seed-1", "ai", "chat", "Dubai Marina price trends", 2},
        {"ai-seed-2", "ai", "law", "Service charges and RERA", 26},
        {"ai-seed-3", "ai", "maps", "Launches under AED 1.5M", 50},
        {"ai-seed-4", "ai", "chat", "Flip estimate in JVC", 75},
        {"ai-seed-5", "ai", "chat", "مقارنة العوائد في دبي مارينا", 100},
        {"agent-seed-1", "agent", "chat", "Today's follow-ups", 5},
        {"agent-seed-2", "agent", "chat", "Pipeline review", 30},
    };
    for (const auto& row : rows) {
        // The values follow the order of Conversation's fields, so a field inserted there shifts
        // them. Creation is ten minutes before the last activity: with hoursAgo 2, 7,800 and 7,200
        // seconds before `now`. These two times become those of the question and the answer.
        DemoAiChat::Conversation conversation{row.id, row.scope, row.mode, row.title, iso(now.addSecs(-row.hoursAgo * 3600 - 600)),
                                              iso(now.addSecs(-row.hoursAgo * 3600)), {}};
        conversation.messages.push_back(
            boost::json::object{{"role", "user"}, {"text", row.title}, {"at", conversation.createdAt}, {"mode", row.mode}});
        conversation.messages.push_back(boost::json::object{{"role", "assistant"},
                                                            {"text", "Here is what I found."},
                                                            {"at", conversation.lastActivityAt},
                                                            {"mode", row.mode},
                                                            {"model", "auto"},
                                                            {"blocks", boost::json::array{aiTextBlock(kMarkdownAnswer), aiAnalytics()}}});
        chat.conversations.push_back(std::move(conversation));
    }
    // A client file that has run for months.
    DemoAiChat::Conversation longOne{"ai-seed-long", "ai", "chat", "Al Mansoori family portfolio", "", "", {}};
    // Room for one message every ten minutes, ending two hours before `now`: 5000 * 600 + 7200 =
    // 3,007,200 seconds, a little under 35 days. The cast makes the product 64-bit, so a larger
    // message count doesn't overflow int.
    const QDateTime start = now.addSecs(-static_cast<qint64>(DemoAiChat::kLongConversationMessages) * 600 - 7200);
    longOne.createdAt = iso(start);
    for (int i = 0; i < DemoAiChat::kLongConversationMessages; ++i) {
        const std::string at = iso(start.addSecs(static_cast<qint64>(i) * 600));
        // A question and its answer share a turn: i = 0 and 1 give turn 1, and i = 4998 and 4999
        // give turn 2500. Even positions are the user's.
        const int turn = i / 2 + 1;
        if (i % 2 == 0) {
            longOne.messages.push_back(boost::json::object{
                {"role", "user"}, {"text", "Question " + std::to_string(turn) + ": how is unit " + std::to_string(100 + turn % 400) + " doing?"},
                {"at", at}, {"mode", "chat"}});
            continue;
        }
        // The rent runs from 90,000 to 149,000 and starts again every 60 turns: turn 7 reads "AED
        // 97,000", turn 60 "AED 90,000".
        boost::json::array blocks{aiTextBlock("Answer " + std::to_string(turn) + ": the unit is **let** at AED " +
                                              std::to_string(90 + turn % 60) + ",000 a year; the service charge is paid.")};
        if (turn % 10 == 0) {
            blocks.push_back(aiChips({{"Rent history", "Show the rent history"}, {"Valuation", "What is it worth today?"}}));
        }
        // A multiple of 50 is also one of 10, so these answers hold three blocks: text, chips and
        // table.
        if (turn % 50 == 0) {
            blocks.push_back(aiTextBlock(kTableAnswer));
        }
        // "text" is a short label such as "Answer 7"; the full sentence is found in the blocks
        // alone.
        longOne.messages.push_back(boost::json::object{
            {"role", "assistant"}, {"text", "Answer " + std::to_string(turn)}, {"at", at}, {"mode", "chat"}, {"model", "auto"},
            {"blocks", std::move(blocks)}});
    }
    // Comes out at exactly two hours before `now`, the same instant as for "ai-seed-1", so sorting
    // by last activity leaves these two tied. The last message is ten minutes older.
    longOne.lastActivityAt = iso(start.addSecs(static_cast<qint64>(DemoAiChat::kLongConversationMessages) * 600));
    chat.conversations.push_back(std::move(longOne));

    // Taking the ids from nextSaved leaves the counter past them: from its initial 1, these two
    // items get 1 and 2 and the next one saved gets 3. Each "ref_id" must match an id in `rows`
    // above.
    chat.saved.push_back(boost::json::object{{"id", chat.nextSaved++}, {"type", "conversation"}, {"ref_id", "ai-seed-2"},
                                             {"title", "Service charges and RERA"}});
    chat.saved.push_back(boost::json::object{{"id", chat.nextSaved++}, {"type", "answer"}, {"ref_id", "ai-seed-1"},
                                             {"title", "Dubai Marina at a glance"}});
}

}  // namespace demo_ai_answers
