#include <gtest/gtest.h>

#include "engine/Platform.h"

namespace {
TEST(Platform, OpenUrlRefusesAnythingButPlainWebAddresses) {
    const char* refused[] = {"ftp://x.org",
                             "file:///etc/passwd",
                             "javascript:alert(1)",
                             "https://a b.org",
                             "https://a.org\n--flag",
                             "HTTPS://A.ORG",
                             "https://",
                             "",
                             "https://a.org\x7f"};
    for (const char* url : refused) EXPECT_FALSE(Platform::OpenUrl(url)) << url;
}
}  // namespace
