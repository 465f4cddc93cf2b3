#pragma once
// The player's save store: JSON documents in the data folder, one file per named store (the default store is
// "prefs.json", a named one "NAME.json"). Values change in memory at once; what a frame changed is written at the
// end of that frame, together, by atomic replace on a writer thread, so a kill at any instant leaves each file as it
// stood after some whole frame. A damaged file is set aside (never overwritten) and its last good copy is used.
// Main thread only, but for the writer, which is internal.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class SaveStore {
public:
    using Json = nlohmann::json;

    // Opens `folder` (made if missing) and takes its lock. False, with the reason, when another instance holds it.
    static bool Open(const std::string& folder, std::string& error);
    // Writes what is pending, waits for the writer and releases the lock.
    static void Close();
    static bool IsOpen();
    static const std::string& Folder();
    // Counts the opens and closes: a copy of a value taken under another count may belong to another folder's data.
    static std::uint64_t Generation();

    // A store name is a plain file name: letters, digits, '_', '-', '.', not starting with '.', no separators.
    static bool IsValidName(std::string_view store);

    // The value under `key` in `store` ("" is the default store), or none.
    static const Json* Get(std::string_view key, std::string_view store = {});
    static bool Has(std::string_view key, std::string_view store = {}) { return Get(key, store) != nullptr; }
    static void Set(std::string_view key, Json value, std::string_view store = {});
    static void Remove(std::string_view key, std::string_view store = {});
    // Empties a store.
    static void Clear(std::string_view store = {});

    // The runtime's commit step: hands this frame's changes to the writer.
    static void Commit();
    // Blocks until every handed-over write has reached the disk (tests and exit).
    static void Flush();
    // How many file writes have finished so far, from any thread. A host whose files need one more step to persist
    // (the browser's storage behind the phone build's files) watches it and takes that step when it grows.
    static std::uint64_t WritesCompleted();

    // Whole-file access inside the data folder for documents that are not key-value stores. The name follows
    // IsValidName; writes are atomic and go through the writer like the stores'.
    static std::optional<std::string> ReadFile(std::string_view name);
    static void WriteFile(std::string_view name, std::string content);
};

} // namespace Engine
