/*
 * Runs each GET as one blocking libcurl transfer on its own thread and hands the result back
 * through a promise. Get starts the thread, Fetch sets up and performs the transfer, and Write
 * collects the body while enforcing the size limit. Failures travel as text in the response's
 * error field, with ok left false and the body empty.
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
    // A body of exactly the limit still passes. With a limit of 65536, 60000 bytes held and 6000
    // arriving make 66000, so the transfer stops.
    if (body->data.size() + n > body->limit) {
        body->tooLarge = true;
        return 0;  // aborts the transfer
    }
    body->data.append(ptr, n);
    return n;
}

HttpResponse Fetch(const HttpRequest& request) {
    static std::once_flag init;
    // Requests may start on several threads at once; the global setup must run once, before the
    // first handle is made.
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HttpResponse out;
    CURL* curl = curl_easy_init();
    if (!curl) {
        out.error = "cannot start a transfer";
        return out;
    }
    Body body;
    body.limit = request.maxBytes;
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    // With 0 the first redirect already ends the transfer with an error.
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, request.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.timeoutMs);
    // Without this, libcurl may use signals for timeouts, which does not work reliably in a
    // program with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Lets libcurl refuse an announced length up front; Write still counts the bytes for answers
    // that announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Brixora");
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
    curl_easy_cleanup(curl);
    // Tested before the general error: stopping in Write makes libcurl report a write error, which
    // would hide the real reason.
    if (body.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        out.error = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes";
    } else if (rc != CURLE_OK) {
        out.error = curl_easy_strerror(rc);
    } else if (out.status != 200) {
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
        // Taken before the promise moves into the thread. A future obtained this way does not
        // block when destroyed, so a caller may drop it without waiting.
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
