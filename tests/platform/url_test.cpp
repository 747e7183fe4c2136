#include <gtest/gtest.h>

#include <string>

#include "CoreFoundation/CFBase.h"
#include "Foundation/NSURL.h"

TEST(NSURL, AcceptsWhatTheDevicesParserAccepts) {
    for (const char* text : {
             "tweetbot:", "tweetbot:///user_profile/brannoc", "twitter://user?screen_name=@x",
             "https://mobile.example.com/handle", "mailto:a@b.example?subject=Hello%20World",
             "ioc://example.com/user", "http://[::1]:8080/a[1]", "relative/path", "#only-fragment",
             "a%2Fb", "http://h/p?q=1#frag", "x:~!$&'()*+,;=:@/?-._"}) {
        EXPECT_NE(NSURL::URLWithString(text), nullptr) << text;
    }
}

TEST(NSURL, RefusesTextThatIsNoURL) {
    for (const char* text : {"", "a b", "mailto:a@b.example?subject=Hello World", "caf\xC3\xA9:", "a\"b", "a<b",
                             "a>b", "a\\b", "a^b", "a`b", "a{b", "a}b", "a|b", "100%", "a%2", "a%zz", "a%2g",
                             "x:#a#b", "a\tb", "a\nb", "a\x7F"}) {
        EXPECT_EQ(NSURL::URLWithString(text), nullptr) << text;
    }
    EXPECT_EQ(NSURL::URLWithString(std::string("a\0b", 3)), nullptr);
    EXPECT_EQ(NSURL::URLWithString(static_cast<const NSString*>(nullptr)), nullptr);
    EXPECT_EQ(NSURL::URLWithString(NSString::string("a b").get()), nullptr);
}

TEST(NSURL, SplitsIntoItsParts) {
    auto bare = NSURL::URLWithString("tweetbot:");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->scheme(), "tweetbot");
    EXPECT_EQ(bare->host(), "");
    EXPECT_EQ(bare->path(), "");
    EXPECT_EQ(bare->absoluteString(), "tweetbot:");

    auto profile = NSURL::URLWithString(NSString::string("tweetbot:///user_profile/brannoc").get());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->scheme(), "tweetbot");
    EXPECT_EQ(profile->host(), "");
    EXPECT_EQ(profile->path(), "/user_profile/brannoc");

    auto full = NSURL::URLWithString("HTTPS://me:secret@Example.com:8443/a/b%20c?x=1&y=2#top");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->scheme(), "HTTPS");
    EXPECT_EQ(full->host(), "Example.com");
    EXPECT_EQ(full->path(), "/a/b%20c");
    EXPECT_EQ(full->query(), "x=1&y=2");
    EXPECT_EQ(full->fragment(), "top");
    EXPECT_EQ(full->description(), "HTTPS://me:secret@Example.com:8443/a/b%20c?x=1&y=2#top");

    auto mail = NSURL::URLWithString("mailto:help@example.com?subject=Hi");
    EXPECT_EQ(mail->scheme(), "mailto");
    EXPECT_EQ(mail->path(), "help@example.com");
    EXPECT_EQ(mail->query(), "subject=Hi");

    EXPECT_EQ(NSURL::URLWithString("http://[::1]:80/x")->host(), "::1");
    EXPECT_EQ(NSURL::URLWithString("http://[::1/x"), nullptr);
    // Not a scheme: no letter first, so the whole text is a relative path.
    auto relative = NSURL::URLWithString("1abc:def");
    EXPECT_EQ(relative->scheme(), "");
    EXPECT_EQ(relative->path(), "1abc:def");
}

// The device's URL escapes: what a URL may not hold, and what the caller names.
std::string escaped(std::string_view text, const char* extra = nullptr) {
    const Ref<NSString> original = NSString::string(text);
    const Ref<NSString> escapes = extra ? NSString::string(extra) : nullptr;
    CFStringRef made = CFURLCreateStringByAddingPercentEscapes(nullptr, original.get(), nullptr, escapes.get(),
                                                               kCFStringEncodingUTF8);
    std::string result = made->str();
    CFRelease(made);
    return result;
}

TEST(NSURL, EscapesKeepWhatAURLHoldsUnlessAskedOtherwise) {
    EXPECT_EQ(escaped("Hello World"), "Hello%20World");
    EXPECT_EQ(escaped("a=b&c+d?/#e"), "a=b&c+d?/#e");
    EXPECT_EQ(escaped("a=b&c+d?/#e", "&=+#"), "a%3Db%26c%2Bd?/%23e");
    EXPECT_EQ(escaped("caf\xC3\xA9 100% [x]"), "caf%C3%A9%20100%25%20%5Bx%5D");
    EXPECT_EQ(escaped(""), "");
}

TEST(NSURL, AnyEncodedSubjectMakesAnOpenableMailAddress) {
    std::string every;
    for (int c = 0; c < 256; ++c) every += static_cast<char>(c);
    for (const std::string& subject : {std::string("Corvane Support v1.4-3"), std::string("Tips & Tricks #1"),
                                       std::string("\"quoted\" <tag> {x} |y| ^z^ `w` \\v 50% caf\xC3\xA9"), every}) {
        const std::string address = "mailto:help@example.com?subject=" + escaped(subject, "&=+#");
        auto url = NSURL::URLWithString(address);
        ASSERT_NE(url, nullptr) << address;
        EXPECT_EQ(url->query().find('&'), std::string::npos);
        EXPECT_EQ(url->fragment(), "");
    }
}
