/*
 * Turns a sprite's path into a Sprite, made on first request and then kept. Paths with "emoji:" go
 * to the emoji set; otherwise the part before the last slash picks a shelf and the rest an id,
 * which leads to a drawing in an SVG sheet or to a recipe that stacks other pictures. Shelves read
 * their files when first needed. Worker threads may measure drawings and make emoji ahead of time;
 * whoever needs a result that is not ready yet does the work itself.
 */
#include "platform/render/art/art_library.h"

#include <array>
#include <atomic>
#include <future>
#include <mutex>
#include <set>

#include "platform/log.h"
#include "platform/render/art/stack_picture.h"
#include "platform/render/art/svg_picture.h"
#include "platform/resources/content.h"
#include "platform/resources/content_check.h"
#include "platform/scene/values.h"

namespace roam {
namespace {

constexpr std::string_view kEmojiPrefix = "emoji:";
constexpr std::string_view kFolder = "art/";
constexpr int kMaxRecipeDepth = 16;

std::unique_ptr<ArtLibrary> current;

// Repeated spaces do no harm, since empty words are dropped. A wrong count fails like a bad
// number: "1 2 3" throws on the first pass.
std::array<float, 4> FourNumbers(const std::string& text, const std::string& place) {
    std::vector<std::string> words = Split(text, ' ');
    std::erase(words, "");
    std::array<float, 4> numbers{};
    for (size_t i = 0; i < numbers.size(); ++i) {
        const auto number = words.size() == numbers.size() ? ParseFloat(words[i]) : std::nullopt;
        if (!number) throw ContentError(place + ": expected four numbers in \"" + text + "\"");
        numbers[i] = *number;
    }
    return numbers;
}

std::shared_ptr<const Picture> FollowRecipe(const Node& recipe);

// Runs before the tint and the placing, so bites and crop are given in the coordinates of the
// layers as stacked, whatever the fit or scale.
void CutAsTold(StackPicture& stack, const Node& recipe) {
    std::vector<StackPicture::Bite> bites;
    for (const Node& bite : recipe["bites"].Items()) bites.push_back({bite.AsVec3().XY(), bite.AsVec3().z});
    stack.Cut(FromNode<std::optional<Rect>>(recipe["crop"]), std::move(bites));
}

// Moves in three steps, each on top of the last: fit, pivot, then scale, angle and place. Fit sets
// the longer side: a box of 2 by 4 with a fit of 1 is scaled by 1/4 to 0.5 by 1.
void PlaceAsTold(StackPicture& stack, const Node& recipe) {
    enum class Pivot { Kept, Center, Foot };
    if (recipe["fit"]) {
        const Vec2 size = stack.Bounds().Size();
        stack.Move(Affine::From({}, 0, Vec2{1, 1} * (recipe["fit"].AsFloat() / std::max(size.x, size.y))));
    }
    const Pivot pivot = recipe["pivot"] ? FromNode<Pivot>(recipe["pivot"]) : Pivot::Kept;
    // Measured after the fit, which has changed the box. For one from (2, 1) to (4, 5), Center
    // shifts by (-3, -3) and Foot by (-3, -1).
    const Rect box = stack.Bounds();
    if (pivot != Pivot::Kept)
        stack.Move(Affine::From(-Vec2{box.Center().x, pivot == Pivot::Foot ? box.min.y : box.Center().y}));
    // The chosen pivot now lies on the origin, so scale and angle leave it in place and it ends up
    // at "at".
    stack.Move(Affine::From(recipe["at"] ? recipe["at"].AsVec2() : Vec2{},
                            recipe["angle"] ? recipe["angle"].AsFloat() : 0,
                            recipe["scale"] ? recipe["scale"].AsVec2() : Vec2{1, 1}));
}

// A scalar names another sprite, whose picture is used as it is. A list is short for a map with
// nothing but "of". Each layer is a recipe in turn, so lists and maps can nest.
std::shared_ptr<const Picture> FollowRecipe(const Node& recipe) {
    if (recipe.IsScalar()) return FromNode<Asset<Sprite>>(recipe)->GetPicture();
    const Node map = recipe.IsList() ? recipe.MakeMap({{"of", recipe}}) : recipe;
    map.AllowOnly({"of", "bites", "crop", "color", "fit", "pivot", "scale", "angle", "at"});
    const auto stack = std::make_shared<StackPicture>();
    for (const Node& layer : map.Require("of").OneOrMany()) stack->Add(FollowRecipe(layer));
    CutAsTold(*stack, map);
    if (map["color"]) stack->Tint(map["color"].AsColor());
    PlaceAsTold(*stack, map);
    return stack;
}

const ContentCheck kCheckArt([](ContentReport& report) {
    for (const std::string& path : ArtLibrary::Current().Paths("")) {
        const Asset<Sprite> sprite = Load<Sprite>(path);
        if (sprite && sprite->Bounds().Width() <= 0) report.Problem("the sprite \"" + path + "\" draws nothing");
    }
});

constexpr int kMeasurers = 2;  ///< Threads; the game and the drawing go on beside them.

}  // namespace

/// Measures drawings on threads of its own: the sheets' groups first, then the emoji that content names, which are
/// made whole, for an emoji has to be measured before it can be placed on its foot. Drawings with text are left to the
/// main thread, which owns the fonts.
class ArtLibrary::Measurer {
public:
    // Keeps a reference to the emoji set, which must outlive the threads. They start in the body,
    // when the members they use have been constructed.
    Measurer(std::vector<std::string> markups, const EmojiSet& emojiSet)
        : pending(std::move(markups)), emoji(emojiSet) {
        for (int i = 0; i < kMeasurers; ++i) workers.push_back(std::async(std::launch::async, [this] { Work(); }));
    }
    ~Measurer() {
        stop = true;
        workers.clear();  // Waits for them.
    }

    // The markup itself is the key, so the caller must pass the same text that MeasureAhead
    // queued. Nothing is found for a drawing with text or one still waiting its turn.
    std::optional<Rect> Find(const std::string& markup) {
        const std::lock_guard lock(guard);
        const auto found = measured.find(markup);
        return found == measured.end() ? std::nullopt : std::optional(found->second);
    }

    /// The emoji's picture if it has been made here, for the caller alone from then on.
    std::shared_ptr<Picture> TakeEmoji(const std::string& name) {
        const std::lock_guard lock(guard);
        const auto found = emojiMade.find(name);
        if (found == emojiMade.end()) return nullptr;
        // Leaves a null behind, so a second caller gets nothing and has to make its own.
        return std::exchange(found->second, nullptr);
    }

private:
    void Work() {
        // The atomic counter gives each index to one worker. Measuring is slow and done outside
        // the lock, which is held just to store the result.
        for (size_t next = taken++; next < pending.size() && !stop; next = taken++) {
            const std::string& markup = pending[next];
            if (Contains(markup, "<text")) continue;
            const Rect bounds = SvgPicture(markup).Bounds();
            const std::lock_guard lock(guard);
            measured.emplace(markup, bounds);
        }
        // The first worker to get here builds the list while the other waits; after that the list
        // does not change, so it is read without the lock.
        std::call_once(listing, [this] { emojiNames = EmojiNamedInContent(); });
        for (size_t next = emojiTaken++; next < emojiNames.size() && !stop; next = emojiTaken++) {
            std::shared_ptr<Picture> picture = emoji.Find(emojiNames[next]);
            const std::lock_guard lock(guard);
            emojiMade.try_emplace(emojiNames[next], std::move(picture));
        }
    }

    /// Every name that follows "emoji:" in the scenes, templates and sheets' recipes.
    static std::vector<std::string> EmojiNamedInContent() {
        std::set<std::string> names;
        for (const char* folder : {"scenes", "templates", "art"}) {
            for (const std::string& file : Content::List(folder, ".yaml")) {
                const std::string text = Content::Read(file).value_or("");
                // In "of: emoji:red-apple" the prefix is found at 4 and the name starts at 10;
                // nothing ends it, so `end` is npos and the rest of the text is taken.
                for (size_t at = text.find(kEmojiPrefix); at != text.npos; at = text.find(kEmojiPrefix, at)) {
                    at += kEmojiPrefix.size();
                    const size_t end = text.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-", at);
                    if (end != at) names.insert(text.substr(at, end - at));
                }
            }
        }
        return {names.begin(), names.end()};
    }

    const std::vector<std::string> pending;
    std::atomic<size_t> taken = 0;
    const EmojiSet& emoji;
    std::once_flag listing;
    std::vector<std::string> emojiNames;
    std::atomic<size_t> emojiTaken = 0;
    std::atomic<bool> stop = false;
    std::mutex guard;
    std::unordered_map<std::string, Rect> measured;
    std::unordered_map<std::string, std::shared_ptr<Picture>> emojiMade;
    std::vector<std::future<void>> workers;
};

ArtLibrary& ArtLibrary::Current() {
    if (!current) current.reset(new ArtLibrary);
    return *current;
}

// Waits for the measuring threads. A reference got from Current() must not be used afterwards;
// sprites already handed out live on through their shared pointers.
void ArtLibrary::Reset() { current.reset(); }

void ArtLibrary::MeasureAhead() {
    ArtLibrary& library = Current();
    if (library.measurer) return;
    std::vector<std::string> markups;
    for (auto& [name, shelf] : library.shelves) {
        for (const auto& [id, source] : Read(shelf).sources) {
            // Groups with written bounds need no measuring, since FromGroup prefers those.
            if (source.sheet && source.group.bounds.empty()) markups.push_back(source.sheet->Markup(id));
        }
    }
    if (!library.emoji) library.emoji.emplace();
    library.measurer = std::make_unique<Measurer>(std::move(markups), *library.emoji);
}

ArtLibrary::ArtLibrary() {
    for (const std::string& file : Content::List("art")) {
        // "art/ui/icons.svg" goes to the shelf "ui/icons", as does "art/ui/icons.yaml". The dot is
        // looked for after the last slash, so one in a folder's name does not cut the path short.
        const size_t dot = file.find('.', file.rfind('/'));
        shelves[file.substr(kFolder.size(), dot - kFolder.size())].unread.push_back(file);
    }
}

ArtLibrary::Shelf& ArtLibrary::Read(Shelf& shelf) {
    const auto add = [&](const std::string& id, const Source& source) {
        const auto [entry, isNew] = shelf.sources.try_emplace(id, source);
        if (!isNew) Log::Error(source.place, ": the sprite \"", id, "\" is already at ", entry->second.place);
    };
    // The list is emptied as it is taken, so later calls just return the shelf. Where two files
    // share an id, the first one read keeps it.
    for (const std::string& file : std::exchange(shelf.unread, {})) {
        if (file.ends_with(".yaml")) {
            for (const auto& [id, recipe] : Content::Yaml(file).Entries())
                add(id, {recipe.Where(), nullptr, {}, recipe});
            continue;
        }
        const auto sheet = std::make_shared<const SvgSheet>("content/" + file, Content::Read(file).value_or(""));
        for (const SvgSheet::Group& group : sheet->Groups()) {
            add(group.id, {Concat("content/", file, ":", group.line), sheet, group, {}});
        }
    }
    return shelf;
}

std::shared_ptr<Sprite> ArtLibrary::Make(const std::string& path) {
    if (const auto kept = made.find(path); kept != made.end()) return kept->second;
    std::shared_ptr<Sprite> sprite = MakeNew(path);
    if (sprite) made.emplace(path, sprite);
    return sprite;
}

std::shared_ptr<Sprite> ArtLibrary::MakeNew(const std::string& path) {
    if (path.starts_with(kEmojiPrefix)) {
        if (!emoji) emoji.emplace();
        const std::string name = path.substr(kEmojiPrefix.size());
        std::shared_ptr<Picture> picture = measurer ? measurer->TakeEmoji(name) : nullptr;
        if (!picture) picture = emoji->Find(name);
        return picture ? std::make_shared<Sprite>(picture) : nullptr;
    }
    // Without a slash, rfind gives npos, and npos + 1 wraps to 0: "hero" is then sought as the id
    // "hero" on the shelf "hero".
    const size_t slash = path.rfind('/');
    const auto shelf = shelves.find(path.substr(0, slash));
    if (shelf == shelves.end()) return nullptr;
    const auto found = Read(shelf->second).sources.find(path.substr(slash + 1));
    if (found == shelf->second.sources.end()) return nullptr;
    const Source& source = found->second;
    if (source.sheet) return FromGroup(source);

    // Counts the recipes being followed, one inside another. Sixteen may nest and the next one
    // fails, which ends a recipe that leads back to itself.
    static int depth = 0;
    if (depth >= kMaxRecipeDepth) source.recipe.Fail("\"" + path + "\" is made of itself");
    // Counts down on leaving, also when FollowRecipe throws; otherwise failed recipes would use up
    // the depth.
    const std::unique_ptr<int, void (*)(int*)> nesting(&++depth, [](int* level) { --*level; });
    return std::make_shared<Sprite>(FollowRecipe(source.recipe));
}

std::shared_ptr<Sprite> ArtLibrary::FromGroup(const Source& source) const {
    std::string markup = source.sheet->Markup(source.group.id);
    std::optional<Rect> bounds;
    if (!source.group.bounds.empty()) {
        // "10 20 30 40" is the box from (10, 20) to (40, 60) in the sheet's coordinates, which
        // kFromSheet then converts.
        const auto [x, y, width, height] = FourNumbers(source.group.bounds, source.place);
        bounds = SvgPicture::kFromSheet.Bounds({{x, y}, {x + width, y + height}});
    } else if (measurer) {
        bounds = measurer->Find(markup);
    }
    const auto picture = std::make_shared<SvgPicture>(std::move(markup), bounds);
    if (source.group.slice.empty()) return std::make_shared<Sprite>(picture);
    const auto [left, top, right, bottom] = FourNumbers(source.group.slice, source.place);
    // The slice is given in pixels inward from each edge. Here y points up, so bottom is added to
    // min and top is taken from max.
    return std::make_shared<Sprite>(picture, Rect{picture->Bounds().min + Vec2{left, bottom} / Sprite::kPixelsPerUnit,
                                                  picture->Bounds().max - Vec2{right, top} / Sprite::kPixelsPerUnit});
}

std::vector<std::string> ArtLibrary::Paths(std::string_view prefix) {
    std::vector<std::string> paths;
    for (auto& [name, shelf] : shelves) {
        // Skips shelves that cannot match, without reading their files. The prefix
        // "ui/icons/arrow" needs the shelf "ui/icons", though that name is shorter than the
        // prefix.
        if (!name.starts_with(prefix) && !prefix.starts_with(name)) continue;
        for (const auto& entry : Read(shelf).sources) paths.push_back(name + "/" + entry.first);
    }
    std::erase_if(paths, [&](const std::string& path) { return !path.starts_with(prefix); });
    return paths;
}

}  // namespace roam
