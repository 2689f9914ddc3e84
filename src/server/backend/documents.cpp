#include "server/backend/documents.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <span>

#include "platform/backend/player_names.h"
#include "platform/backend/protocol.h"
#include "platform/log.h"
#include "server/backend/rate_limit.h"
#include "server/backend/store.h"

namespace roam::server {
namespace {

using Tree = nlohmann::ordered_json;
using Keys = std::span<const std::string>;

constexpr size_t kDocumentDepth = 2;
constexpr int kMaxValueDepth = 16;
constexpr size_t kMaxValues = 16384;  // Finding a member is linear, so their number bounds the work of a request.
constexpr size_t kMaxDocumentBytes = 512 * 1024;
constexpr size_t kMaxReportBytes = 16 * 1024;
constexpr size_t kMaxEventBytes = 4 * 1024;
constexpr size_t kMaxPublicFieldBytes = 128;
/// All that a guest keeps: the look of its characters.
constexpr size_t kMaxGuestSaveBytes = 4 * 1024;
constexpr size_t kMaxSendersPerClass = 32;  // Keeps others from filling a player's document.
constexpr size_t kMaxFriends = 200;
constexpr size_t kMaxFriendBytes = 512;
constexpr size_t kMaxCharacters = 4;
/// A player whose save was written this recently is shown to others as online now: a playing game writes twice in that
/// time, and one seen longer ago reads as "last seen" a number of whole minutes back.
constexpr Timestamp kOnlineWindow = kMinute;
constexpr int64_t kOnlineNow = 1;
constexpr RateLimit kReportsForUser{"bug reports", 20};
constexpr RateLimit kFriendRequests{"friend requests", kFriendRequestsADay, kDay};
/// A player who said no to another, or took them off the list, is not asked by them again for a day. Counted for the
/// pair "who said no>who asked": one no spends it.
constexpr RateLimit kFriendRefusals{"friend refusals", 1, kDay};

// What players leave in each other's inbox, users/<owner>/events/<class>/<sender>, and the friend list entries,
// users/<owner>/friends/<other>/status, that decide whether it is let in.
constexpr char kFriendClass[] = "friend";
constexpr char kFriendRequest[] = "friendRequest";
constexpr char kFriendAccept[] = "friendAccept";
constexpr char kFriendDecline[] = "friendDecline";
constexpr char kFriendRemove[] = "friendRemove";
constexpr char kActiveFriend[] = "active";
constexpr char kOwnerAsked[] = "pending";       ///< The owner asked the other player, who has not answered yet.
constexpr char kOwnerIsAsked[] = "requesting";  ///< The other player asked, and the owner has not answered yet.

/// The members that others see of a profile, each of one type; any other is neither kept nor shown.
enum class Kind { Text, Flag, Number };
constexpr struct {
    const char* name;
    Kind kind;
} kPublicProfile[] = {
    {"username", Kind::Text}, {"registered", Kind::Flag}, {"level", Kind::Number}, {"online", Kind::Number}};
constexpr const char* kPublicCharacter[] = {"name", "body",  "face",      "hair",    "clothing",
                                            "hat",  "shoes", "accessory", "necklace"};
/// What an event holds, and how long each may be: the server writes the name, the game the rest.
constexpr struct {
    const char* name;
    size_t maxBytes;
} kEventMembers[] = {{"userName", 64}, {"eventName", 64}, {"eventParam", 1024}};

const Answer kDenied{Status::Denied, "Permission denied"};
const Answer kTooLarge{Status::TooLarge, "The value is too large"};
const Answer kBadPath{Status::BadRequest, "The path is not valid"};
const Answer kBadValue{Status::BadRequest, "The value is not valid"};

/// One write.
struct Change {
    Operation operation;
    Path path;
    Tree value;
    Timestamp now;
};

Path SplitPath(const std::string& text) { return text.empty() ? Path() : Split(text, '/'); }

/// Parses a value from outside and fills in its timestamps. Nothing when it is malformed, too deep or too wide.
std::optional<Tree> ParseValue(const std::string& text, Timestamp now) {
    size_t values = 0;
    const auto visit = [&](int depth, Tree::parse_event_t event, Tree& parsed) {
        using Event = Tree::parse_event_t;
        if (event == Event::value || event == Event::object_start || event == Event::array_start) ++values;
        if (depth > kMaxValueDepth || values > kMaxValues) throw std::length_error("value");
        if (event == Event::object_end && parsed.size() == 1 && parsed.contains(backend_protocol::kTimestampKey)) {
            parsed = now;
        }
        return true;
    };
    try {
        return Tree::parse(text, visit);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

size_t CountValues(const Tree& tree) {
    size_t count = 1;
    if (tree.is_structured()) {
        for (const Tree& child : tree) count += CountValues(child);
    }
    return count;
}

const Tree& Find(const Tree& tree, Keys keys) {
    static const Tree kMissing;
    if (keys.empty()) return tree;
    const auto child = tree.find(keys.front());
    return child == tree.end() ? kMissing : Find(*child, keys.subspan(1));
}

/// Puts `value` at `keys`. Null removes the node, and with it the parents that become empty.
void Put(Tree& tree, Keys keys, const Tree& value) {
    if (keys.empty()) {
        tree = value;
        return;
    }
    if (!tree.is_object()) {
        if (value.is_null()) return;
        tree = Tree::object();
    }
    Tree& child = tree[keys.front()];
    Put(child, keys.subspan(1), value);
    if (child.is_null()) tree.erase(keys.front());
    if (tree.empty()) tree = nullptr;
}

void Apply(const Change& change, Tree& document) {
    Path keys(change.path.begin() + kDocumentDepth, change.path.end());
    if (change.operation != Operation::Update) return Put(document, keys, change.value);
    keys.emplace_back();
    for (const auto& member : change.value.items()) {
        keys.back() = member.key();
        Put(document, keys, member.value());
    }
}

std::optional<Change> ParseChange(Operation operation, Path path, const std::string& text, Timestamp now) {
    std::optional<Tree> value = operation == Operation::Remove ? Tree() : ParseValue(text, now);
    if (!value) return std::nullopt;
    if (operation == Operation::Update) {
        if (!value->is_object()) return std::nullopt;
        for (const auto& member : value->items()) {
            if (!backend_protocol::IsKey(member.key())) return std::nullopt;
        }
    }
    return Change{operation, std::move(path), std::move(*value), now};
}

Tree Load(Sql& sql, const std::string& collection, const std::string& name) {
    const auto row =
        sql.SelectFirst(1, "select body from documents where collection = :1 and name = :2 order by packaged limit 1",
                        {collection, name});
    return row ? Tree::parse(row->front()) : Tree();
}

Tree LoadToChange(Sql& sql, const std::string& collection, const std::string& name) {
    sql.Lock(collection + "/" + name);
    return Load(sql, collection, name);
}

/// `author` is the user whose deletion drops the document.
Answer Save(Sql& sql, const std::string& collection, const std::string& name, const std::string& author,
            const Tree& document) {
    if (document.is_null()) {
        sql.Execute("delete from documents where collection = :1 and name = :2 and packaged = 0", {collection, name});
        return {};
    }
    const std::string body = document.dump();
    if (body.size() > kMaxDocumentBytes || CountValues(document) > kMaxValues) return kTooLarge;
    sql.Execute(
        "insert into documents values (:1, :2, 0, :3, :4)"
        " on conflict (collection, name, packaged) do update set body = excluded.body",
        {collection, name, author, body});
    return {};
}

/// Reads a node above the documents: a collection, or the root.
Tree LoadMany(Sql& sql, const Path& path) {
    Tree root;
    const auto rows =
        path.empty()
            ? sql.Select(3, "select collection, name, body from documents order by 1, 2, packaged desc")
            : sql.Select(3,
                         "select collection, name, body from documents where collection = :1 order by 2, packaged desc",
                         {path[0]});
    for (const Sql::Row& row : rows) root[row[0]][row[1]] = Tree::parse(row[2]);
    return Find(root, path);
}

bool IsOfKind(const Tree& value, Kind kind) {
    switch (kind) {
        case Kind::Text: return value.is_string() && value.dump().size() <= kMaxPublicFieldBytes;
        case Kind::Flag: return value.is_boolean();
        case Kind::Number: return value.is_number_integer();
    }
    return false;
}

Tree PickProfile(const Tree& source) {
    Tree picked;
    for (const auto& [field, kind] : kPublicProfile) {
        const auto value = source.find(field);
        if (value != source.end() && IsOfKind(*value, kind)) picked[field] = *value;
    }
    return picked;
}

/// A doll's name that the game could not have made may be a stranger's message, and is not shown.
bool IsShownName(const Tree& name) {
    return name.is_string() && (name.get<std::string>().empty() || player_names::IsDollName(name.get<std::string>()));
}

Tree PickCharacter(const Tree& source) {
    Tree picked;
    for (const char* field : kPublicCharacter) {
        const auto value = source.find(field);
        if (value == source.end() || !IsOfKind(*value, Kind::Text)) continue;
        if (std::string_view(field) != "name" || IsShownName(*value)) picked[field] = *value;
    }
    return picked;
}

Tree PickCharacters(const Tree& characters) {
    Tree picked;
    if (!characters.is_object()) return picked;
    for (const auto& character : characters.items()) {
        if (picked.size() == kMaxCharacters || !backend_protocol::IsKey(character.key())) break;
        if (character.value().is_object()) picked[character.key()] = PickCharacter(character.value());
    }
    return picked;
}

/// Leaves in a user's profile and characters only what any player may see, whoever wrote them. A player seen within
/// the last minutes reads as online now.
void HidePrivateFields(Tree& user, Timestamp now) {
    if (user.contains("profile")) {
        Tree& profile = user["profile"] = PickProfile(user["profile"]);
        const auto online = profile.find("online");
        if (online != profile.end() && online->is_number_integer() && online->get<Timestamp>() > now - kOnlineWindow) {
            *online = kOnlineNow;
        }
    }
    if (user.contains("characters")) user["characters"] = PickCharacters(user["characters"]);
}

Answer Read(Store& store, const Path& path, bool publicOnly, Timestamp now) {
    Tree tree;
    const bool inDocument = path.size() >= kDocumentDepth;
    store.Read([&](Sql& sql) { tree = inDocument ? Load(sql, path[0], path[1]) : LoadMany(sql, path); });
    if (publicOnly) HidePrivateFields(tree, now);
    return {Status::Ok, (inDocument ? Find(tree, Keys(path).subspan(kDocumentDepth)) : tree).dump()};
}

/// Shows other players the public side of a save: its profile, with the time it was written, and its characters. A
/// guest's save holds only its look, and its card says no more than that it is a guest's.
Answer PublishProfile(Sql& sql, const std::string& userId, const Tree& save, Timestamp now) {
    Tree profile = PickProfile(Find(save, Path{"profile"}));
    const auto account =
        sql.SelectFirst(2, "select coalesce(name, ''), coalesce(email, '') from users where id = :1", {userId});
    const bool registered = account && !(*account)[1].empty();
    if (!registered) profile = Tree{{"username", ""}};
    if (!profile.is_null()) {
        // Others find a player by the name of the account, so that is the name they see, whatever the save says.
        if (registered && !(*account)[0].empty()) profile["username"] = (*account)[0];
        profile["registered"] = registered;
        profile["online"] = now;
    }
    Tree user = LoadToChange(sql, kUsers, userId);
    Put(user, Path{"profile"}, profile);
    Put(user, Path{"characters"}, PickCharacters(Find(save, Path{"characters"})));
    return Save(sql, kUsers, userId, userId, user);
}

Answer Commit(Sql& sql, const Change& change, const std::string& author, const Tree& document) {
    const Path& path = change.path;
    const Answer saved = Save(sql, path[0], path[1], author, document);
    // Every write of a save counts as a sign of life, so the game's regular one keeps the player shown as online.
    const bool touchesSave = path[0] == kSaves;
    return saved.Ok() && touchesSave ? PublishProfile(sql, path[1], document, change.now) : saved;
}

/// users/<owner>/friends/<other>: an object of short texts for each other player.
Answer CheckFriends(const Tree& document) {
    const Tree& friends = Find(document, Path{"friends"});
    if (friends.is_null()) return {};
    if (!friends.is_object()) return kBadValue;
    if (friends.size() > kMaxFriends) return {Status::TooMany, "Too many friends"};
    for (const auto& entry : friends.items()) {
        if (!entry.value().is_object()) return kBadValue;
        for (const Tree& member : entry.value()) {
            if (!member.is_string()) return kBadValue;
        }
        if (entry.value().dump().size() > kMaxFriendBytes) return kTooLarge;
    }
    return {};
}

std::string TextAt(const Tree& tree, const Path& keys) {
    const Tree& text = Find(tree, keys);
    return text.is_string() ? text.get<std::string>() : "";
}

/// users/<owner>/events/<class>/<sender>
Answer CheckEvent(const Change& change, const Tree& document) {
    const Keys keys = Keys(change.path).subspan(kDocumentDepth);
    const Tree& event = Find(document, keys);
    if (event.is_null()) return {};
    if (!event.is_object()) return kBadValue;
    for (const auto& member : event.items()) {
        const auto known = std::ranges::find(kEventMembers, member.key(), [](const auto& each) { return each.name; });
        if (known == std::end(kEventMembers) || !member.value().is_string()) return kBadValue;
        if (member.value().get_ref<const std::string&>().size() > known->maxBytes) return kTooLarge;
    }
    if (event.dump().size() > kMaxEventBytes) return kTooLarge;
    // Anyone with an account may ask to be friends, so a request or an answer carries no text of the sender's.
    if (keys.size() > 1 && keys[1] == kFriendClass && !TextAt(event, Path{"eventParam"}).empty()) return kBadValue;
    const bool fromOwner = change.path[1] == change.path.back();
    if (!fromOwner && Find(document, keys.first(2)).size() > kMaxSendersPerClass) {
        return {Status::TooMany, "The inbox is full"};
    }
    return {};
}

/// Whether a write puts something into another player's inbox.
bool IsDelivery(const User& user, const Path& path) {
    return path[0] == kUsers && path.size() > 3 && path[2] == "events" && path[1] != user.id;
}

std::string FriendStatus(const Tree& user, const std::string& other) {
    return TextAt(user, Path{"friends", other, "status"});
}

/// Both lists name each other as friends. A player writes only their own list, and the game marks a friend active only
/// when its player accepts, so what one side writes alone grants nothing.
bool AreFriends(Sql& sql, const std::string& ownerId, const Tree& owner, const std::string& otherId) {
    return FriendStatus(owner, otherId) == kActiveFriend &&
           FriendStatus(Load(sql, kUsers, otherId), ownerId) == kActiveFriend;
}

std::string RefusalOf(const std::string& refuser, const std::string& asker) { return refuser + ">" + asker; }

/// A request comes from an account, one waiting for each pair, a few a day, and none for a day after the owner said
/// no; an answer only to the owner's own request; a removal only for someone in the owner's list, or in place of the
/// sender's own entry. A no and a removal are remembered for the day.
Answer CheckFriendEvent(Sql& sql, const User& sender, const std::string& ownerId, const Tree& owner,
                        const std::string& eventName, const std::string& earlierName, Timestamp now) {
    const std::string status = FriendStatus(owner, sender.id);
    if (eventName == kFriendRequest) {
        if (earlierName == kFriendRequest || status == kOwnerIsAsked) {
            return {Status::Denied, "A friend request is already waiting"};
        }
        if (kFriendRefusals.Spent(sql, RefusalOf(ownerId, sender.id), now)) {
            return {Status::Denied, "The player said no today"};
        }
        if (!kFriendRequests.Allow(sql, sender.id, now)) return {Status::TooMany, "Too many friend requests"};
        return {};
    }
    if (eventName == kFriendAccept) return status == kOwnerAsked ? Answer{} : kDenied;
    const bool mayRefuse = eventName == kFriendDecline  ? status == kOwnerAsked
                           : eventName == kFriendRemove ? !status.empty() || !earlierName.empty()
                                                        : false;
    if (!mayRefuse) return kDenied;
    kFriendRefusals.Allow(sql, RefusalOf(sender.id, ownerId), now);
    return {};
}

/// users/<owner>/events/<class>/<sender>, written by the sender. Only friends reach a player, but for a friend request
/// from an account; a guest reaches nobody. The sender is named as the server knows them, whatever the value says.
Answer CheckDelivery(Sql& sql, const User& sender, const Change& change, const Tree& earlier, Tree& document) {
    if (sender.IsGuest()) return kDenied;
    const Keys keys = Keys(change.path).subspan(kDocumentDepth);
    const std::string& eventClass = keys[1];
    Tree& event = document[keys[0]][eventClass][keys[2]];
    if (eventClass == kFriendClass) {
        const Answer asked = CheckFriendEvent(sql, sender, change.path[1], document, TextAt(event, Path{"eventName"}),
                                              TextAt(earlier, Path{"eventName"}), change.now);
        if (!asked.Ok()) return asked;
    } else if (!AreFriends(sql, change.path[1], document, sender.id)) {
        return kDenied;
    }
    const auto account = sql.SelectFirst(1, "select coalesce(name, '') from users where id = :1", {sender.id});
    event["userName"] = account ? account->front() : "";
    return {};
}

/// registered_users/<uid>. A guest keeps only the look of its characters, within a few KB; any player's doll names
/// are ones the game makes, and the members of a profile that others see have their types.
Answer CheckSave(const User& user, const Tree& save) {
    const Tree& characters = Find(save, Path{"characters"});
    if (!characters.is_null() && !characters.is_object()) return kBadValue;
    if (characters.is_object()) {
        for (const Tree& character : characters) {
            if (!character.is_object()) return kBadValue;
            const auto name = character.find("name");
            if (name != character.end() && !IsShownName(*name)) {
                return {Status::BadRequest, "The name is not one that the game makes"};
            }
        }
    }
    if (user.IsGuest()) {
        if (characters.size() > kMaxCharacters || save.dump().size() > kMaxGuestSaveBytes) return kTooLarge;
        for (const Tree& character : characters) {
            if (PickCharacter(character).size() != character.size()) return kBadValue;
        }
        return {};
    }
    const Tree& profile = Find(save, Path{"profile"});
    for (const auto& [field, kind] : kPublicProfile) {
        const auto value = profile.is_object() ? profile.find(field) : profile.end();
        if (profile.is_object() && value != profile.end() && !IsOfKind(*value, kind)) return kBadValue;
    }
    return {};
}

Answer CheckReport(Sql& sql, const User& user, const Change& change, const Tree& report) {
    if (Find(report, Path{"user_id"}) != user.id) return kDenied;
    if (report.dump().size() > kMaxReportBytes) return kTooLarge;
    if (!kReportsForUser.Allow(sql, user.id, change.now)) return {Status::TooMany, "Too many reports"};
    return {};
}

/// The rules that depend on the value written; `document` is as the change would leave it, and `earlier` is the node
/// written before the change.
Answer CheckValue(Sql& sql, const User& user, const Change& change, const Tree& earlier, Tree& document) {
    if (change.operation == Operation::Remove) return {};
    const std::string& collection = change.path[0];
    if (collection == kUsers) {
        if (change.path[2] == "friends") return CheckFriends(document);
        const Answer checked = CheckEvent(change, document);
        const bool delivers = checked.Ok() && IsDelivery(user, change.path) &&
                              !Find(document, Keys(change.path).subspan(kDocumentDepth)).is_null();
        return delivers ? CheckDelivery(sql, user, change, earlier, document) : checked;
    }
    if (collection == kSaves) return CheckSave(user, document);
    if (collection == kBugReports) return CheckReport(sql, user, change, document);
    if (collection == kPromoCodes) {
        return change.value.is_primitive() && change.value.dump().size() <= kMaxPublicFieldBytes ? Answer{} : kBadValue;
    }
    return {};
}

Answer WriteAsPlayer(Sql& sql, const User& user, const Change& change) {
    const Path& path = change.path;
    const bool isReport = path[0] == kBugReports;
    const std::string& author = isReport ? user.id : path[1];

    Tree document = LoadToChange(sql, path[0], path[1]);
    if (isReport && !document.is_null()) return kDenied;
    // Asked under the document's lock, so that no write brings back what a deletion dropped.
    if (!sql.SelectFirst(1, "select 1 from users where id = :1", {author})) return kDenied;

    const Tree earlier = IsDelivery(user, path) ? Find(document, Keys(path).subspan(kDocumentDepth)) : Tree();
    Apply(change, document);
    const Answer checked = CheckValue(sql, user, change, earlier, document);
    return checked.Ok() ? Commit(sql, change, author, document) : checked;
}

}  // namespace

Answer Documents::AsPlayer(const User& user, Operation operation, const std::string& pathText, const std::string& value,
                           Timestamp now) {
    if (!backend_protocol::IsPath(pathText)) return kBadPath;
    const Path path = SplitPath(pathText);
    if (!MayAccess(user, operation, path)) return kDenied;
    if (operation == Operation::Read) return Read(store, path, path[0] == kUsers, now);

    const std::optional<Change> change = ParseChange(operation, path, value, now);
    if (!change) return kBadValue;
    Answer answer;
    store.Write([&](Sql& sql) { answer = WriteAsPlayer(sql, user, *change); });
    return answer;
}

Answer Documents::AsOperator(Operation operation, const std::string& pathText, const std::string& value,
                             Timestamp now) {
    if (!pathText.empty() && !backend_protocol::IsPath(pathText)) return kBadPath;
    const Path path = SplitPath(pathText);
    if (operation == Operation::Read) return Read(store, path, false, now);
    if (path.size() < kDocumentDepth)
        return {Status::BadRequest, "Write below a top-level key, such as setup/ab_groups"};

    const std::optional<Change> change = ParseChange(operation, path, value, now);
    if (!change) return kBadValue;
    Answer answer;
    store.Write([&](Sql& sql) {
        Tree document = LoadToChange(sql, path[0], path[1]);
        Apply(*change, document);
        answer = Commit(sql, *change, path[1], document);
    });
    return answer;
}

void Documents::Seed(const std::string& folder) {
    std::vector<Sql::Parameters> rows;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".json") continue;
        const Tree document = Tree::parse(std::ifstream(entry.path()), nullptr, false);
        if (!document.is_object()) throw std::runtime_error(entry.path().string() + " is not a JSON object");
        const std::string name = entry.path().stem().string();
        rows.push_back({name == "general" ? "configuration" : "config", name, document.dump()});
    }
    if (rows.empty()) Log::Warn("No configuration documents in ", folder);

    store.Write([&](Sql& sql) {
        sql.Lock("seed");
        for (const Sql::Parameters& row : rows) {
            sql.Execute(
                "insert into documents values (:1, :2, 1, '', :3)"
                " on conflict (collection, name, packaged) do update set body = excluded.body",
                row);
        }
    });
}

void Documents::Rename(Sql& sql, const std::string& userId, const std::string& name) {
    Tree user = LoadToChange(sql, kUsers, userId);
    Put(user, Path{"profile", "username"}, name);
    Put(user, Path{"profile", "registered"}, true);
    Save(sql, kUsers, userId, userId, user);
    // Those who know the player keep the name in their list and in what the player left in their inbox.
    const Tree known = Find(user, Path{"friends"});
    if (!known.is_object()) return;
    for (const auto& other : known.items()) {
        if (other.key() == userId || !backend_protocol::IsKey(other.key())) continue;
        Tree document = LoadToChange(sql, kUsers, other.key());
        if (!document.is_object()) continue;
        if (Find(document, Path{"friends", userId}).is_object()) document["friends"][userId]["username"] = name;
        const auto events = document.find("events");
        if (events != document.end() && events->is_object()) {
            for (Tree& eventClass : *events) {
                if (eventClass.is_object() && eventClass.contains(userId) && eventClass[userId].is_object()) {
                    eventClass[userId]["userName"] = name;
                }
            }
        }
        Save(sql, kUsers, other.key(), other.key(), document);
    }
}

void Documents::DropAllOf(Sql& sql, const std::string& userId) {
    for (const char* collection : {kSaves, kUsers, kPromoCodes}) sql.Lock(collection + ("/" + userId));
    sql.Execute("delete from documents where author = :1", {userId});
}

}  // namespace roam::server
