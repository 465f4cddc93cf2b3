#pragma once
// PersistedValue<T>: one typed value under one key of the save store, with a default for when nothing was stored, an
// optional named store file, a copy kept in memory after the first read, and a change event. Owners keep their values
// for the life of the process (static fields or per-game caches), so a key is read from the store once per opening
// of the store: a copy kept from another folder's data (the driver starts the app anew in one process) is read again.
//
//     static PersistedValue<int> Coins{"COINS", 0};
//     Coins.Set(Coins.Value() + 100);
//
// A stored value of the wrong type, or a number outside its type or its declared range (COINS takes 0 to the largest
// 32-bit count), is logged and reads as the default, and Refused() says so; the stored value itself stays in the
// store until a real write replaces it, and the store's other keys are untouched.

#include "Engine/Core/Json.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Storage/SaveStore.hpp"
#include "Systems/RemoteModel.hpp"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Zintworks::Duomino {

template <class T>
struct PersistenceTransaction {
    T OldValue;
    T NewValue;
};

// The values a saved number may take, within its type's.
struct SavedRange {
    double Min = 0;
    double Max = 0;
};

template <class T>
class PersistedValue {
public:
    using Listener = std::function<void()>;

    PersistedValue(std::string key, T defaultValue, std::string filePath = {}, std::optional<SavedRange> range = {})
        : key_(std::move(key)), default_(std::move(defaultValue)), file_(std::move(filePath)), range_(range) {}

    const std::string& Key() const { return key_; }
    const T& DefaultValue() const { return default_; }
    // The store file; empty is the default store.
    const std::string& FilePath() const { return file_; }
    // Whether the last load found a stored value that did not read (the kept value is then the default).
    bool Refused() {
        Value();
        return refused_;
    }

    const T& Value() {
        if (!loaded_ || generation_ != Engine::SaveStore::Generation()) {
            kept_ = Load();
            loaded_ = true;
            generation_ = Engine::SaveStore::Generation();
        }
        return kept_;
    }
    // The kept value for editing in place (lists); store the edit with ForceSave().
    T& Edit() {
        Value();
        return kept_;
    }
    // Saves, keeps, then raises OnValueUpdated; an equal value saves and raises again.
    void Set(T value) {
        Save(value);
        kept_ = std::move(value);
        loaded_ = true;
        generation_ = Engine::SaveStore::Generation();
        InvokeOnValueUpdated();
    }
    PersistenceTransaction<T> MakeTransaction(T newValue, bool invokeEvent) {
        T old = Value();
        Save(newValue);
        kept_ = newValue;
        if (invokeEvent)
            InvokeOnValueUpdated();
        return {std::move(old), std::move(newValue)};
    }
    void ForceLoad(bool invokeEvent = false) {
        kept_ = Load();
        loaded_ = true;
        generation_ = Engine::SaveStore::Generation();
        if (invokeEvent)
            InvokeOnValueUpdated();
    }
    // Stores the kept value; loads first when it was never read, so the zero value never overwrites stored data.
    void ForceSave(bool invokeEvent = false) {
        Save(Value());
        if (invokeEvent)
            InvokeOnValueUpdated();
    }

    // A plain multicast: a throwing listener's exception passes to the writer and the later listeners are skipped.
    int AddListener(Listener listener) {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    void RemoveListener(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return;
            }
    }
    void InvokeOnValueUpdated() {
        auto snapshot = listeners_;
        for (auto& [id, listener] : snapshot)
            listener();
    }

    std::string ToString() {
        if constexpr (std::is_same_v<T, bool>)
            return Value() ? "True" : "False";
        else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>)
            return fmt::format("{}", Value());
        else
            return Engine::Json(Value()).dump();
    }

private:
    T Load() {
        refused_ = false;
        const Engine::Json* stored = Engine::SaveStore::Get(key_, file_);
        if (!stored)
            return default_;
        std::string why;
        if (std::optional<T> value = Read(*stored, why))
            return std::move(*value);
        refused_ = true;
        Engine::Log::Warning("Saved value '{}' {}; using its default (the saved one stays until a new one is saved).",
                             key_, why);
        return default_;
    }

    std::optional<T> Read(const Engine::Json& stored, std::string& why) const {
        if constexpr (std::is_same_v<T, bool>) {
            if (stored.is_boolean())
                return stored.get<bool>();
            why = "is not a truth value";
        } else if constexpr (std::is_arithmetic_v<T>) {
            if (!stored.is_number()) {
                why = "is not a number";
                return std::nullopt;
            }
            const double number = stored.get<double>();
            double min = static_cast<double>(std::numeric_limits<T>::lowest());
            double max = static_cast<double>(std::numeric_limits<T>::max());
            if (range_) {
                min = std::max(min, range_->Min);
                max = std::min(max, range_->Max);
            }
            if constexpr (std::is_integral_v<T>) {
                if (stored.is_number_float() && number != std::floor(number)) {
                    why = "is not a whole number";
                    return std::nullopt;
                }
            }
            if (!std::isfinite(number) || number < min || number > max) {
                why = fmt::format("{} is outside {} to {}", stored.dump(), min, max);
                return std::nullopt;
            }
            if constexpr (std::is_integral_v<T>)
                if (!stored.is_number_float())
                    return stored.get<T>();
            return static_cast<T>(number);
        } else {
            try {
                T value = stored.get<T>();
                if (ZintTools::ReadsAsGiven(stored, Engine::Json(value)))
                    return value;
                why = "holds a number its type cannot";
            } catch (const std::exception&) {
                why = "has the wrong type";
            }
        }
        return std::nullopt;
    }
    void Save(const T& value) const { Engine::SaveStore::Set(key_, Engine::Json(value), file_); }

    std::string key_;
    T default_;
    std::string file_;
    std::optional<SavedRange> range_;
    T kept_{};
    bool loaded_ = false;
    bool refused_ = false;
    std::uint64_t generation_ = 0;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

} // namespace Zintworks::Duomino
