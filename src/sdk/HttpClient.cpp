/*
 * Runs each GET on a thread of its own and hands the result back through a future. Fetch drives
 * the transfer hop by hop on one curl handle, compares the origin of each redirect with that of
 * the first address, and turns the last hop into a body or an error text. Write fills the Body
 * that Fetch prepared for the hop, which is how the size limit reaches the incoming bytes.
 */
#include "sdk/HttpClient.h"

#include <curl/curl.h>

#include <mutex>
#include <thread>

namespace {
struct Body {
    std::string data;
    std::size_t limit = 0;
    bool tooLarge = false;
};

size_t Write(char* ptr, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const size_t n = size * count;
    // Checked before appending, so data never grows past the limit: with a limit of 65536 and
    // 65000 bytes held, a chunk of 536 still fits and one of 537 is refused whole.
    if (body->data.size() + n > body->limit) {
        body->tooLarge = true;
        return 0;  // aborts the transfer
    }
    body->data.append(ptr, n);
    return n;
}

// Scheme, host and port of an address as libcurl reads it (lower case, default port filled in);
// "" when it does not parse.
std::string OriginOf(const std::string& url) {
    CURLU* u = curl_url();
    std::string origin;
    if (u && curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        // Null from the start, so the three curl_free calls below are harmless whichever lookup
        // failed.
        char *scheme = nullptr, *host = nullptr, *port = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
            origin = std::string(scheme) + "://" + host + ":" + port;
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(u);
    return origin;
}

struct Hop {
    CURLcode rc = CURLE_OK;
    long status = 0;
    std::string redirect;  // where a 3xx answer points, resolved against the address asked
};

Hop Perform(CURL* curl, const std::string& url, const HttpRequest& request, Body& body) {
    // Clears the options of the previous hop but keeps open connections, which a redirect to the
    // same origin can reuse.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, one hop at a time, so none leaves the address's origin.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.timeoutMs);
    // Transfers run on worker threads, where libcurl's signal-based timeouts must not be used.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Can refuse a body by its announced length before it is received; Write counts the bytes that
    // really arrive.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Brixora");
    Hop hop;
    hop.rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &hop.status);
    // The string belongs to the curl handle: it is copied into the hop and not freed here.
    char* next = nullptr;
    if (hop.status >= 300 && hop.status < 400 &&
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next) == CURLE_OK && next)
        hop.redirect = next;
    return hop;
}

HttpResponse Fetch(const HttpRequest& request) {
    static std::once_flag init;
    // Several requests may start at once on different threads; one runs the global setup while the
    // others wait for it.
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HttpResponse out;
    CURL* curl = curl_easy_init();
    if (!curl) {
        out.error = "cannot start a transfer";
        return out;
    }
    const std::string origin = OriginOf(request.url);
    std::string url = request.url;
    Body body;
    Hop hop;
    for (long hops = 0;; ++hops) {
        // A fresh body for each hop keeps the content of a redirect answer out of the final body
        // and out of its size count.
        body = Body{};
        body.limit = request.maxBytes;
        hop = Perform(curl, url, request, body);
        if (hop.rc != CURLE_OK || hop.redirect.empty()) break;
        // With maxRedirects 3, hops 0 to 2 may be followed and a redirect at hop 3 is an error, so
        // at most four requests are sent.
        if (hops == request.maxRedirects) {
            out.error = "more than " + std::to_string(request.maxRedirects) + " redirects";
            break;
        }
        if (OriginOf(hop.redirect) != origin) {
            out.error = "redirected away from " + origin + "; not followed";
            break;
        }
        url = hop.redirect;
    }
    curl_easy_cleanup(curl);
    out.status = hop.status;
    if (!out.error.empty()) return out;
    // Tested before the general transfer error, because a refusal by Write also makes rc a failure
    // and would be reported as a write error.
    if (body.tooLarge || hop.rc == CURLE_FILESIZE_EXCEEDED) {
        out.error = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes";
    } else if (hop.rc != CURLE_OK) {
        out.error = curl_easy_strerror(hop.rc);
    } else if (out.status != 200) {
        // A 3xx answer without a target also ends here, as does any success code other than 200.
        out.error = "status " + std::to_string(out.status);
    } else {
        out.ok = true;
        out.body = std::move(body.data);
    }
    return out;
}

class CurlHttpClient : public IHttpClient {
  public:
    std::future<HttpResponse> Get(HttpRequest request) override {
        std::promise<HttpResponse> promise;
        // Taken before the promise moves into the thread's lambda.
        auto future = promise.get_future();
        // Detached: a transfer is bounded by its timeout, and the promise outlives the caller.
        std::thread([request = std::move(request), promise = std::move(promise)]() mutable {
            promise.set_value(Fetch(request));
        }).detach();
        return future;
    }
};
}  // namespace

std::unique_ptr<IHttpClient> CreateCurlHttpClient() {
    return std::make_unique<CurlHttpClient>();
}

std::unique_ptr<IHttpClient> CreateHttpClient() {
    return CreateCurlHttpClient();
}
