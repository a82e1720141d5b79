// The browser's HTTP client: fetch() on the page, answered back into the promise between frames.
// Browsers follow redirects themselves (up to their own limit) and ask the server for CORS; an
// answer that ends at another origin is refused by the page.
#include <emscripten.h>

#include <future>
#include <string>

#include "sdk/HttpClient.h"
#include "sdk/NotificationService.h"

namespace {
EM_JS(void, brixora_js_fetch,
      (const char* url, int timeoutMs, int maxBytes, int followRedirects, void* promise),
      { Module['brixora'].fetch(UTF8ToString(url), timeoutMs, maxBytes, followRedirects > 0, promise); });

bool WebAddress(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

class FetchHttpClient : public IHttpClient {
  public:
    std::future<HttpResponse> Get(HttpRequest request) override {
        auto* promise = new std::promise<HttpResponse>();  // the page's answer takes it back
        auto future = promise->get_future();
        if (!WebAddress(request.url)) {
            promise->set_value(HttpResponse{false, 0, "", "only http and https addresses are fetched"});
            delete promise;
            return future;
        }
        brixora_js_fetch(request.url.c_str(), int(request.timeoutMs), int(request.maxBytes),
                         request.maxRedirects > 0 ? 1 : 0, promise);
        return future;
    }
};
}  // namespace

// The page's answer: status 0 with `error` when there was none.
extern "C" EMSCRIPTEN_KEEPALIVE void brixora_web_fetch_done(void* promise, int status, const char* body,
                                                            int size, const char* error) {
    auto* p = static_cast<std::promise<HttpResponse>*>(promise);
    HttpResponse r;
    r.status = status;
    r.error = error ? error : "";
    if (status != 0) r.body.assign(body, size_t(size));
    r.ok = status == 200 && r.error.empty();
    if (status != 0 && status != 200 && r.error.empty()) r.error = "HTTP status " + std::to_string(status);
    p->set_value(std::move(r));
    delete p;
}

std::unique_ptr<IHttpClient> CreateHttpClient() {
    return std::make_unique<FetchHttpClient>();
}

std::unique_ptr<IHttpClient> CreateCurlHttpClient() {
    return CreateHttpClient();  // no libcurl in a browser
}
