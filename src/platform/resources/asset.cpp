/*
 * Caches loaded assets by kind and path, or by kind and node for those written inline, and queues
 * loads for later frames. The cache holds one reference to each handle, so a use count of 1 means
 * that nobody else holds the asset; everything that releases assets relies on this count.
 */
#include "platform/resources/asset.h"

#include <deque>
#include <unordered_map>

#include "platform/log.h"
#include "platform/resources/node.h"
#include "platform/scene/values.h"

namespace roam {
namespace {

/// A count and not a time, so that a run is the same on every machine.
constexpr int kRequestsPerFrame = 2;

struct Cached {
    detail::AssetHandle handle;
    Node source;  ///< Of an inline asset: holding it keeps its identity from being used again.
    bool madeInPlace = false;
};

std::unordered_map<std::string, Cached> cache;
std::deque<std::weak_ptr<detail::AssetJob>> requests;

}  // namespace

namespace detail {

AssetHandle FindOrLoadAsset(const char* kind, std::string_view path, AssetLoader loader) {
    const std::string key = Concat(kind, ":", path);
    if (const auto found = cache.find(key); found != cache.end()) return found->second.handle;
    try {
        std::shared_ptr<void> value = loader(std::string(path));
        // Nothing is stored for a missing or malformed asset, so the next request for it tries the
        // loader again.
        if (!value) return nullptr;
        return cache[key].handle = std::make_shared<AssetEntry>(std::string(path), std::move(value));
    } catch (const ContentError& error) {
        Log::Error(error.what());
        return nullptr;
    }
}

AssetHandle InlineAsset(const char* kind, const Node& node, std::shared_ptr<void> (*make)(const Node&)) {
    const std::string key = Concat(kind, "@", reinterpret_cast<uintptr_t>(node.Identity()));
    if (const auto found = cache.find(key); found != cache.end()) return found->second.handle;
    const auto handle = std::make_shared<AssetEntry>(node.Where(), make(node));
    cache[key] = {handle, node, true};
    return handle;
}

std::shared_ptr<AssetJob> QueueAssetJob(std::function<AssetHandle()> work) {
    auto job = std::make_shared<AssetJob>(std::move(work), nullptr);
    // The queue holds the job only weakly, so it dies with the last request that refers to it.
    requests.push_back(job);
    return job;
}

const std::string& AssetPath(const AssetHandle& handle) {
    // Static, because a reference to it is returned.
    static const std::string kNone;
    return handle ? handle->path : kNone;
}

void ReleaseAsset(AssetHandle& handle) {
    if (!handle) return;
    constexpr long kCacheAndThis = 2;
    // An asset made at run time and held twice also counts 2. No cache entry matches it then, and
    // it lives on with its other holder.
    if (handle.use_count() == kCacheAndThis) {
        std::erase_if(cache, [&](const auto& entry) { return entry.second.handle == handle; });
    }
    handle.reset();
}

void ThrowEmptyAsset() { ThrowNullRef("T = Asset]"); }

}  // namespace detail

void Assets::ReleaseUnused() {
    // Freeing one asset can let go of others.
    while (std::erase_if(cache, [](const auto& entry) { return entry.second.handle.use_count() == 1; }) > 0) {
    }
}

void Assets::ReleaseUnusedMadeInPlace() {
    while (std::erase_if(cache, [](const auto& entry) {
               return entry.second.madeInPlace && entry.second.handle.use_count() == 1;
           }) > 0) {
    }
}

int Assets::LoadedCount() { return static_cast<int>(cache.size()); }

void Assets::ServeRequests() {
    // Dropped jobs are popped without counting, so they use up none of the frame's share; three
    // live ones take two frames.
    for (int served = 0; served < kRequestsPerFrame && !requests.empty(); requests.pop_front()) {
        if (const auto job = requests.front().lock()) {
            // Emptying `work` is what marks the job as done, and it also lets go of what the
            // function captured.
            job->result = std::exchange(job->work, nullptr)();
            ++served;
        }
    }
}

void Assets::Clear() {
    requests.clear();
    cache.clear();
}

}  // namespace roam
