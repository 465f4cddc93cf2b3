/*
 * Answers configuration reads by key: a value delivered by the remote service comes first, and a
 * default registered here answers when there is none or it has the wrong form. The typed getters
 * read both through the same helpers, so the number 5 and the text "5" give the same int. Init
 * fetches and then activates remote values, but the getters do not wait for it. Register a key
 * with AddDefault before reading it: a typed getter that needs a missing default throws, while the
 * document getters answer with a JSON null.
 */
#include "Services/ProductionRemoteConfigSource.hpp"

#include "Engine/Core/JsonText.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Device/Services.hpp"
#include "Systems/GlobalActionQueue.hpp"

#include <fmt/format.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace Zintworks::Duomino {

using Engine::Json;
using ZintTools::GlobalActionQueue;

namespace {
// Delivered values may be typed or text; these read either form and throw on anything else.
bool ReadBool(const Json& value) {
    if (value.is_boolean())
        return value.get<bool>();
    // Only these six spellings count. "TRUE" or "yes" falls through to the exception at the end.
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (text == "true" || text == "True" || text == "1")
            return true;
        if (text == "false" || text == "False" || text == "0")
            return false;
    }
    // Any whole number but 0 is true. A fractional type is refused, even 1.0.
    if (value.is_number_integer())
        return value.get<long long>() != 0;
    throw std::invalid_argument("not a truth value");
}

long long ReadInteger(const Json& value) {
    // Must come before the next test, which also accepts unsigned values: one above the long long
    // maximum of about 9.223e18 would come out negative there. The limit sits just below that
    // maximum.
    if (value.is_number_unsigned() && value.get<unsigned long long>() > 9'200'000'000'000'000'000ULL)
        throw std::out_of_range("number out of range");
    if (value.is_number_integer())
        return value.get<long long>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Converting a double outside the range of long long is undefined behaviour, so NaN,
        // infinities and anything beyond the limit are stopped before the cast below.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            throw std::out_of_range("number out of range");
        // 3.0 is read as 3, while 3.5 is refused and not rounded.
        if (d != std::floor(d))
            throw std::invalid_argument("not a whole number");
        return static_cast<long long>(d);
    }
    if (value.is_string()) {
        std::size_t used = 0;
        const std::string text = value.get<std::string>();
        // Parsing stops at the first character that does not fit: "12abc" gives 12 with used at 2,
        // and the comparison with the length 5 refuses it. Text without digits or beyond the range
        // makes stoll itself throw.
        const long long parsed = std::stoll(text, &used);
        if (used != text.size())
            throw std::invalid_argument("not a whole number");
        return parsed;
    }
    throw std::invalid_argument("not a whole number");
}

double ReadDouble(const Json& value) {
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        std::size_t used = 0;
        const std::string text = value.get<std::string>();
        const double parsed = std::stod(text, &used);
        if (used != text.size())
            throw std::invalid_argument("not a number");
        // stod accepts words such as "inf" and "nan", so they need a test of their own.
        if (!std::isfinite(parsed))
            throw std::out_of_range("not a finite number");
        return parsed;
    }
    throw std::invalid_argument("not a number");
}

// Text comes back without quotes; any other value comes back in JSON notation, so true gives
// "true".
std::string ReadText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// A whole number that a 32-bit int holds; anything larger is refused rather than cut to its low bits.
int Narrow(long long value) {
    if (value < INT_MIN || value > INT_MAX)
        throw std::out_of_range("beyond a 32-bit whole number");
    return static_cast<int>(value);
}

// A number that a float holds: finite and within its range.
float NarrowFloat(double value) {
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX)
        throw std::out_of_range("beyond a 32-bit number");
    return static_cast<float>(value);
}
} // namespace

// The first registration wins; a later one for the same key is logged and dropped.
void ProductionRemoteConfigSource::AddDefault(const std::string& id, Json value) {
    if (defaults_.count(id)) {
        Engine::Log::Error("Remote config key '{}' was registered twice.", id);
        return;
    }
    defaults_[id] = std::move(value);
}

// The typed getters let this exception through, so a key that was never registered shows up at the
// read that needs its default.
const Json& ProductionRemoteConfigSource::Default(const std::string& id) const {
    const auto it = defaults_.find(id);
    if (it == defaults_.end())
        throw std::out_of_range("The remote config key '" + id + "' has no default.");
    return it->second;
}

// An absent service and a read that throws both come back as no value, so the getters have a
// single case to handle.
std::optional<Json> ProductionRemoteConfigSource::Delivered(const std::string& id) {
    const auto& service = Engine::Device::Services::Get().RemoteConfig;
    if (!service)
        return std::nullopt;
    try {
        return service->Value(id);
    } catch (const std::exception& e) {
        Engine::Log::Error("Remote config read of '{}' failed: {}", id, e.what());
        return std::nullopt;
    }
}

void ProductionRemoteConfigSource::Init(ZintTools::BoolCallback onInitCompleted) {
    // Set before the service is looked up, so it records that Init was called, not that it
    // succeeded.
    initCalled_ = true;
    auto service = Engine::Device::Services::Get().RemoteConfig;
    if (!service) {
        Engine::Log::Error("No remote config service; the local defaults answer.");
        return;
    }
    // Each step continues on the main thread, whatever thread the service answers on.
    auto done = std::make_shared<ZintTools::BoolCallback>(std::move(onInitCompleted));
    try {
        // The service gets an empty set, because the defaults live in defaults_ and the getters
        // apply them.
        service->SetDefaults(Json::object());
        // Capturing the service keeps it alive until both steps have answered, and the shared
        // pointer lets the nested callbacks use one completion callback.
        service->Fetch([service, done](bool fetched) {
            GlobalActionQueue::AddToUpdateQueue([service, done, fetched] {
                if (!fetched) {
                    Engine::Log::Warning("Remote config fetch failed; the local defaults answer.");
                    if (*done)
                        (*done)(false);
                    return;
                }
                Engine::Log::Info("Remote config fetched.");
                // Reached only after a successful fetch, so the completion callback receives true
                // only when both steps worked.
                service->Activate([done](bool activated) {
                    GlobalActionQueue::AddToUpdateQueue([done, activated] {
                        if (activated)
                            Engine::Log::Info("Remote config activated.");
                        else
                            Engine::Log::Warning("Remote config activation failed; the local defaults answer.");
                        if (*done)
                            (*done)(activated);
                    });
                });
            });
        });
    } catch (const std::exception& e) {
        Engine::Log::Error("Remote config start failed: {}", e.what());
    }
}

// A delivered value of the wrong form is logged and passed over. The default is read outside the
// try block, so a default of the wrong form throws to the caller; the other number getters work
// the same way.
bool ProductionRemoteConfigSource::GetBool(const std::string& id) {
    if (auto value = Delivered(id)) {
        try {
            return ReadBool(*value);
        } catch (const std::exception& e) {
            ZintTools::LogRefusedOnce("Remote value", id, fmt::format("not a truth value: {}", e.what()));
        }
    }
    return ReadBool(Default(id));
}

int ProductionRemoteConfigSource::GetInt(const std::string& id) {
    if (auto value = Delivered(id)) {
        try {
            // Narrow belongs inside the try block: a delivered 3000000000 is a valid long long but
            // too large for an int, so it is refused and the default answers.
            return Narrow(ReadInteger(*value));
        } catch (const std::exception& e) {
            ZintTools::LogRefusedOnce("Remote value", id, fmt::format("not a whole number: {}", e.what()));
        }
    }
    return Narrow(ReadInteger(Default(id)));
}

float ProductionRemoteConfigSource::GetFloat(const std::string& id) {
    if (auto value = Delivered(id)) {
        try {
            // A delivered 1e39 is refused here as too large for a float, while GetDouble returns
            // it.
            return NarrowFloat(ReadDouble(*value));
        } catch (const std::exception& e) {
            ZintTools::LogRefusedOnce("Remote value", id, fmt::format("not a number: {}", e.what()));
        }
    }
    return NarrowFloat(ReadDouble(Default(id)));
}

double ProductionRemoteConfigSource::GetDouble(const std::string& id) {
    if (auto value = Delivered(id)) {
        try {
            return ReadDouble(*value);
        } catch (const std::exception& e) {
            ZintTools::LogRefusedOnce("Remote value", id, fmt::format("not a number: {}", e.what()));
        }
    }
    return ReadDouble(Default(id));
}

// No try block is needed for the form, since ReadText has a text for every value; a delivered
// value is never refused here.
std::string ProductionRemoteConfigSource::GetString(const std::string& id) {
    if (auto value = Delivered(id))
        return ReadText(*value);
    return ReadText(Default(id));
}

Json ProductionRemoteConfigSource::GetJsonDocument(const std::string& id) {
    if (auto value = Delivered(id)) {
        // Objects and arrays are the only forms that count as a document; a delivered text is
        // parsed first and then held to the same rule.
        if (value->is_object() || value->is_array())
            return *value;
        std::string why = "neither a document nor its text";
        if (value->is_string()) {
            std::optional<Json> parsed = Engine::ParseJsonText(value->get<std::string>(), why);
            if (parsed && (parsed->is_object() || parsed->is_array()))
                return std::move(*parsed);
            // The text "42" is valid JSON but only a number, so it gets a reason of its own in the
            // log.
            if (parsed)
                why = "its text holds no document";
        }
        ZintTools::LogRefusedOnce("Remote document", id, why);
    }
    // Only logged, because GetJsonDefault answers a missing key with null instead of throwing.
    if (!defaults_.count(id))
        Engine::Log::Error("Remote config document '{}' has no default.", id);
    return GetJsonDefault(id);
}

Json ProductionRemoteConfigSource::GetJsonDefault(const std::string& id) {
    const auto it = defaults_.find(id);
    if (it == defaults_.end())
        return nullptr;
    // Going through text lets a default be registered either as a document or as its text. With
    // exceptions turned off, unreadable text gives a discarded value, which becomes null below. A
    // plain value is not refused here: the text "42" comes back as the number 42.
    Json parsed = Json::parse(ReadText(it->second), nullptr, false);
    return parsed.is_discarded() ? Json(nullptr) : parsed;
}

} // namespace Zintworks::Duomino
