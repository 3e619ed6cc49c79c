#include "services/CustomBanner.h"

#include "debug/Debug.h"
#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Rijndael256.h"
#include "platform/crypto/UrlEscape.h"
#include "platform/net/HttpClient.h"
#include "platform/net/ImageSize.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/web/WebView.h"
#include "services/UIPrivacyController.h"

#include <algorithm>
#include <cctype>

namespace bs {
namespace {

using Age = UIPrivacyController::AgeRangeType;

// An unknown age (None) does not count as under eighteen, so the feed may still be asked; only the
// identifier is held back then.
bool UnderEighteen(Age age) { return age == Age::YoungerThanThirteen || age == Age::ThirteenToSeventeen; }

/// Four dot-separated numbers of 0 to 255: the host's list mixes IPv4 and IPv6 texts.
bool IsIPv4(std::string_view text) {
    int parts = 0;
    std::size_t at = 0;
    while (true) {
        std::size_t end = text.find('.', at);
        const std::string_view part = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        // A dot at either end, or two in a row, gives an empty part. The cap of three digits keeps
        // the value at 999 or less, so it cannot overflow; "256" passes here and fails the range
        // check below.
        if (part.empty() || part.size() > 3) return false;
        int value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        if (value > 255) return false;
        ++parts;
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return parts == 4;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void ReplaceAll(std::string& text, std::string_view marker, std::string_view with) {
    // The search resumes behind the inserted text, so a replacement that itself holds the marker
    // cannot loop for ever.
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + with.size())) {
        text.replace(at, marker.size(), with);
    }
}

}  // namespace

CustomBanner::DeviceFacts CustomBanner::SystemDeviceFacts() {
    // Filled by position, so the order must follow DeviceFacts: two swapped string fields would
    // still compile.
    return DeviceFacts{Application::productName(), Device::hostAddresses(), Device::deviceModel(),
                       Device::deviceUniqueIdentifier()};
}

std::string CustomBanner::LastIPv4Address(const std::vector<std::string>& addresses) {
    for (auto it = addresses.rbegin(); it != addresses.rend(); ++it) {
        if (IsIPv4(*it)) return *it;
    }
    return {};
}

void CustomBanner::OnCreate() {
    ClaimInstanceIfUnset();
    aesKey_ = Settings::Get<std::string>(kAesKeySetting, "");
    aesIvBase64_ = Settings::Get<std::string>(kAesIvSetting, "");
    const std::string server = Settings::Get<std::string>(kFeedServerSetting, "");
    // FeedTemplateFor would turn even an empty base into a path starting with "/", so the empty
    // setting is caught here. The address then stays empty and RequestFeed sends nothing.
    feedBaseURL_ = server.empty() ? std::string() : FeedTemplateFor(server);
    androidPublisherId = Settings::Get<int>(kAndroidPublisherIdSetting, 0);
    iOSPublisherId = Settings::Get<int>(kIOSPublisherIdSetting, 0);
}

std::string CustomBanner::FeedTemplateFor(std::string_view serverBase) {
    std::string url(serverBase);
    if (url.empty() || url.back() != '/') url.push_back('/');
    return url + kFeedPathAndQuery;
}

void CustomBanner::SetCustomBannerAdvertisementObject(GameObject* object) { customBannerAdvertisementObject_ = object; }

RectTransform* CustomBanner::CustomBannerAdvertisementRect() const {
    GameObject* object = customBannerAdvertisementObject_.get();
    return object != nullptr ? dynamic_cast<RectTransform*>(&object->transform()) : nullptr;
}

void CustomBanner::Setup() {
    if (GameObject* object = customBannerAdvertisementObject_.get()) {
        WebView* view = object->GetComponent<WebView>();
        if (view == nullptr) view = object->AddComponent<WebView>();
        customBannerAdvertisementWebView_ = view;
        // The page's pictures come the way the page did; its links leave through the allow-list.
        view->SetFetch(imageFetch_ ? imageFetch_ : fetch_);
        // The banner area stays dark until a banner is asked for: the ad controller shows it.
        object->SetActive(false);
    }
    UpdateAdCanvasScalar();
    feedURL_ = GetFeedURL();
    RequestFeed();
    SetCustomAdPosition();
}

void CustomBanner::UpdateAdCanvasScalar() {
    auto* scaler = GetComponentInChildren<CanvasScaler>(true);
    advertismentCanvasScaler_ = scaler;
    // A screen of 160 dots per inch gives factor 1, one of 320 gives 2.
    if (scaler != nullptr) scaler->SetScaleFactor(Screen::dpi() / 160.0f);
}

std::string CustomBanner::GetQueryStringParameter() const {
    const DeviceFacts facts = deviceFacts_();
    const int publisherId = Application::platform() == Application::RuntimePlatform::IPhonePlayer ? iOSPublisherId
                                                                                                  : androidPublisherId;
    // Until the player has told us their age we do not know whether the identifier may leave
    // the device, so it does not.
    const bool ageKnown = UIPrivacyController::CurrentAgeRange() != Age::None;
    return std::to_string(publisherId) + "|" + Lower(facts.productName) + "|" + LastIPv4Address(facts.hostAddresses) + "|" +
           facts.deviceModel + "|" + (ageKnown ? facts.deviceUniqueIdentifier : std::string());
}

std::optional<std::string> CustomBanner::EncryptAes(std::string_view queryString) const {
    const auto cipher = Rijndael256::Create(aesKey_);
    const auto iv = Base64::Decode(aesIvBase64_);
    if (!cipher || !iv) return std::nullopt;
    const auto bytes = cipher->EncryptCbcZeroPadding(queryString, *iv);
    if (!bytes) return std::nullopt;
    return Base64::Encode(*bytes);
}

std::string CustomBanner::GetFeedURL() {
    const auto cipher = EncryptAes(GetQueryStringParameter());
    if (!cipher) {
        // The values themselves are secrets: say which setting is wrong, never what it holds.
        Debug::LogWarning("CustomBanner - the cipher key must be 32 bytes and the IV Base64 of 32 bytes; no feed this run");
        return {};
    }
    // Base64 can contain "+", "/" and "=", which have their own meaning in a query, hence the
    // escaping. The template loses its marker here, so a later call returns this same address
    // until SetFeedBaseURL supplies a new template.
    ReplaceAll(feedBaseURL_, kDataObjectMarker, UrlEscape(*cipher));
    return feedBaseURL_;
}

void CustomBanner::RequestFeed() {
    if (requestSent_) return;  // once a start; a second call must not undo the first one's answer
    customAdInitialized_ = false;
    // The answer to a request for a player under 18 would be thrown away: do not send it at all.
    // Nor before the age gate has answered: the request carries the device's address and model.
    // The gate asks again once it knows (Setup runs at the controller's creation, before it).
    if (UIPrivacyController::CurrentAgeRange() != Age::EighteenAndOlder) return;
    if (feedURL_.empty() || !fetch_) return;
    requestSent_ = true;
    Handle<CustomBanner> self = this;
    fetch_(feedURL_, [self](bool ok, int code, std::string body) {
        CustomBanner* banner = self.get();
        if (banner == nullptr) return;  // the controller went first; nobody is left to show it
        banner->feedAnswered_ = true;
        if (!ok || code != 200 || UnderEighteen(UIPrivacyController::CurrentAgeRange())) {
            banner->customAdInitialized_ = false;
            return;
        }
        banner->feedPage_ = std::move(body);
        if (WebView* view = banner->customBannerAdvertisementWebView_.get()) view->LoadHTML(banner->feedPage_, banner->feedURL_);
        banner->customAdInitialized_ = true;
        banner->CustomBannerPrivacyCheck();
    });
}

void CustomBanner::SetCustomAdPosition() {
    RectTransform* rect = CustomBannerAdvertisementRect();
    if (rect == nullptr) return;
    // With both anchors on one point the rectangle keeps its own size, and the equal pivot puts
    // its matching edge there: Bottom gives (0.5, 0), so the banner's lower middle sits on the
    // parent's lower middle.
    const Vector2 v = BannerAnchorPivot(adPosition);
    rect->SetAnchorMin(v);
    rect->SetAnchorMax(v);
    rect->SetPivot(v);
}

void CustomBanner::CustomBannerPrivacyCheck() {
    // Does nothing for adults or an unknown age. requestSent_ stays as it is, so a banner
    // withdrawn here is not fetched again.
    if (UnderEighteen(UIPrivacyController::CurrentAgeRange())) {
        customAdInitialized_ = false;
        feedPage_.clear();
        if (WebView* view = customBannerAdvertisementWebView_.get()) view->Clear();
        // Should the answer come while the banner is up, it must not stay there a moment longer.
        if (GameObject* object = customBannerAdvertisementObject_.get()) object->SetActive(false);
    }
}

CustomBanner::Fetch CustomBanner::HttpPageFetch() {
    return [](const std::string& url, FetchDone done) { HttpClient::FetchText(url, std::move(done)); };
}

CustomBanner::Fetch CustomBanner::HttpImageFetch() {
    return [](const std::string& url, FetchDone done) {
        HttpRequestDef def;
        def.url = url;
        def.contentTypes = {"image/png", "image/gif", "image/jpeg"};
        def.maxBytes = WebView::kMaxImageBytes;
        def.totalTimeoutMs = 15000;
        // The bytes come as they are, for the web view decodes them itself; what it would decode
        // is measured here first, from the header, so a picture claiming a huge size costs nothing.
        HttpClient::Fetch(std::move(def), [url, done = std::move(done)](const HttpResponse& r) {
            if (!done) return;
            // The size is read only from a successful response; an unreadable header leaves it
            // empty, and that counts as not fitting.
            const auto size = r.ok() ? ReadImageSize(r.text) : std::nullopt;
            const bool fits = size && size->width > 0 && size->height > 0 && size->width <= WebView::kMaxImageSide &&
                              size->height <= WebView::kMaxImageSide;
            // Only a picture that arrived and was then refused is logged; a failed transfer is
            // just passed on.
            if (r.ok() && !fits) {
                Debug::LogWarning("CustomBanner - a banner picture that is no picture or too large was dropped: " + url);
            }
            // A refused picture can arrive with code 200 but ok false and an empty body, so
            // receivers must go by ok.
            done(r.ok() && fits, static_cast<int>(r.responseCode), fits ? r.text : std::string());
        });
    };
}

// In x, 0 is left and 1 is right; in y, 0 is the bottom and 1 the top.
Vector2 CustomBanner::BannerAnchorPivot(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return {0.5f, 1.0f};
        case AdPosition::Bottom: return {0.5f, 0.0f};
        case AdPosition::TopLeft: return {0.0f, 1.0f};
        case AdPosition::TopRight: return {1.0f, 1.0f};
        case AdPosition::BottomLeft: return {0.0f, 0.0f};
        case AdPosition::BottomRight: return {1.0f, 0.0f};
        case AdPosition::Center: break;
    }
    return {0.5f, 0.5f};
}

}  // namespace bs
