// Filters, ranked search and facets of the third-generation map.
#include "services/maps_v3/maps_v3_filters.h"

#include "models/maps_v3/maps_v3_models.h"
#include "models/maps_v3/maps_v3_project_presentation.h"
#include "networks/single_flight.h"
#include "utils/worker_task.h"

#include <QCoro/QCoroTimer>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>

namespace maps_v3_filters {

// Folds texts to comparable keys, decides which projects a set of filters keeps, and ranks the
// kept ones against a search. Chosen developers are first resolved through an identity built over
// the whole list, so that differing names of one developer meet in one key. Identity and search
// texts are costly for a long list, so they are memoised by list object and can be built on a
// worker beforehand. A search without them builds them in place. Results are lists made from
// pointers into the source list.
QString normalizeMapsV3Facet(const QString& text) {
    // For example, " Palm-Jumeirah & Co. " becomes "palm jumeirah and co": the hyphen and the
    // blanks turn into single separators, the ampersand into a word, and the final full stop
    // leaves nothing behind.
    const QString lower = text.trimmed().toLower();
    QString out;
    out.reserve(lower.size() + 4);
    // A separator is only remembered and is written just before the next kept piece. Runs of
    // punctuation therefore collapse to one blank, and the key neither starts nor ends with one.
    bool pendingSpace = false;
    const auto append = [&](QStringView piece) {
        if (pendingSpace && !out.isEmpty()) {
            out += QLatin1Char(' ');
        }
        pendingSpace = false;
        out += piece;
    };
    for (qsizetype i = 0; i < lower.size(); ++i) {
        char32_t c = lower.at(i).unicode();
        // A surrogate pair is judged as one character. A lone half is not a letter, so it acts as
        // a separator.
        if (QChar::isHighSurrogate(c) && i + 1 < lower.size() && lower.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(lower.at(i), lower.at(i + 1));
            ++i;
        }
        // Arabic vowel marks, the superscript alef and the stretching character are dropped
        // without setting a separator. A word written with them then gives the same key as the
        // bare word instead of being split or lengthened.
        if ((c >= 0x064B && c <= 0x065F) || c == 0x0670 || c == 0x0640) {
            continue;
        }
        if (c == U'&') {
            // Set before and after the word, so "A&B" and "A & B" both give "a and b".
            pendingSpace = true;
            append(u"and");
            pendingSpace = true;
            continue;
        }
        if (QChar::isLetterOrNumber(c)) {
            if (QChar::requiresSurrogates(c)) {
                const QChar pair[2] = {QChar(QChar::highSurrogate(c)), QChar(QChar::lowSurrogate(c))};
                append(QStringView(pair, 2));
            } else {
                const QChar single(static_cast<char16_t>(c));
                append(QStringView(&single, 1));
            }
        } else {
            pendingSpace = true;
        }
    }
    return out;
}

}  // namespace maps_v3_filters

using maps_v3_filters::normalizeMapsV3Facet;

namespace {

QString normalized(const std::optional<QString>& text) {
    return text ? normalizeMapsV3Facet(*text) : QString();
}

// Both ends are included. Without bounds every project passes, even one with no value; with a
// single bound set, a missing or non-finite value fails.
bool inRange(const std::optional<double>& value, const std::optional<double>& min, const std::optional<double>& max) {
    if (!min && !max) {
        return true;
    }
    if (!value || !std::isfinite(*value)) {
        return false;
    }
    return (!min || *value >= *min) && (!max || *value <= *max);
}

// One shared value is enough. Only the project's values are folded here, so the set must already
// hold normalised keys.
bool anyIn(const QStringList& values, const MapsV3TextSet& set) {
    return std::any_of(values.begin(), values.end(),
                       [&](const QString& value) { return set.contains(normalizeMapsV3Facet(value)); });
}

// The plain day wins over the instant. An instant is read as its UTC calendar day, so the result
// does not shift with the device's time zone.
std::optional<QDate> handoverOf(const MapsV3Project& project) {
    if (project.handoverDay) {
        return project.handoverDay;
    }
    if (project.handoverDate) {
        const dart::DartDateTime utc = project.handoverDate->toUtc();
        return QDate(utc.year(), utc.month(), utc.day());
    }
    return std::nullopt;
}

// The payment plan facts of one project.
struct PaymentFacts {
    // Empty when there is no plan or the plan records no flag; the summary text decides in that
    // case.
    std::vector<bool> postHandover;
    QString summary;
    QString milestones;
};

PaymentFacts paymentFacts(const MapsV3Project& project) {
    PaymentFacts facts;
    facts.summary = normalized(project.paymentPlanSummary);
    if (project.paymentPlan) {
        facts.postHandover = project.paymentPlan->postHandover;
        facts.milestones = normalizeMapsV3Facet(project.paymentPlan->milestones.join(QLatin1Char(' ')));
    }
    return facts;
}

// Read from the project's tags, not from its payment plan, which is why this type can be checked
// without the plan data.
bool hasMonthlyOnePercentTag(const MapsV3Project& project) {
    return project.paymentTags.contains(QLatin1String(MapsV3Filters::kMonthlyOnePercent));
}

// The facts may be absent only when no chosen type needs them; a type that does need them then
// fails. An unknown type holds for no project.
bool paymentTypeHolds(const QString& type, const MapsV3Project& project, const std::optional<PaymentFacts>& facts) {
    if (type == QLatin1String(MapsV3Filters::kMonthlyOnePercent)) {
        return hasMonthlyOnePercentTag(project);
    }
    if (!facts) {
        return false;
    }
    // Recorded flags outrank the summary text. A project with both a true and a false flag
    // satisfies the post-handover type and its opposite.
    const bool anyFlag = !facts->postHandover.empty();
    const auto hasFlag = [&](bool wanted) {
        return std::find(facts->postHandover.begin(), facts->postHandover.end(), wanted) != facts->postHandover.end();
    };
    if (type == QLatin1String(MapsV3Filters::kPostHandover)) {
        // The phrase "no post handover" contains "post handover", so the negative form has to be
        // ruled out separately. The summary is already folded, which makes "Post-Handover" match
        // too.
        return anyFlag ? hasFlag(true)
                       : facts->summary.contains(QLatin1String("post handover")) &&
                             !facts->summary.contains(QLatin1String("no post handover"));
    }
    if (type == QLatin1String(MapsV3Filters::kNoPostHandover)) {
        return anyFlag ? hasFlag(false) : facts->summary.contains(QLatin1String("no post handover"));
    }
    if (type == QLatin1String(MapsV3Filters::kMonthly)) {
        // Matches the whole word, so "bimonthly" does not count. The blank put between summary and
        // milestones keeps their adjoining words from running together.
        static const QRegularExpression monthly(QStringLiteral("\\bmonthly\\b"));
        return QString(facts->summary + QLatin1Char(' ') + facts->milestones).contains(monthly);
    }
    return false;
}

}  // namespace

// The explicit flag outranks the construction status. A project that neither of them classifies
// gets no class and so fails any completion filter.
std::optional<QString> mapsV3CompletionClass(const MapsV3Project& project) {
    if (project.ready) {
        return *project.ready ? QStringLiteral("ready") : QStringLiteral("offplan");
    }
    const QString status = normalized(project.constructionStatus);
    if (status == QLatin1String("completed") || status == QLatin1String("ready")) {
        return QStringLiteral("ready");
    }
    // Folding turns "Off-Plan" into "off plan" but "OffPlan" into "offplan", so both spellings are
    // listed.
    if (status == QLatin1String("under construction") || status == QLatin1String("off plan") ||
        status == QLatin1String("offplan") || status == QLatin1String("planned")) {
        return QStringLiteral("offplan");
    }
    return std::nullopt;
}

// One shared instance, built at the first call; the reference stays valid until the program's
// static objects are destroyed.
const MapsV3Filters& MapsV3Filters::empty() {
    static const MapsV3Filters none;
    return none;
}

// Every group that is set must hold, while inside a group of keys one hit is enough; an unset
// group excludes nothing. A given developer key replaces the project's own folded name, so the
// developer set must then hold identity keys rather than names.
bool MapsV3Filters::matches(const MapsV3Project& project, const std::optional<QString>& developerKey) const {
    // Ids are compared as they are, without folding.
    if (!projectIds.empty() && !projectIds.contains(project.id)) {
        return false;
    }
    if (!completion.empty()) {
        const auto completionClass = mapsV3CompletionClass(project);
        if (!completionClass || !completion.contains(*completionClass)) {
            return false;
        }
    }
    if (!availability.empty() && !availability.contains(normalized(project.availabilityStatus))) {
        return false;
    }
    // Optionals are compared as wholes, so a project that records nothing differs from a wanted
    // true and from a wanted false alike. Unknown is not taken for false.
    if (developerStock && project.developerSale != developerStock) {
        return false;
    }
    if (resale && project.resale != resale) {
        return false;
    }
    if (!inRange(project.startingPriceAed, minPrice, maxPrice) ||
        !inRange(project.pricePerSqftAed, minPricePerSqft, maxPricePerSqft)) {
        return false;
    }
    if (!paymentPlanTypes.empty()) {
        std::optional<PaymentFacts> facts;
        // The facts fold the summary and milestone texts, so that work is skipped when the tags
        // alone can answer.
        if (requiresPaymentMetadata()) {
            facts = paymentFacts(project);
        }
        if (std::none_of(paymentPlanTypes.begin(), paymentPlanTypes.end(),
                         [&](const QString& type) { return paymentTypeHolds(type, project, facts); })) {
            return false;
        }
    }
    if (brochureAvailable && project.brochureAvailable != brochureAvailable) {
        return false;
    }
    if (!layouts.empty() && !anyIn(project.layouts, layouts)) {
        return false;
    }
    if (!propertyTypes.empty() && !anyIn(project.propertyTypes, propertyTypes)) {
        return false;
    }
    // Both days are included in the window. A project without a handover is excluded as soon as
    // either end is set.
    if (handoverFrom || handoverTo) {
        const auto handover = handoverOf(project);
        if (!handover || (handoverFrom && *handover < *handoverFrom) || (handoverTo && *handover > *handoverTo)) {
            return false;
        }
    }
    if (!developers.empty()) {
        const QString key = developerKey ? *developerKey : normalized(project.developer);
        if (!developers.contains(key)) {
            return false;
        }
    }
    if (!areas.empty() && (!project.district || !areas.contains(normalized(project.district)))) {
        return false;
    }
    // Either the emirate or the country code may match, since the set can hold keys of both kinds.
    if (!emiratesOrCountries.empty() &&
        !((project.emirate && emiratesOrCountries.contains(normalized(project.emirate))) ||
          (project.countryCode && emiratesOrCountries.contains(normalized(project.countryCode))))) {
        return false;
    }
    if (!ownership.empty() && (!project.ownership || !ownership.contains(normalized(project.ownership)))) {
        return false;
    }
    return true;
}

namespace {

// An absent value means "leave the field as it is", so emptying an optional field needs its own
// flag. The flag wins when a value is given as well.
template <class T>
void changed(std::optional<T>& field, const std::optional<T>& given, bool clear) {
    if (clear) {
        field.reset();
    } else if (given) {
        field = given;
    }
}

// Sets need no such flag: giving an empty set clears the field, giving nothing keeps it.
template <class T>
void changed(T& field, const std::optional<T>& given) {
    if (given) {
        field = *given;
    }
}

}  // namespace

// The project restriction is not among the fields changed here, so the copy carries it over as it
// was.
MapsV3Filters MapsV3Filters::copyWith(const Changes& changes) const {
    MapsV3Filters copy = *this;
    changed(copy.completion, changes.completion);
    changed(copy.availability, changes.availability);
    changed(copy.developerStock, changes.developerStock, changes.clearDeveloperStock);
    changed(copy.resale, changes.resale, changes.clearResale);
    changed(copy.minPrice, changes.minPrice, changes.clearMinPrice);
    changed(copy.maxPrice, changes.maxPrice, changes.clearMaxPrice);
    changed(copy.minPricePerSqft, changes.minPricePerSqft, changes.clearMinPricePerSqft);
    changed(copy.maxPricePerSqft, changes.maxPricePerSqft, changes.clearMaxPricePerSqft);
    changed(copy.paymentPlanTypes, changes.paymentPlanTypes);
    changed(copy.brochureAvailable, changes.brochureAvailable, changes.clearBrochure);
    changed(copy.layouts, changes.layouts);
    changed(copy.propertyTypes, changes.propertyTypes);
    changed(copy.handoverFrom, changes.handoverFrom, changes.clearHandoverFrom);
    changed(copy.handoverTo, changes.handoverTo, changes.clearHandoverTo);
    changed(copy.developers, changes.developers);
    changed(copy.areas, changes.areas);
    changed(copy.emiratesOrCountries, changes.emiratesOrCountries);
    changed(copy.ownership, changes.ownership);
    return copy;
}

// Counts groups, not values: a price from 1M to 3M together with two layouts gives 2, because both
// ends of a range share one entry and the layouts another.
int MapsV3Filters::activeCount() const {
    const bool groups[] = {
        !projectIds.empty(),
        !completion.empty(),
        !availability.empty(),
        developerStock.has_value(),
        resale.has_value(),
        minPrice || maxPrice,
        minPricePerSqft || maxPricePerSqft,
        !paymentPlanTypes.empty(),
        brochureAvailable.has_value(),
        !layouts.empty(),
        !propertyTypes.empty(),
        handoverFrom || handoverTo,
        !developers.empty(),
        !areas.empty(),
        !emiratesOrCountries.empty(),
        !ownership.empty(),
    };
    return static_cast<int>(std::count(std::begin(groups), std::end(groups), true));
}

// False for an empty set. The filter flow uses this to decide whether payment data must be loaded
// before the filters are applied, and the matcher uses it to decide whether to gather payment
// facts.
bool MapsV3Filters::requiresPaymentMetadata() const {
    return std::any_of(paymentPlanTypes.begin(), paymentPlanTypes.end(),
                       [](const QString& type) { return type != QLatin1String(kMonthlyOnePercent); });
}

// ---- Developer identity ----------------------------------------------------------------------------

namespace {

// The project's developer names: display name, source name and brand id, each normalised and non-empty.
std::vector<QString> developerAliases(const MapsV3Project& project) {
    std::vector<QString> aliases;
    const auto add = [&](const std::optional<QString>& text) {
        if (text) {
            if (QString alias = normalizeMapsV3Facet(*text); !alias.isEmpty()) {
                aliases.push_back(std::move(alias));
            }
        }
    };
    add(project.developer);
    add(project.developerSourceName);
    add(project.developerBrandId);
    return aliases;
}

// Empty when the id is missing or folds to nothing; callers treat both as having no brand.
QString brandOf(const MapsV3Project& project) {
    return project.developerBrandId ? normalizeMapsV3Facet(*project.developerBrandId) : QString();
}

}  // namespace

// Works in two passes, because a project without a brand may stand before the one that links its
// name to a brand. The first pass must have seen the whole list before a key is worked out. With
// "alpha homes" unbranded first and branded "b1" later, both projects get the key "b1".
MapsV3DeveloperIdentity::MapsV3DeveloperIdentity(const MapsV3ProjectSequence& projects) {
    for (const MapsV3Project& project : projects) {
        const QString brand = brandOf(project);
        if (brand.isEmpty()) {
            continue;
        }
        for (const QString& alias : developerAliases(project)) {
            brandsByAlias[alias].insert(brand);
        }
    }
    // Equal keys are taken from this set, so their copies share one text buffer instead of each
    // project holding its own.
    std::unordered_set<QString> texts;
    m_keys.reserve(projects.size());
    for (const MapsV3Project& project : projects) {
        const QString key = *texts.insert(keyFor(project)).first;
        // Stored even when empty, so that positions in the keys stay equal to positions in the
        // list.
        m_keys.push_back(key);
        if (key.isEmpty()) {
            continue;
        }
        // Each alias leads to the key as well as the key itself does. An alias that gathers
        // several keys is ambiguous, and the search does not resolve it.
        for (const QString& alias : developerAliases(project)) {
            keysByAlias[alias].insert(key);
        }
    }
}

// Tries the project's own brand, then the brand its display name points to, then the name itself.
// A name linked to two brands stays a plain name, since choosing one would merge different
// developers. Relies on the brand table being complete.
QString MapsV3DeveloperIdentity::keyFor(const MapsV3Project& project) const {
    if (QString brand = brandOf(project); !brand.isEmpty()) {
        return brand;
    }
    const QString name = normalized(project.developer);
    if (const auto found = brandsByAlias.find(name); found != brandsByAlias.end() && found->second.size() == 1) {
        return *found->second.begin();
    }
    return name;
}

// ---- Search ------------------------------------------------------------------------------------------

namespace {

// The normalised texts the search compares, per project of one list.
struct SearchTexts {
    QString name;
    QString developer;
    QString district;
    QString region;
};

// Emirate and country code are folded as one text, so a token can match either. A missing part
// leaves only a blank, which folding removes.
SearchTexts searchTexts(const MapsV3Project& project) {
    return {normalized(project.name), normalized(project.developer), normalized(project.district),
            normalizeMapsV3Facet(project.emirate.value_or(QString()) + QLatin1Char(' ') +
                                 project.countryCode.value_or(QString()))};
}

// A small per-list memo held only while the list lives (weak), for the identity and the search texts.
template <class T>
class ListMemo {
public:
    // On a miss the value is built on the calling thread, which for a long list is the cost that
    // the worker functions below avoid. The list must not be null. Nothing here locks, so calls on
    // one memo must not overlap between threads.
    template <class Build>
    std::shared_ptr<const T> get(const MapsV3ProjectList& list, Build build) {
        if (std::shared_ptr<const T> found = find(list)) {
            return found;
        }
        auto value = std::make_shared<const T>(build(*list));
        keep(list, value);
        return value;
    }

    // A hit needs the very same list object; a different list with equal contents is a miss.
    std::shared_ptr<const T> find(const MapsV3ProjectList& list) {
        // What a list that is gone had kept (texts for each of its records) is freed on a worker.
        std::vector<std::shared_ptr<const T>> gone;
        std::erase_if(m_entries, [&gone](Entry& entry) {
            if (!entry.list.expired()) {
                return false;
            }
            gone.push_back(std::move(entry.value));
            return true;
        });
        if (!gone.empty()) {
            worker_task::release(std::move(gone));
        }
        for (const Entry& entry : m_entries) {
            if (entry.list.lock() == list) {
                return entry.value;
            }
        }
        return nullptr;
    }

    // Holds at most four entries. A fifth pushes out the one added first, however recently it was
    // used; whoever still holds that value keeps it alive. Callers check for an existing entry
    // beforehand, as none is looked for here.
    void keep(const MapsV3ProjectList& list, std::shared_ptr<const T> value) {
        m_entries.push_back({list, std::move(value)});
        if (m_entries.size() > 4) {
            worker_task::release(std::move(m_entries.front().value));
            m_entries.erase(m_entries.begin());
        }
    }

private:
    struct Entry {
        std::weak_ptr<const MapsV3ProjectSequence> list;
        std::shared_ptr<const T> value;
    };
    std::vector<Entry> m_entries;
};

ListMemo<MapsV3DeveloperIdentity>& identityMemo() {
    static ListMemo<MapsV3DeveloperIdentity> memo;
    return memo;
}

// A list prepared for the search: its normalised texts and its indices in name order.
struct PreparedList {
    std::vector<SearchTexts> texts;
    std::vector<std::uint32_t> byName;
};

PreparedList prepareList(const MapsV3ProjectSequence& list) {
    PreparedList out;
    out.texts.reserve(list.size());
    out.byName.reserve(list.size());
    for (std::uint32_t i = 0; i < list.size(); ++i) {
        out.texts.push_back(searchTexts(list[i]));
        out.byName.push_back(i);
    }
    // Sorted by the raw name, not the folded one, with equal names left in list order. The ranking
    // relies on this order for its ties.
    std::stable_sort(out.byName.begin(), out.byName.end(),
                     [&list](std::uint32_t a, std::uint32_t b) { return list[a].name < list[b].name; });
    return out;
}

ListMemo<PreparedList>& preparedMemo() {
    static ListMemo<PreparedList> memo;
    return memo;
}

// The last prepared search's result: its list, the records it kept (pointers into that list) and the
// result handed out, all held weakly (one per thread).
struct LastResult {
    std::weak_ptr<const MapsV3ProjectSequence> source;
    // Compared only after the source proves to be the same live list; otherwise the addresses
    // could belong to other records.
    std::vector<const MapsV3Project*> order;
    std::weak_ptr<const MapsV3ProjectSequence> result;
};

LastResult& lastResult() {
    thread_local LastResult last;
    return last;
}

// The score of one project, or -1 when a token is found nowhere.
template <class Texts>
int scoreOf(const QStringList& tokens, const Texts& texts) {
    // Each token scores once, in the best place it is found, and the scores add up. For "marina
    // tower" against a project of that name, "marina" starts the name for 30 and "tower" lies
    // inside it for 20, giving 50. The start means the start of the whole name, not of a word.
    int score = 0;
    for (const QString& token : tokens) {
        if (texts.name().startsWith(token)) {
            score += 30;
        } else if (texts.name().contains(token)) {
            score += 20;
        } else if (texts.developer().contains(token)) {
            score += 12;
        } else if (texts.district().contains(token)) {
            score += 8;
        } else if (texts.region().contains(token)) {
            score += 4;
        } else {
            // One token found nowhere drops the project, whatever the others scored.
            return -1;
        }
    }
    return score;
}

// Only refers to the prepared texts, so it must not outlive the list it was made from.
struct PreparedTexts {
    const SearchTexts& texts;
    const QString& name() const { return texts.name; }
    const QString& developer() const { return texts.developer; }
    const QString& district() const { return texts.district; }
    const QString& region() const { return texts.region; }
};

// Normalises on every comparison, as a plain scan would.
struct PlainTexts {
    const MapsV3Project& project;
    QString name() const { return normalized(project.name); }
    QString developer() const { return normalized(project.developer); }
    QString district() const { return normalized(project.district); }
    QString region() const {
        return normalizeMapsV3Facet(project.emirate.value_or(QString()) + QLatin1Char(' ') +
                                    project.countryCode.value_or(QString()));
    }
};

// `byName`, when given, lists the projects in name order: then equal scores need no comparison of names
// and the ranking is a bucket per score.
template <class TextsOf>
MapsV3ProjectList rankAndFilter(const MapsV3ProjectList& projects, const QString& search, const MapsV3Filters& filters,
                                TextsOf textsOf, const std::vector<std::uint32_t>* byName = nullptr) {
    const QString query = normalizeMapsV3Facet(search);
    // Splitting an empty text would yield one empty token, which every name starts with. Folded
    // text has single blanks only, so no empty token arises otherwise.
    const QStringList tokens = query.isEmpty() ? QStringList() : query.split(QLatin1Char(' '));
    std::shared_ptr<const MapsV3DeveloperIdentity> identity;
    MapsV3Filters effective = filters;
    // The chosen names are replaced by identity keys in a copy of the filters; the caller's
    // filters stay as they are. The identity is built right here if none is kept for this list.
    if (!filters.developers.empty()) {
        identity = maps_v3_filters::mapsV3DeveloperIdentity(projects);
        effective.developers.clear();
        for (const QString& developer : filters.developers) {
            const auto found = identity->keysByAlias.find(normalizeMapsV3Facet(developer));
            // A name with no key or with several is replaced by a text that no folded key can
            // equal, as keys hold just letters, numbers and blanks. Leaving it out could empty the
            // set, and an empty set would let every developer through.
            effective.developers.insert(found != identity->keysByAlias.end() && found->second.size() == 1
                                            ? *found->second.begin()
                                            : QStringLiteral("\u0000unresolved"));
        }
    }
    const bool filtering = !effective.isEmpty();
    const auto keeps = [&](std::size_t position) {
        if (!filtering) {
            return true;
        }
        const MapsV3Project& project = (*projects)[position];
        // The key is looked up by position, so the position must come from the same list the
        // identity was built on. Without chosen developers there is no identity and no key is
        // passed.
        const std::optional<QString> key = identity ? std::optional<QString>(identity->keyAt(position)) : std::nullopt;
        return effective.matches(project, key);
    };
    if (byName != nullptr) {
        // A token adds at most 30, so two tokens need the scores 0 to 60, which makes 61 buckets.
        std::vector<std::vector<const MapsV3Project*>> buckets(static_cast<std::size_t>(tokens.size()) * 30 + 1);
        // Walking in name order fills each bucket in name order, so no further sort is needed.
        for (const std::uint32_t i : *byName) {
            if (!keeps(i)) {
                continue;
            }
            const MapsV3Project& project = (*projects)[i];
            const int score = tokens.isEmpty() ? 0 : scoreOf(tokens, textsOf(i));
            if (score >= 0) {
                buckets[static_cast<std::size_t>(score)].push_back(&project);
            }
        }
        std::vector<const MapsV3Project*> order;
        std::size_t kept = 0;
        for (const auto& bucket : buckets) {
            kept += bucket.size();
        }
        order.reserve(kept);
        // Read from the last bucket back, which puts the highest score first.
        for (auto bucket = buckets.rbegin(); bucket != buckets.rend(); ++bucket) {
            order.insert(order.end(), bucket->begin(), bucket->end());
        }
        // A keystroke that keeps the same projects in the same order hands out the same list again (no
        // copy, and "the same list" downstream).
        LastResult& last = lastResult();
        if (last.source.lock() == projects && last.order == order) {
            // The earlier result is held weakly. If nobody kept it, a new list is made although
            // the order is the same.
            if (MapsV3ProjectList same = last.result.lock()) {
                return same;
            }
        }
        // The result shares the list's records (no record is copied).
        MapsV3ProjectList made = shareProjectList(projects, order);
        // The order is moved away only now, after the result was made from it.
        last = LastResult{projects, std::move(order), made};
        return made;
    }
    std::vector<std::pair<int, const MapsV3Project*>> scored;
    scored.reserve(projects->size());
    for (std::size_t i = 0; i < projects->size(); ++i) {
        if (!keeps(i)) {
            continue;
        }
        const MapsV3Project& project = (*projects)[i];
        const int score = tokens.isEmpty() ? 0 : scoreOf(tokens, textsOf(i));
        if (score >= 0) {
            scored.emplace_back(score, &project);
        }
    }
    // Higher score first, then raw name, then list order. This gives the same ranking as the
    // buckets do.
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) {
            return a.first > b.first;
        }
        return a.second->name < b.second->name;
    });
    std::vector<const MapsV3Project*> result;
    result.reserve(scored.size());
    for (const auto& entry : scored) {
        result.push_back(entry.second);
    }
    return shareProjectList(projects, std::move(result));
}

}  // namespace

namespace maps_v3_filters {

std::shared_ptr<const MapsV3DeveloperIdentity> mapsV3DeveloperIdentity(const MapsV3ProjectList& projects) {
    return identityMemo().get(projects, [](const MapsV3ProjectSequence& list) { return MapsV3DeveloperIdentity(list); });
}

// Only looks: returns null when no identity is kept and builds nothing.
std::shared_ptr<const MapsV3DeveloperIdentity> keptMapsV3DeveloperIdentity(const MapsV3ProjectList& projects) {
    return identityMemo().find(projects);
}

// True when a search with these filters would have to build the identity on its own thread, so a
// caller can have it worked out first. Without chosen developers the search does not use one.
bool needsMapsV3DeveloperIdentity(const MapsV3ProjectList& projects, const MapsV3Filters& filters) {
    return !filters.developers.empty() && keptMapsV3DeveloperIdentity(projects) == nullptr;
}

namespace {

using IdentityOutcome = SharedOutcome<std::shared_ptr<const MapsV3DeveloperIdentity>>;

// The work-outs on their way, by list (UI thread).
struct PendingIdentity {
    std::weak_ptr<const MapsV3ProjectSequence> list;
    std::shared_ptr<IdentityOutcome> outcome;
};

std::vector<PendingIdentity>& pendingIdentities() {
    static std::vector<PendingIdentity> pending;
    return pending;
}

// Counts builds started through the worker path. Callers that join a pending build, and identities
// built directly by a search, do not raise it.
int g_identityWorkOuts = 0;

// Builds on a worker, then keeps the identity (unless one was kept meanwhile) before anyone resumes.
QCoro::Task<std::shared_ptr<const MapsV3DeveloperIdentity>> buildAndKeep(MapsV3ProjectList projects) {
    // The list is captured by value, so it stays alive while the worker reads it.
    auto build = [projects] { return std::shared_ptr<const MapsV3DeveloperIdentity>(
                                  std::make_shared<const MapsV3DeveloperIdentity>(*projects)); };
    QCoro::Task<std::shared_ptr<const MapsV3DeveloperIdentity>> building = worker_task::run(std::move(build));
    std::shared_ptr<const MapsV3DeveloperIdentity> identity = co_await std::move(building);
    // Kept in a turn of its own, never inside the one that asked, however soon the worker was done.
    QCoro::Task<void> nextTurn = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await std::move(nextTurn);
    // Removes this list's own entry along with those whose list is gone.
    std::erase_if(pendingIdentities(), [&projects](const PendingIdentity& entry) {
        const MapsV3ProjectList list = entry.list.lock();
        return list == nullptr || list == projects;
    });
    // A search may have built and kept an identity during the wait. That one is handed out, so
    // callers go on sharing a single object for the list.
    if (std::shared_ptr<const MapsV3DeveloperIdentity> kept = identityMemo().find(projects)) {
        co_return kept;
    }
    identityMemo().keep(projects, identity);
    co_return identity;
}

}  // namespace

QCoro::Task<std::shared_ptr<const MapsV3DeveloperIdentity>> workOutMapsV3DeveloperIdentity(MapsV3ProjectList projects) {
    if (std::shared_ptr<const MapsV3DeveloperIdentity> kept = identityMemo().find(projects)) {
        co_return kept;
    }
    std::shared_ptr<IdentityOutcome> outcome;
    for (const PendingIdentity& entry : pendingIdentities()) {
        // Only an unsettled build is joined. A settled one is passed over, and a new build starts
        // if nothing was kept.
        if (entry.list.lock() == projects && !entry.outcome->isSettled()) {
            outcome = entry.outcome;
        }
    }
    if (outcome == nullptr) {
        outcome = std::make_shared<IdentityOutcome>();
        // Entered before the build starts, so a later request for the same list finds it and waits
        // instead of building again.
        pendingIdentities().push_back({projects, outcome});
        ++g_identityWorkOuts;
        // Not awaited here; the result reaches this caller and those who joined through the shared
        // outcome.
        [[maybe_unused]] QCoro::Task<void> settling = IdentityOutcome::settleFrom(outcome, buildAndKeep(projects));
    }
    QCoro::Task<std::shared_ptr<const MapsV3DeveloperIdentity>> waiting = IdentityOutcome::wait(outcome);
    co_return co_await std::move(waiting);
}

// Folds and sorts the list ahead of the first search, which then finds the work done. Calls that
// overlap are not joined: each may build, and the first to finish is the one kept.
QCoro::Task<void> prepareMapsV3Search(MapsV3ProjectList projects) {
    if (preparedMemo().find(projects) != nullptr) {
        co_return;
    }
    auto build = [projects] { return std::shared_ptr<const PreparedList>(std::make_shared<const PreparedList>(prepareList(*projects))); };
    QCoro::Task<std::shared_ptr<const PreparedList>> building = worker_task::run(std::move(build));
    std::shared_ptr<const PreparedList> prepared = co_await std::move(building);
    // Kept in a turn of its own, never inside the one that asked, however soon the worker was done.
    QCoro::Task<void> nextTurn = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await std::move(nextTurn);
    // Checked again because a search or another call may have kept a prepared list during the
    // wait.
    if (preparedMemo().find(projects) == nullptr) {
        preparedMemo().keep(projects, std::move(prepared));
    }
}

// While this is false, a search on the list first folds and sorts it on the calling thread.
bool mapsV3SearchPrepared(const MapsV3ProjectList& projects) {
    return preparedMemo().find(projects) != nullptr;
}

int mapsV3DeveloperIdentityWorkOuts() {
    return g_identityWorkOuts;
}

MapsV3ProjectList searchAndFilterMapsV3(const MapsV3ProjectList& projects, const QString& search,
                                        const MapsV3Filters& filters) {
    // Held for the whole search, since the scoring refers to its texts and its name order even if
    // the memo lets the entry go.
    const auto prepared = preparedMemo().get(projects, prepareList);
    return rankAndFilter(
        projects, search, filters, [&prepared](std::size_t i) { return PreparedTexts{prepared->texts[i]}; },
        &prepared->byName);
}

// Gives the same ranking without preparing the list, at the price of folding texts again for each
// comparison. Chosen developers still go through the memoised identity, and each call makes a new
// result list.
MapsV3ProjectList searchAndFilterMapsV3Plain(const MapsV3ProjectList& projects, const QString& search,
                                             const MapsV3Filters& filters) {
    return rankAndFilter(projects, search, filters, [&projects](std::size_t i) { return PlainTexts{(*projects)[i]}; });
}

// Groups values by folded key and picks one spelling to show. "Studio", "studio", "Studio" become
// one choice with the key "studio", the label "Studio", a count of 3 and two variants.
std::vector<MapsV3FacetValue> buildMapsV3Facets(const QStringList& values) {
    struct Group {
        QStringList spellings;
    };
    std::map<QString, Group> groups;
    // The map sorts its keys, so the order in which they were first seen is kept separately; it
    // settles ties in the final sort.
    std::vector<QString> order;
    for (const QString& value : values) {
        const QString key = normalizeMapsV3Facet(value);
        // A blank value, or one of punctuation only, has no key and gives no choice.
        if (key.isEmpty()) {
            continue;
        }
        auto [it, inserted] = groups.try_emplace(key);
        if (inserted) {
            order.push_back(key);
        }
        it->second.spellings.append(value.trimmed());
    }
    std::vector<MapsV3FacetValue> facets;
    for (const QString& key : order) {
        const QStringList& spellings = groups[key].spellings;
        std::map<QString, int> counts;
        QStringList variants;
        for (const QString& spelling : spellings) {
            // The count is still zero at the first meeting, so each spelling becomes a variant
            // once, in the order seen.
            if (counts[spelling]++ == 0) {
                variants.append(spelling);
            }
        }
        QString label;
        int best = 0;
        for (const auto& [spelling, count] : counts) {  // ascending code units: the first of a tie wins
            // Only a strictly higher count replaces the label. With "STUDIO" and "Studio" once
            // each, "STUDIO" sorts first and stays.
            if (count > best) {
                best = count;
                label = spelling;
            }
        }
        facets.push_back({key, label, static_cast<int>(spellings.size()), variants});
    }
    // Ordered by the shown label without regard to case; the counts play no part.
    std::stable_sort(facets.begin(), facets.end(),
                     [](const MapsV3FacetValue& a, const MapsV3FacetValue& b) { return a.label.toLower() < b.label.toLower(); });
    return facets;
}

}  // namespace maps_v3_filters
