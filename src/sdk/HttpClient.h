// HTTP GET off the main thread, for the remote settings. The desktop client runs libcurl on a
// worker thread, the browser's uses fetch(); the caller polls the returned future from its frame
// updates.
#pragma once
#include <cstddef>
#include <future>
#include <memory>
#include <string>

struct HttpRequest {
    std::string url;
    long timeoutMs = 5000;             // whole transfer, connection included
    std::size_t maxBytes = 64 * 1024;  // a larger body is an error, not a truncated answer
    long maxRedirects = 3;             // only to the same scheme, host and port
};

struct HttpResponse {
    bool ok = false;  // a complete answer with status 200
    long status = 0;
    std::string body;
    std::string error;  // why not ok
};

class IHttpClient {
  public:
    virtual ~IHttpClient() = default;
    virtual std::future<HttpResponse> Get(HttpRequest request) = 0;
};

// libcurl, http and https only, never signals, bounded in time and size; a redirect to another
// scheme, host or port is not followed (the answer is an error).
std::unique_ptr<IHttpClient> CreateCurlHttpClient();
// The client of the platform the program runs on (libcurl on the desktop, fetch() in a browser).
std::unique_ptr<IHttpClient> CreateHttpClient();
