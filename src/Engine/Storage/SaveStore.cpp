/*
 * Keeps JSON documents in memory, reads each from disk on first use and saves changes through a
 * background thread. Set, Remove and Clear only mark a document dirty; Commit, which Open hooks
 * into the runtime's commit phase, turns dirty documents and pending whole files into queued
 * writes for the Writer. The calls share one StoreState without a lock, and only the Writer's own
 * members are used by two threads. Close commits and flushes before it gives up the folder lock
 * and forgets the documents.
 */
#include "Engine/Storage/SaveStore.hpp"

#include "Engine/Core/JsonText.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Runtime/Runtime.hpp"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {
struct Document {
    // An empty object and not JSON null: ParseObject accepts objects only, so a null written out
    // would read back as damaged.
    SaveStore::Json Values = SaveStore::Json::object();
    // Set once a load has been tried, whether or not a file was found, so the disk is read once
    // per document until the store is reopened.
    bool Loaded = false;
    bool Dirty = false;
};

struct Write {
    std::string Path;
    std::string Content;
};

// Writes files in order on its own thread: write a temporary file, sync it, keep the previous file as the last good
// copy, then rename the temporary over the real one.
class Writer {
public:
    void Push(Write write) {
        std::unique_lock lock(mutex_);
        // The thread starts with the first write, so a run that saves nothing has none.
        if (!thread_.joinable())
            thread_ = std::thread([this] { Loop(); });
        // A newer write of the same file replaces one still queued: only whole frames reach the disk anyway.
        for (auto& queued : queue_)
            if (queued.Path == write.Path) {
                // The entry keeps its place in the queue, and its own push already woke the
                // thread. A write in progress has left the queue, so a push for the same path is
                // then queued anew: three pushes during one slow write end as a single further
                // write with the third content.
                queued.Content = std::move(write.Content);
                return;
            }
        queue_.push_back(std::move(write));
        wake_.notify_one();
    }

    void Flush() {
        std::unique_lock lock(mutex_);
        // An empty queue is not enough, as Loop takes an entry out before writing it; busy_ covers
        // that time. Returns at once when nothing was ever pushed.
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }

    void Stop() {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex, or Loop could test its condition, miss the change and then
            // sleep through the notify.
            stopping_ = true;
            wake_.notify_all();
        }
        if (thread_.joinable())
            thread_.join();
        // Lets a later Push start a fresh thread that does not end as soon as its queue is empty.
        stopping_ = false;
    }

    ~Writer() { Stop(); }

    std::uint64_t Completed() const { return completed_.load(std::memory_order_acquire); }

private:
    void Loop() {
        for (;;) {
            Write write;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                // Stopping ends the loop only when the queue is empty, so Stop and the destructor
                // wait for all that was queued.
                if (queue_.empty())
                    return;
                write = std::move(queue_.front());
                queue_.pop_front();
                busy_ = true;
            }
            // Runs without the mutex, so Push does not wait for the disk.
            WriteAtomically(write);
            // Counted before busy_ falls, so a caller coming back from Flush already sees this
            // write in the count.
            completed_.fetch_add(1, std::memory_order_release);
            std::lock_guard lock(mutex_);
            busy_ = false;
            if (queue_.empty())
                idle_.notify_all();
        }
    }

    static void WriteAtomically(const Write& write) {
        // In the same folder as the target, since a rename replaces a file in one step only within
        // one file system.
        const std::string temporary = write.Path + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        bool ok = fd >= 0;
        if (ok) {
            std::size_t written = 0;
            // write may take fewer bytes than asked: if 4096 of 10000 are taken, the next turn
            // offers the other 5904 from there.
            while (ok && written < write.Content.size()) {
                const ssize_t n = ::write(fd, write.Content.data() + written, write.Content.size() - written);
                if (n <= 0)
                    ok = false;
                else
                    written += static_cast<std::size_t>(n);
            }
            // The sync must come before the rename, or a power cut could leave the real name on a
            // file whose data never arrived. `ok` stands last so that fsync and close run even
            // after a failed write.
            ok = ::fsync(fd) == 0 && ok;
            ok = ::close(fd) == 0 && ok;
        }
        if (ok) {
            // The file being replaced was written whole by us: it becomes the last good copy.
            const std::string backup = write.Path + ".bak";
            // No file under the real name means a first save, with nothing to back up. Otherwise a
            // hard link gives the old content a second name without copying it; the old backup
            // goes first because link fails on a name that exists. The rename below then moves
            // only the real name, and the backup still leads to the old data.
            struct stat info {};
            if (::stat(write.Path.c_str(), &info) == 0) {
                ::unlink(backup.c_str());
                if (::link(write.Path.c_str(), backup.c_str()) != 0)
                    CopyFile(write.Path, backup);
            }
            ok = ::rename(temporary.c_str(), write.Path.c_str()) == 0;
        }
        if (!ok) {
            Log::Error("Could not save {}: {}", write.Path, std::strerror(errno));
            ::unlink(temporary.c_str());
        }
    }

    static void CopyFile(const std::string& from, const std::string& to) {
        std::ifstream in(from, std::ios::binary);
        std::ofstream out(to, std::ios::binary | std::ios::trunc);
        out << in.rdbuf();
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Write> queue_;
    std::thread thread_;
    bool busy_ = false;
    bool stopping_ = false;
    std::atomic<std::uint64_t> completed_{0};
};

struct StoreState {
    // Empty while the store is closed; IsOpen, Load and Commit go by this.
    std::string Folder;
    int LockFd = -1;
    // The folder could not be written when it was opened: values change in memory only.
    bool ReadOnly = false;
    std::uint64_t Generation = 0;
    // By store name, with "" for the default. A map keeps the reference that Load returns valid
    // while other stores are added.
    std::map<std::string, Document, std::less<>> Documents;
    // By full file name, holding the content until the next Commit.
    std::map<std::string, std::string, std::less<>> PendingFiles;
    Writer Writes;
    // 0 until Open has added the hook. Close leaves it alone, so reopening does not add a second
    // one.
    int CommitHook = 0;
};
StoreState& State() {
    // Destroyed at program exit, where the Writer's destructor still writes what is queued.
    static StoreState state;
    return state;
}

std::string FileOf(std::string_view store) {
    return store.empty() ? "prefs.json" : std::string(store) + ".json";
}

std::string PathOf(const std::string& file) {
    return State().Folder + "/" + file;
}

std::optional<std::string> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Moves a damaged file out of the way under a name that no later write uses, so it is never overwritten.
void SetAside(const std::string& path) {
    // Takes the first free number: with ".damaged-1" present the file becomes ".damaged-2". The
    // move also protects the backup, because the next write would otherwise link the damaged file
    // as the last good copy.
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = path + ".damaged-" + std::to_string(n);
        struct stat info {};
        if (::stat(aside.c_str(), &info) != 0) {
            ::rename(path.c_str(), aside.c_str());
            Log::Warning("The save file {} was damaged; it was kept as {}.", path, aside);
            return;
        }
    }
}

// A save is outside text too: a file too large, nested too deep or holding a number beyond range reads as damaged.
std::optional<SaveStore::Json> ParseObject(const std::string& text, const std::string& path) {
    std::string why;
    auto parsed = ParseJsonText(text, why, {.MaxBytes = 16u << 20, .MaxDepth = 64});
    // Text that parses but is not an object, such as `[1]`, is refused too, as the store looks
    // values up by key.
    if (!parsed || !parsed->is_object()) {
        Log::Warning("The save file {} does not read: {}.", path, parsed ? "it holds no document" : why);
        return std::nullopt;
    }
    return parsed;
}

Document& Load(std::string_view store) {
    auto& state = State();
    auto it = state.Documents.find(store);
    if (it == state.Documents.end())
        it = state.Documents.emplace(std::string(store), Document{}).first;
    Document& document = it->second;
    // While the store is closed the document lives in memory and stays unloaded; Open drops such
    // documents.
    if (document.Loaded || state.Folder.empty())
        return document;
    document.Loaded = true;
    const std::string path = PathOf(FileOf(store));
    if (auto text = ReadWhole(path)) {
        if (auto values = ParseObject(*text, path)) {
            document.Values = std::move(*values);
            return document;
        }
        SetAside(path);
    }
    // Missing (a kill between the last two renames) or damaged: the last good copy.
    if (auto backup = ReadWhole(path + ".bak")) {
        if (auto values = ParseObject(*backup, path + ".bak")) {
            Log::Warning("Using the last good copy of {}.", path);
            document.Values = std::move(*values);
            document.Dirty = true; // write it back as the current file
        }
    }
    // With neither file usable the document stays empty and clean, so merely reading a store
    // creates no file.
    return document;
}
} // namespace

// With no separator allowed, a name cannot lead out of the folder, and the ban on a leading dot
// keeps ".lock" out of reach. "slot-1.v2" passes; "a/b" and "a..b" do not.
bool SaveStore::IsValidName(std::string_view store) {
    if (store.empty() || store.size() > 100 || store.front() == '.')
        return false;
    for (char c : store) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.';
        if (!plain)
            return false;
    }
    return store.find("..") == std::string_view::npos;
}

bool SaveStore::Open(const std::string& folder, std::string& error) {
    auto& state = State();
    if (!state.Folder.empty())
        Close();
    ::mkdir(folder.c_str(), 0755);
    const std::string lockPath = folder + "/.lock";
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT, 0644);
    // Kept now, because the calls below may overwrite errno before the message is built.
    const int openError = errno;
    struct stat info {};
    const bool readable =
        ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && ::access(folder.c_str(), R_OK | X_OK) == 0;
    if (fd < 0 && !readable) {
        error = "Cannot use the data folder " + folder + ": " + std::strerror(openError);
        return false;
    }
    // An existing ".lock" may open although the folder takes no new files, and each save needs to
    // create a temporary one.
    const bool writable = fd >= 0 && ::access(folder.c_str(), W_OK) == 0;
    if (!writable) {
        // A folder that can be read but not written: the saves read as they are and play goes on, with every change
        // kept in memory, as when the disk is full. No other copy can write here either, so no lock is needed.
        Log::Warning("The data folder {} cannot be written ({}); changes are kept in memory only.", folder,
                     std::strerror(fd < 0 ? openError : EACCES));
        if (fd >= 0)
            ::close(fd);
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        error = "Another copy of the game is already using the data folder " + folder + ".";
        return false;
    }
    state.Folder = folder;
    // The lock lasts as long as this descriptor is open, so it is held until Close; the system
    // releases it if the process dies.
    state.LockFd = writable ? fd : -1;
    state.ReadOnly = !writable;
    state.Documents.clear();
    ++state.Generation;
    if (!state.CommitHook)
        state.CommitHook = Runtime::AddHook(FramePhase::Commit, [] { SaveStore::Commit(); });
    return true;
}

void SaveStore::Close() {
    auto& state = State();
    if (state.Folder.empty())
        return;
    // Commit needs the folder still set, and Flush must end before the unlock, or another process
    // could take the folder while the writer is still busy in it.
    Commit();
    Flush();
    if (state.LockFd >= 0) {
        ::flock(state.LockFd, LOCK_UN);
        ::close(state.LockFd);
    }
    state.LockFd = -1;
    state.ReadOnly = false;
    state.Folder.clear();
    state.PendingFiles.clear();
    state.Documents.clear();
    ++state.Generation;
}

std::uint64_t SaveStore::Generation() {
    return State().Generation;
}

bool SaveStore::IsOpen() {
    return !State().Folder.empty();
}
const std::string& SaveStore::Folder() {
    return State().Folder;
}

namespace {
bool CheckName(std::string_view store) {
    // "" names the default store here, though IsValidName refuses it; ReadFile and WriteFile have
    // no such default.
    if (store.empty() || SaveStore::IsValidName(store))
        return true;
    Log::Error("Refused the save file name '{}'.", store);
    return false;
}
} // namespace

// The pointer leads into the document itself: it is good until the key is removed, the store is
// cleared, or the folder is closed or reopened.
const SaveStore::Json* SaveStore::Get(std::string_view key, std::string_view store) {
    if (!CheckName(store))
        return nullptr;
    Document& document = Load(store);
    const auto it = document.Values.find(key);
    return it == document.Values.end() ? nullptr : &*it;
}

void SaveStore::Set(std::string_view key, Json value, std::string_view store) {
    if (!CheckName(store))
        return;
    Document& document = Load(store);
    auto& slot = document.Values[std::string(key)];
    // An equal value leaves the document clean, so setting the same value every frame costs no
    // write.
    if (slot == value)
        return;
    slot = std::move(value);
    document.Dirty = true;
}

void SaveStore::Remove(std::string_view key, std::string_view store) {
    if (!CheckName(store))
        return;
    Document& document = Load(store);
    if (document.Values.erase(std::string(key)) > 0)
        document.Dirty = true;
}

void SaveStore::Clear(std::string_view store) {
    if (!CheckName(store))
        return;
    Document& document = Load(store);
    document.Values = Json::object();
    document.Dirty = true;
}

void SaveStore::Commit() {
    auto& state = State();
    if (state.Folder.empty() || state.ReadOnly)
        return; // a read-only folder keeps its changes, whole files among them, in memory

    for (auto& [name, document] : state.Documents) {
        if (!document.Dirty)
            continue;
        document.Dirty = false;
        // dump makes the text here, on the calling thread, so the writer never touches a document
        // that Set may be changing.
        state.Writes.Push({PathOf(FileOf(name)), document.Values.dump()});
    }
    // These names are already whole file names, so no ".json" is added.
    for (auto& [name, content] : state.PendingFiles)
        state.Writes.Push({PathOf(name), std::move(content)});
    state.PendingFiles.clear();
}

void SaveStore::Flush() {
    State().Writes.Flush();
}

std::uint64_t SaveStore::WritesCompleted() {
    return State().Writes.Completed();
}

std::optional<std::string> SaveStore::ReadFile(std::string_view name) {
    auto& state = State();
    if (!IsValidName(name)) {
        Log::Error("Refused the file name '{}'.", name);
        return std::nullopt;
    }
    // Content not yet committed is newer than the file on disk.
    if (auto pending = state.PendingFiles.find(name); pending != state.PendingFiles.end())
        return pending->second;
    if (state.Folder.empty())
        return std::nullopt;
    return ReadWhole(PathOf(std::string(name)));
}

void SaveStore::WriteFile(std::string_view name, std::string content) {
    if (!IsValidName(name)) {
        Log::Error("Refused the file name '{}'.", name);
        return;
    }
    // The last content given before a Commit wins.
    State().PendingFiles[std::string(name)] = std::move(content);
}

} // namespace Engine
