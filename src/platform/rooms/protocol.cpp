/*
 * Turns messages into MessagePack arrays and back, checking each field's range in both directions.
 * `Encode` and `Decode` share `MoveMessage`, which moves the message's place in its variant and
 * then hands the message to its `Fields`; whether a `Writer` or a `Reader` is passed decides the
 * direction, so order and ranges cannot differ between the two. A failed check only clears `ok`,
 * and the result is refused at the end. `ReadStreamViews` and `StreamsNotice` skip that walk and
 * work on the bytes of `Streams`, so they depend on the layout it produces.
 */
#include "platform/rooms/protocol.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/lists.h"

namespace roam::wire {
namespace {

constexpr double kLargestReal = std::numeric_limits<float>::max();

/// Text that is not well-formed would upset whatever shows or stores it.
bool IsUtf8(std::string_view text) {
    // The smallest code that needs each length; a smaller one is an overlong form. C0 80 decodes
    // to 0, below 0x80, and is refused.
    constexpr uint32_t kLeastOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<uint8_t>(text[i++]);
        // The leading ones give the length: none for ASCII, and one for a continuation byte, which
        // cannot start a letter.
        const int length = std::countl_one(lead);
        if (length == 0) continue;
        if (length == 1 || length > 4) return false;
        // Keeps the lead's payload bits. For E2 82 AC the length is 3 and the mask 0x0F, so the
        // code grows from 2 to 0x82 to 0x20AC.
        uint32_t code = lead & (0x7Fu >> length);
        for (int k = 1; k < length; ++k, ++i) {
            if (i == text.size() || (text[i] & 0xC0) != 0x80) return false;
            code = code << 6 | (text[i] & 0x3F);
        }
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        if (code < kLeastOfLength[length] || code > 0x10FFFF || surrogate) return false;
    }
    return true;
}

// Goes through arrays and objects at every depth, keys included.
bool IsSound(const Json& value) {
    if (value.IsNumber()) return std::isfinite(value.AsDouble());
    if (value.IsText()) return IsUtf8(value.AsText());
    return std::ranges::all_of(value.Items(), IsSound) &&
           std::ranges::all_of(value.Members(), [](const auto& m) { return IsUtf8(m.key) && IsSound(m.value); });
}

/// The kinds of field, with their ranges. `Side` moves the bare values, out to the wire or in from it.
template <class Side>
class FieldKinds {
public:
    // Leaves a value out of range in place, so code that goes on to use it as a size must look at
    // `ok` first.
    void Int(int& value, int least, int most) {
        side().Move(value);
        Require(value >= least && value <= most);
    }
    void Bool(bool& value) { side().Move(value); }
    void Player(int& value) { Int(value, kNoPlayer, kLastPlayer); }
    // Scene views are negative, so the range starts at the least int. The upper end is 21474 *
    // 100000 - 1 = 2147399999, which fits an int.
    void View(int& value) { Int(value, INT_MIN, (kLastPlayer + 1) * kViewsPerPlayer - 1); }
    void Real(double& value) {
        side().Move(value);
        // NaN fails as well, since comparing with it is false.
        Require(std::abs(value) <= kLargestReal);
    }
    void Position(Vec3& value) {
        for (float* part : {&value.x, &value.y, &value.z}) {
            double wide = *part;
            Real(wide);
            // Converting a double beyond float's range is undefined, so it is done only after the
            // check.
            if (ok) *part = static_cast<float>(wide);
        }
    }
    // The values of `E` must run from 0 to `last` without gaps, as only the ends are checked.
    template <class E>
    void Enum(E& value, E last) {
        int number = static_cast<int>(value);
        Int(number, 0, static_cast<int>(last));
        value = static_cast<E>(number);
    }
    void Bytes(std::string& value, size_t most) {
        side().Move(value);
        Require(value.size() <= most);
    }
    void Text(std::string& value, size_t most) {
        Bytes(value, most);
        // The letters are taken as `uint8_t` because a signed char would make bytes from 0x80 up
        // negative, and so refuse all text beyond ASCII. Tabs and line breaks are refused.
        Require(IsUtf8(value) && std::ranges::none_of(value, [](uint8_t letter) { return letter < ' '; }));
    }
    void Name(std::string& value) { Text(value, kMaxNameBytes); }

    /// A count, and then the items' fields.
    template <class T>
    void List(std::vector<T>& items, int least, int most, const auto& fields) {
        int count = Count(items);
        Int(count, least, most);
        // Must come before the resize: a count of -1 would turn into an enormous size.
        if (!ok) return;
        items.resize(count);
        for (T& item : items) fields(*this, item);
    }
    void Properties(RoomProperties& properties) {
        std::vector<std::pair<std::string, std::string>> entries(properties.begin(), properties.end());
        List(entries, 0, kMaxProperties, [](auto& item, auto& entry) {
            item.Name(entry.first);
            item.Name(entry.second);
        });
        properties = {entries.begin(), entries.end()};
    }

    // Once false it stays false. The remaining fields are still walked, so whoever starts the walk
    // must test this before using the result.
    bool ok = true;

protected:
    void Require(bool condition) { ok = ok && condition; }

private:
    Side& side() { return static_cast<Side&>(*this); }
};

class Writer : public FieldKinds<Writer> {
public:
    void Move(const auto& value) { array.Push(value); }

    Json array = Json::Array();
};

class Reader : public FieldKinds<Reader> {
public:
    explicit Reader(const Json& array) : array(array) {}

    void Move(int& value) {
        const Json& item = Next(Json::Kind::Int);
        value = static_cast<int>(item.AsInt64());
        // Catches numbers that do not fit an int: 4294967297 would narrow to 1 and then pass a
        // range check.
        Require(value == item.AsInt64());
    }
    void Move(bool& value) { value = Next(Json::Kind::Bool).AsBool(); }
    void Move(double& value) { value = Next(Json::Kind::Real).AsDouble(); }
    void Move(std::string& value) { value = Next(Json::Kind::Text).AsText(); }
    bool IsAtEnd() const { return next == array.Size(); }

private:
    // After a mismatch, here or earlier, hands out an empty value, so that later fields take
    // nothing more from the message.
    const Json& Next(Json::Kind kind) {
        static const Json kNothing;
        const Json& item = array[next++];
        Require(item.GetKind() == kind);
        return ok ? item : kNothing;
    }

    // Not a copy: the array must outlive the reader.
    const Json& array;
    int next = 0;
};

// Turns a number known only at run time into an alternative, by comparing it with each place in
// turn. For a `Request`, 3 gives `LeaveLobby`. A number that matches no place leaves the first
// alternative.
template <class Message, size_t... Kinds>
Message Blank(size_t kind, std::index_sequence<Kinds...>) {
    Message message;
    ((kind == Kinds ? void(message.template emplace<Kinds>()) : void()), ...);
    return message;
}

/// The place of `T` in the variant `Message`.
template <class Message, class T>
constexpr size_t KindOf() {
    // Adds up the places that match, so `T` must occur exactly once. An absent type would give 0,
    // like the first alternative. `Streams` is 13 in `Request` and 17 in `Notice`.
    return []<size_t... Kinds>(std::index_sequence<Kinds...>) {
        return ((std::is_same_v<std::variant_alternative_t<Kinds, Message>, T> ? Kinds : 0) + ...);
    }
    (std::make_index_sequence<std::variant_size_v<Message>>());
}

template <class Message, class Side>
void MoveMessage(Side& side, Message& message) {
    constexpr size_t kKinds = std::variant_size_v<Message>;
    int kind = static_cast<int>(message.index());
    side.Int(kind, 0, kKinds - 1);
    // When writing, the two are equal and the message stays as it is. When reading, the message is
    // replaced by an empty one of the kind that came; a kind out of range has already cleared
    // `ok`.
    if (kind != static_cast<int>(message.index())) message = Blank<Message>(kind, std::make_index_sequence<kKinds>());
    std::visit([&](auto& alternative) { Fields(side, alternative); }, message);
}

/// Reads MessagePack's heads, numbers and texts in place, for the one message that is read too often to be decoded
/// into values first.
class Scanner {
public:
    explicit Scanner(std::string_view bytes) : bytes(bytes) {}

    std::optional<int64_t> Int() {
        const std::optional<uint8_t> lead = Byte();
        if (!lead) return std::nullopt;
        if (*lead <= 0x7F) return *lead;
        // The small negatives are their own byte: 0xFF is -1.
        if (*lead >= 0xE0) return static_cast<int8_t>(*lead);
        switch (*lead) {
            case 0xCC: return Unsigned(1);
            case 0xCD: return Unsigned(2);
            case 0xCE: return Unsigned(4);
            case 0xCF: return Unsigned(8);
            case 0xD0: return Signed(1);
            case 0xD1: return Signed(2);
            case 0xD2: return Signed(4);
            case 0xD3: return Signed(8);
            default: return std::nullopt;
        }
    }

    std::optional<uint64_t> ArrayCount() {
        const std::optional<uint8_t> lead = Byte();
        if (!lead) return std::nullopt;
        if ((*lead & 0xF0) == 0x90) return *lead & 0x0F;
        if (*lead == 0xDC) return Big(2);
        if (*lead == 0xDD) return Big(4);
        return std::nullopt;
    }

    /// False unless a text of at most `most` bytes comes next.
    bool SkipText(size_t most) {
        const std::optional<uint8_t> lead = Byte();
        std::optional<uint64_t> length;
        if (lead && (*lead & 0xE0) == 0xA0) length = *lead & 0x1F;
        // The three leads announce a length of 1, 2 or 4 bytes: 0xDA gives 1 << 1 = 2.
        if (lead && *lead >= 0xD9 && *lead <= 0xDB) length = Big(size_t{1} << (*lead - 0xD9));
        // Compared with what is left, because adding a huge length to `at` could wrap around.
        if (!length || *length > most || *length > bytes.size() - at) return false;
        at += *length;
        return true;
    }

    bool IsAtEnd() const { return at == bytes.size(); }

private:
    std::optional<uint8_t> Byte() {
        if (at == bytes.size()) return std::nullopt;
        return static_cast<uint8_t>(bytes[at++]);
    }
    std::optional<uint64_t> Big(size_t width) {
        if (bytes.size() - at < width) return std::nullopt;
        uint64_t value = 0;
        // The highest byte comes first: 01 00 is 256.
        for (size_t i = 0; i < width; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at++]);
        return value;
    }
    std::optional<int64_t> Unsigned(size_t width) {
        const std::optional<uint64_t> value = Big(width);
        if (!value || *value > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<int64_t>(*value);
    }
    std::optional<int64_t> Signed(size_t width) {
        const std::optional<uint64_t> value = Big(width);
        if (!value) return std::nullopt;
        // Sign-extends from the top bit of the width.
        const unsigned shift = 64 - 8 * static_cast<unsigned>(width);
        // At width 1 the shift is 56, and 0xFF comes back as -1; at width 8 it is 0 and changes
        // nothing.
        return static_cast<int64_t>(*value << shift) >> shift;
    }

    std::string_view bytes;
    size_t at = 0;
};

template <class Message>
std::optional<std::string> Encode(Message& message) {
    Writer writer;
    MoveMessage(writer, message);
    std::string bytes = writer.array.ToMessagePack();
    // Fields within their ranges can still add up to too much: 256 streams of 8 KB each are 2 MB.
    if (!writer.ok || bytes.size() > kMaxMessageBytes) return std::nullopt;
    return bytes;
}

template <class Message>
std::optional<Message> Decode(std::string_view bytes) {
    // The size is tested before parsing, so an oversized message costs no decoding.
    const std::optional<Json> array = bytes.size() <= kMaxMessageBytes ? Json::FromMessagePack(bytes) : std::nullopt;
    if (!array || !array->IsArray()) return std::nullopt;
    Reader reader(*array);
    Message message;
    MoveMessage(reader, message);
    // Items left over after the last field make the message invalid too.
    if (!reader.ok || !reader.IsAtEnd()) return std::nullopt;
    return message;
}

}  // namespace

Payload Pack(const std::vector<Json>& values) { return Json::Array(values).ToMessagePack(); }

std::optional<std::vector<Json>> Unpack(const Payload& payload) {
    const std::optional<Json> array = Json::FromMessagePack(payload);
    if (!array || !array->IsArray() || !IsSound(*array)) return std::nullopt;
    return array->Items();
}

// The message is a copy because the walk takes its fields by reference that can be written.
std::optional<std::string> EncodeRequest(Request message) { return Encode(message); }
std::optional<std::string> EncodeNotice(Notice message) { return Encode(message); }
std::optional<Request> DecodeRequest(std::string_view bytes) { return Decode<Request>(bytes); }
std::optional<Notice> DecodeNotice(std::string_view bytes) { return Decode<Notice>(bytes); }

bool ReadStreamViews(std::string_view request, std::vector<int>& views) {
    constexpr int64_t kLastView = int64_t{kLastPlayer + 1} * kViewsPerPlayer - 1;
    // After a false return the list may hold the views read so far, so use it only after true.
    views.clear();
    if (request.size() > kMaxMessageBytes) return false;
    Scanner scanner(request);
    // Reads the head in the order in which `MoveMessage` and `List` write it. Three entries make 2
    // + 2 * 3 = 8 items.
    const auto items = scanner.ArrayCount();
    const auto kind = scanner.Int();
    const auto count = scanner.Int();
    // The kind and the count, then a view and its values for each entry.
    if (!items || kind != static_cast<int64_t>(KindOf<Request, Streams>()) || !count || *count < 1 ||
        *count > kMaxStreamsPerMessage || *items != 2 + 2 * static_cast<uint64_t>(*count)) {
        return false;
    }
    for (int64_t entry = 0; entry < *count; ++entry) {
        const auto view = scanner.Int();
        // The same limits as `View` and `Bytes` set for an entry; a change there must be made here
        // too.
        if (!view || *view < INT_MIN || *view > kLastView || !scanner.SkipText(kMaxDataBytes)) return false;
        views.push_back(static_cast<int>(*view));
    }
    return scanner.IsAtEnd();
}

std::optional<std::string> StreamsNotice(std::string_view request) {
    // The kinds are places in the two variants, small enough to be one byte each after the array's head.
    constexpr size_t kRequestKind = KindOf<Request, Streams>();
    constexpr size_t kNoticeKind = KindOf<Notice, Streams>();
    // Below 0x80 a number is its own single byte, so one kind can replace the other without moving
    // what follows.
    static_assert(kRequestKind < 0x80 && kNoticeKind < 0x80);
    if (request.empty()) return std::nullopt;
    const auto head = static_cast<uint8_t>(request[0]);
    // The array's head takes 1, 3 or 5 bytes. Any other lead gives the text's size, which the next
    // test refuses.
    const size_t kindAt = (head & 0xF0) == 0x90 ? 1 : head == 0xDC ? 3 : head == 0xDD ? 5 : request.size();
    if (kindAt >= request.size() || static_cast<uint8_t>(request[kindAt]) != kRequestKind) return std::nullopt;
    std::string notice(request);
    // With one entry, 94 0D becomes 94 11: still four items, with kind 17 in place of 13. The rest
    // can stay because both variants hold the same `Streams` type.
    notice[kindAt] = static_cast<char>(kNoticeKind);
    return notice;
}

}  // namespace roam::wire
