#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace roam {

namespace detail {

struct AssetEntry {
    std::string path;
    std::shared_ptr<void> value;
};
using AssetHandle = std::shared_ptr<AssetEntry>;
using AssetLoader = std::shared_ptr<void> (*)(const std::string& path);

struct AssetJob {
    std::function<AssetHandle()> work;  ///< Empty once done.
    AssetHandle result;
};

template <class T>
std::shared_ptr<void> LoadErased(const std::string& path) {
    return T::Load(path);
}

AssetHandle FindOrLoadAsset(const char* kind, std::string_view path, AssetLoader loader);
std::shared_ptr<AssetJob> QueueAssetJob(std::function<AssetHandle()> work);
const std::string& AssetPath(const AssetHandle& handle);
void ReleaseAsset(AssetHandle& handle);
[[noreturn]] void ThrowEmptyAsset();

}  // namespace detail

/// A shared, loaded resource, or nothing. Holding one keeps it loaded; T may be only declared.
///
/// An asset type T has
///   static constexpr const char* kKind = "sprite";             // unique; used in messages
///   static std::shared_ptr<T> Load(const std::string& path);   // null when missing; throws ContentError when bad
/// and may have
///   static std::shared_ptr<T> FromNode(const Node& node);      // lets content write it inline, as a map
///   void Prepare();                                            // slow work that LoadAsync does ahead of use
template <class T>
class Asset {
public:
    Asset() = default;
    Asset(std::nullptr_t) {}
    /// Wraps something made at run time.
    explicit Asset(std::shared_ptr<T> made, std::string name = "")
        : handle(made ? std::make_shared<detail::AssetEntry>(std::move(name), std::move(made)) : nullptr) {}
    explicit Asset(detail::AssetHandle handle) : handle(std::move(handle)) {}

    explicit operator bool() const { return handle != nullptr; }
    bool operator==(const Asset&) const = default;

    T* Get() const { return handle ? static_cast<T*>(handle->value.get()) : nullptr; }
    /// On an empty asset these end the running callback with a logged error.
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!handle) detail::ThrowEmptyAsset();
        return Get();
    }

    /// What it was loaded by; "" when empty.
    const std::string& Path() const { return detail::AssetPath(handle); }
    /// The path's last segment.
    std::string Name() const { return Path().substr(Path().rfind('/') + 1); }

    /// Empties this one. When nothing else holds the asset it leaves memory now, not at the next ReleaseUnused.
    void Release() { detail::ReleaseAsset(handle); }

private:
    detail::AssetHandle handle;
};

/// The asset at a path. Empty when there is none, which is no error, or when it is malformed, which is logged.
template <class T>
Asset<T> Load(std::string_view path) {
    return Asset<T>(detail::FindOrLoadAsset(T::kKind, path, &detail::LoadErased<T>));
}

/// A load that finishes in a later frame. Dropping every copy cancels it.
template <class T>
class AssetRequest {
public:
    AssetRequest() = default;
    explicit AssetRequest(std::shared_ptr<detail::AssetJob> job) : job(std::move(job)) {}

    /// Whether anything was asked for.
    explicit operator bool() const { return job != nullptr; }
    bool IsDone() const { return job && !job->work; }
    /// Empty until done, and afterwards when there is no such asset.
    Asset<T> Result() const { return Asset<T>(job ? job->result : nullptr); }

private:
    std::shared_ptr<detail::AssetJob> job;
};

/// Requests are served in order, a few a frame, so that a run of them does not stall the game.
template <class T>
AssetRequest<T> LoadAsync(std::string path) {
    return AssetRequest<T>(detail::QueueAssetJob([path = std::move(path)] {
        detail::AssetHandle handle = detail::FindOrLoadAsset(T::kKind, path, &detail::LoadErased<T>);
        if constexpr (requires(T asset) { asset.Prepare(); }) {
            if (handle) static_cast<T*>(handle->value.get())->Prepare();
        }
        return handle;
    }));
}

/// The cache behind Load.
class Assets {
public:
    /// Frees whatever nobody holds any more.
    static void ReleaseUnused();
    /// Frees only what content made in place, such as a texture that a camera draws into, that nobody holds any more.
    /// What was loaded by path does not change, and may be kept for whoever asks for it next.
    static void ReleaseUnusedMadeInPlace();
    static int LoadedCount();

    /// The engine calls these.
    static void ServeRequests();
    static void Clear();
};

class Sprite;
class Sound;
class Template;

}  // namespace roam
