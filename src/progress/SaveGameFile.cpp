#include "progress/SaveGameFile.h"

#include "platform/crypto/Sha256.h"
#include "util/StringExtension.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace bs {
namespace {
using Json = nlohmann::ordered_json;

Json ToJson(const SaveGameData& r) {
    Json j = Json::object();
    j["Version"] = r.Version ? Json(*r.Version) : Json(nullptr);
    j["Score"] = r.Score;
    j["HighScore"] = r.HighScore;
    j["GamePlayCounter"] = r.GamePlayCounter;
    j["GameOverScoreList"] = r.GameOverScoreList;
    j["AlphaModifier"] = r.AlphaModifier;
    j["BackgroundMusicEnabled"] = r.BackgroundMusicEnabled;
    j["SoundEffectsEnabled"] = r.SoundEffectsEnabled;
    j["BackgroundMusicVolume"] = r.BackgroundMusicVolume;
    j["SoundEffectsVolume"] = r.SoundEffectsVolume;
    j["VibrateEnabled"] = r.VibrateEnabled;
    j["TutorialEnabled"] = r.TutorialEnabled;
    j["CrossPromotionUsedPidList"] = r.CrossPromotionUsedPidList;
    j["AgeRangeType"] = static_cast<std::int32_t>(r.AgeRangeType);
    j["UIRateGameEnabled"] = r.UIRateGameEnabled;
    j["UIRateGameNextShowTime"] = r.UIRateGameNextShowTime;
    j["Coin"] = r.Coin;
    j["CurrentEquippedShopItem"] = r.CurrentEquippedShopItem;
    j["OwnShopItemArray"] = r.OwnShopItemArray;
    j["CurrentMissionType"] = static_cast<std::int32_t>(r.CurrentMissionType);
    j["MissionCounterArray"] = r.MissionCounterArray;
    j["MissionClaimedCounterArray"] = r.MissionClaimedCounterArray;
    j["AdsEnabled"] = r.AdsEnabled;
    j["AdsDelayCounter"] = r.AdsDelayCounter;
    j["AdsTemporarilyDisabled"] = r.AdsTemporarilyDisabled;
    j["AdsTemporarilyDisabledTimeLeft"] = r.AdsTemporarilyDisabledTimeLeft;
    j[SaveGameFile::kHashMember] = r.HashOfContents ? Json(*r.HashOfContents) : Json(nullptr);
    return j;
}

[[noreturn]] void Fail(std::string_view member, std::string_view what) {
    throw SaveGameFile::FormatError("save file: \"" + std::string(member) + "\" " + std::string(what));
}

// Each reader leaves the field alone when the member is missing, and refuses a value that does
// not fit the field exactly: a silent conversion (3.7 to 3, 2^40 wrapped into int32) would hand
// the game numbers nobody saved.
class Reader {
public:
    explicit Reader(const Json& object) : object_(object) {}

    const Json* Find(const char* name) const {
        const auto it = object_.find(name);
        return it == object_.end() ? nullptr : &*it;
    }

    void Int64(const char* name, std::int64_t& out, std::int64_t lo, std::int64_t hi) const {
        if (const Json* v = Find(name)) out = Int64Of(*v, name, lo, hi);
    }
    void Int32(const char* name, std::int32_t& out, std::int32_t lo = std::numeric_limits<std::int32_t>::min(),
               std::int32_t hi = std::numeric_limits<std::int32_t>::max()) const {
        if (const Json* v = Find(name)) out = static_cast<std::int32_t>(Int64Of(*v, name, lo, hi));
    }
    void Float(const char* name, float& out) const {
        const Json* v = Find(name);
        if (v == nullptr) return;
        if (!v->is_number()) Fail(name, "is not a number");
        const double d = v->get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
            Fail(name, "is out of range");
        }
        out = static_cast<float>(d);
    }
    void Bool(const char* name, bool& out) const {
        const Json* v = Find(name);
        if (v == nullptr) return;
        if (!v->is_boolean()) Fail(name, "is not true or false");
        out = v->get<bool>();
    }
    void Text(const char* name, std::string& out) const {
        const Json* v = Find(name);
        if (v == nullptr) return;
        if (!v->is_string()) Fail(name, "is not a text");
        out = v->get<std::string>();
    }
    void OptionalText(const char* name, std::optional<std::string>& out) const {
        const Json* v = Find(name);
        if (v == nullptr) return;
        if (v->is_null()) {
            out.reset();
            return;
        }
        if (!v->is_string()) Fail(name, "is not a text");
        out = v->get<std::string>();
    }
    void IntList(const char* name, std::vector<std::int32_t>& out) const {
        const Json* v = Find(name);
        if (v == nullptr) return;
        if (!v->is_array()) Fail(name, "is not a list");
        std::vector<std::int32_t> list;
        list.reserve(v->size());
        for (const Json& e : *v) {
            list.push_back(static_cast<std::int32_t>(Int64Of(e, name, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max())));
        }
        out = std::move(list);
    }
    // The fixed arrays are indexed by item and mission number all over the game: a file whose
    // array is shorter or longer is fitted to the size (missing entries keep their defaults)
    // rather than handing out an array that later reads run past.
    template <std::size_t N>
    void IntArray(const char* name, std::array<std::int32_t, N>& out) const {
        const Json* v = Find(name);
        if (v == nullptr) return;
        if (!v->is_array()) Fail(name, "is not a list");
        for (std::size_t i = 0; i < v->size(); ++i) {
            const std::int32_t value = static_cast<std::int32_t>(Int64Of(
                (*v)[i], name, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
            if (i < N) out[i] = value;
        }
    }
    template <std::size_t N>
    void BoolArray(const char* name, std::array<bool, N>& out) const {
        const Json* v = Find(name);
        if (v == nullptr) return;
        if (!v->is_array()) Fail(name, "is not a list");
        for (std::size_t i = 0; i < v->size(); ++i) {
            if (!(*v)[i].is_boolean()) Fail(name, "holds a value that is not true or false");
            if (i < N) out[i] = (*v)[i].get<bool>();
        }
    }

private:
    static std::int64_t Int64Of(const Json& v, const char* name, std::int64_t lo, std::int64_t hi) {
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

    const Json& object_;
};
}  // namespace

std::string SaveGameFile::SerialiseWithoutDigest(const SaveGameData& record) {
    Json j = ToJson(record);
    j[kHashMember] = nullptr;
    return j.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::string SaveGameFile::Serialise(const SaveGameData& record) { return ToJson(record).dump(2, ' ', false, Json::error_handler_t::replace); }

std::string SaveGameFile::DigestOf(std::string_view text) {
    return Sha256::HexDigest(StringExtension::RemoveEverythingAfterLast(text, kHashMember));
}

SaveGameData SaveGameFile::Parse(std::string_view text) {
    if (text.size() > kMaxFileBytes) throw FormatError("save file: larger than 1 MiB");
    const Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) throw FormatError("save file: not valid JSON");
    if (!j.is_object()) throw FormatError("save file: not a JSON object");

    const Reader in(j);
    SaveGameData r;
    in.OptionalText("Version", r.Version);
    in.Int32("Score", r.Score);
    in.Int32("HighScore", r.HighScore);
    in.Int32("GamePlayCounter", r.GamePlayCounter);
    in.IntList("GameOverScoreList", r.GameOverScoreList);
    in.Float("AlphaModifier", r.AlphaModifier);
    in.Bool("BackgroundMusicEnabled", r.BackgroundMusicEnabled);
    in.Bool("SoundEffectsEnabled", r.SoundEffectsEnabled);
    in.Float("BackgroundMusicVolume", r.BackgroundMusicVolume);
    in.Float("SoundEffectsVolume", r.SoundEffectsVolume);
    in.Bool("VibrateEnabled", r.VibrateEnabled);
    in.Bool("TutorialEnabled", r.TutorialEnabled);
    in.IntList("CrossPromotionUsedPidList", r.CrossPromotionUsedPidList);
    // Enumerations and indexes are range-checked: an out-of-range value would index past the
    // mission and shop tables later.
    std::int32_t ageRange = static_cast<std::int32_t>(r.AgeRangeType);
    in.Int32("AgeRangeType", ageRange, 0, 3);
    r.AgeRangeType = static_cast<bs::AgeRangeType>(ageRange);
    in.Bool("UIRateGameEnabled", r.UIRateGameEnabled);
    in.Int64("UIRateGameNextShowTime", r.UIRateGameNextShowTime, std::numeric_limits<std::int64_t>::min(),
             std::numeric_limits<std::int64_t>::max());
    in.Int32("Coin", r.Coin);
    in.Int32("CurrentEquippedShopItem", r.CurrentEquippedShopItem, 0, SaveGameData::kShopItemCount - 1);
    in.BoolArray("OwnShopItemArray", r.OwnShopItemArray);
    std::int32_t mission = static_cast<std::int32_t>(r.CurrentMissionType);
    in.Int32("CurrentMissionType", mission, 0, SaveGameData::kMissionCount - 1);
    r.CurrentMissionType = static_cast<bs::MissionType>(mission);
    in.IntArray("MissionCounterArray", r.MissionCounterArray);
    in.IntArray("MissionClaimedCounterArray", r.MissionClaimedCounterArray);
    in.Bool("AdsEnabled", r.AdsEnabled);
    in.Int32("AdsDelayCounter", r.AdsDelayCounter);
    in.Bool("AdsTemporarilyDisabled", r.AdsTemporarilyDisabled);
    in.Text("AdsTemporarilyDisabledTimeLeft", r.AdsTemporarilyDisabledTimeLeft);
    in.OptionalText(kHashMember, r.HashOfContents);
    return r;
}

}  // namespace bs
