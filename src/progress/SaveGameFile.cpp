#include "progress/SaveGameFile.h"

#include "platform/app/JsonReader.h"
#include "platform/crypto/Sha256.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <tuple>
#include <type_traits>

namespace bs {
namespace {
using Json = nlohmann::ordered_json;
template <class T>
using Field = T SaveGameData::*;

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void Fail(std::string_view member, std::string_view what) {
    throw SaveGameFile::FormatError("save file: \"" + std::string(member) + "\" " + std::string(what));
}

// A value the field cannot hold (a fraction for a whole number, 2^40 for an int32) means the file
// is not a record at all; a value the field holds but the game never would is clamped instead, so
// a hand-edited file keeps the rest of its progress and the next save writes something sane.
std::int64_t WholeNumber(const Json& v, std::string_view name, std::int64_t lo, std::int64_t hi) {
    std::int64_t value = 0;
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) Fail(name, "is out of range");
        value = static_cast<std::int64_t>(u);
    } else if (v.is_number_integer()) {
        value = v.get<std::int64_t>();
    } else {
        Fail(name, "is not a whole number");
    }
    if (value < lo || value > hi) Fail(name, "is out of range");
    return value;
}

std::int32_t Int32Of(const Json& v, std::string_view name, std::int32_t lo, std::int32_t hi) {
    return std::clamp(static_cast<std::int32_t>(WholeNumber(v, name, kInt32Min, kInt32Max)), lo, hi);
}

bool BoolOf(const Json& v, std::string_view name) {
    if (!v.is_boolean()) Fail(name, "is not true or false");
    return v.get<bool>();
}

const Json& ListOf(const Json& v, std::string_view name) {
    if (!v.is_array()) Fail(name, "is not a list");
    return v;
}

// The member table: one entry per field, in file order, each knowing how to write its field, read
// it back and fit it to its range. Reading and writing both walk this one table, so a member
// cannot be written and then forgotten by the reader.
struct Int32Member {
    const char* name;
    Field<std::int32_t> field;
    std::int32_t lo = 0;
    std::int32_t hi = kInt32Max;
    template <class Sink>
    void Write(const SaveGameData& r, Sink& s) const {
        s.Number(name, r.*field);
    }
    void Read(const Json& v, SaveGameData& r) const { r.*field = Int32Of(v, name, lo, hi); }
};

struct Int64Member {
    const char* name;
    Field<std::int64_t> field;
    std::int64_t lo;
    std::int64_t hi;
    template <class Sink>
    void Write(const SaveGameData& r, Sink& s) const {
        s.Number(name, r.*field);
    }
    void Read(const Json& v, SaveGameData& r) const {
        r.*field = std::clamp(WholeNumber(v, name, std::numeric_limits<std::int64_t>::min(),
                                          std::numeric_limits<std::int64_t>::max()),
                              lo, hi);
    }
};

struct FloatMember {
    const char* name;
    Field<float> field;
    float lo;
    float hi;
    template <class Sink>
    void Write(const SaveGameData& r, Sink& s) const {
        s.Number(name, r.*field);
    }
    void Read(const Json& v, SaveGameData& r) const {
        if (!v.is_number()) Fail(name, "is not a number");
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
            Fail(name, "is out of range");
        }
        r.*field = std::clamp(static_cast<float>(d), lo, hi);
    }
};

struct BoolMember {
    const char* name;
    Field<bool> field;
    template <class Sink>
    void Write(const SaveGameData& r, Sink& s) const {
        s.Bool(name, r.*field);
    }
    void Read(const Json& v, SaveGameData& r) const { r.*field = BoolOf(v, name); }
};

// Texts have a form the game relies on (a version, a date, a digest): one too long to be that is
// not cut into a broken one but replaced by the new record's value.
struct TextMember {
    const char* name;
    Field<std::string> field;
    std::size_t maxBytes;
    template <class Sink>
    void Write(const SaveGameData& r, Sink& s) const {
        s.Text(name, r.*field);
    }
    void Read(const Json& v, SaveGameData& r) const {
        if (!v.is_string()) Fail(name, "is not a text");
        const auto& text = v.get_ref<const std::string&>();
        r.*field = text.size() <= maxBytes ? text : SaveGameData{}.*field;
    }
};

struct OptionalTextMember {
    const char* name;
    Field<std::optional<std::string>> field;
    std::size_t maxBytes;
    template <class Sink>
    void Write(const SaveGameData& r, Sink& s) const {
        if (r.*field) {
            s.Text(name, *(r.*field));
        } else {
            s.Null(name);
        }
    }
    void Read(const Json& v, SaveGameData& r) const {
        if (v.is_null()) {
            (r.*field).reset();
            return;
        }
        if (!v.is_string()) Fail(name, "is not a text");
        const auto& text = v.get_ref<const std::string&>();
        r.*field = text.size() <= maxBytes ? std::optional<std::string>(text) : SaveGameData{}.*field;
    }
};

// Lists keep their first entries (the score list is newest first, so the newest scores stay).
struct IntListMember {
    const char* name;
    Field<std::vector<std::int32_t>> field;
    std::size_t maxCount;
    std::int32_t lo = kInt32Min;
    std::int32_t hi = kInt32Max;
    template <class Sink>
    void Write(const SaveGameData& r, Sink& s) const {
        s.List(name, r.*field);
    }
    void Read(const Json& v, SaveGameData& r) const {
        std::vector<std::int32_t> list;
        for (const Json& e : ListOf(v, name)) {
            const std::int32_t value = Int32Of(e, name, lo, hi);
            if (list.size() < maxCount) list.push_back(value);
        }
        r.*field = std::move(list);
    }
};

// Written only while it holds entries, so a save without any (every save written before it
// existed) keeps its bytes. An entry too long to be what it names is dropped, not cut.
struct TextListMember {
    const char* name;
    Field<std::vector<std::string>> field;
    std::size_t maxCount;
    std::size_t maxBytes;
    template <class Sink>
    void Write(const SaveGameData& r, Sink& s) const {
        if (!(r.*field).empty()) s.List(name, r.*field);
    }
    void Read(const Json& v, SaveGameData& r) const {
        std::vector<std::string> list;
        for (const Json& e : ListOf(v, name)) {
            if (!e.is_string()) Fail(name, "holds something that is not a text");
            const auto& text = e.get_ref<const std::string&>();
            if (list.size() < maxCount && !text.empty() && text.size() <= maxBytes) list.push_back(text);
        }
        r.*field = std::move(list);
    }
};

// The fixed arrays are indexed by item and mission number all over the game: a file whose array
// is shorter or longer is fitted to the size (missing entries keep their defaults) rather than
// handing out an array that later reads run past.
template <std::size_t N>
struct Int32ArrayMember {
    const char* name;
    Field<std::array<std::int32_t, N>> field;
    std::int32_t lo;
    std::int32_t hi;
    template <class Sink>
    void Write(const SaveGameData& r, Sink& s) const {
        s.List(name, r.*field);
    }
    void Read(const Json& v, SaveGameData& r) const {
        const Json& list = ListOf(v, name);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::int32_t value = Int32Of(list[i], name, lo, hi);
            if (i < N) (r.*field)[i] = value;
        }
    }
};

template <std::size_t N>
struct BoolArrayMember {
    const char* name;
    Field<std::array<bool, N>> field;
    template <class Sink>
    void Write(const SaveGameData& r, Sink& s) const {
        s.List(name, r.*field);
    }
    void Read(const Json& v, SaveGameData& r) const {
        const Json& list = ListOf(v, name);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const bool value = BoolOf(list[i], name);
            if (i < N) (r.*field)[i] = value;
        }
    }
};

// Enumerations and indexes outside their range take the new record's value: they index the
// mission and shop tables, and an age answer we do not know is no answer (the gate asks again).
template <class T>
struct IndexMember {
    const char* name;
    Field<T> field;
    std::int32_t count;
    template <class Sink>
    void Write(const SaveGameData& r, Sink& s) const {
        s.Number(name, static_cast<std::int32_t>(r.*field));
    }
    void Read(const Json& v, SaveGameData& r) const {
        const auto value = static_cast<std::int32_t>(WholeNumber(v, name, kInt32Min, kInt32Max));
        r.*field = value >= 0 && value < count ? static_cast<T>(value) : SaveGameData{}.*field;
    }
};

// Ticks of 100 ns from 0001-01-01 to the last moment of 9999-12-31: the range of a date.
constexpr std::int64_t kMaxDateTicks = 3155378975999999999;
// Longer than any version or date the game writes, short enough to keep the file small.
constexpr std::size_t kMaxTextBytes = 64;
// The game keeps the last ten final scores; the cross-promotion shows a handful of games.
constexpr std::size_t kMaxScoreListCount = 10;
constexpr std::size_t kMaxPidListCount = 100;

using Mission = bs::MissionType;
using AgeRange = bs::AgeRangeType;

const auto kMembers = std::make_tuple(
    OptionalTextMember{"Version", &SaveGameData::Version, kMaxTextBytes}, Int32Member{"Score", &SaveGameData::Score},
    Int32Member{"HighScore", &SaveGameData::HighScore}, Int32Member{"GamePlayCounter", &SaveGameData::GamePlayCounter},
    IntListMember{"GameOverScoreList", &SaveGameData::GameOverScoreList, kMaxScoreListCount, 0},
    // The fairness controller keeps it below its own maximum (0.2 as shipped); 1 bounds any tuning.
    FloatMember{"AlphaModifier", &SaveGameData::AlphaModifier, 0.0f, 1.0f},
    BoolMember{"BackgroundMusicEnabled", &SaveGameData::BackgroundMusicEnabled},
    BoolMember{"SoundEffectsEnabled", &SaveGameData::SoundEffectsEnabled},
    FloatMember{"BackgroundMusicVolume", &SaveGameData::BackgroundMusicVolume, 0.0f, 1.0f},
    FloatMember{"SoundEffectsVolume", &SaveGameData::SoundEffectsVolume, 0.0f, 1.0f},
    BoolMember{"VibrateEnabled", &SaveGameData::VibrateEnabled}, BoolMember{"TutorialEnabled", &SaveGameData::TutorialEnabled},
    IntListMember{"CrossPromotionUsedPidList", &SaveGameData::CrossPromotionUsedPidList, kMaxPidListCount},
    IndexMember<AgeRange>{"AgeRangeType", &SaveGameData::AgeRangeType, 4},
    BoolMember{"UIRateGameEnabled", &SaveGameData::UIRateGameEnabled},
    Int64Member{"UIRateGameNextShowTime", &SaveGameData::UIRateGameNextShowTime, 0, kMaxDateTicks},
    Int32Member{"Coin", &SaveGameData::Coin},
    IndexMember<std::int32_t>{"CurrentEquippedShopItem", &SaveGameData::CurrentEquippedShopItem, SaveGameData::kShopItemCount},
    BoolArrayMember<SaveGameData::kShopItemCount>{"OwnShopItemArray", &SaveGameData::OwnShopItemArray},
    IndexMember<Mission>{"CurrentMissionType", &SaveGameData::CurrentMissionType, SaveGameData::kMissionCount},
    Int32ArrayMember<SaveGameData::kMissionCount>{"MissionCounterArray", &SaveGameData::MissionCounterArray, 0, kInt32Max},
    Int32ArrayMember<SaveGameData::kMissionCount>{"MissionClaimedCounterArray", &SaveGameData::MissionClaimedCounterArray, 0, 1},
    BoolMember{"AdsEnabled", &SaveGameData::AdsEnabled}, Int32Member{"AdsDelayCounter", &SaveGameData::AdsDelayCounter},
    BoolMember{"AdsTemporarilyDisabled", &SaveGameData::AdsTemporarilyDisabled},
    TextMember{"AdsTemporarilyDisabledTimeLeft", &SaveGameData::AdsTemporarilyDisabledTimeLeft, kMaxTextBytes},
    TextListMember{"CreditedPurchaseList", &SaveGameData::CreditedPurchaseList, SaveGameData::kMaxCreditedPurchases,
                   SaveGameData::kMaxTransactionIdBytes},
    OptionalTextMember{SaveGameFile::kHashMember, &SaveGameData::HashOfContents, kMaxTextBytes});

template <class Visit>
void ForEachMember(Visit&& visit) {
    std::apply([&](const auto&... member) { (visit(member), ...); }, kMembers);
}

// Writes the members into nlohmann's tree: the way the file was written before the direct writer,
// kept as the reference the direct writer is compared against.
class TreeSink {
public:
    explicit TreeSink(Json& j) : j_(j) {}
    template <class T>
    void Number(const char* name, T value) {
        j_[name] = value;
    }
    void Bool(const char* name, bool value) { j_[name] = value; }
    void Text(const char* name, const std::string& value) { j_[name] = value; }
    void Null(const char* name) { j_[name] = nullptr; }
    template <class Values>
    void List(const char* name, const Values& list) {
        j_[name] = list;
    }

private:
    Json& j_;
};

// Writes the text straight from the table into a reused buffer, byte for byte what
// `dump(2, ' ', false, replace)` makes of the tree: a save on the main thread used to build that
// tree (87 allocations) only to print it. The top level is never empty (the table has members).
class TextSink {
public:
    explicit TextSink(std::string& out) : out_(out) {}
    void Close() { out_ += "\n}"; }

    template <class T>
    void Number(const char* name, T value) {
        Key(name);
        Scalar(value);
    }
    void Bool(const char* name, bool value) {
        Key(name);
        Scalar(value);
    }
    void Text(const char* name, std::string_view value) {
        Key(name);
        Quoted(value);
    }
    void Null(const char* name) {
        Key(name);
        out_ += "null";
    }
    template <class Values>
    void List(const char* name, const Values& list) {
        Key(name);
        if (std::empty(list)) {
            out_ += "[]";
            return;
        }
        out_ += '[';
        const char* separator = "\n    ";
        for (const auto& value : list) {
            out_ += separator;
            separator = ",\n    ";
            Scalar(value);
        }
        out_ += "\n  ]";
    }

private:
    void Key(const char* name) {
        out_ += first_ ? "{\n  " : ",\n  ";
        first_ = false;
        Quoted(name);
        out_ += ": ";
    }

    void Scalar(bool value) { out_ += value ? "true" : "false"; }
    void Scalar(const std::string& value) { Quoted(value); }

    template <class T>
    void Scalar(T value) {
        // Room for any int64 and for nlohmann's longest double (17 digits, sign, point, exponent).
        std::array<char, 40> buffer{};
        char* end = buffer.data();
        if constexpr (std::is_floating_point_v<T>) {
            // The tree held every number as a double; nlohmann writes what is not finite as null.
            const auto d = static_cast<double>(value);
            if (!std::isfinite(d)) {
                out_ += "null";
                return;
            }
            end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), d);
        } else {
            end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<std::int64_t>(value)).ptr;
        }
        out_.append(buffer.data(), end);
    }

    // nlohmann's escaping without ensure_ascii: the two-letter escapes, other control characters
    // as a backslash, u and four hex digits, everything else as it is; a byte that breaks UTF-8
    // becomes U+FFFD. Where a sequence breaks, the sequence so far is one U+FFFD and the byte
    // that broke it is read again as a new start, as nlohmann's decoder does, so even a text the
    // game never writes comes out alike.
    void Quoted(std::string_view s) {
        static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
        out_ += '"';
        std::size_t i = 0;
        while (i < s.size()) {
            const auto lead = static_cast<unsigned char>(s[i]);
            if (lead < 0x80) {
                Escaped(static_cast<char>(lead));
                ++i;
                continue;
            }
            const Utf8Sequence sequence = SequenceOf(lead);
            if (sequence.length == 0) {
                out_ += kReplacement;
                ++i;
                continue;
            }
            std::size_t k = 1;
            for (; k < sequence.length && i + k < s.size(); ++k) {
                const auto next = static_cast<unsigned char>(s[i + k]);
                const unsigned char lo = k == 1 ? sequence.secondLo : 0x80;
                const unsigned char hi = k == 1 ? sequence.secondHi : 0xBF;
                if (next < lo || next > hi) break;
            }
            if (k == sequence.length) {
                out_.append(s.substr(i, k));
            } else {
                out_ += kReplacement;
            }
            i += k;
        }
        out_ += '"';
    }

    void Escaped(char c) {
        switch (c) {
            case '\b': out_ += "\\b"; return;
            case '\t': out_ += "\\t"; return;
            case '\n': out_ += "\\n"; return;
            case '\f': out_ += "\\f"; return;
            case '\r': out_ += "\\r"; return;
            case '"': out_ += "\\\""; return;
            case '\\': out_ += "\\\\"; return;
            default: break;
        }
        if (static_cast<unsigned char>(c) <= 0x1F) {
            static constexpr std::string_view kHex = "0123456789abcdef";
            const auto u = static_cast<unsigned char>(c);
            out_ += "\\u00";
            out_ += kHex[u >> 4];
            out_ += kHex[u & 0xF];
            return;
        }
        out_ += c;
    }

    // Well-formed UTF-8 (no overlong forms, no surrogates, nothing beyond U+10FFFF): the length a
    // lead byte starts and the range its second byte must lie in; length 0 for a byte no
    // sequence starts with.
    struct Utf8Sequence {
        std::size_t length;
        unsigned char secondLo;
        unsigned char secondHi;
    };
    static Utf8Sequence SequenceOf(unsigned char lead) {
        if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
        if (lead == 0xE0) return {3, 0xA0, 0xBF};
        if (lead == 0xED) return {3, 0x80, 0x9F};
        if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
        if (lead == 0xF0) return {4, 0x90, 0xBF};
        if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
        if (lead == 0xF4) return {4, 0x80, 0x8F};
        return {0, 0, 0};
    }

    std::string& out_;
    bool first_ = true;
};

// One walk of the table for both writers; without the digest its member is written as null.
template <class Sink>
void WriteMembers(const SaveGameData& r, Sink& sink, bool withDigest) {
    ForEachMember([&](const auto& member) {
        if (!withDigest && std::string_view(member.name) == SaveGameFile::kHashMember) {
            sink.Null(member.name);
        } else {
            member.Write(r, sink);
        }
    });
}

void WriteText(const SaveGameData& r, std::string& out, bool withDigest) {
    out.clear();
    TextSink sink(out);
    WriteMembers(r, sink, withDigest);
    sink.Close();
}

// Fields that only make sense together: the first item is every player's, and the item in hand
// must be one the player owns.
void FitTogether(SaveGameData& r) {
    r.OwnShopItemArray[0] = true;
    if (!r.OwnShopItemArray[static_cast<std::size_t>(r.CurrentEquippedShopItem)]) r.CurrentEquippedShopItem = 0;
}

// What follows the cut of a file the game wrote: the rest of the digest's name, its value and
// the end of the object. Anything else there (another member, the digest named again) is outside
// the digest and so cannot be trusted.
bool OnlyTheDigestFollows(std::string_view tail) {
    std::size_t at = 0;
    const auto blanks = [&] {
        while (at < tail.size() && (tail[at] == ' ' || tail[at] == '\t' || tail[at] == '\n' || tail[at] == '\r')) ++at;
    };
    const auto take = [&](char c) {
        if (at >= tail.size() || tail[at] != c) return false;
        ++at;
        return true;
    };
    if (!take('"')) return false;
    blanks();
    if (!take(':')) return false;
    blanks();
    if (!take('"')) return false;
    while (at < tail.size() && tail[at] != '"') at += tail[at] == '\\' ? 2 : 1;
    if (!take('"')) return false;
    blanks();
    if (!take('}')) return false;
    blanks();
    return at == tail.size();
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.substr(0, kByteOrderMark.size()) == kByteOrderMark ? text.substr(kByteOrderMark.size()) : text;
}
}  // namespace

std::string SaveGameFile::SerialiseWithoutDigest(const SaveGameData& record) {
    std::string text;
    SerialiseWithoutDigest(record, text);
    return text;
}

void SaveGameFile::SerialiseWithoutDigest(const SaveGameData& record, std::string& out) {
    WriteText(record, out, /*withDigest=*/false);
}

std::string SaveGameFile::Serialise(const SaveGameData& record) {
    std::string text;
    WriteText(record, text, /*withDigest=*/true);
    return text;
}

std::string SaveGameFile::SerialiseThroughJsonTree(const SaveGameData& record, bool withDigest) {
    Json j = Json::object();
    TreeSink sink(j);
    WriteMembers(record, sink, withDigest);
    return j.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::string SaveGameFile::DigestOf(std::string_view text) {
    std::string digest;
    DigestOf(text, digest);
    return digest;
}

void SaveGameFile::DigestOf(std::string_view text, std::string& into) {
    // The cut of StringExtension::RemoveEverythingAfterLast (a name at the very start counts as
    // missing), taken as a view: a copy of the whole text was one more allocation in every save.
    const std::string_view body = WithoutByteOrderMark(text);
    const std::size_t name = body.rfind(kHashMember);
    const bool cut = name != std::string_view::npos && name != 0;
    Sha256::HexDigest(cut ? body.substr(0, name + std::string_view(kHashMember).size()) : body, into);
}

SaveGameData SaveGameFile::Parse(std::string_view text) { return Read(text).record; }

SaveGameFile::Loaded SaveGameFile::Read(std::string_view text) {
    if (text.size() > kMaxFileBytes) throw FormatError("save file: larger than 1 MiB");
    std::string duplicate;
    Json j;
    try {
        j = JsonReader::Parse(text, "save file", &duplicate);
    } catch (const JsonError& e) {
        throw FormatError(e.what());
    }
    if (!j.is_object()) throw FormatError("save file: not a JSON object");

    Loaded loaded;
    SaveGameData& r = loaded.record;
    ForEachMember([&](const auto& member) {
        if (const auto it = j.find(member.name); it != j.end()) member.Read(*it, r);
    });
    FitTogether(r);

    const std::string_view body = WithoutByteOrderMark(text);
    const std::string digest = DigestOf(body);
    const std::size_t cut = body.rfind(kHashMember);
    loaded.genuine = r.HashOfContents == digest && duplicate.empty() && cut != std::string_view::npos && cut > 0 &&
                     body[cut - 1] == '"' && OnlyTheDigestFollows(body.substr(cut + std::string_view(kHashMember).size()));
    return loaded;
}

}  // namespace bs
