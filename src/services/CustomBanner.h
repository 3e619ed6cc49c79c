#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Vector2.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

class CanvasScaler;
class GameObject;
class RectTransform;
class WebView;

/// The maker's own banner: an enciphered device record in the feed's address, one request at
/// start, and the banner area placed and scaled. Sits on the ad controller's object, which calls
/// Setup at its creation and asks CustomAdInitialized before every banner.
///
/// What leaves the device depends on the age range the game starts with: nothing at all for a
/// player under 18 (the answer could never be shown to them), the record without the device's
/// identifier while the age is unknown, and the whole record only for an adult.
class CustomBanner : public Component, public SingleInstance<CustomBanner> {
public:
    /// The banner positions the ad network knows, in its order.
    enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

    /// Completion of a GET: transport and HTTP status both fine, the status code, the body.
    using FetchDone = std::function<void(bool ok, int code, std::string body)>;
    /// The HTTP client's GET, injected so this class never talks to a socket. It must call `done`
    /// exactly once (or never, if the client is torn down first), on the main thread.
    using Fetch = std::function<void(const std::string& url, FetchDone done)>;

    /// Deployment settings (assets/settings.json). The key and IV are secrets: never logged.
    /// The feed server's base address, kept with every other server's; the fixed path and query
    /// below are added to it. Empty asks nobody.
    static constexpr const char* kFeedServerSetting = "servers/bannerFeed";
    static constexpr const char* kAesKeySetting = "custom_banner/aes_key";
    static constexpr const char* kAesIvSetting = "custom_banner/aes_iv_base64";
    /// The publisher ids are the ad settings' own: one id per platform on the maker's platform.
    static constexpr const char* kAndroidPublisherIdSetting = "ads/androidPublisherId";
    static constexpr const char* kIOSPublisherIdSetting = "ads/iOSPublisherId";
    static constexpr const char* kDataObjectMarker = "{dataobject}";
    /// The feed's path and query after the server's base address.
    static constexpr const char* kFeedPathAndQuery = "ad?d={dataobject}&p=u&size=320x50&type=0";

    /// Takes the slot when free (the ad controller owns the one that matters) and reads the
    /// settings.
    void OnCreate() override;

    /// What the device record is made of; read from the system unless a test hands in its own.
    struct DeviceFacts {
        std::string productName;
        std::vector<std::string> hostAddresses;
        std::string deviceModel;
        std::string deviceUniqueIdentifier;
    };
    static DeviceFacts SystemDeviceFacts();
    /// The last IPv4 address of the list (the system's lookup order), or empty.
    static std::string LastIPv4Address(const std::vector<std::string>& addresses);

    /// The feed's fetch; the page's pictures use it too unless SetImageFetch gives them their own.
    void SetFetch(Fetch fetch) { fetch_ = std::move(fetch); }
    void SetImageFetch(Fetch fetch) { imageFetch_ = std::move(fetch); }
    /// The game's HTTP client in these shapes: the feed's page (HTML, 256 KiB at most), and the
    /// page's pictures (PNG, GIF or JPEG within the web view's byte cap, their size read from the
    /// header and refused above the web view's side cap before a pixel is decoded).
    static Fetch HttpPageFetch();
    static Fetch HttpImageFetch();
    void SetDeviceFacts(std::function<DeviceFacts()> facts) { deviceFacts_ = std::move(facts); }
    /// Replaces the cipher settings read at creation (a deployment's or a test's own).
    void SetCipherSettings(std::string aesKey, std::string aesIvBase64) {
        aesKey_ = std::move(aesKey);
        aesIvBase64_ = std::move(aesIvBase64);
    }
    /// The feed address template, "{dataobject}" marking where the query goes.
    void SetFeedBaseURL(std::string url) { feedBaseURL_ = std::move(url); }
    /// A server's base address with the feed's path and query after it (one "/" between).
    static std::string FeedTemplateFor(std::string_view serverBase);
    /// The object carrying the banner's UI rectangle (set in the scene).
    void SetCustomBannerAdvertisementObject(GameObject* object);
    void SetAdPosition(AdPosition position) { adPosition = position; }

    /// Prepares the web view, places and scales the banner area, builds the feed address and asks
    /// the feed once, if the player is already known to be an adult.
    void Setup();
    /// The first canvas scaler under the controller scales by screen dots per inch / 160.
    void UpdateAdCanvasScalar();
    /// The finished feed address, written back into the template too; empty when the cipher
    /// refuses the key or IV (then no request is made this run).
    std::string GetFeedURL();
    /// "publisher|product|address|model|identifier" (see the class comment for the identifier).
    std::string GetQueryStringParameter() const;
    /// Base64 of the enciphered text; nothing when the key or IV is not 32 bytes.
    std::optional<std::string> EncryptAes(std::string_view queryString) const;
    /// Sends the request through the injected fetch and decides on its answer: once a start, and
    /// only for a player known to be 18 or more (the age gate calls it again once it knows).
    void RequestFeed();
    void SetCustomAdPosition();
    /// A player under 18 never gets the web banner, whichever of the feed and the age gate
    /// answers first; one turned off here also leaves the screen.
    void CustomBannerPrivacyCheck();

    /// Anchor minimum = maximum = pivot for a banner position; the centre for any other value.
    static Vector2 BannerAnchorPivot(AdPosition position);

    bool CustomAdInitialized() const { return customAdInitialized_; }
    bool RequestSent() const { return requestSent_; }
    /// The feed's request has come back, whatever it said (a stalled one once the client gives up).
    bool FeedAnswered() const { return feedAnswered_; }
    const std::string& FeedURL() const { return feedURL_; }
    const std::string& FeedBaseURL() const { return feedBaseURL_; }
    /// The feed's answer, the page the web view shows.
    const std::string& FeedPage() const { return feedPage_; }
    /// The web view over the banner area (on the banner's object; made there at Setup if the
    /// scene gave it none). It gets the feed's page, and its images come through the same fetch.
    WebView* CustomBannerAdvertisementWebView() const { return customBannerAdvertisementWebView_.get(); }
    /// The rectangle of the banner's object; null without one.
    RectTransform* CustomBannerAdvertisementRect() const;
    CanvasScaler* AdvertismentCanvasScaler() const { return advertismentCanvasScaler_.get(); }

    AdPosition adPosition = AdPosition::Bottom;
    int androidPublisherId = 0;
    int iOSPublisherId = 0;

private:
    Fetch fetch_;
    Fetch imageFetch_;
    std::function<DeviceFacts()> deviceFacts_ = SystemDeviceFacts;
    Handle<GameObject> customBannerAdvertisementObject_;
    Handle<CanvasScaler> advertismentCanvasScaler_;
    Handle<WebView> customBannerAdvertisementWebView_;
    std::string aesKey_;
    std::string aesIvBase64_;
    std::string feedBaseURL_;
    std::string feedURL_;
    std::string feedPage_;
    bool customAdInitialized_ = false;
    bool requestSent_ = false;
    bool feedAnswered_ = false;
};

}  // namespace bs
