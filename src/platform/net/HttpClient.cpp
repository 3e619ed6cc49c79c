/*
 * Carries GET requests from the main thread to the transfer worker and brings the answers back as
 * callbacks at the start of a frame. HttpDelivery gives a request an id, keeps its state in live_
 * and passes the definition to HttpWorker; BeginFrame collects the results and Deliver matches
 * them to live_ by id. A request taken out of live_ is never delivered, since a late result then
 * finds nobody. The HttpRequest handle shares the same state, and a change of engine cancels what
 * is left.
 */
#include "platform/net/HttpClient.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/PlatformLog.h"
#include "platform/net/HttpWorker.h"
#include "platform/render/RenderSystem.h"

#include <SDL.h>

#include <cctype>
#include <string>
#include <unordered_map>

namespace bs {

namespace detail {
// Shared by the requester's handle and live_, so either may let go first. After a delivery done is
// true and pending false; after a cancel both are false.
struct HttpRequestState {
    std::uint64_t id = 0;
    bool pending = true;
    bool done = false;
    HttpResponse response;
    HttpCallback callback;
    std::string url;
};
}  // namespace detail

namespace {

using detail::HttpRequestState;

/// Hands finished transfers to their requesters at the start of each frame of the engine that
/// started them.
class HttpDelivery final : public EngineSystem {
public:
    /// Before input and everything else: an answer is there for the whole frame.
    static constexpr int kSystemOrder = -1000;

    /// The delivery of the running engine; null without one.
    static HttpDelivery* Get() {
        static HttpDelivery delivery;
        Engine* engine = Engine::TryCurrent();
        if (engine == nullptr) return nullptr;
        // Engines are told apart by serial. On a change the old requests are cancelled before the
        // new serial is stored, and the delivery registers itself once with the new engine.
        if (delivery.engineSerial_ != engine->serial()) {
            delivery.CancelAll();
            delivery.engineSerial_ = engine->serial();
            engine->AddSystem(&delivery, kSystemOrder);
        }
        return &delivery;
    }

    std::shared_ptr<HttpRequestState> Start(HttpRequestDef def, HttpCallback onComplete) {
        auto state = std::make_shared<HttpRequestState>();
        state->id = nextId_++;
        state->callback = std::move(onComplete);
        state->url = def.url;
        // Recorded before the worker hears of it. The address was copied above because def is
        // moved away below.
        live_.emplace(state->id, state);
        if (HttpClient::IsAllowedUrl(def.url)) {
            detail::HttpWorker::Get().Start(state->id, std::move(def));
        } else {
            detail::HttpResult refused;
            refused.id = state->id;
            refused.response.isNetworkError = true;
            refused.response.failure = HttpFailure::RefusedScheme;
            refused.response.error = "only http and https addresses are asked";
            // Queued instead of reported here, so the callback runs from BeginFrame and not inside
            // the caller's Get.
            refusedHere_.push_back(std::move(refused));
        }
        return state;
    }

    void Cancel(HttpRequestState& state) {
        if (!state.pending) return;
        state.pending = false;
        state.callback = nullptr;
        live_.erase(state.id);
        // For an id the worker does not know, such as that of a refused address, this changes
        // nothing; the queued refusal is skipped in Deliver.
        detail::HttpWorker::Get().Cancel(state.id);
    }

    std::size_t pendingCount() const { return live_.size(); }

    void BeginFrame() override {
        // An engine that has handed over to another one (it stays registered) delivers nothing.
        const Engine* engine = Engine::TryCurrent();
        if (engine == nullptr || engine->serial() != engineSerial_) return;
        detail::HttpWorker::Get().Take(arrived_);
        for (auto& r : refusedHere_) arrived_.push_back(std::move(r));
        refusedHere_.clear();
        if (arrived_.empty()) return;
        // A callback may start or cancel requests: it changes live_, never the batch in hand.
        std::vector<detail::HttpResult> batch;
        batch.swap(arrived_);
        for (auto& result : batch) Deliver(result);
    }

private:
    void CancelAll() {
        for (auto& [id, state] : live_) {
            state->pending = false;
            state->callback = nullptr;
            detail::HttpWorker::Get().Cancel(id);
        }
        live_.clear();
        refusedHere_.clear();
        arrived_.clear();
    }

    void Deliver(detail::HttpResult& result) {
        const auto it = live_.find(result.id);
        if (it == live_.end()) return;                         // cancelled meanwhile
        std::shared_ptr<HttpRequestState> state = it->second;  // alive through its own callback
        // Removed before the callback runs, so pendingCount no longer counts it. A Cancel from
        // inside the callback finds pending false and leaves the response alone.
        live_.erase(it);
        state->pending = false;
        state->done = true;
        state->response = std::move(result.response);
        if (result.picture) state->response.texture = MakeTexture(result.picture.get(), state->url);
        // Moved out so that whatever the callback captured is released when this function returns,
        // even if the handle keeps the state for longer.
        HttpCallback callback = std::move(state->callback);
        state->callback = nullptr;
        if (!callback) return;
        try {
            callback(state->response);
        } catch (...) {
            PlatformLog::Write(PlatformLog::Type::Exception,
                               "the callback of a request for '" + state->url + "' threw " + PlatformLog::CurrentExceptionText());
        }
    }

    static TexturePtr MakeTexture(SDL_Surface* picture, const std::string& name) {
        if (RenderSystem* render = RenderSystem::Current()) return render->backend().CreateTexture(picture, name);
        // Without a renderer (logic tests) the picture still has its size, as under the null backend.
        return std::make_shared<Texture>(nullptr, picture->w, picture->h, name);
    }

    std::unordered_map<std::uint64_t, std::shared_ptr<HttpRequestState>> live_;
    std::vector<detail::HttpResult> refusedHere_;
    std::vector<detail::HttpResult> arrived_;
    // Not reset when the engine changes, so a late result from an old engine cannot match a newer
    // request.
    std::uint64_t nextId_ = 1;
    std::uint64_t engineSerial_ = 0;
};

const HttpResponse& EmptyResponse() {
    static const HttpResponse empty;
    return empty;
}

}  // namespace

const char* HttpFailureName(HttpFailure failure) {
    switch (failure) {
        case HttpFailure::None: return "none";
        case HttpFailure::Cancelled: return "cancelled";
        case HttpFailure::RefusedScheme: return "refused scheme";
        case HttpFailure::TooManyRedirects: return "too many redirects";
        case HttpFailure::Timeout: return "timeout";
        case HttpFailure::TooLarge: return "too large";
        case HttpFailure::WrongContentType: return "wrong content type";
        case HttpFailure::BadImage: return "bad image";
        case HttpFailure::Network: return "network";
        case HttpFailure::HttpStatus: return "HTTP status";
    }
    // Reached only by a value outside the enum: each enumerator has its case above.
    return "?";
}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        // The request held so far is cancelled before its state is let go. The other handle ends
        // up empty, so its destructor cancels nothing.
        Cancel();
        state_ = std::move(other.state_);
    }
    return *this;
}

HttpRequest::~HttpRequest() { Cancel(); }

bool HttpRequest::pending() const { return state_ && state_->pending; }
bool HttpRequest::done() const { return state_ && state_->done; }
const HttpResponse& HttpRequest::response() const { return state_ ? state_->response : EmptyResponse(); }

void HttpRequest::Cancel() {
    // An answered request keeps its response: cancelling it changes nothing.
    if (!state_ || !state_->pending) return;
    // Get may itself notice a new engine and cancel everything. The delivery's Cancel then returns
    // at once, and the response is still marked Cancelled below.
    if (HttpDelivery* delivery = HttpDelivery::Get()) {
        delivery->Cancel(*state_);
    } else {
        state_->pending = false;
        detail::HttpWorker::Get().Cancel(state_->id);
    }
    state_->response = HttpResponse{};
    state_->response.isNetworkError = true;
    state_->response.failure = HttpFailure::Cancelled;
}

HttpRequest HttpClient::Get(HttpRequestDef def, HttpCallback onComplete) {
    HttpDelivery* delivery = HttpDelivery::Get();
    if (delivery == nullptr) {
        // Nothing would ever deliver it: the caller's mistake, said once in the log.
        PlatformLog::Write(PlatformLog::Type::Error, "HttpClient: a request was started without a running engine");
        // This handle is neither pending nor done, its response says Cancelled, and onComplete
        // never runs.
        auto state = std::make_shared<HttpRequestState>();
        state->pending = false;
        state->response.isNetworkError = true;
        state->response.failure = HttpFailure::Cancelled;
        return HttpRequest(std::move(state));
    }
    return HttpRequest(delivery->Start(std::move(def), std::move(onComplete)));
}

void HttpClient::Fetch(HttpRequestDef def, HttpCallback onComplete) {
    if (HttpDelivery* delivery = HttpDelivery::Get()) {
        // The returned state is not kept, so live_ alone holds it until delivery or CancelAll.
        delivery->Start(std::move(def), std::move(onComplete));
    } else {
        PlatformLog::Write(PlatformLog::Type::Error, "HttpClient: a request was started without a running engine");
    }
}

void HttpClient::FetchText(const std::string& url, std::function<void(bool ok, int code, std::string body)> done) {
    HttpRequestDef def;
    def.url = url;
    def.contentTypes = {"text/html"};
    def.maxBytes = kMaxPageBytes;
    Fetch(std::move(def), [done = std::move(done)](const HttpResponse& r) {
        if (done) done(r.ok(), static_cast<int>(r.responseCode), r.text);
    });
}

bool HttpClient::IsAllowedUrl(std::string_view url) {
    auto scheme = [&](std::string_view s) {
        if (url.size() <= s.size()) return false;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != s[i]) return false;
        }
        return true;
    };
    std::string_view rest;
    if (scheme("https://")) {
        rest = url.substr(8);
    } else if (scheme("http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;  // blanks and control characters never belong in one
    }
    return true;
}

std::string HttpClient::EscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // Enough for the worst case, where each byte becomes three characters.
    out.reserve(text.size() * 3);
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alphanumeric || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            // High four bits first, then the low four: '/' is 0x2f and gives "%2f". A UTF-8 letter
            // of two bytes gives two such groups.
            out += kHex[u >> 4];
            out += kHex[u & 0x0f];
        }
    }
    return out;
}

std::size_t HttpClient::pendingCount() {
    // Asking counts as a use: under a new engine this first cancels the old one's requests, so the
    // count starts at 0.
    HttpDelivery* delivery = HttpDelivery::Get();
    return delivery != nullptr ? delivery->pendingCount() : 0;
}

}  // namespace bs
