// The service editor's state and the generator's request.
#include "screens/pemqa_marketplace/service_editor_state.h"

#include "networks/pemqa_marketplace_api.h"
#include "screens/pemqa_marketplace/pemqa_rules.h"

#include <boost/json.hpp>

#include <cmath>

namespace pemqa_editor {

QString tierName(int index) {
    static const std::array<const char*, 3> names{{"basic", "standard", "premium"}};
    return QLatin1String(names.at(static_cast<std::size_t>(index)));
}

QString tierHeading(int index) {
    return tierName(index).toUpper();
}

Package tierDefaults(int index) {
    static const std::array<Package, 3> defaults{{
        {QStringLiteral("Essential"), {}, QStringLiteral("250"), QStringLiteral("5"), QStringLiteral("1"), {}},
        {QStringLiteral("Professional"), {}, QStringLiteral("450"), QStringLiteral("3"), QStringLiteral("2"), {}},
        {QStringLiteral("Comprehensive"), {}, QStringLiteral("750"), QStringLiteral("2"), QStringLiteral("3"), {}},
    }};
    return defaults.at(static_cast<std::size_t>(index));
}

std::array<Package, 3> packagesFrom(const boost::json::value* list) {
    std::array<Package, 3> packages;
    for (int index = 0; index < 3; ++index) {
        boost::json::object chosen;
        if (list != nullptr && list->is_array()) {
            for (const boost::json::value& entry : list->get_array()) {
                if (entry.is_object() && pemqa::textOf(entry.get_object(), "tier") == tierName(index)) {
                    chosen = entry.get_object();
                    break;
                }
            }
        }
        const Package defaults = tierDefaults(index);
        Package& package = packages.at(static_cast<std::size_t>(index));
        const boost::json::value* price = chosen.if_contains("price");
        if (price != nullptr && price->is_object()) {
            package.price = QString::number(pemqa::numberOf(price->get_object(), "amount") / 100.0, 'f', 2);
        } else {
            package.price = pemqa::textOf(chosen, "price", defaults.price);
        }
        package.name = pemqa::textOf(chosen, "name", defaults.name);
        package.description = pemqa::textOf(chosen, "description");
        package.days = pemqa::textOf(chosen, "delivery_days", defaults.days);
        package.revisions = pemqa::textOf(chosen, "revisions", defaults.revisions);
        package.features = pemqa::itemsOf(chosen, "features").join(QLatin1Char('\n'));
    }
    return packages;
}

QString incompleteText() {
    return pemqa::text(QStringLiteral("Please complete this field."), QStringLiteral("يرجى إكمال هذا الحقل."));
}

const std::array<Deliverable, 5>& deliverables() {
    static const std::array<Deliverable, 5> kinds{{
        {"building_report", "Building report", "تقرير مبنى"},
        {"off_plan_report", "Off-plan project report", "تقرير مشروع على الخريطة"},
        {"area_report", "Area report", "تقرير منطقة"},
        {"investment_plan", "Investment plan", "خطة استثمار"},
        {"custom", "Custom buyer service", "خدمة مخصصة"},
    }};
    return kinds;
}

}  // namespace pemqa_editor

namespace pemqa_editor_parts {

QString joinedObjects(const boost::json::object& record, std::string_view key, const std::function<QString(const boost::json::object&)>& line) {
    QStringList lines;
    const boost::json::value* list = record.if_contains(key);
    if (list != nullptr && list->is_array()) {
        for (const boost::json::value& entry : list->get_array()) {
            if (entry.is_object()) {
                lines.append(line(entry.get_object()));
            }
        }
    }
    return lines.join(QLatin1Char('\n'));
}

boost::json::array textList(const QStringList& items) {
    boost::json::array list;
    for (const QString& item : items) {
        list.push_back(boost::json::string(item.toStdString()));
    }
    return list;
}

QString numberMessage() {
    return pemqa::text(QStringLiteral("Enter a number."), QStringLiteral("أدخل رقماً."));
}

// Why a typed text is refused as a number: it is empty or is no number (a whole one where `whole`).
QString unreadable(const QString& typed, bool whole) {
    if (pemqa::typedNumber(typed, whole)) {
        return {};
    }
    return typed.trimmed().isEmpty() ? pemqa_editor::incompleteText() : numberMessage();
}

// Why a typed number is refused: not a number, or below `minimum` (`above`: strictly).
QString refusal(const QString& typed, bool whole, double minimum, bool above) {
    const std::optional<double> value = pemqa::typedNumber(typed, whole);
    if (!value) {
        return unreadable(typed, whole);
    }
    if (above ? *value <= minimum : *value < minimum) {
        return above ? pemqa::text(QStringLiteral("Enter an amount above 0."), QStringLiteral("أدخل مبلغاً أكبر من 0."))
                     : pemqa::text(QStringLiteral("Enter %1 or more.").arg(minimum), QStringLiteral("أدخل %1 أو أكثر.").arg(minimum));
    }
    return {};
}

}  // namespace pemqa_editor_parts

using namespace pemqa_editor_parts;

PemqaServiceEditorState::PemqaServiceEditorState(std::optional<boost::json::object> record) : m_record(std::move(record)) {
    fill(m_record.value_or(boost::json::object{}));
}

PemqaServiceEditorState::~PemqaServiceEditorState() = default;

void PemqaServiceEditorState::fill(const boost::json::object& source) {
    title = pemqa::textOf(source, "title");
    summary = pemqa::textOf(source, "summary");
    description = pemqa::textOf(source, "description");
    cancellation = pemqa::textOf(source, "cancellation_policy");
    refund = pemqa::textOf(source, "refund_policy");
    included = pemqa::itemsOf(source, "included_items").join(QLatin1Char('\n'));
    excluded = pemqa::itemsOf(source, "excluded_items").join(QLatin1Char('\n'));
    requirements = joinedObjects(source, "requirements", [](const boost::json::object& entry) { return pemqa::textOf(entry, "label"); });
    faqs = joinedObjects(source, "faqs", [](const boost::json::object& entry) -> QString {
        return pemqa::textOf(entry, "question") + QStringLiteral(" | ") + pemqa::textOf(entry, "answer");
    });
    packages = pemqa_editor::packagesFrom(source.if_contains("packages"));
}

std::optional<QString> PemqaServiceEditorState::serviceId() const {
    if (!m_record) {
        return std::nullopt;
    }
    const QString id = pemqa::textOf(*m_record, "public_id");
    return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

QMap<QString, QString> PemqaServiceEditorState::check() const {
    QMap<QString, QString> refused;
    const auto atLeast = [&refused](const char* field, const QString& value, int minimum) {
        if (value.trimmed().size() < minimum) {
            refused.insert(QLatin1String(field), pemqa_editor::incompleteText());
        }
    };
    atLeast(pemqa_editor::kTitle, title, 10);
    atLeast(pemqa_editor::kSummary, summary, 20);
    atLeast(pemqa_editor::kDescription, description, 50);
    for (int index = 0; index < 3; ++index) {
        const pemqa_editor::Package& package = packages.at(static_cast<std::size_t>(index));
        const QString prefix = QString::number(index) + QLatin1Char('.');
        if (package.name.trimmed().size() < 2) {
            refused.insert(prefix + QStringLiteral("name"), pemqa_editor::incompleteText());
        }
        const std::array<std::pair<const char*, QString>, 3> numbers{{
            {"price", refusal(package.price, false, 0, true)},
            {"days", refusal(package.days, true, 1, false)},
            {"revisions", refusal(package.revisions, true, 0, false)},
        }};
        for (const auto& [key, message] : numbers) {
            if (!message.isEmpty()) {
                refused.insert(prefix + QLatin1String(key), message);
            }
        }
    }
    return refused;
}

boost::json::object PemqaServiceEditorState::payload() const {
    boost::json::object body;
    body["title"] = title.trimmed().toStdString();
    body["type"] = "fixed";
    const boost::json::object category = m_record ? pemqa::objectOf(*m_record, "category") : boost::json::object{};
    const boost::json::value* categoryId = category.if_contains("public_id");
    body["category"] = categoryId != nullptr ? *categoryId : boost::json::value(nullptr);
    body["summary"] = summary.trimmed().toStdString();
    body["description"] = description.trimmed().toStdString();
    body["currency"] = "AED";
    body["included_items"] = textList(pemqa::lines(included));
    body["excluded_items"] = textList(pemqa::lines(excluded));
    body["cancellation_policy"] = cancellation.trimmed().toStdString();
    body["refund_policy"] = refund.trimmed().toStdString();
    boost::json::array tiers;
    for (int index = 0; index < 3; ++index) {
        const pemqa_editor::Package& package = packages.at(static_cast<std::size_t>(index));
        boost::json::object tier;
        tier["tier"] = pemqa_editor::tierName(index).toStdString();
        tier["name"] = package.name.trimmed().toStdString();
        tier["description"] = package.description.trimmed().toStdString();
        tier["price"] = pemqa::typedNumber(package.price, false).value_or(0);
        tier["delivery_days"] = static_cast<std::int64_t>(pemqa::typedNumber(package.days, true).value_or(1));
        tier["revisions"] = static_cast<std::int64_t>(pemqa::typedNumber(package.revisions, true).value_or(0));
        tier["features"] = textList(pemqa::lines(package.features));
        tiers.push_back(std::move(tier));
    }
    body["packages"] = std::move(tiers);
    boost::json::array questions;
    for (const QString& line : pemqa::lines(requirements)) {
        questions.push_back(boost::json::object{{"label", line.toStdString()},
                                                {"help_text", ""},
                                                {"field_type", "textarea"},
                                                {"options", boost::json::array{}},
                                                {"is_required", true}});
    }
    body["requirements"] = std::move(questions);
    boost::json::array answers;
    for (const QString& line : pemqa::lines(faqs)) {
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        if (bar < 0) {
            continue;
        }
        answers.push_back(boost::json::object{{"question", line.left(bar).trimmed().toStdString()},
                                              {"answer", line.mid(bar + 1).trimmed().toStdString()}});
    }
    body["faqs"] = std::move(answers);
    return body;
}

bool PemqaServiceEditorState::applyDraft(const boost::json::object& generation) {
    const boost::json::value* draft = generation.if_contains("draft");
    if (draft == nullptr || !draft->is_object()) {
        return false;
    }
    fill(draft->get_object());
    return true;
}

void PemqaServiceEditorState::save(std::function<void(bool, const QString&)> done) {
    if (m_saving || !check().isEmpty()) {
        return;
    }
    m_saving = true;
    QCoro::Task<void> sending = send(m_alive, this, payload(), serviceId(), std::move(done));
    (void)sending;
}

QCoro::Task<void> PemqaServiceEditorState::send(std::weak_ptr<int> alive, PemqaServiceEditorState* self,
                                                boost::json::object body, std::optional<QString> id,
                                                std::function<void(bool, const QString&)> done) {
    QString failure;
    bool saved = false;
    try {
        QCoro::Task<boost::json::object> request = PemqaMarketplaceApi::instance().saveService(std::move(body), std::move(id));
        (void)co_await std::move(request);
        saved = true;
    } catch (const std::exception& error) {
        failure = pemqa::failureText(error);
    }
    if (alive.expired()) {
        co_return;
    }
    self->m_saving = false;
    if (done) {
        done(saved, saved ? pemqa::text(QStringLiteral("Service saved and sent for review."),
                                        QStringLiteral("تم حفظ الخدمة وإرسالها للمراجعة."))
                          : failure);
    }
}

QMap<QString, QString> PemqaGeneratorState::check() const {
    QMap<QString, QString> refused;
    // Only a text that is no number is refused (it is never sent as 250 or 3 in its place); any number
    // goes to the generator as typed.
    if (const QString message = unreadable(price, false); !message.isEmpty()) {
        refused.insert(QStringLiteral("price"), message);
    }
    if (const QString message = unreadable(days, true); !message.isEmpty()) {
        refused.insert(QStringLiteral("days"), message);
    }
    return refused;
}

boost::json::object PemqaGeneratorState::body() const {
    boost::json::object request;
    request["service_kind"] = kind.toStdString();
    request["property_or_area"] = property.trimmed().toStdString();
    request["buyer_outcome"] = outcome.trimmed().toStdString();
    request["notes"] = notes.trimmed().toStdString();
    request["base_price"] = pemqa::typedNumber(price, false).value_or(250);
    request["delivery_days"] = static_cast<std::int64_t>(pemqa::typedNumber(days, true).value_or(3));
    request["language"] = pemqa::arabic() ? "ar" : "en";
    return request;
}
